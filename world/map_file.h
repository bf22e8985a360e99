// The map file (".las") as plain records: sixteen sections back to back, each table behind its
// count, all little-endian, with no header. Parsing checks the whole file before anyone may act
// on it; serializing writes the same bytes back.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/math.h"
#include "world/world_records.h"

// Paths are 64-byte fields: a zero-terminated logical path, the bytes after the terminator
// as the saving program left them. They are kept whole so a file saves back unchanged.
using MapPath = char[64];

struct PowerUpRecord {
  int32_t powerUpKind, cellX, cellLevel, cellZ, ownerBox;
};
struct BoxBlastRecord {
  MapPath modelPath;
  int32_t texture, ownerIndex;
};
struct CreatureRecord {
  MapPath modelPath;
  int32_t texture;
  float KosmaHizi;
  int32_t aci, DonmeHizi;
  Vector3 position;
  float animFps;
  int32_t kind;
};
struct SpikeRecord {
  int32_t cellX, cellLevel, cellZ;
};
struct GoldRecord {
  Vector3 position;
  int32_t cellX, cellLevel, cellZ;
};
struct TowerRecord {
  int32_t cellX, cellLevel, cellZ, texture, Frekans, Hasar;
  float Hiz, Mesafe;
  uint32_t lastShot;
};
struct MapObjectRecord {
  Vector3 position;
  int32_t cellX, cellLevel, cellZ, carpismaX, carpismaY, carpismaZ, texture;
  MapPath filePath;
  int32_t objectBlok;
  float angle, scale;
};
struct PuzzleRecord {
  int32_t Yon, cellX, cellLevel, cellZ, texture;
};
// Doors alone store their cell as x, z, level.
struct DoorRecord {
  MapPath modelPath;
  int32_t texture, aci;
  Vector3 position;
  float animFps;
  int32_t carpismaX, carpismaY, carpismaZ, cellX, cellZ, cellLevel;
};

static_assert(sizeof(PowerUpRecord) == 20 && sizeof(BoxBlastRecord) == 72 &&
                  sizeof(CreatureRecord) == 100 && sizeof(SpikeRecord) == 12 &&
                  sizeof(GoldRecord) == 24 && sizeof(BoxMover) == 28 &&
                  sizeof(TowerRecord) == 36 && sizeof(MapObjectRecord) == 116 &&
                  sizeof(PuzzleRecord) == 20 && sizeof(Laser) == 24 && sizeof(DoorRecord) == 112,
              "map file record sizes");

struct MapFile {
  Vector3 playerStart = {};
  std::vector<Box> boxes;
  int32_t YerTextureID = 33;
  int32_t MapSize = 1;
  std::vector<PowerUpRecord> powerUps;
  std::vector<BoxBlastRecord> boxBlasts;
  std::vector<CreatureRecord> creatures;
  std::vector<SpikeRecord> spikes;
  std::vector<GoldRecord> golds;
  std::vector<BoxMover> boxMovers;
  int32_t currentTower = -1;  // the editor's tower, stored right after the tower count
  std::vector<TowerRecord> towers;
  std::vector<MapObjectRecord> mapObjects;
  std::vector<PuzzleRecord> puzzles;
  std::vector<Laser> lasers;
  std::vector<DoorRecord> doors;
  std::vector<int32_t> doorCodes;
};

// Reads a whole map file held in memory. On failure `error` says what is wrong (Windows-1254
// text, one line) and `map` is unspecified. A file shorter than its counts promise, a negative
// count, more boxes, map objects or doors than the tables take, or a box blast or box mover that
// names a box outside the box table is refused, and so is a float field that is not a number,
// infinite, or beyond 1,000,000 either way, or a cell or size beyond farCell either way. Bytes
// after the last section are ignored.
bool parseMap(const unsigned char* data, size_t size, MapFile& map, std::string& error);

std::vector<unsigned char> serializeMap(const MapFile& map);

// A text listing: one line per section with its count and, with `records`, one line per record
// with every field, paths as stored (up to their terminator).
std::string describeMap(const MapFile& map, bool records);

// The logical path a path field holds: up to its terminator, at most 64 bytes.
std::string pathText(const MapPath& path);
