// Writing, naming, pruning and announcing the recovery maps.
#include "world/recovery_map.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/platform.h"
#include "world/editor.h"
#include "world/editor_history.h"
#include "world/map_load.h"

namespace fs = std::filesystem;

namespace {

// Both pieces name new files and pick out old ones, so a file in the folder with any other name is
// neither offered nor pruned.
const char* const prefix = "recovery-";
const char* const extension = ".las";

// Oldest first: the names hold the time and a sequence number at fixed widths.
std::vector<std::string> recoveryMaps(const std::string& folder) {
  // A folder that cannot be opened gives an empty list rather than an exception, since the
  // iterator reports through the error code.
  std::vector<std::string> found;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(folder, error)) {
    const std::string name = entry.path().filename().string();
    // The 4 is the length of the extension and has to change with it. A leftover ".las.tmp" from
    // saveMap fails this test.
    if (name.rfind(prefix, 0) == 0 && name.size() > 4 &&
        name.compare(name.size() - 4, 4, extension) == 0) {
      found.push_back(entry.path().string());
    }
  }
  std::sort(found.begin(), found.end());
  return found;
}

// recovery-YYYYMMDD-HHMMSS-NN.las, NN one past the last of that second (a pruned name is never
// used again, so the newest always sorts last).
std::string newName(const std::string& folder) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  const std::string start = folder + "/" + prefix + stamp + "-";
  int next = 0;
  // With 00 and 03 present for this second, next becomes 4 and the name ends in "-04.las".
  for (const std::string& path : recoveryMaps(folder)) {
    if (path.rfind(start, 0) != 0) continue;
    next = std::max(next, std::atoi(path.c_str() + start.size()) + 1);
  }
  // A third digit would break the sort, as "100" comes before "99", so the empty name makes
  // saveRecoveryMap give up.
  if (next > 99) return {};
  char name[16];
  std::snprintf(name, sizeof name, "%02d", next);
  return start + name + extension;
}

}  // namespace

std::string recoveryFolder() {
  if (const char* state = std::getenv("XDG_STATE_HOME"); state && *state) {
    return std::string(state) + "/blastwick";
  }
  if (const char* home = std::getenv("HOME"); home && *home) {
    return std::string(home) + "/.local/state/blastwick";
  }
  return {};
}

std::string saveRecoveryMap() {
  // The write permission is tested here because saveMap returns true without writing when it is
  // denied, and the message below would then name a file that does not exist.
  if (!hasUnsavedEdits() || !platform().mayWriteFiles()) return {};
  const std::string folder = recoveryFolder();
  std::error_code error;
  if (!folder.empty()) fs::create_directories(folder, error);
  if (folder.empty() || error) {
    editorSay("Kaydedilmemi\xFE de\xF0i\xFEiklikler kurtar\xFDlamad\xFD: klas\xF6r yok: " + folder);
    return {};
  }
  const std::string path = newName(folder);
  if (path.empty() || !saveMap(path)) return {};
  editorSay("Kaydedilmemi\xFE de\xF0i\xFEiklikler kurtarma haritas\xFDna yaz\xFDld\xFD: " + path);
  std::vector<std::string> maps = recoveryMaps(folder);
  // Adding on the left avoids an unsigned wrap when there are fewer maps than the limit. With 12
  // maps, indices 0 and 1 go; the one just written sorts last and stays.
  for (size_t i = 0; i + maxRecoveryMaps < maps.size(); ++i) fs::remove(maps[i], error);
  return path;
}

std::string newestRecoveryMap() {
  const std::string folder = recoveryFolder();
  if (folder.empty()) return {};
  const std::vector<std::string> maps = recoveryMaps(folder);
  return maps.empty() ? std::string() : maps.back();
}

void announceRecoveryMap() {
  const std::string path = newestRecoveryMap();
  if (path.empty()) return;
  editorSay("Kurtarma haritas\xFD var, F1 ile y\xFCkleyin: " + path);
}
