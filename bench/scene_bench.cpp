// The scene's costly parts at 1024 x 768 against the "floor" frame of the same context (clear,
// one full-screen textured quad, swap): the sky box, the floor and 40 lines of text, each as
// drawn now and as drawn plainly (every sky face, every floor tile in immediate mode, one glyph
// bitmap per character), all interleaved frame by frame so that each sees the same machine.
// Run it as build/bench/scene_bench; the counters are medians and 99th percentiles in ms and
// their ratios to the floor frame's median.
#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "app/window.h"
#include "assets/camera.h"
#include "assets/font.h"
#include "assets/gl_extensions.h"
#include "bench_window.h"
#include "core/resources.h"
#include "full_screen_quad.h"
#include "game/actors.h"
#include "game/play_state.h"
#include "game/scene.h"
#include "platform/scripted_platform.h"
#include "world/world.h"

namespace {

using Clock = std::chrono::steady_clock;

double percentile(std::vector<double> v, double p) {
  std::sort(v.begin(), v.end());
  return v[static_cast<size_t>(p * static_cast<double>(v.size() - 1))];
}

// A DXT1 texture with a full mip chain of random blocks, as the game's DDS files are sampled.
GLuint dxt1Texture(int size, std::mt19937& random) {
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  int level = 0;
  for (int s = size; s >= 1; s /= 2, ++level) {
    const int blocks = std::max(1, s / 4);
    std::vector<unsigned char> bytes(static_cast<size_t>(blocks * blocks * 8));
    for (unsigned char& b : bytes) b = static_cast<unsigned char>(random());
    glx.compressedTexImage2D(GL_TEXTURE_2D, level, GL_COMPRESSED_RGBA_S3TC_DXT1_EXT, s, s, 0,
                             static_cast<GLsizei>(bytes.size()), bytes.data());
  }
  return texture;
}

void floorFrame(GLuint texture) {
  drawFullScreenQuad(texture);
}

// The view of play: third person behind the player, or first person from its eyes.
void lookAsInPlay(bool firstPerson) {
  play.firstPerson = firstPerson ? 1 : 0;
  placeCamera();
  glLoadIdentity();
  lookThroughCamera();
}

// The bottom face the sky leaves out when nothing of it shows.
void skyBottomFace() {
  const Vector3& p = mymd2.position;
  glPushMatrix();
  glTranslatef(p.x(), p.y(), p.z());
  glBindTexture(GL_TEXTURE_2D, res.skyTextures[2]);
  glBegin(GL_QUADS);
  glTexCoord2f(1, 0);
  glVertex3f(-600, -600, -600);
  glTexCoord2f(1, 1);
  glVertex3f(-600, -600, 600);
  glTexCoord2f(0, 1);
  glVertex3f(600, -600, 600);
  glTexCoord2f(0, 0);
  glVertex3f(600, -600, -600);
  glEnd();
  glPopMatrix();
}

void plainFloor() {
  glBindTexture(GL_TEXTURE_2D, res.textureTable[world.YerTextureID]);
  const int m = world.MapSize * 40;
  glBegin(GL_QUADS);
  for (int i = 0; i < mapSizeX / world.MapSize; ++i) {
    for (int j = -5; j < mapSizeZ / world.MapSize + 5; ++j) {
      glTexCoord2f(0, 1);
      glVertex3f(static_cast<float>(m * i), 0, static_cast<float>(m * j));
      glTexCoord2f(0, 0);
      glVertex3f(static_cast<float>(m * i), 0, static_cast<float>(m * j + m));
      glTexCoord2f(1, 0);
      glVertex3f(static_cast<float>(m * i + m), 0, static_cast<float>(m * j + m));
      glTexCoord2f(1, 1);
      glVertex3f(static_cast<float>(m * i + m), 0, static_cast<float>(m * j));
    }
  }
  glEnd();
}

// 40 lines as the HUD and the editor overlay show them; two change every frame.
std::vector<std::string> textLines(int frame) {
  std::vector<std::string> lines = {
      "LIFE: 5  ", "HEALTH: 100  ", "GOLD : 12", "Remaining Creatures : 3",
      "Remaining Warp Gates : 2", "Active weapon: BOMB", "AMMO: 5", "Aktif Kutu 17  ",
      "X: 280.000000  ", "Y: 0.000000  ", "Z: 120.000000  ", "UzunX: 40.000000  ",
      "UzunY: 40.000000  ", "UzunZ: 40.000000  ", "Patlayabilir 1  ", "AktifTextureID 19  ",
      "PowerUp : +1 Bomba mesafe", "Hareket Y\xF6n\xFC : SAG", "Hareket Mesafe : 4",
      "Hareket Hiz : 0.500000", "KutuDusebilir : 0", "AzalmaHizi : 0.500000", "Box Y\xF6n : 2",
      "+ -  Yer Texture ID  ", "* /  Map Size 1 ", "mymd2.IDBOX  0 ", "F1 -> Harita Y\xFCkle",
      "F2 -> Harita Kaydet", "F3 -> MODEL YUKLEME = 0", "F4 -> KUTU EKLEME = 1",
      "F5 -> D\xDDKEN EKLEME = 0", "F6 -> ALTIN EKLEME = 0", "F7 -> KULE EKLEME = 0",
      "F8 -> PUZZLE EKLEME = 0", "F9 -> OBJE EKLEME = 0", "F10 -> LAZER EKLEME = 0",
      "F11 -> KAPI EKLEME = 0", "INSERT -> Kutu Ekle "};
  lines.push_back("Ana Karakter Pos = " + std::to_string(20.0f + 0.8f * frame) + " 25.000000 " +
                  std::to_string(160.0f + 0.3f * frame));
  lines.push_back("shadowPos.XYZ[1] " + std::to_string(1.0f + 0.01f * (frame % 50)) + " ");
  return lines;
}

void linePosition(int k, int& x, int& y) {
  x = k < 23 ? 10 : 700;
  y = k < 23 ? 10 + 20 * k : 10 + 20 * (k - 23);
}

void text(int frame) {
  const std::vector<std::string> lines = textLines(frame);
  for (int k = 0; k < static_cast<int>(lines.size()); ++k) {
    int x, y;
    linePosition(k, x, y);
    glColor3f(1, k % 3 == 0 ? 0.0f : 1.0f, 1);
    drawText(smallFont, x, y, "%s", lines[static_cast<size_t>(k)].c_str());
  }
}

// One glyph bitmap per character from the same pen position.
void plainText(int frame) {
  const std::vector<std::string> lines = textLines(frame);
  for (int k = 0; k < static_cast<int>(lines.size()); ++k) {
    int x, y;
    linePosition(k, x, y);
    glColor3f(1, k % 3 == 0 ? 0.0f : 1.0f, 1);
    drawText(smallFont, x, y, "%s", "");  // places the raster position only
    const std::string& line = lines[static_cast<size_t>(k)];
    glListBase(smallFont.listBase);
    glCallLists(static_cast<GLsizei>(line.size()), GL_UNSIGNED_BYTE, line.data());
  }
}

void sceneParts(benchmark::State& state) {
  ScriptedPlatform os;
  if (!openBenchWindow(os, state)) return;
  resizeViewport(1024, 768);
  glDepthFunc(GL_LEQUAL);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE);
  glEnable(GL_DEPTH_TEST);
  glx.compressedTexImage2D = reinterpret_cast<PFNGLCOMPRESSEDTEXIMAGE2DARBPROC>(
      platform().glProcAddress("glCompressedTexImage2DARB"));
  std::mt19937 random(7);
  for (GLuint& face : res.skyTextures) face = dxt1Texture(512, random);
  world.YerTextureID = 33;
  res.textureTable[33] = dxt1Texture(256, random);
  smallFont.createFont(textFace, smallFontHeight);

