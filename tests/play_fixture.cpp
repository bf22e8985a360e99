/*
 * Starts the whole program on a small data folder written for the test, then drives it by a
 * scripted clock and scripted input. Events queue up in os and take effect only when pump() passes
 * them to the window procedure; frame() advances the clock, pumps and runs one frame, so events
 * and rules see the same time. Held keys also live in os.held, which hold() and release() keep in
 * step with the queued events. The other helpers place the player and creatures in the shared
 * world state, or project world points and read back pixels.
 */
#include "play_fixture.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <vector>

#include "app/entry.h"
#include "app/startup.h"
#include "app/window_procedure.h"
#include "assets/camera.h"
#include "audio/sound.h"
#include "data_pack.h"
#include "game/actors.h"
#include "game/map_play.h"
#include "game/play_commands.h"
#include "game/play_state.h"
#include "game/player.h"
#include "md2_writer.h"
#include "platform/data_folder.h"
#include "platform/keys.h"
#include "world/elements.h"
#include "world_fixture.h"

namespace {

// One second of silent 8-bit mono PCM: long enough to be heard playing, looped or not.
std::string silentWav() {
  const uint32_t rate = 8000, samples = 8000;
  std::string w = "RIFF";
  auto put32 = [&w](uint32_t v) { w.append(reinterpret_cast<const char*>(&v), 4); };
  auto put16 = [&w](uint16_t v) { w.append(reinterpret_cast<const char*>(&v), 2); };
  // The RIFF size counts what follows it: 4 bytes of WAVE, 24 of the fmt chunk, 8 of the data
  // header and the samples, so 36 + 8000 = 8036.
  put32(36 + samples);
  w += "WAVEfmt ";
  put32(16);
  put16(1);
  put16(1);
  put32(rate);
  put32(rate);
  put16(1);
  put16(8);
  w += "data";
  put32(samples);
  // 8-bit PCM is unsigned, so silence is the middle value 0x80, not zero.
  w.append(samples, '\x80');
  return w;
}

std::string md2File(const Md2Fixture& m) {
  const std::vector<unsigned char> bytes = writeMd2(m);
  return std::string(bytes.begin(), bytes.end());
}

}  // namespace

void PlayTest::SetUp() {
  GlTest::SetUp();
  resetWorld();
  player = PlayerState{};
  mapPlay.playerDead = 0;
  playCommands = PlayCommands{};
  input = InputState{};
  shell.dataRoot = "C:\\zarvoni\\";
  shell.quitPosted = false;
  shell.appRunning = 1;
  window = RenderWindow{};
  window.keyState = input.keyState;
  window.visible = 1;

  // The player's four animations reach file frame 71.
  Md2Fixture body;
  body.frameCount = 72;
  const std::string model = md2File(body);
  for (const char* f : {"MD2s/spiff/tris.md2", "MD2s/spiff/weapon.md2", "MD2s/spiff/w_machinegun.md2"}) {
    data.write(f, model);
  }
  for (const SoundEntry& s : soundTable) {
    std::string path = s.path;
    std::replace(path.begin(), path.end(), '\\', '/');
    data.write(path, silentWav());
  }
  setDataFolder(data.path());
  os.clock = 1000;
  // Starting at the scripted clock, the first frame measures its own length and not a gap left by
  // an earlier test.
  shell.frameTime = os.clock;
  ASSERT_EQ(startup(window, input.keyState), 1);
}

void PlayTest::TearDown() {
  shutdown();
  setDataFolder("");
  GlTest::TearDown();
}

void PlayTest::pump() {
  PlatformEvent event;
  while (os.pollEvent(event)) windowProcedure(window, event);
}

void PlayTest::frame(uint32_t ms) {
  os.clock += ms;
  pump();
  // Both sizes are 4:3, which keeps the view the same. Setting the viewport before each frame lets
  // drawWholeFrames() work from the next one on.
  glViewport(0, 0, wholeFrames_ ? 1024 : 128, wholeFrames_ ? 768 : 96);
  runFrame(window);
}

void PlayTest::frames(int n, uint32_t ms) {
  for (int i = 0; i < n; ++i) frame(ms);
}

void PlayTest::hold(int key) {
  os.held.insert(key);
  os.keyDown(key);
}

void PlayTest::release(int key) {
  os.held.erase(key);
  os.keyUp(key);
}

void PlayTest::type(const std::string& keys) {
  for (char k : keys) {
    // Capitals, digits, Enter and Backspace have key codes equal to their characters; small
    // letters do not, so those go through os.text() instead. The cast keeps characters above 127
    // from turning negative.
    os.keyDown(static_cast<unsigned char>(k));
    if (static_cast<unsigned char>(k) >= ' ') os.text(std::string(1, k));
    os.keyUp(static_cast<unsigned char>(k));
  }
}

