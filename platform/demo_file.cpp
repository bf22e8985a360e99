// Demo file bytes to records and back, the listing and the fingerprints.
#include "platform/demo_file.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "platform/platform.h"

namespace {

// Every read checks what is left first; once a read fails the reader stays failed.
class ByteReader {
 public:
  ByteReader(const unsigned char* data, size_t size) : at_(data), left_(size) {}
  bool ok() const { return ok_; }
  size_t left() const { return left_; }
  const unsigned char* position() const { return at_; }
  // Does no check of its own: left_ is unsigned and would wrap, so callers compare n with left()
  // first.
  void skip(size_t n) {
    at_ += n;
    left_ -= n;
  }

  // A failed read leaves `out` untouched and consumes nothing.
  bool bytes(void* out, size_t n) {
    if (!ok_ || n > left_) {
      ok_ = false;
      return false;
    }
    std::memcpy(out, at_, n);
    skip(n);
    return true;
  }
  // Builds the value by shifts, so the host's byte order does not matter: the bytes 34 12 give
  // 0x1234. n is at most 8, the size of b; a failed read gives 0.
  uint64_t number(size_t n) {
    unsigned char b[8] = {};
    if (!bytes(b, n)) return 0;
    uint64_t v = 0;
    for (size_t i = 0; i < n; ++i) v |= static_cast<uint64_t>(b[i]) << (8 * i);
    return v;
  }

  // These overloads let headerFields and recordFields drive the reader: the field's type picks how
  // many bytes are taken, and the name is ignored.
  void operator()(const char*, uint8_t& v) { v = static_cast<uint8_t>(number(1)); }
  void operator()(const char*, uint32_t& v) { v = static_cast<uint32_t>(number(4)); }
  void operator()(const char*, int32_t& v) { v = static_cast<int32_t>(static_cast<uint32_t>(number(4))); }
  void operator()(const char*, uint64_t& v) { v = number(8); }
  void operator()(const char*, char (&v)[4]) { bytes(v, 4); }
  void operator()(const char*, std::string& v) {
    // The length is compared with what is left before anything is copied, so a claimed 65535 bytes
    // with 10 left fails without allocating.
    const size_t n = static_cast<size_t>(number(2));
    if (!ok_ || n > left_) {
      ok_ = false;
      return;
    }
    v.assign(reinterpret_cast<const char*>(at_), n);
    skip(n);
  }

 private:
  const unsigned char* at_;
  size_t left_;
  bool ok_ = true;
};

// The mirror of ByteReader, walked through the same field lists. A field type added to those lists
// needs an overload here, in ByteReader and, unless its template fits, in Lister.
struct ByteWriter {
  std::vector<unsigned char>& out;

  void number(uint64_t v, size_t n) {
    for (size_t i = 0; i < n; ++i) out.push_back(static_cast<unsigned char>(v >> (8 * i)));
  }
  void operator()(const char*, const uint8_t& v) { number(v, 1); }
  void operator()(const char*, const uint32_t& v) { number(v, 4); }
  // Through uint32_t, so that -1 is stored as FF FF FF FF and the reader's casts turn it back into
  // -1.
  void operator()(const char*, const int32_t& v) { number(static_cast<uint32_t>(v), 4); }
  void operator()(const char*, const uint64_t& v) { number(v, 8); }
  void operator()(const char*, const char (&v)[4]) { out.insert(out.end(), v, v + 4); }
  void operator()(const char*, const std::string& v) {
    // Cut to what the 16-bit length can express, so that the length always matches the bytes that
    // follow it.
    const size_t n = std::min<size_t>(v.size(), 0xFFFF);
    number(n, 2);
    out.insert(out.end(), v.begin(), v.begin() + static_cast<std::ptrdiff_t>(n));
  }
};

struct Lister {
  std::string& out;

  void line(const char* name, const std::string& value) {
    out += ' ';
    out += name;
    out += ' ';
    out += value;
  }
  template <class T>
  void operator()(const char* name, const T& v) {
    line(name, std::to_string(v));
  }
  void operator()(const char* name, const uint8_t& v) { line(name, std::to_string(v)); }
  // The 64-bit fields are hashes, shown as 16 hex digits with leading zeros.
  void operator()(const char* name, const uint64_t& v) {
    char hex[20];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(v));
    line(name, hex);
  }
  void operator()(const char* name, const char (&v)[4]) { line(name, std::string(v, 4)); }
  // Texts from a file are shown with anything unprintable escaped.
  void operator()(const char* name, const std::string& v) {
    std::string shown;
    for (unsigned char c : v) {
      // The backslash is escaped too, as \x5c, so a shown \x0a can only mean a newline byte.
      if (c >= 0x20 && c < 0x7F && c != '\\') {
        shown += static_cast<char>(c);
      } else {
        char escaped[5];
        std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
        shown += escaped;
      }
    }
    line(name, '"' + shown + '"');
  }
};

