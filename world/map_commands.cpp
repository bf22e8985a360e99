// F1 and F2: the map chooser, the cursor around it, and the typed path line that stands in for
// a chooser the desktop does not have.
#include "world/map_commands.h"

#include <GL/gl.h>

#include "assets/font.h"
#include "core/input.h"
#include "platform/keys.h"
#include "platform/platform.h"
#include "world/editor.h"
#include "world/editor_history.h"
#include "world/map_load.h"

PathPrompt pathPrompt;

namespace {

const char* const mapExtension = ".las";
constexpr size_t maxTypedPath = 200;
constexpr int promptY = 688;  // baseline 749: the bottom line of the screen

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

// Key presses carry virtual-key codes, not characters: these are the keys a path needs, read as
// on a US keyboard. Letters are small unless Shift is held; 0 for a key that types nothing.
char pathCharacter(int key, bool shift) {
  if (key >= 'A' && key <= 'Z') return static_cast<char>(shift ? key : key - 'A' + 'a');
  if (key >= '0' && key <= '9') return static_cast<char>(key);
  if (key >= vk::numpad(0) && key <= vk::numpad(9)) return static_cast<char>('0' + key - vk::numpad(0));
  switch (key) {
    case vk::Space: return ' ';
    case vk::OemPeriod:
    case vk::Decimal: return '.';
    case vk::OemSlash:
    case vk::Divide: return '/';
    case vk::OemMinus: return shift ? '_' : '-';
    case vk::Subtract: return '-';
    default: return 0;
  }
}

// While the line is open it takes every key press and ends it: no command acts on the typing,
// the typed code line never sees it, and no key state is set, so the Escape that closes the
// line does not also end the program. Enter needs a file name (a path ending in a folder is
// not one yet).
KeyResult typePathKey(int key) {
  if (!pathPrompt.open) return KeyResult::Continue;
  std::string& typed = pathPrompt.typed;
  if (key == vk::Return) {
    if (nameStart(typed) < typed.size()) {
      const PathPrompt done = pathPrompt;
      pathPrompt = PathPrompt{};
      finish(done.save, done.typed);
    }
  } else if (key == vk::Escape) {
    const bool save = pathPrompt.save;
    pathPrompt = PathPrompt{};
    cancel(save);
  } else if (key == vk::Back) {
    if (!typed.empty()) typed.pop_back();
  } else {
    const char c = pathCharacter(key, platform().keyHeld(vk::Shift));
    if (c != 0 && typed.size() < maxTypedPath) typed.push_back(c);
  }
  return KeyResult::EndPress;
}

}  // namespace

void startMapCommands() {
  pathPrompt = PathPrompt{};
  setKeyCommand(CommandGroup::MapFile, mapFileKey);
  // The line is modal, so it has a group of its own ahead of all others rather than sharing
  // F1/F2's place in the order: the camera, move and property keys come before that place and
  // would act on the letters and digits of a path.
  setKeyCommand(CommandGroup::PathLine, typePathKey);
}

void drawPathPrompt() {
  if (!pathPrompt.open) return;
  const std::string& typed = pathPrompt.typed;
  const std::string shown = lineEnd(typed, promptPathShown);
  GLfloat colour[4];
  glGetFloatv(GL_CURRENT_COLOR, colour);
  glPushAttrib(GL_ENABLE_BIT);
  glDisable(GL_TEXTURE_2D);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glColor3f(1.0f, 1.0f, 1.0f);
  drawText(smallFont, 10, promptY, "%s%s_",
           pathPrompt.save ? "Harita Kaydet: " : "Harita Y\xFCkle: ", shown.c_str());
  glPopAttrib();
  glColor4fv(colour);
}
