// Map files built by hand, field by field in file order, so the tests check the reader and the
// writer against the format rather than against themselves.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

struct MapBytes {
  std::string bytes;

  MapBytes& i32(int32_t v);
  MapBytes& u32(uint32_t v);
  MapBytes& f32(float v);
  MapBytes& vec(float x, float y, float z) { return f32(x).f32(y).f32(z); }
  // A 64-byte path field: the text, its terminator, then `tail` bytes (the rest zero).
  MapBytes& path(const std::string& text, const std::string& tail = "");
  MapBytes& zeros(int n);
  // A 244-byte box record from its index, cell, extents and visibility, other fields as placed.
  MapBytes& box(int index, int cx, int cl, int cz, int sx, int sl, int sz, int visible = 1);
};

// GL texture names the fixtures store; tests put the same names into the texture tables.
constexpr int32_t gateTextureName = 502;    // "DATA\kapi.dds"
constexpr int32_t frameTextureName = 503;   // "DATA\deneme.dds"
constexpr int32_t panelTextureName = 504;   // "DATA\panel.dds"
constexpr int32_t doorTextureName = 505;    // "DATA\denemekapi.dds"

// The data root the fixtures' paths are written under.
inline const std::string mapRoot = "C:\\zarvoni\\";

// A map with every section filled, its paths under `root` (a data root such as "C:\zarvoni\").
// Its contents are listed in map_bytes.cpp; the tests name the values they check.
std::string everySectionMap(const std::string& root);

// The map of an empty world: 76 bytes.
std::string emptyMap();

// The map bytes with the 32-bit word at `offset` replaced by `value`.
std::string withWord(std::string bytes, size_t offset, int32_t value);
