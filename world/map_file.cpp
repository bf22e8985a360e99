// Map file bytes to records and back.
#include "world/map_file.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "world/map_fields.h"

namespace {

// Field readers and writers: every value is one little-endian 32-bit word, except the paths and
// the box's reserved tail, which are raw bytes.
struct FieldReader {
  // The next byte to read. Nothing in this struct checks for the end, so SectionReader confirms
  // the length before it makes one.
  const unsigned char* at;

  uint32_t word() {
    // Putting the bytes together by shifts gives the same result on any machine: 2C 01 00 00
    // becomes 0x12C, which is 300.
    const uint32_t w = static_cast<uint32_t>(at[0]) | static_cast<uint32_t>(at[1]) << 8 |
                       static_cast<uint32_t>(at[2]) << 16 | static_cast<uint32_t>(at[3]) << 24;
    at += 4;
    return w;
  }
  template <class T>
  void operator()(const char*, T& value) {
    static_assert(sizeof(T) == 4, "one word");
    const uint32_t w = word();
    // Copies the bit pattern, so integers and floats share this path without any conversion.
    std::memcpy(&value, &w, 4);
  }
  void operator()(const char* name, Vector3& v) {
    for (float& f : v.XYZ) (*this)(name, f);
  }
  // Each element goes back through the overloads, so arrays of vectors work as well as arrays of
  // words.
  template <class T, size_t N>
  void operator()(const char* name, T (&values)[N]) {
    for (T& value : values) (*this)(name, value);
  }
  void operator()(const char*, MapPath& path) {
    std::memcpy(path, at, sizeof path);
    at += sizeof path;
  }
  // The stored bytes are skipped and zeros kept in their place, in line with the writer, which
  // puts out 16 zeros.
  void operator()(const char*, uint8_t (&ignored)[16]) {
    std::memset(ignored, 0, sizeof ignored);
    at += sizeof ignored;
  }
};

struct FieldWriter {
  std::vector<unsigned char>& out;

  template <class T>
  void operator()(const char*, const T& value) {
    static_assert(sizeof(T) == 4, "one word");
    uint32_t w;
    std::memcpy(&w, &value, 4);
    // Lowest byte first, the reverse of FieldReader::word: 300 goes out as 2C 01 00 00.
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<unsigned char>(w >> shift));
  }
  void operator()(const char* name, const Vector3& v) {
    for (const float& f : v.XYZ) (*this)(name, f);
  }
  template <class T, size_t N>
  void operator()(const char* name, const T (&values)[N]) {
    for (const T& value : values) (*this)(name, value);
  }
  void operator()(const char*, const MapPath& path) { out.insert(out.end(), path, path + sizeof path); }
  void operator()(const char*, const uint8_t (&)[16]) { out.insert(out.end(), 16, 0); }
};

std::string number(long long n) { return std::to_string(n); }

// Walks the file from front to back. The first error stays in place and makes every later call do
// nothing, so mapSections can run to its end without checking, and the message names the section
// where reading stopped.
class SectionReader {
 public:
  SectionReader(const unsigned char* data, size_t size) : at_(data), left_(size) {}

  template <class T>
  void single(const char* name, T& value) {
    if (!take(name, sizeof value)) return;
    FieldReader read{at_};
    read(name, value);
    advance(sizeof value);
  }

  template <class R>
  void table(const char* name, std::vector<R>& rows, int cap, int32_t* header = nullptr) {
    // Starts at 0 because single leaves it untouched when the file is too short.
    int32_t count = 0;
    single(name, count);
    if (header) single(name, *header);
    if (!error.empty()) return;
    // Comes before the size is worked out, as a negative count would turn into a huge unsigned one
    // there.
    if (count < 0) {
      error = std::string(name) + " say\xFDs\xFD negatif: " + number(count);
      return;
    }
    if (count > cap) {
      error = std::string(name) + " say\xFDs\xFD " + number(count) + ", en fazla " + number(cap) +
              " olabilir";
      return;
    }
    // Checked before anything is allocated, so a wild count costs nothing.
    if (!take(name, static_cast<unsigned long long>(count) * sizeof(R))) return;
    rows.resize(static_cast<size_t>(count));
    FieldReader read{at_};
    // The reader moves field by field while advance below moves by whole structs; the two agree
    // only while recordFields covers every byte of R.
    for (R& row : rows) recordFields(read, row);
    advance(static_cast<size_t>(count) * sizeof(R));
  }

  std::string error;

 private:
  bool take(const char* name, unsigned long long bytes) {
    if (!error.empty()) return false;
    // Needing exactly what is left is fine: with 12 bytes left, three door codes fit and a fourth
    // makes 16 and fails.
    if (bytes > left_) {
      error = "dosya " + std::string(name) + " b\xF6l\xFCm\xFCnde erken bitiyor (" +
              number(static_cast<long long>(bytes)) + " bayt gerekli, " +
              number(static_cast<long long>(left_)) + " bayt var)";
      return false;
    }
    return true;
  }
  void advance(size_t bytes) {
    at_ += bytes;
    left_ -= bytes;
  }