// Values the game can never have produced mark a damaged record.
bool plausible(const DemoRecord& r) {
  // DemoPlayer casts these numbers straight to enums, so values out of range have to be refused
  // before a demo is accepted.
  switch (r.ask) {
    case DemoAsk::Event:
      return r.eventType <= static_cast<uint8_t>(EventType::Text) && r.repeat <= 1 &&
             r.sizeKind <= 2 && r.text.size() <= maxDemoTextBytes;
    case DemoAsk::KeyHeld:
    case DemoAsk::Answer:
      return r.yes <= 1;
    case DemoAsk::FileChoice:
      return r.choice <= 2 && r.path.size() <= maxDemoPathBytes;
    default:
      return true;
  }
}

// The kind is checked before the cast because recordFields reads nothing for an unknown one, and
// the bytes after it would then be taken for the next record.
bool readRecord(ByteReader& read, DemoRecord& r) {
  const uint8_t ask = static_cast<uint8_t>(read.number(1));
  if (!read.ok() || ask < 1 || ask > demoAskKinds) return false;
  r.ask = static_cast<DemoAsk>(ask);
  recordFields(read, r);
  return read.ok() && plausible(r);
}

// Every record of a block, read and checked, none kept.
bool checkRecords(const unsigned char* data, size_t size) {
  // This reader sees one block only, so a record that would run on into the next block fails. Each
  // record takes at least its kind byte, so the loop ends.
  ByteReader read(data, size);
  while (read.left() > 0) {
    DemoRecord r;
    if (!readRecord(read, r)) return false;
  }
  return true;
}

std::string afterFrames(const char* what, size_t frames) {
  return std::string(what) + " after frame " + std::to_string(frames);
}

// Takes the hash so far, so data can be fed in pieces with the same result as in one go; the first
// call passes fnvStart.
uint64_t fnv1a(uint64_t hash, const void* data, size_t size) {
  const unsigned char* p = static_cast<const unsigned char*>(data);
  for (size_t i = 0; i < size; ++i) {
    hash ^= p[i];
    hash *= 0x100000001b3ull;
  }
  return hash;
}
constexpr uint64_t fnvStart = 0xcbf29ce484222325ull;

}  // namespace

DemoRead parseDemo(const unsigned char* data, size_t size, Demo& demo) {
  demo = Demo{};
  ByteReader read(data, size);
  read("magic", demo.header.magic);
  if (!read.ok() || std::memcmp(demo.header.magic, demoMagic, 4) != 0) return DemoRead::NotDemo;
  read("version", demo.header.version);
  if (!read.ok()) return DemoRead::NotDemo;
  if (demo.header.version != demoFormatVersion) return DemoRead::OtherVersion;
  // The version is known: the whole header can be read by its field list.
  read = ByteReader(data, size);
  headerFields(read, demo.header);
  if (!read.ok() || demo.header.program.size() > maxDemoProgramBytes) return DemoRead::NotDemo;

  bool closed = false;
  while (read.left() > 0) {
    const uint8_t kind = static_cast<uint8_t>(read.number(1));
    const uint32_t length = static_cast<uint32_t>(read.number(4));
    // Also catches a file that ends inside the five bytes of a block's head, since the failed
    // reads clear ok().
    if (!read.ok() || length > read.left()) {
      demo.cut = afterFrames("cut short", demo.frames.size());
      break;
    }
    const bool known = kind == static_cast<uint8_t>(DemoBlock::Frame) ||
                       kind == static_cast<uint8_t>(DemoBlock::Closing);
    // Every frame reads the clock at least: an empty frame is not one the game recorded.
    const bool empty = length == 0 && kind == static_cast<uint8_t>(DemoBlock::Frame);
    // The records are walked last, once the length is known to lie within both the file and the
    // block limit.
    if (!known || empty || length > maxDemoBlockBytes || !checkRecords(read.position(), length)) {
      demo.cut = afterFrames("damaged", demo.frames.size());
      break;
    }
    // Offsets count from the start of the file, header included, so they fit demo.bytes, which is
    // a copy of the whole input.
    const size_t begin = static_cast<size_t>(read.position() - data);
    const DemoSpan span = {begin, begin + length};
    read.skip(length);
    if (kind == static_cast<uint8_t>(DemoBlock::Frame)) {
      demo.frames.push_back(span);
      continue;
    }
    demo.closing = span;
    closed = true;
    // Nothing may follow the closing block. The frames and the closing records already found are
    // kept all the same.
    if (read.left() > 0) demo.cut = afterFrames("damaged", demo.frames.size());
    break;
  }
  // A file may stop exactly between two blocks, which the loop does not notice; the absent closing
  // block gives it away.
  if (!closed && demo.cut.empty()) demo.cut = afterFrames("cut short", demo.frames.size());
  demo.bytes.assign(data, data + size);
  return DemoRead::Ok;
}

