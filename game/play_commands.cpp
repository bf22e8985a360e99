// The play keys and the typed code line, run by the window procedure for each key press.
#include "game/play_commands.h"

#include "assets/font.h"
#include "core/input.h"
#include "core/shell.h"
#include "game/actors.h"
#include "game/ghost.h"
#include "game/play_state.h"
#include "game/player.h"
#include "platform/keys.h"

PlayCommands playCommands;

namespace {

constexpr int ghostCodeDuration = 99999999;

KeyResult swapCameraSide(int key) {
  if (key == 'C') {
    play.cameraSide = -play.cameraSide;
    play.cameraSwingLimit = 220.0f;
  }
  return KeyResult::Continue;
}

KeyResult toggleFirstPerson(int key) {
  if (key == vk::Home) play.firstPerson = 1 - play.firstPerson;
  return KeyResult::Continue;
}

// A gun taken up joins the player's animation where it stands.
void takeUpGun(Md2Model& gun) {
  gun.currentFrame = mymd2.currentFrame;
  gun.currentAnimation = mymd2.currentAnimation;
}

KeyResult selectWeapon(int key) {
  switch (key) {
    case '1':
      play.weapon = 4;  // LASER GUN
      takeUpGun(gunModel);
      break;
    case '2':
      play.weapon = 3;  // LASER BUZZY GUN
      takeUpGun(gunModel);
      break;
    case '3':
      play.weapon = 5;  // MACHINE LASER GUN
      takeUpGun(machineGunModel);
      break;
    case '4':
      play.weapon = 1;  // BOMB
      break;
    case '5':
      play.weapon = 2;  // BOMB remote control
      break;
    default:
      break;
  }
  return KeyResult::Continue;
}

// The words are capitals; the letters of a typed line count whatever their case.
void applyCodeWord(const std::string& typed) {
  std::string word = typed;
  for (char& c : word) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  if (word == playCommands.codeWords[0]) {
    play.ghostDuration = ghostCodeDuration;
    startGhost();
  } else if (word == playCommands.codeWords[1]) {
    playCommands.freeJumpCode = 1;
  } else if (word == playCommands.codeWords[2]) {
    playCommands.highJumpCode = 1;
  }
}

// Enter opens and closes the line, Backspace takes back a character; the characters themselves
// come as text.
void typeKey(int key) {
  std::string& line = playCommands.typedLine;
  if (key != vk::Return) {
    if (input.textEntryMode == 1 && key == vk::Back && !line.empty()) line.pop_back();
    return;
  }
  // The words end in the cursor mark that the console shows after the line.
  applyCodeWord(line + "_");
  line.clear();
  input.textEntryMode = 1 - input.textEntryMode;
}

// Printable characters only: the line is drawn, and a control character would draw as nothing.
bool typeCodeText(const std::string& text) {
  if (input.textEntryMode != 1) return false;
  for (const char c : text) {
    if (static_cast<unsigned char>(c) >= ' ' && c != '\x7F') playCommands.typedLine.push_back(c);
  }
  return true;
}

}  // namespace

void startPlayCommands() {
  playCommands.typedLine.clear();
  playCommands.codeWords[0] = "BORUNEK FI_";
  playCommands.codeWords[1] = "MOKTU_";
  playCommands.codeWords[2] = "GRASEN_";
  setKeyCommand(CommandGroup::CameraSide, swapCameraSide);
  setKeyCommand(CommandGroup::ViewToggle, toggleFirstPerson);
  setKeyCommand(CommandGroup::WeaponSelect, selectWeapon);
  setTextEntryStep(typeKey);
  setTextTaker(TextLine::Code, typeCodeText);
}

void applyCodeWordEffects() {
  if (playCommands.highJumpCode == 1) play.jumpUpSpeed = 7;
  if (playCommands.freeJumpCode == 1) {
    player.jumpAllowed = 1;
    player.jumpWindowStart = shell.frameTime;
  }
}

void drawCodeLine() {
  if (input.textEntryMode == 1) drawTypingLine("CONSOLE: ", playCommands.typedLine, "");
}
