// blastwick-preview: a contact sheet of every texture, picture and object mesh of a data
// folder, loaded with the program's own loaders and drawn in an offscreen GL context. Pages
// of 8 x 6 tiles are drawn in a 1024 x 768 window and stacked; labels are lettered afterwards.
// The animated models go on a second sheet beside it, SHEET_models.png.

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <vector>

#include "assets/gl_extensions.h"
#include "assets/object_def.h"
#include "assets/textures.h"
#include "canvas.h"
#include "lettering.h"
#include "models/model_sheet.h"
#include "platform/data_folder.h"
#include "platform/sdl_platform.h"
#include "png_writer.h"

namespace fs = std::filesystem;

namespace {

// Collects the files of a data folder in sorted order, draws each as a tile in a GL window page by
// page, and copies the pixels into one tall sheet. The window holds tiles only; the sheet adds a
// label strip under each row, so the same item has different y positions in the two. Platform, GL
// context and data folder are set up before the first load and taken down after the last one.
// Loader messages are counted along the way and decide the result together with the file writes.
constexpr int kTile = 128, kColumns = 8, kRows = 6, kLabel = 16;
const char* kRoot = "C:\\zarvoni\\";

// Loader messages go to the terminal instead of a box nobody would answer.
class PreviewPlatform : public SdlPlatform {
 public:
  // Counting matters as much as printing: a single message makes writePreview return false, though
  // both sheets are still written.
  void showMessage(const std::string& text, const std::string& caption, MessageIcon, bool) override {
    std::fprintf(stderr, "blastwick-content: %s: %s\n", caption.c_str(), text.c_str());
    ++messages;
  }
  int messages = 0;
};

enum class Kind { Dds, Tga, Picture, Mesh };

struct Item {
  std::string name;  // relative path with backslashes
  Kind kind;
  std::string texture;  // meshes: the texture the program gives them
};

std::string logical(const std::string& relative) { return kRoot + relative; }

// Which texture the program binds to each definition file.
std::string meshTexture(const std::string& file, const std::vector<std::string>& list) {
  static const std::map<std::string, std::string> fixed = {
      {"altin.txt", "DATA\\gold.dds"},       {"diken.txt", "DATA\\kazik.dds"},
      {"kule.txt", "DATA\\tower.dds"},       {"hizbotu.txt", "DATA\\speedy.dds"},
      {"hbox.txt", "DATA\\health.dds"},      {"kalp.txt", "DATA\\life.dds"},
      {"bombrange.txt", "DATA\\bomb1.dds"},  {"time.txt", "DATA\\time.dds"},
      {"firedmg.txt", "DATA\\bomb1.dds"},    {"bombadd.txt", "DATA\\bomb1.dds"},
      {"remote.txt", "DATA\\remote.dds"},    {"jump.txt", "DATA\\jump.dds"},
      {"buzzy.txt", "DATA\\buzzy.dds"},      {"sandik.txt", "DATA\\sandik.dds"},
      {"quake.txt", "DATA\\quake.dds"},      {"Objects\\gate.txt", "DATA\\kapi.dds"},
      {"Objects\\demircit.txt", "DATA\\REFMAP.dds"}, {"Objects\\demircit2.txt", "DATA\\REFMAP.dds"},
      {"Objects\\demircit3.txt", "DATA\\REFMAP.dds"}, {"Objects\\panel.txt", "DATA\\panel.dds"},
  };
  // Keys carry the folder below the data root and match case exactly, so a file in another folder
  // or spelling finds no entry here.
  auto it = fixed.find(file);
  if (it != fixed.end()) return it->second;
  // Texture list slots 49, 46, 38 and 39.
  const std::map<std::string, size_t> listed = {{"machineammo.txt", 25}, {"Objects\\buzul.txt", 22},
                                                {"Objects\\bossbuz.txt", 14}, {"Objects\\sutun.txt", 15}};
  auto li = listed.find(file);
  // A list too short for the slot gives the empty name, just as an unknown file does, and the mesh
  // is then drawn with texture 0.
  if (li != listed.end() && li->second < list.size()) return list[li->second];
  return "";
}

// The first line holds the count and each later line one name. A file that cannot be opened leaves
// n at 0 and the list empty.
std::vector<std::string> readList(const std::string& folder) {
  std::ifstream f(fs::path(folder) / "textures.txt");
  int n = 0;
  f >> n;
  std::string line;
  // Reading the number stops before its line end; without this call the first name would be the
  // empty rest of that line.
  std::getline(f, line);
  std::vector<std::string> list;
  while (static_cast<int>(list.size()) < n && std::getline(f, line)) list.push_back(line);
  return list;
}

std::vector<Item> collect(const std::string& folder) {
  std::vector<Item> items;
  std::vector<std::string> list = readList(folder);
  std::vector<fs::path> files;
  for (const fs::directory_entry& e : fs::recursive_directory_iterator(folder))
    if (e.is_regular_file()) files.push_back(fs::relative(e.path(), folder));
  // Directory iteration has no defined order; sorting keeps tile positions the same from run to
  // run.
  std::sort(files.begin(), files.end());
  for (const fs::path& p : files) {
    std::string rel = p.generic_string();
    // meshTexture, the sky test and the label cut all look for backslashes, so host separators are
    // changed before the path is stored.
    std::replace(rel.begin(), rel.end(), '/', '\\');
    std::string ext = p.extension().string();
    // Only the copy used for comparison is lowered; rel keeps its case for loading. The cast is
    // needed because tolower is undefined for negative char values.
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (ext == ".dds") items.push_back({rel, Kind::Dds, ""});
    else if (ext == ".tga") items.push_back({rel, Kind::Tga, ""});
    else if (ext == ".jpg") items.push_back({rel, Kind::Picture, ""});
    else if (ext == ".txt" && rel != "textures.txt") items.push_back({rel, Kind::Mesh, meshTexture(rel, list)});
  }
  return items;
}

// Fills a tile with 8 x 8 grey squares of 16 pixels. It leaves texturing off and the colour white,
// so that a texture drawn next is not tinted by the last grey.
void checker(int x, int y) {
  glDisable(GL_TEXTURE_2D);
  glBegin(GL_QUADS);
  for (int j = 0; j < 8; ++j)
    for (int i = 0; i < 8; ++i) {
      float g = (i + j) % 2 ? 0.55f : 0.4f;
      glColor3f(g, g, g);
      float x0 = x + i * kTile / 8.0f, y0 = y + j * kTile / 8.0f;
      glVertex2f(x0, y0);
      glVertex2f(x0 + kTile / 8.0f, y0);
      glVertex2f(x0 + kTile / 8.0f, y0 + kTile / 8.0f);
      glVertex2f(x0, y0 + kTile / 8.0f);
    }
  glEnd();
  glColor3f(1, 1, 1);
}

// A texture drawn upright in a tile; `topAtZero` when its first row is the picture's top.
void drawTexture(GLuint texture, int x, int y, bool topAtZero) {
  // The checker goes under the picture so that transparent parts can be told from grey or black
  // ones.
  checker(x, y);
  glEnable(GL_TEXTURE_2D);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glBindTexture(GL_TEXTURE_2D, texture);
  // Page coordinates run downwards, so y is the tile's upper edge and t0 belongs to it: 0 when the
  // first row is the top, 1 to flip the picture.
  float t0 = topAtZero ? 0.0f : 1.0f, t1 = 1 - t0;
  glBegin(GL_QUADS);
  glTexCoord2f(0, t0);
  glVertex2f(x, y);
  glTexCoord2f(1, t0);
  glVertex2f(x + kTile, y);
  glTexCoord2f(1, t1);
  glVertex2f(x + kTile, y + kTile);
  glTexCoord2f(0, t1);
  glVertex2f(x, y + kTile);
  glEnd();
  glDisable(GL_BLEND);
}

void drawMesh(const ObjectDef& def, GLuint texture, int x, int y) {
  if (!def.vertices || def.vertices->empty()) return;
  float lo[3] = {1e9f, 1e9f, 1e9f}, hi[3] = {-1e9f, -1e9f, -1e9f};
  for (const Vector3& v : *def.vertices)
    for (int a = 0; a < 3; ++a) {
      lo[a] = std::min(lo[a], v.XYZ[a]);
      hi[a] = std::max(hi[a], v.XYZ[a]);
    }
  float c[3] = {(lo[0] + hi[0]) / 2, (lo[1] + hi[1]) / 2, (lo[2] + hi[2]) / 2};
  // Half the diagonal of the bounding box, which is the radius of a sphere around c holding the
  // whole mesh. A box of 3 x 4 x 12 has diagonal 13 and r = 6.5.
  float r = std::sqrt((hi[0] - lo[0]) * (hi[0] - lo[0]) + (hi[1] - lo[1]) * (hi[1] - lo[1]) + (hi[2] - lo[2]) * (hi[2] - lo[2])) / 2;
  // Viewports are measured from the window's bottom, tiles from its top: the first row, y = 0,
  // starts at 768 - 0 - 128 = 640.
  glViewport(x, 768 - y - kTile, kTile, kTile);
  glMatrixMode(GL_PROJECTION);
  // The page's flat projection is saved here and restored below, because later tiles on the page
  // still need it.
  glPushMatrix();
  glLoadIdentity();
  gluPerspective(40, 1, 1, 4000);
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
  // From the front, a little right and above, as the game's camera sees things.
  float d = r / std::sin(20 * 3.14159265f / 180) * 1.05f;
  // The sphere fits a 40 degree view at r / sin 20 degrees, and the 1.05 adds a margin: r = 6.5
  // gives d of about 19.95. The three factors form a vector of length close to 1, so the eye
  // really is about d from the centre.
  gluLookAt(c[0] + d * 0.45f, c[1] + d * 0.42f, c[2] + d * 0.79f, c[0], c[1], c[2], 0, 1, 0);
  glEnable(GL_DEPTH_TEST);
  // Clearing ignores the viewport and wipes depth for the whole window; finished tiles keep their
  // colours, and no depth is carried from one mesh to the next.
  glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_TEXTURE_2D);
  glBindTexture(GL_TEXTURE_2D, texture);
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_TEXTURE_COORD_ARRAY);
  glVertexPointer(3, GL_FLOAT, 12, def.vertices->data());
  glTexCoordPointer(2, GL_FLOAT, 8, def.texCoords->data());
  // No index array is used: vertices and texture coordinates lie in drawing order, three corners
  // to a triangle.
  glDrawArrays(GL_TRIANGLES, 0, def.triangleCount * 3);
  glDisableClientState(GL_VERTEX_ARRAY);
  glDisableClientState(GL_TEXTURE_COORD_ARRAY);
  glDisable(GL_DEPTH_TEST);
  glPopMatrix();
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  // Back to the full window, or the next texture tile would be squeezed into this one.
  glViewport(0, 0, 1024, 768);
}

