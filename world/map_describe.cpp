// The text listing of a map file's sections and records, for checking a map by eye.
#include <charconv>

#include "world/map_fields.h"

namespace {

// to_chars writes the shortest digits that read back as the same float, whatever the locale, so
// 0.1f prints as 0.1. It adds no terminator, so the returned end gives the length.
std::string floatText(float f) {
  char buffer[32];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, f).ptr;
  return std::string(buffer, end);
}

std::string valueText(int32_t v) { return std::to_string(v); }
std::string valueText(uint32_t v) { return std::to_string(v); }
std::string valueText(float v) { return floatText(v); }
std::string valueText(const Vector3& v) {
  return "(" + floatText(v.x()) + " " + floatText(v.y()) + " " + floatText(v.z()) + ")";
}
std::string valueText(const MapPath& path) { return "\"" + pathText(path) + "\""; }
// Elements go back through valueText, so an array of vectors nests its brackets and {1, 2, 3}
// prints as (1 2 3). A MapPath is an array too, but the plain overload above wins over this
// template.
template <class T, size_t N>
std::string valueText(const T (&values)[N]) {
  std::string text = "(";
  for (size_t i = 0; i < N; ++i) text += (i ? " " : "") + valueText(values[i]);
  return text + ")";
}

struct FieldPrinter {
  std::string& out;
  template <class T>
  void operator()(const char* name, const T& value) {
    // Reserved fields come with a null name and are left out.
    if (name) out += std::string(" ") + name + "=" + valueText(value);
  }
  void operator()(const char*, const uint8_t (&)[16]) {}
};

// Offers the single and table calls that mapSections makes; the cap means nothing to a listing and
// is ignored.
struct SectionPrinter {
  bool records;
  std::string out;

  template <class T>
  void single(const char* name, const T& value) {
    out += std::string(name) + ": " + valueText(value) + "\n";
  }
  template <class R>
  void table(const char* name, const std::vector<R>& rows, int, const int32_t* header = nullptr) {
    out += std::string(name) + ": " + std::to_string(rows.size());
    // The label is fixed because towers is the one table that passes a header.
    if (header) out += " (currentTower " + valueText(*header) + ")";
    out += "\n";
    if (!records) return;
    for (size_t i = 0; i < rows.size(); ++i) {
      out += "  [" + std::to_string(i) + "]";
      FieldPrinter print{out};
      recordFields(print, rows[i]);
      out += "\n";
    }
  }
};

}  // namespace

std::string describeMap(const MapFile& map, bool records) {
  SectionPrinter printer{records, {}};
  mapSections(printer, map);
  return printer.out;
}
