// The map file as bytes: layout, round trip, and the files the parser refuses.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "map_bytes.h"
#include "world/map_file.h"

namespace {


bool parse(const std::string& bytes, MapFile& map, std::string& error) {
  return parseMap(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), map, error);
}

std::string serialize(const MapFile& map) {
  const std::vector<unsigned char> bytes = serializeMap(map);
  return std::string(bytes.begin(), bytes.end());
}

int32_t wordAt(const std::string& bytes, size_t offset) {
  int32_t w;
  std::memcpy(&w, bytes.data() + offset, 4);
  return w;
}

TEST(MapFile, EmptyMapIs76BytesWithCurrentTowerAfterTheTowerCount) {
  const std::string bytes = serialize(MapFile{});
  ASSERT_EQ(bytes.size(), 76u);
  EXPECT_EQ(bytes, emptyMap());
  EXPECT_EQ(wordAt(bytes, 16), 33);  // YerTextureID
  EXPECT_EQ(wordAt(bytes, 20), 1);   // MapSize
  EXPECT_EQ(wordAt(bytes, 48), 0);   // tower count
  EXPECT_EQ(wordAt(bytes, 52), -1);  // currentTower
}

TEST(MapFile, EachRecordHasItsFileSize) {
  const struct {
    const char* section;
    std::function<void(MapFile&)> add;
    size_t bytes;
  } cases[] = {
      {"boxes", [](MapFile& m) { m.boxes.emplace_back(); }, 244},
      {"powerUps", [](MapFile& m) { m.powerUps.emplace_back(); }, 20},
      {"boxBlasts", [](MapFile& m) { m.boxBlasts.emplace_back(); }, 72},
      {"creatures", [](MapFile& m) { m.creatures.emplace_back(); }, 100},
      {"spikes", [](MapFile& m) { m.spikes.emplace_back(); }, 12},
      {"golds", [](MapFile& m) { m.golds.emplace_back(); }, 24},
      {"boxMovers", [](MapFile& m) { m.boxMovers.emplace_back(); }, 28},
      {"towers", [](MapFile& m) { m.towers.emplace_back(); }, 36},
      {"mapObjects", [](MapFile& m) { m.mapObjects.emplace_back(); }, 116},
      {"puzzles", [](MapFile& m) { m.puzzles.emplace_back(); }, 20},
      {"lasers", [](MapFile& m) { m.lasers.emplace_back(); }, 24},
      {"doors", [](MapFile& m) { m.doors.emplace_back(); }, 112},
      {"doorCodes", [](MapFile& m) { m.doorCodes.emplace_back(); }, 4},
  };
  for (const auto& c : cases) {
    MapFile map;
    c.add(map);
    EXPECT_EQ(serializeMap(map).size(), 76 + c.bytes) << c.section;
  }
}

TEST(MapFile, BoxRecordIsTheInMemoryLayout) {
  MapFile map;
  Box box;
  box.cellX = 3;
  box.visible = 0;
  box.UzunY = 40.0f;
  box.corners[7] = vec3(1, 2, 3);
  map.boxes.push_back(box);
  const std::string bytes = serialize(map);
  ASSERT_EQ(bytes.size(), 76u + 244u);
  EXPECT_EQ(wordAt(bytes, 12), 1);  // boxCount
  EXPECT_EQ(std::memcmp(bytes.data() + 16, &box, sizeof box), 0);
}

