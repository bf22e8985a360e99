/*
 * Picks the folder that holds the game's data and maps the program's backslash paths onto real
 * files below it. The chosen folder has to be stored through setDataFolder before resolveDataPath
 * can find anything, since the two share one string. Names are matched one component at a time
 * without regard to ASCII case, so a path spelled differently from the disk still resolves on a
 * case-sensitive host. A path that cannot be found comes back as an empty string.
 */
#include "platform/data_folder.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

namespace {

std::string folder;

bool isDirectory(const std::string& path) {
  struct stat st {};
  return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool exists(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0;
}

char lowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool sameIgnoringCase(const std::string& a, const char* b) {
  const size_t n = std::strlen(b);
  if (a.size() != n) return false;
  for (size_t i = 0; i < n; ++i) {
    if (lowerAscii(a[i]) != lowerAscii(b[i])) return false;
  }
  return true;
}

// The entry of dir whose name matches component ignoring case; an exact match wins.
std::string findEntry(const std::string& dir, const std::string& component) {
  // The exact spelling skips the scan. Otherwise, if several entries differ only in case, the
  // first one readdir returns is taken, and that order is not fixed.
  if (exists(dir + "/" + component)) return component;
  DIR* d = opendir(dir.c_str());
  if (!d) return {};
  std::string found;
  while (dirent* e = readdir(d)) {
    if (sameIgnoringCase(component, e->d_name)) {
      // The name is copied here because the entry's memory belongs to the open directory and ends
      // with closedir.
      found = e->d_name;
      break;
    }
  }
  closedir(d);
  return found;
}

}  // namespace

std::string chooseDataFolder(const std::string& option, const std::string& programDir) {
  // A folder given explicitly has no fallback: if it is not a directory the result is empty, not
  // some other pack.
  if (!option.empty()) return isDirectory(option) ? option : std::string();
  // A program in a build tree has its pack beside it; an installed one (in <prefix>/games, where
  // games live on Debian) has it in <prefix>/share/games/blastwick, wherever the prefix is.
  std::vector<std::string> candidates = {programDir + "/data",
                                         programDir + "/../share/games/blastwick"};
  // HOME is consulted only when XDG_DATA_HOME is unset or empty.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
    candidates.push_back(std::string(xdg) + "/blastwick");
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    candidates.push_back(std::string(home) + "/.local/share/blastwick");
  }
  candidates.push_back("/usr/share/games/blastwick");
  for (const auto& c : candidates) {
    if (isDirectory(c)) return c;
  }
  return {};
}

std::vector<std::string> missingPackParts(const std::string& hostDir) {
  std::vector<std::string> missing;
  const std::string list = findEntry(hostDir, "textures.txt");
  struct stat st {};
  if (list.empty() || stat((hostDir + "/" + list).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
    missing.push_back("textures.txt");
  }
  const std::string data = findEntry(hostDir, "DATA");
  if (data.empty() || !isDirectory(hostDir + "/" + data)) missing.push_back("DATA");
  return missing;
}

void setDataFolder(const std::string& hostDir) { folder = hostDir; }

const std::string& dataFolder() { return folder; }

std::string stripDataRoot(const std::string& logicalPath, bool& ok) {
  static const char* const roots[] = {"C:\\zarvoni\\", "D:\\zarvoni\\"};
  for (const char* root : roots) {
    const size_t n = std::strlen(root);
    if (logicalPath.size() >= n && sameIgnoringCase(logicalPath.substr(0, n), root)) {
      ok = true;
      // "c:\Zarvoni\DATA\fire.dds" gives "DATA\fire.dds". The bare root gives an empty rest with
      // ok true, so callers must test ok and not the string.
      return logicalPath.substr(n);
    }
  }
  ok = false;
  return {};
}

std::string resolveDataPath(const std::string& logicalPath) {
  if (folder.empty()) return {};
  bool ok = false;
  const std::string rest = stripDataRoot(logicalPath, ok);
  if (!ok) return {};
  std::string host = folder;
  size_t start = 0;
  // The <= lets the empty piece after a trailing backslash be seen: "DATA\" has size 5 and comes
  // round again with start at 5. An empty piece anywhere else, as in a doubled backslash, is
  // refused.
  while (start <= rest.size()) {
    size_t end = rest.find('\\', start);
    if (end == std::string::npos) end = rest.size();
    const std::string component = rest.substr(start, end - start);
    start = end + 1;
    if (component.empty()) {
      if (end == rest.size()) break;  // a trailing backslash names the folder itself
      return {};
    }
    // A component never climbs out, names a root or smuggles in a host separator.
    if (component == "." || component == ".." || component.find('/') != std::string::npos ||
        component.find(':') != std::string::npos || component.find('\0') != std::string::npos) {
      return {};
    }
    const std::string entry = findEntry(host, component);
    if (entry.empty()) return {};
    // The spelling found on disk is appended, not the one asked for, so the next lookup opens a
    // real folder.
    host += "/" + entry;
  }
  return host;
}

std::vector<std::string> listFolder(const std::string& hostDir) {
  std::vector<std::string> names;
  DIR* d = opendir(hostDir.c_str());
  if (!d) return names;
  while (dirent* e = readdir(d)) {
    const std::string path = hostDir + "/" + e->d_name;
    struct stat st {};
    if (stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) names.push_back(e->d_name);
  }
  closedir(d);
  return names;
}

std::string programDirectory() {
  char buffer[4096];
  const ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (n <= 0) return ".";
  // readlink writes no terminating zero, so the length has to come from n.
  std::string path(buffer, static_cast<size_t>(n));
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? "." : path.substr(0, slash);
}
