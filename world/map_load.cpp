// Map files into the world and back: the clearing and rebuilding steps of a load, the capture of
// the tables for a save, and the file handling around both.
#include "world/map_load.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/file_bytes.h"
#include "core/input.h"
#include "core/resources.h"
#include "core/shell.h"
#include "platform/platform.h"
#include "world/editor_history.h"
#include "world/elements.h"
#include "world/world.h"

namespace {

MapChangeHook mapChangeHook = nullptr;
Md2Model* mapPlayer = nullptr;

void showFault(const std::string& text) {
  platform().showMessage(text, "HATA", MessageIcon::Exclamation, true);
}

void copyPath(char (&to)[64], const MapPath& from) { std::memcpy(to, from, sizeof to); }

// A model loaded from a stored path keeps the stored field and texture whole (the loader
// zero-fills what follows the terminator and would take a texture of -1 as a request to load a
// skin), so the map saves back as it was read.
void loadStoredModel(Md2Model& model, const MapPath& path, int32_t texture, const AnimRange* ranges,
                     int rangeCount) {
  model.setAnimationRanges(ranges, rangeCount);
  model.load(pathText(path), "", 0, rangeCount);
  copyPath(model.modelPath, path);
  model.texture = static_cast<GLuint>(texture);
}

void loadBoxes(const MapFile& map) {
  std::copy(map.boxes.begin(), map.boxes.end(), world.boxes);
  world.boxCount = static_cast<int32_t>(map.boxes.size());
  markBoxes();
}

void loadPowerUps(const MapFile& map) {
  for (const PowerUpRecord& r : map.powerUps) {
    ObjectDef p;
    p.powerUpKind = r.powerUpKind;
    setCell(p, r.cellX, r.cellLevel, r.cellZ);
    p.ownerBox = r.ownerBox;
    loadPowerUpDefinition(p);
    addPowerUp(p);
  }
}

void loadBoxBlasts(const MapFile& map) {
  const AnimRange blast = {0, 10};
  for (const BoxBlastRecord& r : map.boxBlasts) {
    Md2Model m;
    loadStoredModel(m, r.modelPath, r.texture, &blast, 1);
    setUpBoxBlast(m, world.boxes[r.ownerIndex], r.ownerIndex);  // checked to lie in the table
    world.boxBlasts.push_back(m);
  }
}

void loadCreatures(const MapFile& map) {
  world.remainingCreatures = static_cast<int>(map.creatures.size());
  const AnimRange special[3] = {{0, 17}, {17, 34}, {60, 70}};
  const AnimRange usual[3] = {{40, 45}, {70, 80}, {178, 183}};
  for (const CreatureRecord& r : map.creatures) {
    const bool isSpecial = r.kind == 11 || r.kind == 12;
    Md2Model m;
    loadStoredModel(m, r.modelPath, r.texture, isSpecial ? special : usual, 3);
    m.kind = r.kind;
    m.showHealthBar = isSpecial ? 0 : 1;
    m.animFps = r.animFps;
    m.KosmaHizi = r.KosmaHizi;
    m.aci = r.aci;
    m.DonmeHizi = r.DonmeHizi;
    m.fixedPose = 0;
    addCreatureModel(m, r.position);
    ++world.currentCreature;
  }
}

void loadSpikes(const MapFile& map) {
  for (const SpikeRecord& r : map.spikes) addSpike(r.cellX, r.cellLevel, r.cellZ);
}

void loadGolds(const MapFile& map) {
  for (const GoldRecord& r : map.golds) addGold(r.cellX, r.cellLevel, r.cellZ, r.position);
}

void loadTowers(const MapFile& map) {
  for (const TowerRecord& r : map.towers) {
    const int t = addTower(r.cellX, r.cellLevel, r.cellZ);
    world.towers[t].texture = r.texture;
    TowerParams& p = world.towerParams[t];
    p.Frekans = r.Frekans;
    p.Hasar = r.Hasar;
    p.Hiz = r.Hiz;
    p.Mesafe = r.Mesafe;
    p.lastShot = r.lastShot;
  }
  world.currentTower = map.currentTower;
}

// The warp gates left to reveal are the level's own; a blast lowers the count for each.
void loadMapObjects(const MapFile& map) {
  world.remainingGates = 0;
  for (size_t k = 0; k < map.mapObjects.size(); ++k) {
    const MapObjectRecord& r = map.mapObjects[k];
    const int i = static_cast<int>(k);
    // Appended first so the cross marks can find it; nothing below depends on the order.
    world.mapObjects.emplace_back();
    ObjectDef& o = world.mapObjects.back();
    o.active = 1;
    ++world.currentObject;
    o.position = r.position;
    setCell(o, r.cellX, r.cellLevel, r.cellZ);
    o.carpismaX = r.carpismaX;
    o.carpismaY = r.carpismaY;
    o.carpismaZ = r.carpismaZ;
    o.texture = r.texture;
    copyPath(o.filePath, r.filePath);
    world.objectBlok[i] = r.objectBlok;
    o.angle = r.angle;
    o.scale = r.scale;
    if (hasPanelTexture(o.texture)) world.panelObjects.push_back(i);
    markObjectCross(i, CrossMarks::Solid);
    if (isWarpGate(o)) {
      markObjectCross(world.currentObject, CrossMarks::Gate);
      ++world.remainingGates;
    }
    if (loadedFrom(o, "objects\\demircit3.txt")) {
      o.size = 120.0f;
    } else if (loadedFrom(o, "objects\\demircit2.txt")) {
      o.size = 80.0f;
    }
    o.load(pathText(r.filePath));
    copyPath(o.filePath, r.filePath);
    if (hasGateTexture(o.texture)) {
      o.size = 160.0f;
      world.gateQuads.push_back(gateFrame(o.position));
      world.objectGateQuad[i] = static_cast<int32_t>(world.gateQuads.size()) - 1;
      world.gateModels.push_back(makeGateModel(world.currentObject));
    }
  }
}

void loadPuzzles(const MapFile& map) {
  for (const PuzzleRecord& r : map.puzzles) {
    Panel p = makePuzzle();
    p.Yon = r.Yon;
    p.cellX = r.cellX;
    p.cellLevel = r.cellLevel;
    p.cellZ = r.cellZ;
    p.texture = r.texture;
    addPuzzle(p);
  }
}

void loadDoors(const MapFile& map) {
  for (const DoorRecord& r : map.doors) {
    Md2Model d = loadDoorModel();
    d.fixedPose = 1;
    copyPath(d.modelPath, r.modelPath);
    d.texture = static_cast<GLuint>(r.texture);
    d.aci = r.aci;
    d.position = r.position;
    d.animFps = r.animFps;
    d.carpismaX = r.carpismaX;
    d.carpismaY = r.carpismaY;
    d.carpismaZ = r.carpismaZ;
    d.cellX = r.cellX;
    d.cellZ = r.cellZ;
    d.cellLevel = r.cellLevel;
    addDoor(d);
    markDoorCross(static_cast<int>(world.doors.size()) - 1);
    ++world.currentDoor;
  }
}

}  // namespace

