// The order of the map file, written once: the sections, and the fields of every record in the
// order the file stores them. The parser, the writer and the listing all walk these lists, so
// they cannot disagree. Reserved fields have no name.
#pragma once

#include <type_traits>

#include "world/map_file.h"

// Drops const before comparing, so one list serves the reader, which passes Box, and the writer
// and listing, which pass const Box. For any other type the overload disappears, which leaves one
// match for each record type.
template <class R, class T>
using IfRecord = std::enable_if_t<std::is_same_v<std::remove_const_t<R>, T>>;

// Each line hands the visitor a name and a reference, and the order of the lines is the order of
// the bytes. SectionReader moves on by sizeof(Box) for each row, so these fields together must
// cover the whole struct: a member left out here would shift every later row of the table.
template <class V, class R>
IfRecord<R, Box> recordFields(V& v, R& b) {
  // The range check recognises cells and sizes by the "cell" and "size" at the start of the name.
  // Renaming such a field here would take it out of that check, besides changing the listing.
  v("cellX", b.cellX);
  v("cellLevel", b.cellLevel);
  v("cellZ", b.cellZ);
  // A null name hides the field from the listing, but its bytes are still read and written, so the
  // line has to stay.
  v(nullptr, b.reserved0);
  v("currentY", b.currentY);
  v("AzalmaHizi", b.AzalmaHizi);
  v("sizeX", b.sizeX);
  v("sizeLevels", b.sizeLevels);
  v("sizeZ", b.sizeZ);
  v("visible", b.visible);
  v("x", b.x);
  v("y", b.y);
  v("z", b.z);
  v("Patlayabilir", b.Patlayabilir);
  v("index", b.index);
  v(nullptr, b.reserved1);
  v("faceTextures", b.faceTextures);
  v("powerUpKind", b.powerUpKind);
  v("hasPowerUp", b.hasPowerUp);
  v("texRepeat", b.texRepeat);
  v("UzunX", b.UzunX);
  v("UzunY", b.UzunY);
  v("UzunZ", b.UzunZ);
  v("KutuDusebilir", b.KutuDusebilir);
  v("playerOnTop", b.playerOnTop);
  v("BoxYon", b.BoxYon);
  v("corners", b.corners);
  v(nullptr, b.reserved2);
}

template <class V, class R>
IfRecord<R, PowerUpRecord> recordFields(V& v, R& r) {
  v("powerUpKind", r.powerUpKind);
  v("cellX", r.cellX);
  v("cellLevel", r.cellLevel);
  v("cellZ", r.cellZ);
  v("ownerBox", r.ownerBox);
}

template <class V, class R>
IfRecord<R, BoxBlastRecord> recordFields(V& v, R& r) {
  v("modelPath", r.modelPath);
  v("texture", r.texture);
  // parseMap refuses a file in which this is not a slot of the box table.
  v("ownerIndex", r.ownerIndex);
}

template <class V, class R>
IfRecord<R, CreatureRecord> recordFields(V& v, R& r) {
  v("modelPath", r.modelPath);
  v("texture", r.texture);
  v("KosmaHizi", r.KosmaHizi);
  v("aci", r.aci);
  v("DonmeHizi", r.DonmeHizi);
  v("position", r.position);
  v("animFps", r.animFps);
  v("kind", r.kind);
}

template <class V, class R>
IfRecord<R, SpikeRecord> recordFields(V& v, R& r) {
  v("cellX", r.cellX);
  v("cellLevel", r.cellLevel);
  v("cellZ", r.cellZ);
}

template <class V, class R>
IfRecord<R, GoldRecord> recordFields(V& v, R& r) {
  v("position", r.position);
  v("cellX", r.cellX);
  v("cellLevel", r.cellLevel);
  v("cellZ", r.cellZ);
}

template <class V, class R>
IfRecord<R, BoxMover> recordFields(V& v, R& r) {
  // Like a blast's owner, this must lie in 0..maxBoxes - 1 or the file is refused.
  v("box", r.box);
  v("distance", r.distance);
  v("speed", r.speed);
  v("axis", r.axis);
  v("start", r.start);
}

