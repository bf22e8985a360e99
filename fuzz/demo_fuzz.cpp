// Demo file reader on arbitrary bytes: it never reads past the end, and what it accepts writes
// back to bytes it reads the same way.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/demo_file.h"

namespace {

std::vector<unsigned char> encode(const Demo& demo) {
  std::vector<unsigned char> out, payload;
  appendDemoHeader(demo.header, out);
  for (const auto& frame : demo.frames) {
    payload.clear();
    for (const DemoRecord& r : frame) appendDemoRecord(r, payload);
    appendDemoBlock(DemoBlock::Frame, payload, out);
  }
  payload.clear();
  for (const DemoRecord& r : demo.closing) appendDemoRecord(r, payload);
  appendDemoBlock(DemoBlock::Closing, payload, out);
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Demo demo;
  if (parseDemo(data, size, demo) != DemoRead::Ok) return 0;
  describeDemo(demo, true);
  const std::vector<unsigned char> bytes = encode(demo);
  Demo again;
  if (parseDemo(bytes.data(), bytes.size(), again) != DemoRead::Ok) std::abort();
  if (!again.cut.empty() || again.frames.size() != demo.frames.size()) std::abort();
  if (encode(again) != bytes) std::abort();
  return 0;
}
