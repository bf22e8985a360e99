// Model sheet: one row per model, three tiles per played range. Each tile is drawn into the
// corner of the window, read back and pasted into the sheet; labels are lettered afterwards.
#include "model_sheet.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "assets/md2_model.h"
#include "assets/textures.h"

namespace {

// Twelve columns hold four ranges of three tiles, so a model with a fifth range would run off the
// right edge.
constexpr int kSheetTile = 160, kSheetColumns = 12, kSheetLabel = 14;
const char* kSheetRoot = "C:\\zarvoni\\";

// The list below fills this by position, so a new or moved field has to be matched in every entry.
struct SheetModel {
  std::string label, path, skin;
  std::vector<AnimRange> ranges;
  int aci;             // the facing the game draws it with
  float floor;         // the cell floor, relative to the origin
  float cellsAlongX;   // floor squares drawn from x = 0 (gates) or centred (1)
  std::string carried, carriedSkin;  // drawn over it at the same frame
};

std::vector<SheetModel> sheetModels() {
  const std::vector<AnimRange> player = {{0, 39}, {40, 45}, {46, 53}, {66, 71}};
  const std::vector<AnimRange> creature = {{40, 45}, {70, 80}, {178, 183}};
  std::vector<SheetModel> list = {
      {"player, laser gun", "MD2s\\spiff\\tris.md2", "DATA\\ctf_b.dds", player, 0, -25, 1, "MD2s\\spiff\\weapon.md2", "DATA\\ctf_r.dds"},
      {"player, machine gun", "MD2s\\spiff\\tris.md2", "DATA\\ctf_b.dds", player, 0, -25, 1, "MD2s\\spiff\\w_machinegun.md2", "DATA\\ctf_r.dds"},
  };
  const char* creatures[][3] = {
      {"madpear", "MD2s\\madpear\\tris.md2", "DATA\\dark.dds"},   {"alien2", "MD2s\\alien2\\tris.md2", "DATA\\alien2.dds"},
      {"voodoo", "MD2s\\voodoo\\tris.md2", "DATA\\voodoo.dds"},   {"mobmob", "MD2s\\mobmob\\tris.md2", "DATA\\mobmob.dds"},
      {"goblin", "MD2s\\goblin\\goblin.md2", "DATA\\goblin.dds"}, {"ranger", "MD2s\\ranger\\tris.md2", "DATA\\ranger.dds"},
      {"rena", "MD2s\\rena\\tris.md2", "DATA\\rena.dds"},         {"Hydrant", "MD2s\\Hydrant\\tris.md2", "DATA\\hive.dds"},
      {"tentacle", "MD2s\\tentacle\\tris.md2", "DATA\\tentacle.dds"}, {"unit00", "MD2s\\unit00\\tris.md2", "DATA\\unit00.dds"},
      {"Rhino", "MD2s\\Rhino\\tris.md2", "DATA\\rhino.dds"},
  };
  for (const auto& c : creatures) list.push_back({c[0], c[1], c[2], creature, 0, -25, 1, "", ""});
  // The boss as a map file loads it, then as the editor places it; the sword in the skin the
  // editor gives it.
  list.push_back({"boss, map file", "MD2s\\deneme.md2", "DATA\\knight.dds", {{0, 17}, {17, 34}, {60, 70}}, 0, -25 / 1.2f, 1,
                  "MD2s\\kilic.md2", "DATA\\rhino.dds"});
  // Differs from the map file entry only in its last range, 70-80 instead of 60-70.
  list.push_back({"boss, editor", "MD2s\\deneme.md2", "DATA\\knight.dds", {{0, 17}, {17, 34}, {70, 80}}, 0, -25 / 1.2f, 1,
                  "MD2s\\kilic.md2", "DATA\\rhino.dds"});
  list.push_back({"bomb", "MD2s\\bomb2.md2", "DATA\\bomb.dds", {{0, 6}}, 270, 0, 1, "", ""});
  list.push_back({"door", "MD2s\\denemekapi.md2", "DATA\\denemekapi.dds", {{0, 16}}, 90, -25, 1, "", ""});
  list.push_back({"warp gate", "MD2s\\Kapipatla.md2", "DATA\\kapi.dds", {{0, 12}}, 90, 0, 3, "", ""});
  list.push_back({"box break", "MD2s\\BoxExplode2.md2", "DATA\\crate.dds", {{0, 10}}, 90, 0, 1, "", ""});
  return list;
}

struct Loaded {
  Md2Model model;
  bool ok = false;
};

// The ranges are handed over before the load, and the frames kept are later looked up through
// `playRanges`. A model counts as loaded only if it also has at least one frame, which lets the
// drawing code index frames without checking again.
void loadModel(Loaded& l, const std::string& path, GLuint skin, const std::vector<AnimRange>& ranges) {
  l.model.setAnimationRanges(ranges.data(), static_cast<int>(ranges.size()));
  l.ok = l.model.load(kSheetRoot + path, "", static_cast<int>(skin), static_cast<int>(ranges.size())) &&
         l.model.frameVertices && !l.model.frameVertices->empty();
}

// Frames are plain triangle lists without indices; the texture coordinates are shared by all
// frames, one per vertex in the same order.
void drawFrame(const Md2Model& m, int frame) {
  const std::vector<Vector3>& v = (*m.frameVertices)[static_cast<size_t>(frame)];
  glBindTexture(GL_TEXTURE_2D, m.texture);
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_TEXTURE_COORD_ARRAY);
  glVertexPointer(3, GL_FLOAT, sizeof(Vector3), v.data());
  glTexCoordPointer(2, GL_FLOAT, 0, m.texCoords->data());
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(v.size()));
  glDisableClientState(GL_VERTEX_ARRAY);
  glDisableClientState(GL_TEXTURE_COORD_ARRAY);
}

