// The frame: the rules and the drawing of one frame as an ordered list of phases, the 2D layer
// on top, and the start and the end of the game.
#include "game/frame.h"

#include <GL/gl.h>

#include <string>

#include "assets/camera.h"
#include "audio/sound.h"
#include "core/input.h"
#include "core/math.h"
#include "core/shell.h"
#include "game/actors.h"
#include "game/bombs.h"
#include "game/boxes.h"
#include "game/buzzy.h"
#include "game/creatures.h"
#include "game/death_camera.h"
#include "game/doors.h"
#include "game/editor_overlay.h"
#include "game/fixtures.h"
#include "game/game_over.h"
#include "game/ghost.h"
#include "game/gold.h"
#include "game/hud.h"
#include "game/map_objects_draw.h"
#include "game/menu.h"
#include "game/notice.h"
#include "game/pickups.h"
#include "game/play_commands.h"
#include "game/play_state.h"
#include "game/player.h"
#include "game/scene.h"
#include "game/spikes.h"
#include "game/towers.h"
#include "game/ufo.h"
#include "game/warp_gates.h"
#include "game/weapon_lines.h"
#include "game/weapons.h"
#include "platform/data_folder.h"
#include "platform/keys.h"
#include "platform/platform.h"
#include "world/editor.h"
#include "world/map_commands.h"
#include "world/map_load.h"

namespace {

struct FrameStart {
  int health;
  int lives;
};

void beginFrame() {
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glLoadIdentity();
}

// Once play music runs it loops; a frame that finds it stopped starts it again.
void keepPlayMusic() {
  if (play.menuActive || isSoundPlaying(kSoundPlayMusic)) return;
  stopSound(kSoundMenuMusic);
  playSound(kSoundPlayMusic);
  playSound(kSoundPlayLoop);
}

// F10 never arrives as an ordinary key press, so the frame repeats it while it is held.
void repeatF10() {
  if (platform().keyHeld(vk::F10)) pressKey(vk::F10);
}

void drawFrameRandoms() {
  frameState.frameRandom1 = randomUnit();
  frameState.frameRandom2 = randomUnit();
}

// Mouse look puts the pointer back to the centre each frame: only in play, so the menu never moves
// the pointer under the user's hand.
void lookWithMouse() {
  mouseLook(play.firstPerson != 0 && !play.menuActive, input.cursor.x, input.cursor.y);
}

void drawSkyOutsideMenu() {
  if (!play.menuActive) drawSkyBox();
}

// The menu's scene: the player walks on its own and drops a bomb on reaching cell x 2.
void runAttractMode() {
  if (!play.menuActive) return;
  play.editorActive = 0;
  play.attractWalk = 1;
  steerAttractWalk();
  if (mymd2.cellX == 2) pressKey(vk::Space);
}

// 800 x 600 with y downwards, for the pictures and panels of the 2D layer.
void begin2D() {
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  glOrtho(0, 800, 600, 0, 0, 1);
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
}

void end2D() {
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  glPopMatrix();
}

void runMenu() {
  if (!play.menuActive) return;
  if (!platform().keyHeld(vk::LButton)) play.newGameRefused = 0;
  menuFrame();
}

}  // namespace

void gameFrame() {
  if (play.gameOver) {
    showGameOver();
    return;
  }
  beginFrame();
  keepPlayMusic();
  repeatF10();
  const FrameStart start = {mymd2.Hak, play.lives};

  expireLaserShots();
  fireHeldLaserGuns();
  applyCodeWordEffects();
  updateJumpWindow();
  startJumpOnRightShift();
  updateGhostMode();
  updateUfoMode();
  drawFrameRandoms();
  expireBuzzyEffect();

  turnPlayer();
  placeCamera();
  readMenuPointer();
  lookWithMouse();
  lookThroughCamera();
  drawStillBoxDepth();
  drawSkyOutsideMenu();
  glEnable(GL_TEXTURE_2D);
  drawPuzzles();
  runIronGates();
  drawMapObjects();
  drawFloor();
  runAttractMode();
  moveBoxes();
  bounceThrowBodiesOffBoxes();

  drawSpikes();
  hurtOnSpikes();
  updateBlinking();
  trimShotLists();
  trimTowerShots();
  pickUpGold();
  drawGold();
  drawTowers();
  checkDoorCodes();
  updateJump();
  extractFrustum();  // what was drawn before this culled with the last frame's view
  gunsFollowPlayer();
  recoverFromShooting();
  updateArmedBomb();
  revealWarpGates();
  drawWarpGates();
  drawPlayer();
  runCreaturePass();
  drawMarkerLines(player.attractFacing, player.attractToTarget);
  drawBossAimMarkers();
  burnPlayer();
  followDeathCamera();
  drawDoors();
  updateDeathThrow();
  runBoxPass();
  updateBuzzyParticles();
  drawBuzzyParticles();
  drawHeldGun();
  swingCameraOffset();
  updateFire();
  drawFire();
  landOnBox();
  updateShadowHeight();
  flyLaserShots();
  drawGateMarkers();
  drawShadow();
  updateTowers();
  updateUfoBeam();
  pickUpPowerUp();
  runQuake();
  drawUfo();
  drawSelectionMarkers();
  stepBoxPush();
  glDisable(GL_TEXTURE_2D);
  drawLasers();
  findCurrentMover();
  resetPenalty(start.health, start.lives);

  begin2D();
  drawKeypad();
  keepPointerOverOverlay();
  runMenu();
  drawEditorMiniMap();
  goldBonus();
  end2D();
  glDisable(GL_DEPTH_TEST);
  showTypedDigits();
  drawDemoLabel();
  drawHud();
  drawEditorOverlay();
  drawLaserHitLine();
  drawPathPrompt();
  drawCodeLine();
  checkLoss();
  drawWeaponLines();
  drawPowerUpMessage();
  drawNotice();
  glEnable(GL_DEPTH_TEST);
  frameState.ufoBeam = 0;
  holdLastFrame();
}

std::string startMapPath() { return shell.dataRoot + "buz1a.las"; }

bool startNewGame() {
  if (play.newGameRefused) return false;
  const std::string startMap = startMapPath();
  const std::string host = resolveDataPath(startMap);
  if (host.empty()) {
    platform().showMessage(startMap + " bulunamad\xFD", "HATA", MessageIcon::Exclamation, true);
    play.newGameRefused = 1;
    return false;
  }
  // The load clears the cells' deadly, solid, explosive, fire and gold marks with the old map.
  if (!loadMap(host)) {
    play.newGameRefused = 1;
    return false;
  }
  play.menuActive = 0;
  mymd2.playerControl = 1;
  play.attractWalk = 0;
  play.hudVisible = 1;
  return true;
}
