// Demo files as plain records: the bounded reader, the encoding the writer uses, the listing,
// and the fingerprints of the data a demo was recorded on.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/demo_fields.h"

// Nothing a real game asks in one frame comes near these; larger values mark a damaged file.
constexpr uint32_t maxDemoBlockBytes = 1u << 20;
constexpr size_t maxDemoPathBytes = 4096;
constexpr size_t maxDemoTextBytes = 64;  // SDL hands text over in pieces of at most 32 bytes
constexpr size_t maxDemoProgramBytes = 64;

// Where one block's records lie in the demo's bytes.
struct DemoSpan {
  size_t begin = 0, end = 0;
};

// A demo keeps its file's bytes and where each frame's records lie; records are read one at a
// time as they are played, so a file of millions of tiny records costs no more than its bytes.
struct Demo {
  DemoHeader header;
  std::vector<unsigned char> bytes;
  std::vector<DemoSpan> frames;
  DemoSpan closing;  // what came after the last frame, when it ended in order
  // Empty for a demo that ends in order; else why it ends early ("cut short after frame 12").
  std::string cut;
};

enum class DemoRead { Ok, NotDemo, OtherVersion };

// Reads a demo from memory, never past `size`, checking every record; the demo keeps a copy. A header that cannot be read whole, or a wrong
// magic, is NotDemo; another format version is OtherVersion (with demo.header.version set), and
// nothing after it is read. A file cut short or damaged after its header keeps its whole frames
// up to the damage, which `cut` describes.
DemoRead parseDemo(const unsigned char* data, size_t size, Demo& demo);

// The record at `at` of a parsed demo, moving `at` past it. Only for positions inside the spans
// of a demo parseDemo accepted, whose every record it checked.
DemoRecord demoRecordAt(const Demo& demo, size_t& at);
// The records of one block, for listings and tests.
std::vector<DemoRecord> demoRecords(const Demo& demo, DemoSpan span);

// The writer's encodings: the header, and one block of records.
void appendDemoHeader(const DemoHeader& header, std::vector<unsigned char>& out);
void appendDemoRecord(const DemoRecord& record, std::vector<unsigned char>& out);
void appendDemoBlock(DemoBlock kind, const std::vector<unsigned char>& records,
                     std::vector<unsigned char>& out);

// The header as `name value` lines, then with `records` every record of every frame.
std::string describeDemo(const Demo& demo, bool records);

// What the header names by hash: a file's bytes (0 when it cannot be read), and the list of the
// regular files below a folder with their sizes, in name order.
uint64_t hashFileBytes(const std::string& hostPath);
uint64_t hashFolderFiles(const std::string& hostDir);