// Bounds over every kept frame of the model and its cell's floor, turned as the game turns it.
void bounds(const SheetModel& s, const Md2Model& m, float lo[3], float hi[3]) {
  // The same turn about y that glRotatef makes with `-aci` when the tile is drawn, so the bounds
  // fit what appears. At a facing of 90 a point at x = 5 lands at z = 5.
  float c = std::cos(-s.aci * 3.14159265f / 180), sn = std::sin(-s.aci * 3.14159265f / 180);
  // Starts inside out, so the first point added sets both ends.
  for (int a = 0; a < 3; ++a) lo[a] = 1e9f, hi[a] = -1e9f;
  auto add = [&](float x, float y, float z) {
    float p[3] = {x, y, z};
    for (int a = 0; a < 3; ++a) lo[a] = std::min(lo[a], p[a]), hi[a] = std::max(hi[a], p[a]);
  };
  for (const std::vector<Vector3>& frame : *m.frameVertices)
    for (const Vector3& v : frame) add(c * v.x() + sn * v.z(), v.y(), -sn * v.x() + c * v.z());
  // Must match drawFloor: one cell covers x -20..20, the gate's three cover 0..120. The floor is
  // added unturned because it is also drawn unturned.
  float x0 = s.cellsAlongX > 1 ? 0 : -20;
  add(x0, s.floor, -20);
  add(x0 + 40 * s.cellsAlongX, s.floor, 20);
}

void drawFloor(const SheetModel& s) {
  glDisable(GL_TEXTURE_2D);
  float x0 = s.cellsAlongX > 1 ? 0 : -20;
  glColor3f(0.25f, 0.27f, 0.32f);
  glBegin(GL_QUADS);
  // The fill lies slightly below the outline, so the two do not fight in the depth buffer.
  glVertex3f(x0, s.floor - 0.05f, -20);
  glVertex3f(x0, s.floor - 0.05f, 20);
  glVertex3f(x0 + 40 * s.cellsAlongX, s.floor - 0.05f, 20);
  glVertex3f(x0 + 40 * s.cellsAlongX, s.floor - 0.05f, -20);
  glEnd();
  glColor3f(0.9f, 0.8f, 0.3f);
  glBegin(GL_LINE_LOOP);
  glVertex3f(x0, s.floor, -20);
  glVertex3f(x0, s.floor, 20);
  glVertex3f(x0 + 40 * s.cellsAlongX, s.floor, 20);
  glVertex3f(x0 + 40 * s.cellsAlongX, s.floor, -20);
  glEnd();
  // The current colour tints textured drawing, so it goes back to white before the model is drawn.
  glColor3f(1, 1, 1);
  glEnable(GL_TEXTURE_2D);
}

}  // namespace

