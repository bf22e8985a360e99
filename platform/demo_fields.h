// The demo file, written once: the header's fields and the fields of every kind of record, in
// the order the file stores them. The reader, the writer and the listing all walk these lists,
// so they cannot disagree. All numbers are little-endian; a text is a 16-bit length and bytes.
#pragma once

#include <cstdint>
#include <string>

constexpr char demoMagic[4] = {'B', 'W', 'D', 'M'};
constexpr uint32_t demoFormatVersion = 2;

struct DemoHeader {
  char magic[4] = {'B', 'W', 'D', 'M'};
  uint32_t version = demoFormatVersion;
  std::string program;        // "blastwick", "blastwick_d" or "blastwick_b"
  uint64_t startMapHash = 0;  // the start map's bytes; 0 when it is missing
  uint64_t dataFilesHash = 0; // the data folder's files: names and sizes
  int32_t width = 0, height = 0;  // the window the demo was recorded in
};

template <class V, class H>
void headerFields(V& v, H& h) {
  v("magic", h.magic);
  v("version", h.version);
  v("program", h.program);
  v("startMapHash", h.startMapHash);
  v("dataFilesHash", h.dataFilesHash);
  v("width", h.width);
  v("height", h.height);
}

// After the header come blocks: a kind, a 32-bit payload length and the records. A frame block
// holds what the game read from outside since the last buffer swap, up to and including its own
// swap; the closing block, written on an orderly end, holds what it read after the last swap.
enum class DemoBlock : uint8_t { Frame = 1, Closing = 2 };

// One answer the platform gave, tagged with what was asked.
enum class DemoAsk : uint8_t {
  Clock = 1,    // milliseconds()
  Seed,         // randomSeed()
  Event,        // pollEvent() that returned an event
  NoEvent,      // pollEvent() that found none
  KeyHeld,      // keyHeld()
  Cursor,       // cursorPosition()
  Answer,       // askYesNo()
  FileChoice,   // chooseFile()
};
constexpr int demoAskKinds = 8;

struct DemoRecord {
  DemoAsk ask = DemoAsk::Clock;
  uint32_t ms = 0;          // Clock
  uint32_t seed = 0;        // Seed
  uint8_t eventType = 0;    // Event: EventType
  int32_t key = 0;          // Event: virtual-key code
  uint8_t repeat = 0;       // Event
  uint8_t sizeKind = 0;     // Event: SizeKind
  int32_t width = 0, height = 0;  // Event: new client size
  std::string text;         // Event: typed text
  uint8_t heldKey = 0;      // KeyHeld: the key asked about
  uint8_t yes = 0;          // KeyHeld: held; Answer: yes
  int32_t x = 0, y = 0;     // Cursor
  uint8_t choice = 0;       // FileChoice: FileChoice
  std::string path;         // FileChoice: the chosen path
};

inline const char* demoAskName(DemoAsk ask) {
  static const char* const names[demoAskKinds] = {"clock",    "seed",   "event",  "no-event",
                                                  "key-held", "cursor", "answer", "file"};
  const int i = static_cast<int>(ask) - 1;
  return i >= 0 && i < demoAskKinds ? names[i] : "unknown";
}

template <class V, class R>
void recordFields(V& v, R& r) {
  switch (r.ask) {
    case DemoAsk::Clock:
      v("ms", r.ms);
      return;
    case DemoAsk::Seed:
      v("seed", r.seed);
      return;
    case DemoAsk::Event:
      v("type", r.eventType);
      v("key", r.key);
      v("repeat", r.repeat);
      v("size", r.sizeKind);
      v("width", r.width);
      v("height", r.height);
      v("text", r.text);
      return;
    case DemoAsk::NoEvent:
      return;
    case DemoAsk::KeyHeld:
      v("key", r.heldKey);
      v("held", r.yes);
      return;
    case DemoAsk::Cursor:
      v("x", r.x);
      v("y", r.y);
      return;
    case DemoAsk::Answer:
      v("yes", r.yes);
      return;
    case DemoAsk::FileChoice:
      v("choice", r.choice);
      v("path", r.path);
      return;
  }
}
