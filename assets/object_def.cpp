// Object definition files: parsing, the shared geometry, and the four ways a mesh is placed.
#include "assets/object_def.h"

#include <GL/gl.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>

#include "assets/camera.h"
#include "platform/data_folder.h"
#include "platform/file_bytes.h"

int spinAngle = 0;

void advanceSpin() { spinAngle = (spinAngle + 6) % 359; }

namespace {

// Hands out the text a line at a time, a line ending at its newline or after 254 characters.
// Past the end the buffer keeps the last line, so a short file repeats it.
class LineReader {
 public:
  LineReader(const char* data, std::size_t size) : data_(data), size_(size) {}

  bool next() {
    if (pos_ >= size_) return false;
    std::size_t n = 0;
    while (n < sizeof line_ - 1 && pos_ < size_) {
      const char c = data_[pos_++];
      line_[n++] = c;
      if (c == '\n') break;
    }
    line_[n] = '\0';
    return true;
  }
  const char* line() const { return line_; }

 private:
  const char* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
  char line_[255] = {};
};

// Numbers separated by blanks, read until the first that does not parse; that one and the
// rest keep their previous values.
void scanFloats(const char* s, float* out) {
  for (int i = 0; i < 3; ++i) {
    char* end = nullptr;
    const float v = std::strtof(s, &end);
    if (end == s) return;
    out[i] = v;
    s = end;
  }
}

void scanInts(const char* s, long* out) {
  for (int i = 0; i < 3; ++i) {
    char* end = nullptr;
    const long v = std::strtol(s, &end, 10);
    if (end == s) return;
    out[i] = v;
    s = end;
  }
}

// Skips the title line and reads the count line under it.
int readCount(LineReader& in) {
  in.next();
  in.next();
  long n[3] = {0, 0, 0};
  scanInts(in.line(), n);
  return static_cast<int>(std::clamp<long>(n[0], 0, maxDefinitionEntries));
}

// Once the text has run out every further line is the last one again, which parses to the same
// values each time: the first entry read past the end stands for all the rest.
template <typename T>
std::vector<std::array<T, 3>> readTriples(LineReader& in, int count, void (*scan)(const char*, T*)) {
  std::vector<std::array<T, 3>> entries;
  entries.reserve(static_cast<std::size_t>(count));
  std::array<T, 3> value{};
  while (static_cast<int>(entries.size()) < count) {
    const bool fresh = in.next();
    scan(in.line(), value.data());
    entries.push_back(value);
    if (!fresh) entries.resize(static_cast<std::size_t>(count), value);
  }
  return entries;
}

}  // namespace

void ObjectDef::parseDefinition(const char* data, std::size_t length) {
  LineReader in(data, length);
  vertexCount = readCount(in);
  const auto points = readTriples<float>(in, vertexCount, scanFloats);
  const int textureVertexCount = readCount(in);
  const auto uv = readTriples<float>(in, textureVertexCount, scanFloats);
  const int textureFaceCount = readCount(in);
  const auto textureFaces = readTriples<long>(in, textureFaceCount, scanInts);
  triangleCount = readCount(in);
  const auto faces = readTriples<long>(in, triangleCount, scanInts);

  // Numbers count from 1. A number outside the list gives its corner the origin, or texture
  // coordinate (0, 0).
  auto corners = std::make_shared<std::vector<Vector3>>();
  corners->reserve(faces.size() * 3);
  for (const auto& face : faces) {
    for (long n : face) {
      if (n >= 1 && n <= vertexCount) {
        const auto& p = points[static_cast<std::size_t>(n - 1)];
        corners->push_back(vec3(-p[0], p[2], p[1]));  // files list x mirrored, then depth, then height
      } else {
        corners->push_back(vec3(0, 0, 0));
      }
    }
  }
  auto st = std::make_shared<std::vector<float>>();
  st->reserve(std::max(textureFaces.size(), faces.size()) * 6);
  for (const auto& face : textureFaces) {
    for (long n : face) {
      const bool known = n >= 1 && n <= textureVertexCount;
      st->push_back(known ? uv[static_cast<std::size_t>(n - 1)][0] : 0.0f);
      st->push_back(known ? -uv[static_cast<std::size_t>(n - 1)][1] : 0.0f);
    }
  }
  // Faces beyond the texture faces still draw, at texture coordinate (0, 0).
  if (st->size() < faces.size() * 6) st->resize(faces.size() * 6, 0.0f);
  vertices = std::move(corners);
  texCoords = std::move(st);
}

void ObjectDef::load(std::string path) {
  std::memset(filePath, 0, sizeof filePath);
  std::memcpy(filePath, path.data(), std::min(path.size(), sizeof filePath - 1));
  std::vector<unsigned char> text;
  const std::string host = resolveDataPath(path);
  // A missing or unreadable file parses as an empty definition.
  if (host.empty() || !readFileBytes(host, text)) text.clear();
  parseDefinition(reinterpret_cast<const char*>(text.data()), text.size());
}

void ObjectDef::release() {
  vertices.reset();
  texCoords.reset();
}

void ObjectDef::drawMesh() const {
  if (!vertices || !texCoords) return;
  const long long corners = std::min<long long>(
      {std::max(triangleCount, 0) * 3LL, static_cast<long long>(vertices->size()),
       static_cast<long long>(texCoords->size() / 2)});
  glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(texture));
  glVertexPointer(3, GL_FLOAT, 12, vertices->data());
  glTexCoordPointer(2, GL_FLOAT, 8, texCoords->data());
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(corners));
}

void ObjectDef::drawAtCell() const {
  const float cx = static_cast<float>(cellX) * 40.0f;
  const float cy = static_cast<float>(cellLevel) * 40.0f;
  const float cz = static_cast<float>(cellZ) * 40.0f;
  if (!active || !sphereVisible(cx, cy, cz, 20.0f)) return;
  glPushMatrix();
  glTranslatef(cx, cy, cz);
  drawMesh();
  glPopMatrix();
}

void ObjectDef::drawSpinningAtPosition() const {
  // Culled by its cell's corner but drawn from its position, moved to the cell centre on x and z.
  const float cx = static_cast<float>(cellX) * 40.0f;
  const float cy = static_cast<float>(cellLevel) * 40.0f;
  const float cz = static_cast<float>(cellZ) * 40.0f;
  if (!active || !sphereVisible(cx, cy, cz, 20.0f)) return;
  glPushMatrix();
  glTranslatef(position.x() + 20.0f, position.y(), position.z() + 20.0f);
  glRotatef(static_cast<float>(spinAngle), 0.0f, 1.0f, 0.0f);
  drawMesh();
  glPopMatrix();
}

void ObjectDef::drawSpinning() const {
  if (!active) return;
  glPushMatrix();
  glTranslatef(position.x(), position.y(), position.z());
  glRotatef(static_cast<float>(spinAngle), 0.0f, 1.0f, 0.0f);
  drawMesh();
  glPopMatrix();
}

void ObjectDef::drawPlaced() {
  updateCellFromPosition();
  if (!active || !sphereVisible(position.x(), position.y(), position.z(), size)) return;
  glPushMatrix();
  glTranslatef(position.x(), position.y(), position.z());
  glRotatef(angle, 0.0f, 1.0f, 0.0f);
  glScalef(scale, scale, scale);
  drawMesh();
  glPopMatrix();
}

void ObjectDef::updateCellFromPosition() {
  // Negative cells are raised to 0.
  cellX = std::max(cellOf(position.x()), 0);
  cellLevel = std::max(cellOf(position.y()), 0);
  cellZ = std::max(cellOf(position.z()), 0);
}