// Needs a current GL context whose window holds at least one 160 x 160 tile. Each model takes one
// row, and its frames are released before the next row loads; skins stay until the end.
Image modelSheet(const Lettering& font) {
  std::vector<SheetModel> list = sheetModels();
  std::map<std::string, GLuint> skins;
  // Loads each skin once under its name, so rows that share one, such as the player's, also share
  // the texture, and it is deleted once.
  auto skin = [&](const std::string& name) {
    auto it = skins.find(name);
    if (it != skins.end()) return it->second;
    GLuint t = 0;
    loadDDSTexture(&t, kSheetRoot + name);
    return skins[name] = t;
  };

  const int cellH = kSheetTile + kSheetLabel;
  Image sheet(kSheetColumns * kSheetTile, static_cast<int>(list.size()) * cellH, rgb(32, 34, 40));
  std::vector<std::pair<Point, std::string>> labels;
  // glClear ignores the viewport but obeys the scissor box, which keeps each clear to the tile's
  // corner of the window.
  glEnable(GL_SCISSOR_TEST);
  for (size_t row = 0; row < list.size(); ++row) {
    const SheetModel& s = list[row];
    Loaded body, carried;
    loadModel(body, s.path, skin(s.skin), s.ranges);
    // The carried model gets the same ranges as the body, so one frame number serves for both.
    if (!s.carried.empty()) loadModel(carried, s.carried, skin(s.carriedSkin), s.ranges);
    // Noted before the load is checked, so a model that fails to load still shows its name beside
    // an empty row.
    labels.push_back({{3, row * cellH + 11.0f}, s.label});
    if (!body.ok) continue;
    float lo[3], hi[3];
    bounds(s, body.model, lo, hi);
    float c[3] = {(lo[0] + hi[0]) / 2, (lo[1] + hi[1]) / 2, (lo[2] + hi[2]) / 2};
    // Half the diagonal of the bounds: the radius of a sphere round everything the body does, so
    // one camera suits all tiles of the row and the model does not change size between them.
    float r = std::sqrt((hi[0] - lo[0]) * (hi[0] - lo[0]) + (hi[1] - lo[1]) * (hi[1] - lo[1]) + (hi[2] - lo[2]) * (hi[2] - lo[2])) / 2;
    // 16 degrees is half the 32 degree view angle, so at this distance the sphere just touches the
    // sides of the view; a radius of 50 gives about 181. The camera offset below has a length of
    // about 1 before it is multiplied by `d`.
    float d = r / std::sin(16 * 3.14159265f / 180);
    int column = 0;
    for (size_t k = 0; k < s.ranges.size(); ++k) {
      // Where this range lies among the frames the model kept, which need not be the file's
      // numbering.
      AnimRange kept = body.model.playRanges[k];
      for (int pick = 0; pick < 3; ++pick, ++column) {
        // First, middle and last frame; a kept range of 0..10 gives 0, 5 and 10.
        int frame = pick == 0 ? kept.first : pick == 1 ? (kept.first + kept.last) / 2 : kept.last;
        glViewport(0, 0, kSheetTile, kSheetTile);
        glScissor(0, 0, kSheetTile, kSheetTile);
        glClearColor(0.12f, 0.13f, 0.16f, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        gluPerspective(32, 1, 1, 4000);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        // From the front right and above, so faces and the right hand show.
        gluLookAt(c[0] + d * 0.7f, c[1] + d * 0.42f, c[2] + d * 0.58f, c[0], c[1], c[2], 0, 1, 0);
        glEnable(GL_DEPTH_TEST);
        // Drawn before the rotation, since the floor stays in world axes while the model turns on
        // it.
        drawFloor(s);
        glRotatef(static_cast<float>(-s.aci), 0, 1, 0);
        glEnable(GL_TEXTURE_2D);
        drawFrame(body.model, frame);
        if (carried.ok) drawFrame(carried.model, frame);
        glDisable(GL_DEPTH_TEST);
        std::vector<unsigned char> rgba(static_cast<size_t>(kSheetTile) * kSheetTile * 4);
        // The buffers are never swapped here, so the tile just drawn is still in the back buffer.
        glReadBuffer(GL_BACK);
        glReadPixels(0, 0, kSheetTile, kSheetTile, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        int x = column * kSheetTile, y = static_cast<int>(row) * cellH;
        for (int yy = 0; yy < kSheetTile; ++yy)
          for (int xx = 0; xx < kSheetTile; ++xx) {
            // GL returns the bottom row first and the sheet starts at the top, so row 0 of the
            // tile reads row 159 of the pixels.
            const unsigned char* p = &rgba[(static_cast<size_t>(kSheetTile - 1 - yy) * kSheetTile + xx) * 4];
            sheet.at(x + xx, y + yy) = {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1};
          }
        const AnimRange& file = s.ranges[k];
        // Names the range in the file's numbers plus the offset into it: the middle tile of 40-45
        // reads "40-45 +2" when all six frames are kept.
        labels.push_back({{x + 3.0f, y + kSheetTile + 11.0f},
                          std::to_string(file.first) + "-" + std::to_string(file.last) + " +" + std::to_string(frame - kept.first)});
      }
    }
    if (carried.ok) carried.model.releaseFrames();
    body.model.releaseFrames();
  }
  glDisable(GL_SCISSOR_TEST);
  for (auto& [name, t] : skins) glDeleteTextures(1, &t);
  // Lettered last because the row labels lie over the first tile, and pasting it later would cover
  // them.
  for (const auto& [at, text] : labels) font.draw(sheet, text, at.x, at.y, 10, rgb(230, 230, 230));
  return sheet;
}
