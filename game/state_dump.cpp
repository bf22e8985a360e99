/*
 * Turns the play state at the end of a run into text by passing small visitor objects to the
 * shared field lists: one kind writes names with values, another collects the names alone. Dump
 * and key list walk the same stateFields, so a key added there appears in both, in the same order.
 * Creature lines go through a second writer that appends to the same string.
 */
#include "game/state_dump.h"

#include <cstdio>
#include <type_traits>

#include "platform/file_bytes.h"
#include "game/state_fields.h"

namespace {

struct DumpWriter {
  std::string& out;

  void value(int64_t v) { out += ' ' + std::to_string(v); }
  // Three decimals: enough to tell any two steps of a walk apart, short enough to read.
  void value(float v) {
    char text[32];
    std::snprintf(text, sizeof text, " %.3f", static_cast<double>(v));
    out += text;
  }
  void value(const Vector3& v) {
    for (float f : v.XYZ) value(f);
  }
  void value(const CellPlace& c) {
    value(int64_t{c.x});
    value(int64_t{c.level});
    value(int64_t{c.z});
  }

  // Every whole number is written as one, whatever its width.
  template <class T>
  void field(const T& v) {
    // The cast is needed because an int converts equally well to int64_t and float, which would
    // make the call to value ambiguous.
    if constexpr (std::is_integral_v<T>) {
      value(static_cast<int64_t>(v));
    } else {
      value(v);
    }
  }

  template <class T>
  void operator()(const char* name, const T& v) {
    out += name;
    field(v);
    out += '\n';
  }
};

// A creature's fields share its line.
struct CreatureWriter {
  DumpWriter& dump;
  template <class T>
  void operator()(const char* name, const T& v) {
    dump.out += ' ';
    dump.out += name;
    dump.field(v);
  }
};

struct KeyLister {
  std::vector<std::string>& keys;
  template <class T>
  void operator()(const char* name, const T&) {
    keys.emplace_back(name);
  }
};

}  // namespace

std::string stateDump(uint32_t framesRun) {
  std::string out;
  DumpWriter dump{out};
  stateFields(dump, framesRun);
  for (size_t i = 0; i < world.creatures.size(); ++i) {
    out += "creature " + std::to_string(i);
    CreatureWriter line{dump};
    // A finished line reads like "creature 0 cell 3 0 7 health 100 in_play 1".
    creatureFields(line, world.creatures[i]);
    out += '\n';
  }
  return out;
}

bool writeStateDump(const std::string& hostPath, uint32_t framesRun) {
  const std::string text = stateDump(framesRun);
  return writeFileBytes(hostPath, text.data(), text.size());
}

std::vector<std::string> stateDumpKeys() {
  std::vector<std::string> keys;
  KeyLister list{keys};
  // The lister ignores values, so the frame count of 0 is only a filler.
  stateFields(list, 0);
  keys.emplace_back("creature");
  return keys;
}