// Returns false (after saying why on stderr) when the folder or GL cannot be used or a
// loader complained.
bool writePreview(const std::string& dataFolder, const std::string& pngPath) {
  // Checked before anything is opened, since the directory iterator in collect throws on a folder
  // that is not there.
  if (!fs::is_directory(dataFolder)) {
    std::fprintf(stderr, "blastwick-content: no data folder %s\n", dataFolder.c_str());
    return false;
  }
  useOffscreenVideo(false);
  PreviewPlatform os;
  // The global platform now points at a local object, so each later return has to clear it first.
  setPlatform(&os);
  WindowRequest request;
  request.title = "blastwick-content preview";
  request.resizable = false;
  if (!os.openWindow(request)) {
    std::fprintf(stderr, "blastwick-content: no offscreen GL context\n");
    setPlatform(nullptr);
    return false;
  }
  // The entry point is looked up once the window has given a context, and before the first DDS
  // texture is loaded.
  glx.compressedTexImage2D =
      reinterpret_cast<PFNGLCOMPRESSEDTEXIMAGE2DARBPROC>(os.glProcAddress("glCompressedTexImage2DARB"));
  setDataFolder(dataFolder);

  std::vector<Item> items = collect(dataFolder);
  std::map<std::string, GLuint> textures;
  // Loads each DDS once, as several meshes share one, such as DATA\\bomb1.dds. Whatever the loader
  // leaves in t is kept, even 0, so a failing file is not tried again.
  auto texture = [&](const std::string& name) -> GLuint {
    auto it = textures.find(name);
    if (it != textures.end()) return it->second;
    GLuint t = 0;
    loadDDSTexture(&t, logical(name));
    return textures[name] = t;
  };

  const int perPage = kColumns * kRows;
  // Rounds up: 48 items fill one page, 49 items give (49 + 47) / 48 = 2.
  int pages = (static_cast<int>(items.size()) + perPage - 1) / perPage;
  const int cellH = kTile + kLabel;
  Image sheet(kColumns * kTile, pages * kRows * cellH, rgb(32, 34, 40));
  for (int page = 0; page < pages; ++page) {
    glViewport(0, 0, 1024, 768);
    glClearColor(0.12f, 0.13f, 0.16f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // Puts the origin at the top left with y downwards, one unit per pixel, so tile positions
    // serve for drawing and for copying.
    glOrtho(0, 1024, 768, 0, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    for (int i = 0; i < perPage; ++i) {
      size_t index = static_cast<size_t>(page * perPage + i);
      if (index >= items.size()) break;
      const Item& item = items[index];
      int x = (i % kColumns) * kTile, y = (i / kColumns) * kTile;
      GLuint t = 0;
      switch (item.kind) {
        case Kind::Dds:
          // The sky faces are drawn with the ground at t = 0; show them as the scene does.
          drawTexture(texture(item.name), x, y, item.name.rfind("DATA\\winter_", 0) != 0);
          break;
        case Kind::Tga:
          loadTGATexture(&t, logical(item.name));
          drawTexture(t, x, y, true);
          break;
        case Kind::Picture:
          loadPictureTexture(&t, logical(item.name));
          drawTexture(t, x, y, false);
          break;
        case Kind::Mesh: {
          ObjectDef def;
          def.load(logical(item.name));
          drawMesh(def, item.texture.empty() ? 0 : texture(item.texture), x, y);
          def.release();
          break;
        }
      }
      // Only TGA and JPEG tiles set t. Textures from the shared map must stay, as a later mesh may
      // use them.
      if (t) glDeleteTextures(1, &t);
    }
    std::vector<unsigned char> rgba(1024 * 768 * 4);
    // Nothing swaps the buffers, so the finished page is still in the back buffer.
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, 1024, 768, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    for (int i = 0; i < perPage; ++i) {
      int x = (i % kColumns) * kTile, y = (i / kColumns) * kTile;
      // Sheet rows are 144 pixels high with the label, not 128: tile 9 on page 1 lies in row 6 + 1
      // = 7 and starts at 1008.
      int sy0 = (page * kRows + i / kColumns) * cellH;
      for (int yy = 0; yy < kTile; ++yy)
        for (int xx = 0; xx < kTile; ++xx) {
          // GL returns the bottom row first, so window row 0 is found at row 767 of the data.
          const unsigned char* p = &rgba[(static_cast<size_t>(767 - (y + yy)) * 1024 + x + xx) * 4];
          sheet.at(x + xx, sy0 + yy) = {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1};
        }
    }
  }
  Lettering font;
  for (size_t i = 0; i < items.size(); ++i) {
    int page = static_cast<int>(i) / perPage, k = static_cast<int>(i) % perPage;
    // Without a backslash find_last_of gives npos, and adding 1 wraps to 0, which keeps the whole
    // name.
    std::string name = items[i].name.substr(items[i].name.find_last_of('\\') + 1);
    font.draw(sheet, name, (k % kColumns) * kTile + 3.0f, (page * kRows + k / kColumns) * cellH + kTile + 12.0f, 10,
              rgb(230, 230, 230));
  }
  // Made while the context, platform and data folder are still in place; the lines below take them
  // down.
  Image models = modelSheet(font);
  setDataFolder("");
  os.closeWindow();
  setPlatform(nullptr);
  std::ofstream f(pngPath, std::ios::binary);
  std::vector<uint8_t> png = encodePng(sheet.bytes(), sheet.width(), sheet.height());
  f.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  // SHEET.png leads to SHEET_models.png; a path without .png keeps its full name before the
  // suffix.
  std::ofstream g(pngPath.substr(0, pngPath.rfind(".png")) + "_models.png", std::ios::binary);
  png = encodePng(models.bytes(), models.width(), models.height());
  g.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  if (os.messages) std::fprintf(stderr, "blastwick-content: %d loader messages\n", os.messages);
  return static_cast<bool>(f) && static_cast<bool>(g) && os.messages == 0;
}

}  // namespace

int main(int argc, char** argv) {
  // The dash test turns options such as --help into the usage text instead of a file name.
  if (argc != 3 || argv[1][0] == '-') {
    std::fprintf(stderr, "usage: blastwick-preview SHEET.png DATA_FOLDER\n");
    return 2;
  }
  // The command line names the sheet first, the function takes the folder first.
  return writePreview(argv[2], argv[1]) ? 0 : 1;
}
