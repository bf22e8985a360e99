// Inspecting maps: the same read and checks the game makes before it clears the world.
#include <cstdio>

#include "inspect.h"
#include "platform/codepage.h"
#include "world/map_file.h"
#include "world/map_load.h"

int inspectMap(const InspectRequest& request) {
  MapFile map;
  std::string error;
  if (!readMapFile(request.hostPath, map, error)) return failWith(request.hostPath, error);
  std::fputs(windows1254ToUtf8(describeMap(map, request.records)).c_str(), stdout);
  return 0;
}