  // The player in the middle of the level, walking along x as the frames go.
  positionCamera(60.16f, 35.18f, 99.0f, 0, 0, 0, 0, 1, 0);
  mymd2.playerControl = 1;
  mymd2.direction = vec3(1, 0, 0);
  play.menuActive = 0;

  const auto sky = [](bool firstPerson, bool plain) {
    return [=](int) {
      lookAsInPlay(firstPerson);
      drawSkyBox();
      if (plain) skyBottomFace();
      glEnable(GL_TEXTURE_2D);
      drawFloor();
    };
  };
  const auto floorOnly = [](bool plain) {
    return [=](int) {
      lookAsInPlay(false);
      glEnable(GL_TEXTURE_2D);
      if (plain) {
        plainFloor();
      } else {
        drawFloor();
      }
    };
  };
  const auto texts = [](bool plain) {
    return [=](int frame) {
      glDisable(GL_TEXTURE_2D);
      glDisable(GL_DEPTH_TEST);
      if (plain) {
        plainText(frame);
      } else {
        text(frame);
      }
      glEnable(GL_DEPTH_TEST);
    };
  };
  const GLuint floorTexture = res.textureTable[33];
  const std::vector<std::pair<std::string, std::function<void(int)>>> parts = {
      {"floor_frame", [&](int) { floorFrame(floorTexture); }},
      {"sky_and_floor_third_person", sky(false, false)},
      {"sky_and_floor_third_person_plain", sky(false, true)},
      {"sky_and_floor_first_person", sky(true, false)},
      {"sky_and_floor_first_person_plain", sky(true, true)},
      {"floor", floorOnly(false)},
      {"floor_plain", floorOnly(true)},
      {"text_40_lines", texts(false)},
      {"text_40_lines_plain", texts(true)},
  };
  std::map<std::string, std::vector<double>> times;
  int frame = 0;
  for (auto _ : state) {
    mymd2.position = vec3(1000.0f + 0.8f * static_cast<float>(frame % 2000), 25.0f, 320.0f);
    for (const auto& part : parts) {
      const Clock::time_point t0 = Clock::now();
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      part.second(frame);
      platform().swapBuffers();
      glFinish();
      times[part.first].push_back(
          std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    }
    ++frame;
  }
  const double floorMedian = percentile(times["floor_frame"], 0.5);
  for (const auto& part : parts) {
    const std::vector<double>& t = times[part.first];
    state.counters[part.first + "_median_ms"] = percentile(t, 0.5);
    state.counters[part.first + "_p99_ms"] = percentile(t, 0.99);
    state.counters[part.first + "_ratio"] = percentile(t, 0.5) / floorMedian;
  }
  smallFont.releaseFont();
  os.closeWindow();
  setPlatform(nullptr);
}
BENCHMARK(sceneParts)->Iterations(300)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