bool readMapFile(const std::string& hostPath, MapFile& map, std::string& error) {
  std::vector<unsigned char> bytes;
  if (!readFileBytes(hostPath, bytes)) {
    error = "dosya okunamad\xFD";
    return false;
  }
  return parseMap(bytes.data(), bytes.size(), map, error);
}

void setMapChangeHook(MapChangeHook hook) { mapChangeHook = hook; }

void setMapPlayer(Md2Model* player) { mapPlayer = player; }

// Refusing a bad file before clearing keeps the level in play; loading it blindly could read
// past the file's end, write outside the tables or leave half a map behind.
bool loadMap(const std::string& hostPath) {
  MapFile map;
  std::string error;
  if (!readMapFile(hostPath, map, error)) {
    showFault(hostPath + " Adl\xFD harita dosyas\xFD y\xFCklenemedi: " + error);
    return false;
  }
  replaceWorld(map);
  clearEditHistory();
  return true;
}

void replaceWorld(const MapFile& map) {
  clearWorldForLoad();
  if (mapChangeHook) mapChangeHook();
  applyMap(map);
}

// Written beside the target and renamed over it, so the old map is replaced only by a complete
// new one.
bool saveMap(const std::string& hostPath) {
  world.creatureCount = static_cast<int32_t>(world.creatures.size());
  // A demo playing back saves nothing: its paths were chosen on another machine.
  if (!platform().mayWriteFiles()) return true;
  const std::vector<unsigned char> bytes = serializeMap(mapFromWorld());
  const std::string temporary = hostPath + ".tmp";
  const char* fault = nullptr;
  if (!writeFileBytes(temporary, bytes.data(), bytes.size())) {
    fault = "ge\xE7ici dosya yaz\xFDlamad\xFD";
  } else if (std::rename(temporary.c_str(), hostPath.c_str()) != 0) {
    fault = "dosya yerine konamad\xFD";
  }
  if (!fault) return true;
  std::remove(temporary.c_str());
  showFault(hostPath + " Adl\xFD harita dosyas\xFD kaydedilemedi: " + fault);
  return false;
}