TEST(MapFile, HandBuiltFileReadsIntoRecordsAndWritesBackByteForByte) {
  const std::string bytes = everySectionMap(mapRoot);
  MapFile map;
  std::string error;
  ASSERT_TRUE(parse(bytes, map, error)) << error;
  EXPECT_EQ(serialize(map), bytes);

  EXPECT_EQ(map.playerStart.z(), 200.0f);
  ASSERT_EQ(map.boxes.size(), 2u);
  EXPECT_EQ(map.boxes[1].visible, 0);
  EXPECT_EQ(map.boxes[1].sizeLevels, 2);
  EXPECT_EQ(map.boxes[0].reserved0, 0x11);
  EXPECT_EQ(map.boxes[0].faceTextures[5], 29);
  EXPECT_FLOAT_EQ(map.boxes[0].corners[6].y(), 40.0f);
  EXPECT_EQ(map.YerTextureID, 40);
  EXPECT_EQ(map.MapSize, 2);
  ASSERT_EQ(map.powerUps.size(), 2u);
  EXPECT_EQ(map.powerUps[1].powerUpKind, 40);
  EXPECT_EQ(map.powerUps[1].ownerBox, 1);
  EXPECT_EQ(pathText(map.boxBlasts[0].modelPath), mapRoot + "MD2s\\BoxExplode2.md2");
  EXPECT_EQ(map.creatures[1].kind, 11);
  EXPECT_EQ(map.creatures[0].position.x(), 300.0f);
  EXPECT_EQ(map.spikes[1].cellX, 6);
  EXPECT_EQ(map.golds[0].cellX, 10);
  EXPECT_EQ(map.boxMovers[0].box, 1);
  EXPECT_EQ(map.boxMovers[0].axis, 2);
  EXPECT_EQ(map.boxMovers[0].distance, 3);
  EXPECT_EQ(map.currentTower, 0);
  EXPECT_EQ(map.towers[0].lastShot, 12345u);
  EXPECT_EQ(map.towers[0].Mesafe, 250.0f);
  ASSERT_EQ(map.mapObjects.size(), 3u);
  EXPECT_EQ(map.mapObjects[0].objectBlok, 1);
  EXPECT_EQ(map.mapObjects[1].angle, 90.0f);
  EXPECT_EQ(pathText(map.mapObjects[2].filePath), mapRoot + "objects\\demircit3.txt");
  EXPECT_EQ(map.puzzles[0].Yon, 1);
  EXPECT_EQ(map.lasers[0].Point2.x(), 40.0f);
  ASSERT_EQ(map.doors.size(), 3u);
  EXPECT_EQ(map.doors[1].cellX, 44);
  EXPECT_EQ(map.doors[1].cellZ, 7);
  EXPECT_EQ(map.doors[1].cellLevel, 1);
  EXPECT_EQ(map.doorCodes, (std::vector<int32_t>{1234, 42, 7}));
}

TEST(MapFile, PathFieldsKeepTheirBytesAfterTheTerminator) {
  MapBytes m;
  m.bytes = emptyMap();
  // Put one box blast in: its count sits after the power-up count at offset 28.
  MapBytes blast;
  blast.i32(1).path("C:\\zarvoni\\a.md2", "\x01\x02rest").i32(5).i32(0);
  std::string bytes = m.bytes.substr(0, 28) + blast.bytes + m.bytes.substr(32);
  MapFile map;
  std::string error;
  ASSERT_TRUE(parse(bytes, map, error)) << error;
  EXPECT_EQ(pathText(map.boxBlasts[0].modelPath), "C:\\zarvoni\\a.md2");
  EXPECT_EQ(serialize(map), bytes);

  // A path that fills all 64 bytes has no terminator; it reads as 64 characters.
  MapPath full;
  std::memset(full, 'a', sizeof full);
  EXPECT_EQ(pathText(full), std::string(64, 'a'));
}

TEST(MapFile, BoxReservedTailIsReadAsZeroAndWrittenAsZero) {
  std::string bytes = everySectionMap(mapRoot);
  const size_t tail = 12 + 4 + 228;  // first box's last 16 bytes
  bytes.replace(tail, 16, std::string(16, '\x7f'));
  MapFile map;
  std::string error;
  ASSERT_TRUE(parse(bytes, map, error)) << error;
  for (uint8_t b : map.boxes[0].reserved2) EXPECT_EQ(b, 0);
  EXPECT_EQ(serialize(map), everySectionMap(mapRoot));
}

TEST(MapFile, TrailingBytesAreIgnored) {
  MapFile map;
  std::string error;
  EXPECT_TRUE(parse(everySectionMap(mapRoot) + "extra", map, error)) << error;
  EXPECT_EQ(serialize(map), everySectionMap(mapRoot));
}

TEST(MapFile, EveryShorterPrefixIsRefused) {
  const std::string bytes = everySectionMap(mapRoot);
  for (size_t n = 0; n < bytes.size(); ++n) {
    MapFile map;
    std::string error;
    EXPECT_FALSE(parse(bytes.substr(0, n), map, error)) << n;
    EXPECT_NE(error.find("erken bitiyor"), std::string::npos) << n << ": " << error;
  }
}

// The offset of each count in the empty map.
struct CountAt {
  const char* section;
  size_t offset;
};
const CountAt emptyCounts[] = {
    {"boxes", 12},     {"powerUps", 24},   {"boxBlasts", 28}, {"creatures", 32},
    {"spikes", 36},    {"golds", 40},      {"boxMovers", 44}, {"towers", 48},
    {"mapObjects", 56}, {"puzzles", 60},   {"lasers", 64},    {"doors", 68},
    {"doorCodes", 72},
};

TEST(MapFile, NegativeCountsAreRefused) {
  for (const CountAt& c : emptyCounts) {
    MapFile map;
    std::string error;
    EXPECT_FALSE(parse(withWord(emptyMap(), c.offset, -1), map, error)) << c.section;
    EXPECT_EQ(error, std::string(c.section) + " say\xFDs\xFD negatif: -1");
  }
}

