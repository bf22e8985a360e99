// The floor: the editor cursor square and one textured quad per floor tile, MapSize cells a
// side. Tiles wholly outside the view are left out, which leaves every pixel as it was.
#include <GL/gl.h>

#include <vector>

#include "assets/camera.h"
#include "core/resources.h"
#include "game/scene.h"
#include "world/world.h"

namespace {

struct Vertex {
  float s, t, x, y, z;
};

// Tiles i = 0 .. columns - 1 across x, j = firstRow .. endRow - 1 across z, m units a side.
struct Tiling {
  int columns = 0;
  int firstRow = -5;
  int endRow = 0;
  float m = 0.0f;
};

Tiling tiling() {
  // Only a damaged map file holds a MapSize below 1; it tiles as 1 rather than dividing by 0.
  const int size = world.MapSize < 1 ? 1 : world.MapSize;
  Tiling t;
  t.columns = mapSizeX / size;
  t.endRow = mapSizeZ / size + 5;
  // With no column there is nothing to size (and the product could overflow an int).
  if (t.columns > 0) t.m = static_cast<float>(static_cast<int>(static_cast<float>(size) * cellSize));
  return t;
}

// Corners and texture coordinates in the order every tile is drawn in.
void addTile(std::vector<Vertex>& out, float x, float z, float m) {
  out.push_back({0, 1, x, 0, z});
  out.push_back({0, 0, x, 0, z + m});
  out.push_back({1, 0, x + m, 0, z + m});
  out.push_back({1, 1, x + m, 0, z});
}

bool quadOutside(const float clip[16], float x0, float z0, float x1, float z1) {
  const Vector3 corners[4] = {vec3(x0, 0, z0), vec3(x0, 0, z1), vec3(x1, 0, z1), vec3(x1, 0, z0)};
  return outsideView(clip, corners, 4);
}

// The cursor square and the tiles in view, drawn opaque with depth writes: the sky box leaves
// out what lies under the floor on the strength of that.
void drawFloorQuads() {
  glDisable(GL_BLEND);
  glDisable(GL_ALPHA_TEST);
  glDepthMask(GL_TRUE);
  // Kept between frames so that the floor allocates nothing once it has grown.
  static std::vector<Vertex> batch;
  batch.clear();
  // The cursor square shows the floor texture as a tile would, 15 units under the cursor.
  const Vector3& c = editorSettings.placeCursor;
  addTile(batch, c.x(), c.z(), 40.0f);
  for (int k = 0; k < 4; ++k) batch[static_cast<std::size_t>(k)].y = c.y() - 15.0f;

  const Tiling t = tiling();
  float clip[16];
  clipMatrix(clip);
  for (int i = 0; i < t.columns; ++i) {
    const float x = t.m * static_cast<float>(i);
    if (quadOutside(clip, x, t.m * static_cast<float>(t.firstRow), x + t.m,
                    t.m * static_cast<float>(t.endRow))) {
      continue;
    }
    for (int j = t.firstRow; j < t.endRow; ++j) {
      const float z = t.m * static_cast<float>(j);
      if (!quadOutside(clip, x, z, x + t.m, z + t.m)) addTile(batch, x, z, t.m);
    }
  }

  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_TEXTURE_COORD_ARRAY);
  glTexCoordPointer(2, GL_FLOAT, sizeof(Vertex), &batch[0].s);
  glVertexPointer(3, GL_FLOAT, sizeof(Vertex), &batch[0].x);
  glDrawArrays(GL_QUADS, 0, static_cast<GLsizei>(batch.size()));
}

}  // namespace

Rect floorExtent() {
  const Tiling t = tiling();
  if (t.columns == 0) return {0, 0, 0, 0};
  return {0.0f, t.m * static_cast<float>(t.firstRow), t.m * static_cast<float>(t.columns),
          t.m * static_cast<float>(t.endRow)};
}

void drawFloor() {
  // The editor's keys move YerTextureID without bound; past the table the floor is untextured.
  const int id = world.YerTextureID;
  glBindTexture(GL_TEXTURE_2D, id >= 0 && id < 256 ? res.textureTable[id] : 0);
  drawFloorQuads();
}

void drawFloorDepth() {
  glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
  glDisable(GL_TEXTURE_2D);
  drawFloorQuads();
  glEnable(GL_TEXTURE_2D);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}