MapFile mapFromWorld() {
  MapFile map;
  if (mapPlayer) map.playerStart = mapPlayer->position;
  map.boxes.assign(world.boxes, world.boxes + std::clamp(world.boxCount, 0, maxBoxes));
  map.YerTextureID = world.YerTextureID;
  map.MapSize = world.MapSize;
  for (const ObjectDef& p : world.powerUps) {
    map.powerUps.push_back({p.powerUpKind, p.cellX, p.cellLevel, p.cellZ, p.ownerBox});
  }
  for (const Md2Model& m : world.boxBlasts) {
    BoxBlastRecord r;
    copyPath(r.modelPath, m.modelPath);
    r.texture = static_cast<int32_t>(m.texture);
    r.ownerIndex = m.ownerIndex;
    map.boxBlasts.push_back(r);
  }
  for (const Md2Model& m : world.creatures) {
    CreatureRecord r;
    copyPath(r.modelPath, m.modelPath);
    r.texture = static_cast<int32_t>(m.texture);
    r.KosmaHizi = m.KosmaHizi;
    r.aci = m.aci;
    r.DonmeHizi = m.DonmeHizi;
    r.position = m.position;
    r.animFps = m.animFps;
    r.kind = m.kind;
    map.creatures.push_back(r);
  }
  const size_t spikes = std::min<size_t>(std::max(world.spikeCount, 0), world.spikes.size());
  for (size_t i = 0; i < spikes; ++i) {
    const ObjectDef& s = world.spikes[i];
    map.spikes.push_back({s.cellX, s.cellLevel, s.cellZ});
  }
  for (const ObjectDef& g : world.golds) {
    map.golds.push_back({g.position, g.cellX, g.cellLevel, g.cellZ});
  }
  map.boxMovers = world.boxMovers;
  map.currentTower = world.currentTower;
  // The two tower tables grow together; a tower without its parameters could not be written.
  const size_t towers = std::min(world.towers.size(), world.towerParams.size());
  for (size_t i = 0; i < towers; ++i) {
    const ObjectDef& t = world.towers[i];
    const TowerParams& p = world.towerParams[i];
    map.towers.push_back(
        {t.cellX, t.cellLevel, t.cellZ, t.texture, p.Frekans, p.Hasar, p.Hiz, p.Mesafe, p.lastShot});
  }
  for (size_t i = 0; i < world.mapObjects.size(); ++i) {
    const ObjectDef& o = world.mapObjects[i];
    MapObjectRecord r;
    r.position = o.position;
    r.cellX = o.cellX;
    r.cellLevel = o.cellLevel;
    r.cellZ = o.cellZ;
    r.carpismaX = o.carpismaX;
    r.carpismaY = o.carpismaY;
    r.carpismaZ = o.carpismaZ;
    r.texture = o.texture;
    copyPath(r.filePath, o.filePath);
    r.objectBlok = i < static_cast<size_t>(maxMapObjects) ? world.objectBlok[i] : 0;
    r.angle = o.angle;
    r.scale = o.scale;
    map.mapObjects.push_back(r);
  }
  for (const Panel& p : world.puzzles) {
    map.puzzles.push_back({p.Yon, p.cellX, p.cellLevel, p.cellZ, p.texture});
  }
  map.lasers = world.lasers;
  for (const Md2Model& d : world.doors) {
    DoorRecord r;
    copyPath(r.modelPath, d.modelPath);
    r.texture = static_cast<int32_t>(d.texture);
    r.aci = d.aci;
    r.position = d.position;
    r.animFps = d.animFps;
    r.carpismaX = d.carpismaX;
    r.carpismaY = d.carpismaY;
    r.carpismaZ = d.carpismaZ;
    r.cellX = d.cellX;
    r.cellZ = d.cellZ;
    r.cellLevel = d.cellLevel;
    map.doors.push_back(r);
  }
  map.doorCodes = world.doorCodes;
  return map;
}

void clearWorldForLoad() {
  for (int x = 0; x < mapSizeX; ++x) {
    for (int z = 0; z < mapSizeZ; ++z) {
      for (int l = 0; l < mapLevels; ++l) {
        Cell& c = world.grid[x][z][l];
        c.goldIndex = c.deadly = c.hasGold = c.solid = c.explodable = c.fire = 0;
        // A power-up mark outside the old boxes (a file may put one anywhere, and the editor
        // carries marks along with moved boxes) would otherwise outlive its level and index
        // past the new level's power-ups.
        c.powerUpKind = 0;
        c.powerUpIndex = -1;
      }
    }
  }
  for (int i = 0; i < std::clamp(world.boxCount, 0, maxBoxes); ++i) {
    forBoxCells(world.boxes[i], [](Cell& c) {
      c.solid = 0;
      c.boxIndex = 0;
      c.powerUpKind = 0;
      c.powerUpIndex = -1;
      c.reserved = -1;
    });
  }
  for (size_t o = 0; o < world.mapObjects.size(); ++o) clearObjectCross(static_cast<int>(o));

  // Emptying a table drops each record's share of its geometry; the last share frees it.
  static_cast<MapTables&>(world) = MapTables{};
  std::fill(std::begin(world.objectGateQuad), std::end(world.objectGateQuad), -1);
  input.enteredCode.clear();
}

void applyMap(const MapFile& map) {
  if (mapPlayer) mapPlayer->position = map.playerStart;
  loadBoxes(map);
  world.YerTextureID = map.YerTextureID;
  world.MapSize = map.MapSize;
  loadPowerUps(map);
  loadBoxBlasts(map);
  loadCreatures(map);
  loadSpikes(map);
  loadGolds(map);
  world.boxMovers = map.boxMovers;
  loadTowers(map);
  loadMapObjects(map);
  loadPuzzles(map);
  for (const Laser& l : map.lasers) addLaser(l);
  loadDoors(map);
  world.doorCodes = map.doorCodes;
}
