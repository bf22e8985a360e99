// blastwick-inspect: for people who make or check data files. Loads a DDS, TGA, JPEG, MD2,
// object definition, WAV, map or demo file with the game's own loaders and prints what they made.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/version.h"
#include "inspect.h"
#include "platform/data_folder.h"
#include "platform/demo_fields.h"
#include "platform/sdl_platform.h"

namespace {

// Parses the options, reads the file once, and picks an inspector by extension or, for demos, by
// the leading bytes. Demos, WAV files and maps are handled before any window exists; the other
// kinds go through loaders that need a platform, a GL context and a data folder, all set up just
// before the call. Exit code 2 stands for wrong usage.
const char* const usage =
    "Usage: blastwick-inspect [--png OUT] [--records] FILE\n"
    "  FILE       a .dds, .tga, .jpg, .md2, object definition (.txt), .wav, .las or demo file\n"
    "  --png OUT  write the decoded image, or a rendering of a model or mesh, as PNG\n"
    "  --records  for a map or a demo: list every record with its fields\n"
    "  --help     show the options and exit\n"
    "  --version  show the program's version and exit\n";

// Returns the extension without its dot, in lower case: maps/ONE.LAS gives las. A slash after the
// last dot means the dot belongs to a folder, so data.old/readme gives an empty string.
std::string lowerExtension(const std::string& path) {
  const size_t dot = path.rfind('.');
  if (dot == std::string::npos || path.find('/', dot) != std::string::npos) return "";
  std::string ext = path.substr(dot + 1);
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return ext;
}

}  // namespace

int main(int argc, char** argv) {
  InspectRequest request;
  for (int i = 1; i < argc; ++i) {
    // As the last argument --png has no value to take; it then falls through to the dash test and
    // is reported as unexpected.
    if (std::strcmp(argv[i], "--png") == 0 && i + 1 < argc) {
      request.pngPath = argv[++i];
    } else if (std::strcmp(argv[i], "--records") == 0) {
      request.records = true;
    } else if (std::strcmp(argv[i], "--help") == 0) {
      std::fputs(usage, stdout);
      return 0;
    } else if (std::strcmp(argv[i], "--version") == 0) {
      std::printf("blastwick-inspect %s\n", kGameVersion);
      return 0;
    } else if (argv[i][0] == '-' || !request.hostPath.empty()) {
      std::fprintf(stderr, "blastwick-inspect: unexpected argument '%s'\n%s", argv[i], usage);
      return 2;
    } else {
      request.hostPath = argv[i];
    }
  }
  if (request.hostPath.empty()) {
    std::fputs(usage, stderr);
    return 2;
  }
  std::vector<unsigned char> probe;
  // Reading first reports an unreadable file before any window is opened, and supplies the bytes
  // for the demo test.
  if (!readWholeFile(request.hostPath, probe)) return failWith(request.hostPath, "cannot be read");

  const std::string ext = lowerExtension(request.hostPath);
  // Demos are named by their user, so they are known by their first bytes.
  if (ext == "dem" || (probe.size() >= 4 && std::equal(probe.begin(), probe.begin() + 4, demoMagic))) {
    return inspectDemo(probe, request);
  }
  if (ext == "wav") return inspectWav(request);
  if (ext == "las") return inspectMap(request);

  // The loaders take the game's logical paths: the file's own folder serves as the data folder.
  const size_t slash = request.hostPath.rfind('/');
  // data/gold.dds splits into folder data and name gold.dds, giving the logical path
  // C:\\zarvoni\\gold.dds; a bare name uses the current folder.
  const std::string folder = slash == std::string::npos ? "." : request.hostPath.substr(0, slash);
  const std::string name = slash == std::string::npos ? request.hostPath : request.hostPath.substr(slash + 1);
  setDataFolder(folder);
  const std::string logical = "C:\\zarvoni\\" + name;

  useOffscreenVideo(false);
  ScriptedPlatform os;
  if (!openScriptedWindow(os, "blastwick-inspect", 256, 256)) {
    return failWith(request.hostPath, "no offscreen GL context for the loaders");
  }
  int result = 2;
  if (ext == "dds") {
    result = inspectDds(os, logical, request);
  } else if (ext == "tga") {
    result = inspectTga(os, logical, request);
  } else if (ext == "jpg" || ext == "jpeg") {
    result = inspectJpeg(os, logical, request);
  } else if (ext == "md2") {
    result = inspectMd2(os, logical, request);
  } else if (ext == "txt") {
    result = inspectObjectDef(os, logical, request);
  } else {
    result = failWith(request.hostPath, "is not a kind of file the game reads");
  }
  // The branches above store their result instead of returning, so that the window is closed and
  // the global platform cleared before os goes out of scope.
  os.closeWindow();
  setPlatform(nullptr);
  return result;
}
