// The inspector's shared pieces: file reading, one-line failures, read-back and rendering.
#include <GL/gl.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "inspect.h"
#include "platform/codepage.h"
#include "png_writer.h"

// Turns files, textures and triangles into output for the inspector. Files come in as byte
// vectors; textureImage and renderTriangles need a current GL context and hand back tightly packed
// RGBA pictures, which writePicture encodes as PNG. Failures end in failWith, which prints one
// line and returns 1 as the exit status. A file that does not open leaves `bytes` untouched and
// returns false.
bool readWholeFile(const std::string& hostPath, std::vector<unsigned char>& bytes) {
  std::ifstream in(hostPath, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

int failWith(const std::string& path, const std::string& reason) {
  // The game's messages are Windows-1254 text; terminals speak UTF-8.
  std::string line = windows1254ToUtf8(reason);
  // Messages may span several lines; joined by spaces they keep each failure on one line.
  std::replace(line.begin(), line.end(), '\n', ' ');
  std::fprintf(stderr, "%s: %s\n", path.c_str(), line.c_str());
  return 1;
}

std::string firstMessage(const ScriptedPlatform& os) {
  if (os.boxes.empty()) return {};
  return os.boxes.front().caption + ": " + os.boxes.front().text;
}

int writePicture(const Picture& picture, const std::string& pngPath) {
  // An empty path means no picture was asked for, which counts as success.
  if (pngPath.empty()) return 0;
  const std::vector<uint8_t> png = encodePng(picture.rgba, picture.width, picture.height);
  std::ofstream out(pngPath, std::ios::binary);
  out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  // A failed open also leaves the stream in a failed state, so this one test covers opening and
  // writing.
  if (!out) return failWith(pngPath, "cannot be written");
  std::printf("png: %s (%d x %d)\n", pngPath.c_str(), picture.width, picture.height);
  return 0;
}

Picture textureImage(unsigned texture) {
  Picture p;
  glBindTexture(GL_TEXTURE_2D, texture);
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &p.width);
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &p.height);
  p.rgba.resize(static_cast<size_t>(p.width) * p.height * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, p.rgba.data());
  return p;
}

Picture renderTriangles(const std::vector<float>& corners) {
  // Inverted limits let the first corner set both ends of each axis.
  float lo[3] = {FLT_MAX, FLT_MAX, FLT_MAX}, hi[3] = {-FLT_MAX, -FLT_MAX, -FLT_MAX};
  for (size_t i = 0; i + 2 < corners.size(); i += 3) {
    for (int a = 0; a < 3; ++a) {
      lo[a] = std::min(lo[a], corners[i + a]);
      hi[a] = std::max(hi[a], corners[i + a]);
    }
  }
  // Half the view is 0.6 of the longest side: 100 units give a 120-unit view. The minimum of 1
  // keeps the volume valid for a single point or no corners.
  float half = 1.0f;
  for (int a = 0; a < 3; ++a) half = std::max(half, (hi[a] - lo[a]) * 0.6f);
  const float centre[3] = {(lo[0] + hi[0]) / 2, (lo[1] + hi[1]) / 2, (lo[2] + hi[2]) / 2};

  glViewport(0, 0, 256, 256);
  glClearColor(0.25f, 0.25f, 0.3f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(-half, half, -half, half, -4 * half, 4 * half);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  // A three-quarter view from the front right, looking slightly down.
  glRotatef(20, 1, 0, 0);
  glRotatef(-35, 0, 1, 0);
  // GL applies the last transform first, so the shape is centred on the origin before it turns.
  glTranslatef(-centre[0], -centre[1], -centre[2]);
  glEnable(GL_DEPTH_TEST);
  glDisable(GL_TEXTURE_2D);
  glBegin(GL_TRIANGLES);
  for (size_t i = 0; i + 9 <= corners.size(); i += 9) {
    // Shade each triangle by how much it faces up, so the shape reads without lighting.
    const float ux = corners[i + 3] - corners[i], uy = corners[i + 4] - corners[i + 1],
                uz = corners[i + 5] - corners[i + 2];
    const float vx = corners[i + 6] - corners[i], vy = corners[i + 7] - corners[i + 1],
                vz = corners[i + 8] - corners[i + 2];
    const float nx = uy * vz - uz * vy, ny = uz * vx - ux * vz, nz = ux * vy - uy * vx;
    // The lower bound avoids dividing by zero for a triangle without area.
    const float len = std::max(1e-6f, std::sqrt(nx * nx + ny * ny + nz * nz));
    // fabs makes the winding irrelevant: a level triangle gets 0.95, an upright one 0.45.
    const float shade = 0.45f + 0.5f * std::fabs(ny / len);
    glColor3f(shade, shade, shade);
    for (int c = 0; c < 3; ++c) glVertex3fv(&corners[i + 3 * c]);
  }
  glEnd();
  Picture p;
  p.width = p.height = 256;
  p.rgba.resize(256 * 256 * 4);
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, 256, 256, GL_RGBA, GL_UNSIGNED_BYTE, p.rgba.data());
  // GL reads bottom row first; PNG wants the top row first.
  for (int y = 0; y < 128; ++y) {
    // A row is 256 * 4 = 1024 bytes, and row y trades places with row 255 - y.
    std::swap_ranges(p.rgba.begin() + y * 1024, p.rgba.begin() + (y + 1) * 1024,
                     p.rgba.begin() + (255 - y) * 1024);
  }
  return p;
}
