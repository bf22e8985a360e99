// One frame of play on the start map at 1024 x 768: in the boss arena among its creatures with
// the laser firing, without and with the editor overlay (its rows, legend and mini-map over
// play), at the map's start among the crates, near the map's edge, and from there in the
// first-person view (Home) and in the UFO's flight, each against the
// "floor" frame of the same context (clear, one full-screen textured quad, swap), the two
// interleaved frame by frame so that both see the same machine; and the floor frame alone, the
// measure bench/timedemo divides by. Reads the data folder named by
// $BLASTWICK_DATA, else the one the build generates beside the programs. Run it as
// build/bench/frame_bench.
#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/entry.h"
#include "app/startup.h"
#include "app/window.h"
#include "app/window_procedure.h"
#include "assets/camera.h"
#include "bench_window.h"
#include "core/resources.h"
#include "full_screen_quad.h"
#include "game/actors.h"
#include "game/frame.h"
#include "game/play_state.h"
#include "game/ufo.h"
#include "platform/data_folder.h"
#include "platform/keys.h"
#include "platform/scripted_platform.h"

namespace {

using Clock = std::chrono::steady_clock;

double percentile(std::vector<double> v, double p) {
  std::sort(v.begin(), v.end());
  return v[static_cast<size_t>(p * static_cast<double>(v.size() - 1))];
}

void floorFrame(GLuint texture) {
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  drawFullScreenQuad(texture);
  platform().swapBuffers();
}

enum class Scene { arena, arenaWithOverlay, start, firstPerson, ufo, floorOnly };

// The player's facing in a program just started: startup leaves it as the last run left it.
int freshPlayerAngle = 0;
Vector3 freshPlayerDirection;

void playFrameAgainstFloor(benchmark::State& state, Scene scene) {
  ScriptedPlatform os;
  if (!openBenchWindow(os, state)) return;
  const char* folder = std::getenv("BLASTWICK_DATA");
  setDataFolder(folder ? folder : programDirectory() + "/../data");
  RenderWindow window;
  window.keyState = input.keyState;
  window.visible = 1;
  resizeViewport(1024, 768);
  os.clock = 1000;
  // Each case starts facing as a fresh program does and with its camera, whichever ran before.
  mymd2.aci = freshPlayerAngle;
  mymd2.direction = freshPlayerDirection;
  camera = Camera{};
  if (!startup(window, input.keyState) || !startNewGame()) {
    state.SkipWithError("no start map in the data folder (set BLASTWICK_DATA)");
    shutdown();
    os.closeWindow();
    setPlatform(nullptr);
    return;
  }
  play.editorActive = scene == Scene::arenaWithOverlay ? 1 : 0;
  play.firstPerson = scene == Scene::firstPerson ? 1 : 0;
  if (scene == Scene::ufo) startUfo();
  const GLuint floorTexture = res.textureTable[33];
  // In the boss arena, with the LASER GUN held and firing: the boss chasing the player, its
  // rider, the arena's creatures, the shots and the held gun are all in the frame. At the start
  // the sky shows past the map's edge. Walk and turn, so the view moves over the level as in
  // play.
  if (scene == Scene::arena || scene == Scene::arenaWithOverlay) mymd2.position = vec3(100 * 40 + 20, 25, 8 * 40 + 20);
  PlatformEvent laserGun;
  laserGun.type = EventType::KeyDown;
  laserGun.key = '1';
  windowProcedure(window, laserGun);
  os.held.insert(vk::Space);
  os.held.insert(vk::Up);
  os.held.insert(vk::Left);

  // The first frames compile the rasteriser's shaders for every state they meet: a cost a
  // program pays once, left out of the figures.
  for (int warmUp = 0; warmUp < 10; ++warmUp) {
    os.clock += 16;
    runFrame(window);
    floorFrame(floorTexture);
    glFinish();
  }
  std::vector<double> played, floor;
  for (auto _ : state) {
    os.clock += 16;
    Clock::time_point t0 = Clock::now();
    if (scene != Scene::floorOnly) runFrame(window);
    glFinish();
    Clock::time_point t1 = Clock::now();
    floorFrame(floorTexture);
    glFinish();
    Clock::time_point t2 = Clock::now();
    played.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
    floor.push_back(std::chrono::duration<double, std::milli>(t2 - t1).count());
  }
  const double playMedian = percentile(played, 0.5), floorMedian = percentile(floor, 0.5);
  const double playP99 = percentile(played, 0.99);
  state.counters["floor_median_ms"] = floorMedian;
  state.counters["floor_p99_ms"] = percentile(floor, 0.99);  // how noisy the machine was
  if (scene != Scene::floorOnly) {
    state.counters["play_median_ms"] = playMedian;
    state.counters["play_p99_ms"] = playP99;
    state.counters["median_ratio"] = playMedian / floorMedian;
    state.counters["p99_ratio"] = playP99 / floorMedian;
  }
  shutdown();
  os.closeWindow();
  setPlatform(nullptr);
}
BENCHMARK_CAPTURE(playFrameAgainstFloor, play, Scene::arena)
    ->Iterations(300)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(playFrameAgainstFloor, editor_overlay, Scene::arenaWithOverlay)
    ->Iterations(300)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(playFrameAgainstFloor, play_at_start, Scene::start)
    ->Iterations(300)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(playFrameAgainstFloor, first_person, Scene::firstPerson)
    ->Iterations(300)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(playFrameAgainstFloor, ufo, Scene::ufo)
    ->Iterations(300)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(playFrameAgainstFloor, floor_only, Scene::floorOnly)
    ->Iterations(300)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("ALSOFT_DRIVERS", "null", 0);
  setenv("SDL_NO_SIGNAL_HANDLERS", "1", 0);
  freshPlayerAngle = mymd2.aci;
  freshPlayerDirection = mymd2.direction;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