// The result of readRecord is not looked at, because parseDemo has checked the record. `at` must
// be the start of a record: inside one, its bytes would be taken for a kind and fields.
DemoRecord demoRecordAt(const Demo& demo, size_t& at) {
  ByteReader read(demo.bytes.data() + at, demo.bytes.size() - at);
  DemoRecord r;
  readRecord(read, r);
  at = static_cast<size_t>(read.position() - demo.bytes.data());
  return r;
}

std::vector<DemoRecord> demoRecords(const Demo& demo, DemoSpan span) {
  std::vector<DemoRecord> records;
  // Lands exactly on span.end, because checkRecords accepted the block only when its records used
  // it up.
  for (size_t at = span.begin; at < span.end;) records.push_back(demoRecordAt(demo, at));
  return records;
}

void appendDemoHeader(const DemoHeader& header, std::vector<unsigned char>& out) {
  ByteWriter write{out};
  headerFields(write, header);
}

void appendDemoRecord(const DemoRecord& record, std::vector<unsigned char>& out) {
  ByteWriter write{out};
  write.number(static_cast<uint8_t>(record.ask), 1);
  recordFields(write, record);
}

// The caller keeps a block within maxDemoBlockBytes and a frame block non-empty; parseDemo reports
// anything else as damaged.
void appendDemoBlock(DemoBlock kind, const std::vector<unsigned char>& records,
                     std::vector<unsigned char>& out) {
  ByteWriter write{out};
  write.number(static_cast<uint8_t>(kind), 1);
  write.number(records.size(), 4);
  out.insert(out.end(), records.begin(), records.end());
}

std::string describeDemo(const Demo& demo, bool records) {
  std::string out;
  Lister list{out};
  out += "header";
  headerFields(list, demo.header);
  out += "\nframes " + std::to_string(demo.frames.size());
  out += demo.cut.empty() ? "\nends in order\n" : "\n" + demo.cut + "\n";
  if (!records) return out;
  // `list` writes into `out` as well, so names and fields land in order: a clock record of 16
  // becomes "  clock ms 16".
  auto listRecords = [&](DemoSpan span) {
    for (const DemoRecord& r : demoRecords(demo, span)) {
      out += "  ";
      out += demoAskName(r.ask);
      recordFields(list, r);
      out += '\n';
    }
  };
  for (size_t f = 0; f < demo.frames.size(); ++f) {
    out += "frame " + std::to_string(f + 1) + '\n';
    listRecords(demo.frames[f]);
  }
  // True for neither an empty closing block nor an absent one, whose span stays 0 to 0.
  if (demo.closing.end > demo.closing.begin) {
    out += "closing\n";
    listRecords(demo.closing);
  }
  return out;
}

uint64_t hashFileBytes(const std::string& hostPath) {
  std::ifstream in(hostPath, std::ios::binary);
  if (!in) return 0;
  uint64_t hash = fnvStart;
  char buffer[65536];
  // The last, short read fails but still delivers bytes, hence gcount: 70000 bytes come as 65536
  // and then 4464. An empty file gives fnvStart, which differs from the 0 of an unreadable one.
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    hash = fnv1a(hash, buffer, static_cast<size_t>(in.gcount()));
  }
  return hash;
}

uint64_t hashFolderFiles(const std::string& hostDir) {
  namespace fs = std::filesystem;
  std::vector<std::pair<std::string, uintmax_t>> files;
  std::error_code error;
  // An error while walking ends the loop without throwing, and what was collected until then is
  // hashed; a folder that cannot be opened gives fnvStart.
  for (fs::recursive_directory_iterator it(hostDir, error), end; !error && it != end;
       it.increment(error)) {
    // Kept apart from `error`, so that trouble with one file does not end the walk.
    std::error_code sizeError;
    if (!it->is_regular_file(sizeError)) continue;
    const uintmax_t bytes = it->file_size(sizeError);
    files.emplace_back(fs::relative(it->path(), hostDir, sizeError).generic_string(),
                       sizeError ? 0 : bytes);
  }
  // Directory iteration has no fixed order; without the sort the same folder could hash
  // differently from run to run.
  std::sort(files.begin(), files.end());
  uint64_t hash = fnvStart;
  for (const auto& [name, bytes] : files) {
    hash = fnv1a(hash, name.data(), name.size() + 1);  // the terminator separates names
    // Always eight bytes, whatever the width of uintmax_t.
    const uint64_t b = bytes;
    hash = fnv1a(hash, &b, sizeof b);
  }
  return hash;
}