void PlayTest::restartOnDataPack() {
  if (startLevelFile().empty()) GTEST_SKIP() << "this build made no maps";
  shutdown();
  setDataFolder(dataPack());
  ASSERT_EQ(startup(window, input.keyState), 1);
}

void PlayTest::enterPlay() {
  play.menuActive = 0;
  play.attractWalk = 0;
  play.hudVisible = 1;
  mymd2.playerControl = 1;
}

void PlayTest::placePlayer(int cellX, int level, int cellZ, int aci) {
  // With cells of 40 units, (10, 0, 4) becomes (420, 25, 180). The cell fields are set as well,
  // because a pickup without a frame reads them directly.
  mymd2.position = vec3(cellX * cellSize + 20, level * cellSize + 25, cellZ * cellSize + 20);
  mymd2.cellX = cellX;
  mymd2.cellLevel = level;
  mymd2.cellZ = cellZ;
  mymd2.aci = aci;
}

void PlayTest::standAt(int cellX, int level, int cellZ, int aci) {
  placePlayer(cellX, level, cellZ, aci);
  mymd2.directionFromAngle();
}

void PlayTest::click(ScreenPoint at) {
  os.cursor = at;
  frame();
  os.held.insert(vk::LButton);
  os.leftButtonDown();
  frame();
  // No release event is queued; only the held state ends, and no frame has run since.
  os.held.erase(vk::LButton);
}

ScreenPoint PlayTest::keypadButtonCentre(int b) {
  const Point2* p = input.keypadButtons[b].points;
  return {static_cast<int>((p[0].x + p[2].x) / 2), static_cast<int>((p[0].y + p[2].y) / 2)};
}

int PlayTest::addCreatureAt(const Vector3& p, const AnimRange ranges[3]) {
  Md2Model m;
  m.setAnimationRanges(ranges, 3);
  renumberRanges(m.animRanges, 3, m.playRanges);
  m.animFps = 8;
  m.KosmaHizi = 0.8f;
  m.DonmeHizi = 3;
  m.showHealthBar = 1;
  addCreatureModel(m, p);
  // Overwrites the remaining count, so a test that wants another value must set it after adding
  // its creatures.
  world.remainingCreatures = world.creatureCount;
  return static_cast<int>(world.creatures.size()) - 1;
}

void PlayTest::clearCreatures() {
  world.creatures.clear();
  world.creatureEmitters.clear();
  // remainingCreatures keeps its value.
  world.creatureCount = 0;
}

int PlayTest::boxesWithText(const std::string& part) const {
  int n = 0;
  for (const ShownBox& b : os.boxes) n += b.text.find(part) != std::string::npos;
  return n;
}

std::pair<int, int> PlayTest::onScreen(float x, float y, float z) {
  GLdouble model[16], projection[16], wx = 0, wy = 0, wz = 0;
  GLint viewport[4];
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  // This has to match the projection the frame is drawn with, or the points miss what is on
  // screen.
  gluPerspective(45.0, 1024.0 / 768.0, 1.0, 1100.0);
  glGetDoublev(GL_PROJECTION_MATRIX, projection);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
  gluLookAt(camera.eye.x(), camera.eye.y(), camera.eye.z(), camera.centre.x(), camera.centre.y(),
            camera.centre.z(), camera.up.x(), camera.up.y(), camera.up.z());
  glGetDoublev(GL_MODELVIEW_MATRIX, model);
  glPopMatrix();
  glGetIntegerv(GL_VIEWPORT, viewport);
  gluProject(x, y, z, model, projection, viewport, &wx, &wy, &wz);
  // gluProject counts y from the bottom, so row 0 becomes 767. The viewport comes from GL, so the
  // result fits the window only after drawWholeFrames().
  return {static_cast<int>(wx), 767 - static_cast<int>(wy)};
}

std::vector<unsigned char> PlayTest::pixelAt(float x, float y, float z) {
  const std::pair<int, int> p = onScreen(x, y, z);
  return pixel(p.first, p.second);
}

GLuint texture2x2(const unsigned char texels[16]) {
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  // The default minifying filter needs mipmaps, and with level 0 alone the texture would be
  // incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 2, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels);
  return texture;
}

GLuint solidTexture(unsigned char r, unsigned char g, unsigned char b) {
  const unsigned char texels[4 * 4] = {r, g, b, 255, r, g, b, 255, r, g, b, 255, r, g, b, 255};
  return texture2x2(texels);
}

std::vector<unsigned char> readFrame() {
  expectWindowSizedViewport();
  std::vector<unsigned char> rgba(1024 * 768 * 4);
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, 1024, 768, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  return rgba;
}