template <class V, class R>
IfRecord<R, TowerRecord> recordFields(V& v, R& r) {
  v("cellX", r.cellX);
  v("cellLevel", r.cellLevel);
  v("cellZ", r.cellZ);
  v("texture", r.texture);
  v("Frekans", r.Frekans);
  v("Hasar", r.Hasar);
  v("Hiz", r.Hiz);
  v("Mesafe", r.Mesafe);
  v("lastShot", r.lastShot);
}

template <class V, class R>
IfRecord<R, MapObjectRecord> recordFields(V& v, R& r) {
  v("position", r.position);
  v("cellX", r.cellX);
  v("cellLevel", r.cellLevel);
  v("cellZ", r.cellZ);
  v("carpismaX", r.carpismaX);
  v("carpismaY", r.carpismaY);
  v("carpismaZ", r.carpismaZ);
  v("texture", r.texture);
  v("filePath", r.filePath);
  v("objectBlok", r.objectBlok);
  v("angle", r.angle);
  v("scale", r.scale);
}

template <class V, class R>
IfRecord<R, PuzzleRecord> recordFields(V& v, R& r) {
  v("Yon", r.Yon);
  v("cellX", r.cellX);
  v("cellLevel", r.cellLevel);
  v("cellZ", r.cellZ);
  v("texture", r.texture);
}

template <class V, class R>
IfRecord<R, Laser> recordFields(V& v, R& r) {
  v("Point1", r.Point1);
  v("Point2", r.Point2);
}

template <class V, class R>
IfRecord<R, DoorRecord> recordFields(V& v, R& r) {
  v("modelPath", r.modelPath);
  v("texture", r.texture);
  v("aci", r.aci);
  v("position", r.position);
  v("animFps", r.animFps);
  v("carpismaX", r.carpismaX);
  v("carpismaY", r.carpismaY);
  v("carpismaZ", r.carpismaZ);
  v("cellX", r.cellX);
  // Doors store cellZ before cellLevel, unlike the other records. Swapping the two lines to match
  // would exchange the values in every stored door.
  v("cellZ", r.cellZ);
  v("cellLevel", r.cellLevel);
}

// A door code is a bare number rather than a struct; this overload lets it pass through table like
// any record.
template <class V, class R>
IfRecord<R, int32_t> recordFields(V& v, R& code) {
  v("Sifre", code);
}

// No cap but the file's own length.
constexpr int unlimitedCount = 0x7FFFFFFF;

// M is MapFile for the reader and const MapFile for the walks that only look. A visitor needs
// single and table, and it meets the sections in file order, so moving a line changes the format.
template <class V, class M>
void mapSections(V& v, M& map) {
  v.single("playerStart", map.playerStart);
  // The third argument is the largest count the reader accepts; the other visitors ignore it.
  v.table("boxes", map.boxes, maxBoxes);
  v.single("YerTextureID", map.YerTextureID);
  v.single("MapSize", map.MapSize);
  v.table("powerUps", map.powerUps, unlimitedCount);
  v.table("boxBlasts", map.boxBlasts, unlimitedCount);
  v.table("creatures", map.creatures, unlimitedCount);
  v.table("spikes", map.spikes, unlimitedCount);
  v.table("golds", map.golds, unlimitedCount);
  v.table("boxMovers", map.boxMovers, unlimitedCount);
  // currentTower is stored between the tower count and the first tower, which is why it travels
  // with the table instead of being a single.
  v.table("towers", map.towers, unlimitedCount, &map.currentTower);
  v.table("mapObjects", map.mapObjects, maxMapObjects);
  v.table("puzzles", map.puzzles, unlimitedCount);
  v.table("lasers", map.lasers, unlimitedCount);
  v.table("doors", map.doors, maxDoors);
  v.table("doorCodes", map.doorCodes, unlimitedCount);
}