  const unsigned char* at_;
  size_t left_;
};

class SectionWriter {
 public:
  template <class T>
  void single(const char* name, const T& value) {
    FieldWriter{out}(name, value);
  }
  template <class R>
  void table(const char* name, const std::vector<R>& rows, int, const int32_t* header = nullptr) {
    FieldWriter write{out};
    // The count is taken from the rows themselves, so it cannot differ from what follows.
    write(name, static_cast<int32_t>(rows.size()));
    if (header) write(name, *header);
    for (const R& row : rows) recordFields(write, row);
  }

  std::vector<unsigned char> out;
};

// The game reads boxes[index] for these while loading and every frame after.
template <class R, class F>
bool boxIndicesInTable(const std::vector<R>& rows, const char* name, F boxOf, std::string& error) {
  for (size_t i = 0; i < rows.size(); ++i) {
    const int32_t box = boxOf(rows[i]);
    // The limit is the size of the table, not the number of boxes in this map, so an index past
    // the last stored box still passes.
    if (box < 0 || box >= maxBoxes) {
      error = std::string(name) + " kayd\xFD " + number(static_cast<long long>(i)) + ": kutu " +
              number(box) + " tablonun d\xFD\xFE\xFDnda";
      return false;
    }
  }
  return true;
}

// Every float a map stores lies within this many units of 0: far past anywhere editing can put
// an element, and small enough that the squares and sums play takes of positions, speeds and
// sizes stay finite. NaN and the infinities lie outside it. Cells and sizes in cells lie within
// farCell, so a cell plus a size or a step never wraps.
constexpr float mapFloatLimit = 1.0e6f;

bool isCellOrSize(const char* name) {
  // Reserved fields have no name, so null is ruled out before the comparison. "cellLevel" and
  // "sizeX" match, "scale" does not.
  return name && (std::strncmp(name, "cell", 4) == 0 || std::strncmp(name, "size", 4) == 0);
}

// Finds the first float or cell outside its limit and names its section, record and field.
class RangeCheck {
 public:
  template <class T>
  void single(const char* name, const T& value) {
    where_ = name;
    (*this)(name, value);
  }
  template <class R>
  void table(const char* name, const std::vector<R>& rows, int, const int32_t* = nullptr) {
    // Stops at the first record with an error, so where_ still names that record.
    for (size_t i = 0; i < rows.size() && error.empty(); ++i) {
      where_ = std::string(name) + " kayd\xFD " + number(static_cast<long long>(i));
      recordFields(*this, rows[i]);
    }
  }

  void operator()(const char* name, float value) {
    // Written as a test for being inside the limit because every comparison with NaN is false, so
    // NaN falls through to the error.
    if (!error.empty() || std::fabs(value) <= mapFloatLimit) return;
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    error = where_ + ": " + name + " de\xF0" "eri " + text +
            ", -1000000 ile 1000000 aras\xFDnda olmal\xFD";
  }
  void operator()(const char* name, int32_t value) {
    if (!error.empty() || !isCellOrSize(name) || (value >= -farCell && value <= farCell)) return;
    error = where_ + ": " + name + " de\xF0" "eri " + number(value) + ", " + number(-farCell) +
            " ile " + number(farCell) + " aras\xFDnda olmal\xFD";
  }
  void operator()(const char* name, const Vector3& v) {
    for (const float f : v.XYZ) (*this)(name, f);
  }
  template <class T, size_t N>
  void operator()(const char* name, const T (&values)[N]) {
    for (const T& value : values) (*this)(name, value);
  }
  // Takes what has no range, such as the characters of a path, which reach it one at a time
  // through the array overload. Being an exact match, it keeps them from being converted to
  // int32_t.
  template <class T>
  void operator()(const char*, const T&) {}

  std::string error;

 private:
  std::string where_;
};

}  // namespace

// Runs three stages, each only if the one before passed: reading, ranges, then box indices. On
// failure `map` may hold part of the file, so the caller should use it only when this returns
// true.
bool parseMap(const unsigned char* data, size_t size, MapFile& map, std::string& error) {
  SectionReader reader(data, size);
  mapSections(reader, map);
  error = reader.error;
  if (!error.empty()) return false;
  RangeCheck ranges;
  mapSections(ranges, map);
  error = ranges.error;
  if (!error.empty()) return false;
  return boxIndicesInTable(map.boxBlasts, "boxBlasts",
                           [](const BoxBlastRecord& r) { return r.ownerIndex; }, error) &&
         boxIndicesInTable(map.boxMovers, "boxMovers", [](const BoxMover& m) { return m.box; },
                           error);
}

std::vector<unsigned char> serializeMap(const MapFile& map) {
  SectionWriter writer;
  mapSections(writer, map);
  // out is a member of writer, not a local variable, so without the move it would be copied.
  return std::move(writer.out);
}

std::string pathText(const MapPath& path) {
  // Stops at the first zero, or takes the whole array when there is none.
  return std::string(path, std::find(path, path + sizeof(MapPath), '\0'));
}