TEST(MapFile, CountsBeyondTheTablesAreRefusedHugeOnesByLength) {
  const struct {
    size_t offset;
    int32_t count;
    const char* error;
  } cases[] = {
      {12, 513, "boxes say\xFDs\xFD 513, en fazla 512 olabilir"},
      {56, 129, "mapObjects say\xFDs\xFD 129, en fazla 128 olabilir"},
      {68, 129, "doors say\xFDs\xFD 129, en fazla 128 olabilir"},
      {72, 0x7FFFFFFF,
       "dosya doorCodes b\xF6l\xFCm\xFCnde erken bitiyor (8589934588 bayt gerekli, 0 bayt var)"},
      {32, 2, "dosya creatures b\xF6l\xFCm\xFCnde erken bitiyor (200 bayt gerekli, 40 bayt var)"},
  };
  for (const auto& c : cases) {
    MapFile map;
    std::string error;
    EXPECT_FALSE(parse(withWord(emptyMap(), c.offset, c.count), map, error)) << c.error;
    EXPECT_EQ(error, c.error);
  }
}

TEST(MapFile, FullTablesAreAccepted) {
  MapFile map;
  map.boxes.resize(512);
  map.mapObjects.resize(128);
  map.doors.resize(128);
  MapFile back;
  std::string error;
  EXPECT_TRUE(parse(serialize(map), back, error)) << error;
  EXPECT_EQ(back.boxes.size(), 512u);
  EXPECT_EQ(back.mapObjects.size(), 128u);
  EXPECT_EQ(back.doors.size(), 128u);
}

TEST(MapFile, BoxIndicesOutsideTheBoxTableAreRefused) {
  const struct {
    std::function<void(MapFile&)> change;
    const char* error;
  } cases[] = {
      {[](MapFile& m) { m.boxBlasts[0].ownerIndex = 512; },
       "boxBlasts kayd\xFD 0: kutu 512 tablonun d\xFD\xFE\xFDnda"},
      {[](MapFile& m) { m.boxBlasts[0].ownerIndex = -1; },
       "boxBlasts kayd\xFD 0: kutu -1 tablonun d\xFD\xFE\xFDnda"},
      {[](MapFile& m) { m.boxMovers[0].box = 600; },
       "boxMovers kayd\xFD 0: kutu 600 tablonun d\xFD\xFE\xFDnda"},
  };
  for (const auto& c : cases) {
    MapFile map;
    std::string error;
    ASSERT_TRUE(parse(everySectionMap(mapRoot), map, error));
    c.change(map);
    MapFile back;
    EXPECT_FALSE(parse(serialize(map), back, error));
    EXPECT_EQ(error, c.error);
  }
}

TEST(MapFile, DescribeListsCountsAndRecordsWithStoredPaths) {
  MapFile map;
  std::string error;
  ASSERT_TRUE(parse(everySectionMap(mapRoot), map, error));
  const std::string counts = describeMap(map, false);
  EXPECT_EQ(counts,
            "playerStart: (100 25 200)\n"
            "boxes: 2\n"
            "YerTextureID: 40\n"
            "MapSize: 2\n"
            "powerUps: 2\n"
            "boxBlasts: 1\n"
            "creatures: 2\n"
            "spikes: 2\n"
            "golds: 1\n"
            "boxMovers: 1\n"
            "towers: 1 (currentTower 0)\n"
            "mapObjects: 3\n"
            "puzzles: 1\n"
            "lasers: 1\n"
            "doors: 3\n"
            "doorCodes: 3\n");
  const std::string all = describeMap(map, true);
  const char* lines[] = {
      "boxBlasts: 1\n  [0] modelPath=\"C:\\zarvoni\\MD2s\\BoxExplode2.md2\" texture=28 "
      "ownerIndex=0\n",
      "  [0] box=1 distance=3 speed=0.4 axis=2 start=(200 40 120)\n",
      "  [2] modelPath=\"C:\\zarvoni\\MD2s\\denemekapi.md2\" texture=505 aci=180 "
      "position=(2000 0 80) animFps=8 carpismaX=3 carpismaY=0 carpismaZ=0 cellX=50 cellZ=2 "
      "cellLevel=0\n",
      " faceTextures=(24 25 26 27 28 29) powerUpKind=0",
      "  [2] Sifre=7\n",
  };
  for (const char* line : lines) EXPECT_NE(all.find(line), std::string::npos) << line;
  EXPECT_EQ(all.find("reserved"), std::string::npos);
}

}  // namespace
