// Inspecting demos: the header, the frames and, asked for, every record, through the reader the
// game plays them with.
#include <cstdio>

#include "inspect.h"
#include "platform/demo_file.h"

int inspectDemo(const std::vector<unsigned char>& bytes, const InspectRequest& request) {
  Demo demo;
  switch (parseDemo(bytes.data(), bytes.size(), demo)) {
    case DemoRead::NotDemo:
      return failWith(request.hostPath, "is not a demo the game can read");
    case DemoRead::OtherVersion:
      return failWith(request.hostPath,
                      "is a demo of format " + std::to_string(demo.header.version) +
                          "; this inspector reads format " + std::to_string(demoFormatVersion));
    case DemoRead::Ok:
      break;
  }
  std::fputs(describeDemo(demo, request.records).c_str(), stdout);
  return 0;
}
