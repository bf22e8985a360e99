// F1 and F2: the map chooser, the cursor around it, and the typed path line that stands in for
// a chooser the desktop does not have.
#include "world/map_commands.h"

#include "assets/font.h"
#include "core/input.h"
#include "platform/codepage.h"
#include "platform/keys.h"
#include "platform/platform.h"
#include "world/editor.h"
#include "world/editor_history.h"
#include "world/map_load.h"

PathPrompt pathPrompt;

namespace {

const char* const mapExtension = ".las";
constexpr size_t maxTypedPath = 200;

FileDialogRequest mapChooser(bool save) {
  FileDialogRequest request;
  request.save = save;
  request.filterName = "Harita Dosyalar\xFD (*.las)";
  request.pattern = "*.las";
  return request;
}

size_t nameStart(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? 0 : slash + 1;
}

// The save dialog's default extension: a file name given without one gets ".las".
std::string withMapExtension(const std::string& path) {
  if (path.find('.', nameStart(path)) != std::string::npos) return path;
  return path + mapExtension;
}

// A failed load or save has shown its own message; a save that wrote its file says where. A
// load leaves the cursor shown, a save hides it again, whatever the outcome.
void finish(bool save, const std::string& path) {
  if (save) {
    const std::string file = withMapExtension(path);
    if (saveMap(file)) {
      markEditsSaved();
      if (platform().mayWriteFiles()) editorSay("saved: " + file);
    }
    platform().showCursor(false);
  } else {
    loadMap(path);
  }
}

void cancel(bool save) {
  if (save) platform().showCursor(false);
}

void runMapKey(bool save) {
  Platform& os = platform();
  os.showCursor(true);
  std::string path;
  switch (os.chooseFile(mapChooser(save), path)) {
    case FileChoice::Chosen:
      finish(save, path);
      break;
    case FileChoice::Cancelled:
      cancel(save);
      break;
    case FileChoice::Unavailable:
      pathPrompt = PathPrompt{true, save, ""};
      break;
  }
}

KeyResult mapFileKey(int key) {
  if (key == vk::function(1)) {
    if (mayLoadOverEdits()) runMapKey(false);
  } else if (key == vk::function(2)) {
    runMapKey(true);
  }
  return KeyResult::Continue;
}

// While the line is open it takes every key press and ends it: no command acts on the typing,
// the typed code line never sees it, and no key state is set, so the Escape that closes the
// line does not also end the program. The characters come as text, as the keyboard layout and
// Shift made them. Enter needs a file name (a path ending in a folder is not one yet).
KeyResult typePathKey(int key) {
  if (!pathPrompt.open) return KeyResult::Continue;
  std::string& typed = pathPrompt.typed;
  pathPrompt.refused = false;
  if (key == vk::Return) {
    if (nameStart(typed) < typed.size()) {
      const PathPrompt done = pathPrompt;
      pathPrompt = PathPrompt{};
      finish(done.save, windows1254ToUtf8(done.typed));
    }
  } else if (key == vk::Escape) {
    const bool save = pathPrompt.save;
    pathPrompt = PathPrompt{};
    cancel(save);
  } else if (key == vk::Back) {
    if (!typed.empty()) typed.pop_back();
  }
  return KeyResult::EndPress;
}

// A character the code page lacks could be neither shown nor turned back into the name the user
// meant, so the line refuses it and says so. Control characters type nothing.
bool typePathText(const std::string& text) {
  if (!pathPrompt.open) return false;
  pathPrompt.refused = false;
  for (const char c : text) {
    if (c == '\0') {
      pathPrompt.refused = true;
    } else if (static_cast<unsigned char>(c) >= ' ' && c != '\x7F' &&
               pathPrompt.typed.size() < maxTypedPath) {
      pathPrompt.typed.push_back(c);
    }
  }
  return true;
}

}  // namespace

void startMapCommands() {
  pathPrompt = PathPrompt{};
  setKeyCommand(CommandGroup::MapFile, mapFileKey);
  // The line is modal, so it has a group of its own ahead of all others rather than sharing
  // F1/F2's place in the order: the camera, move and property keys come before that place and
  // would act on the letters and digits of a path.
  setKeyCommand(CommandGroup::PathLine, typePathKey);
  setTextTaker(TextLine::Path, typePathText);
}

void drawPathPrompt() {
  if (!pathPrompt.open) return;
  drawTypingLine(pathPrompt.save ? "Harita Kaydet: " : "Harita Y\xFCkle: ", pathPrompt.typed,
                 pathPrompt.refused ? "  (bu harf yaz\xFDlamaz)" : "");
}
