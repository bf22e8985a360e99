// The input state every room reads (held keys, the typed lines' mode, the keypad) and the key
// command table the play and editor code install their handlers in.
#pragma once

#include <string>
#include <vector>

#include "core/math.h"
#include "platform/platform.h"

// A door keypad button: its outline in logical screen pixels, the first point repeated last.
struct KeypadButton {
  Point2 points[5];
};

// Input state shared by the window procedure and the frame; lives for the whole run.
struct InputState {
  int keyState[256] = {};
  int textEntryMode = 0;
  int keypadOpen = 0;
  std::vector<int> enteredCode;
  KeypadButton keypadButtons[11] = {};  // digits 1..9, 0, then delete
  ScreenPoint cursor;                   // where the frame last read the cursor
  int mapPointer = 0;  // the editor overlay's map shows: the pointer stays visible to click it
};
extern InputState input;

// A command handler either lets the press go on or ends its handling at once (the press then
// neither reaches the typed code line nor sets its key state).
enum class KeyResult { Continue, EndPress };
using KeyCommand = KeyResult (*)(int key);

// The command groups in the order every key press tries them.
enum class CommandGroup {
  PathLine,       // any key while the typed map path line is open; it ends every press it takes
  CameraSide,     // 'C'
  EditorMove,     // numeric keypad 0..9, INSERT, DELETE, PAGE UP, PAGE DOWN
  PropertyEdit,   // 'D', 'A', 'S', 'W'
  MapFile,        // F1, F2
  EditorMode,     // F3..F11, TAB, keypad + - * /
  ViewToggle,     // HOME
  Action,         // SPACE, CTRL
  WeaponSelect,   // '1'..'5'
  Count
};

// Installs the handler of one group; each play or editor module installs its own.
void setKeyCommand(CommandGroup group, KeyCommand command);

// The typed code line's step, run for every key press that was not ended early.
using TextEntryStep = void (*)(int key);
void setTextEntryStep(TextEntryStep step);

// The two lines that take typed text, in the order text tries them: the map path line while it
// is open, then the code line while textEntryMode is 1. A taker returns whether it took the text.
enum class TextLine { Path, Code, Count };
using TextTaker = bool (*)(const std::string& text);
void setTextTaker(TextLine line, TextTaker taker);

// Hands typed text (Windows-1254) to the first line that is open.
void typeText(const std::string& text);

// Advances the current box's face selector on a left click (installed by the world).
using FaceSelector = void (*)(bool leftHeld, bool rightHeld);
void setFaceSelector(FaceSelector selector);

// Picks on the editor overlay's map at a screen point; true when the point lies on the map, and
// the click is then for nothing else (installed by the game).
using MapPicker = bool (*)(ScreenPoint at);
void setMapPicker(MapPicker picker);

// Hands one key press to the installed handlers in group order, then to the typed code line,
// and marks the key held.
void pressKey(int key);

// Tells the installed face selector about a left click.
void selectFace(bool leftHeld, bool rightHeld);

// Hands a left click to the installed map picker; false without one.
bool pickOnMap(ScreenPoint at);
