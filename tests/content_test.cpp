// The generated data folder read back with the program's own loaders: every file loads
// without a message, textures have the formats, sizes and mip chains intended, the menu
// labels and keypad keys lie under the screen areas the program hit-tests, loops join
// without a click, and the generator gives the same bytes on every run.
#include <gtest/gtest.h>

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alut.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/startup.h"
#include "assets/gl_extensions.h"
#include "assets/object_def.h"
#include "assets/textures.h"
#include "core/input.h"
#include "core/math.h"
#include "data_pack.h"
#include "gl_test.h"
#include "platform/data_folder.h"
#include "temp_dir.h"

namespace fs = std::filesystem;

namespace {

// Windows-style prefix joined to each asset name, as in kRoot + "DATA\\gold.dds". The fixture
// points the data folder at the generated pack, and the loaders and resolveDataPath then find such
// a path there.
const char* kRoot = "C:\\zarvoni\\";


// Opens the GL window of GlTest only when there is a pack to test, then points the program's file
// lookup at it. An empty folder marks the skipped case for both SetUp and TearDown.
class ContentPack : public GlTest {
 protected:
  void SetUp() override {
    folder = dataPack();
    // The skip returns from SetUp before GlTest::SetUp has run, so nothing has been opened yet at
    // this point.
    if (folder.empty()) GTEST_SKIP() << "this build made no data folder";
    GlTest::SetUp();
    // Compressed uploads go through an extension entry point, which has to be looked up by name.
    // The lookup comes after the base SetUp, and a null result ends the set-up here.
    glx.compressedTexImage2D = reinterpret_cast<PFNGLCOMPRESSEDTEXIMAGE2DARBPROC>(
        os.glProcAddress("glCompressedTexImage2DARB"));
    ASSERT_NE(glx.compressedTexImage2D, nullptr);
    setDataFolder(folder);
  }
  void TearDown() override {
    // GoogleTest runs TearDown even after a skip in SetUp. Without this return the base class
    // would tear down what it never set up.
    if (folder.empty()) return;
    setDataFolder("");
    GlTest::TearDown();
  }

  // Level 0 of the bound texture as RGBA, in GL's row order (row 0 is t = 0).
  std::vector<unsigned char> readBack(GLuint texture, int& w, int& h) {
    glBindTexture(GL_TEXTURE_2D, texture);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &w);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &h);
    // The cast makes the whole product a size_t; four bytes per texel, so a 512 x 512 texture
    // needs 1048576 bytes.
    std::vector<unsigned char> rgba(static_cast<size_t>(w) * h * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // Asking for RGBA bytes makes GL decompress a DXT texture, so this serves compressed and plain
    // textures alike. The texture stays bound afterwards.
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    return rgba;
  }

  std::string folder;
};

// What one DDS file must look like. A single size stands for both width and height, and the
// expected number of mip levels is worked out from it.
struct DdsCase {
  std::string name;
  GLint format;
  int size;
};

// GL internal format values of the S3TC extension. 0x83F1 is the DXT1 variant with alpha, so a
// file reported as the RGB variant, 0x83F0, fails the comparison.
constexpr GLint kDxt1 = 0x83F1, kDxt3 = 0x83F2, kDxt5 = 0x83F3;

// Single entries come first, each with its own format and size; the loops then add the groups that
// share one format and size. A texture added here is checked without any other change.
std::vector<DdsCase> fixedTextures() {
  std::vector<DdsCase> c = {
      {"DATA\\kazik.dds", kDxt1, 128},   {"DATA\\gold.dds", kDxt1, 128},
      {"DATA\\fire.dds", kDxt5, 128},    {"DATA\\shadow.dds", kDxt5, 64},
      {"DATA\\silahdeneme.dds", kDxt5, 128}, {"DATA\\ufolaser.dds", kDxt5, 128},
      {"DATA\\ctf_b.dds", kDxt1, 256},   {"DATA\\ctf_r.dds", kDxt1, 256},
      {"DATA\\tower.dds", kDxt1, 256},   {"DATA\\REFMAP.dds", kDxt1, 256},
      {"DATA\\kapi.dds", kDxt1, 256},    {"DATA\\deneme.dds", kDxt3, 128},
      {"DATA\\panel.dds", kDxt1, 256},   {"DATA\\denemekapi.dds", kDxt1, 256},
      {"DATA\\bomb.dds", kDxt1, 256},
  };
  for (const char* icon : {"P", "speedy", "time", "sandik", "bomb1", "health", "jump", "life",
                           "remote", "quake", "buzzy"})
    c.push_back({std::string("DATA\\") + icon + ".dds", kDxt1, 128});
  for (const char* skin : {"dark", "alien2", "voodoo", "mobmob", "goblin", "ranger", "rena",
                           "hive", "tentacle", "unit00", "rhino", "knight"})
    c.push_back({std::string("DATA\\") + skin + ".dds", kDxt1, 256});
  // These six are the faces that kSky names, so the seam test relies on the same files.
  for (const char* face : {"north", "south", "down", "up", "west", "east"})
    c.push_back({std::string("DATA\\winter_") + face + ".dds", kDxt1, 512});
  return c;
}

// Reads textures.txt as a count followed by one entry per line. A missing file or unreadable count
// leaves n at 0 and gives an empty list; a file shorter than its count gives only the lines it
// has.
std::vector<std::string> listEntries(const std::string& folder) {
  std::ifstream f(fs::path(folder) / "textures.txt");
  int n = 0;
  f >> n;
  std::string line;
  // The number is read without its line end. This takes the rest of that line, which would
  // otherwise come back as an empty first entry.
  std::getline(f, line);
  std::vector<std::string> entries;
  while (static_cast<int>(entries.size()) < n && std::getline(f, line)) entries.push_back(line);
  return entries;
}

// Mip levels from size down to 1, both included: 256 is halved eight times and gives 9, 64 gives
// 7, and a size of 1 gives 1.
int fullChain(int size) {
  int levels = 1;
  while (size > 1) size /= 2, ++levels;
  return levels;
}

// Checks a file twice: first the parsed header and level list, then the texture as GL holds it
// after the upload. A failed ASSERT leaves only this helper, so the calling loop goes on to its
// next file.
void expectDds(ScriptedPlatform& os, const DdsCase& c) {
  SCOPED_TRACE(c.name);
  std::string path = kRoot + c.name;
  std::unique_ptr<DdsImageData> image = loadDDSTextureFile(path);
  ASSERT_TRUE(image);
  EXPECT_EQ(image->format, c.format);
  EXPECT_EQ(image->width, c.size);
  EXPECT_EQ(image->height, c.size);
  EXPECT_EQ(image->mipmapCount, fullChain(c.size));
  EXPECT_EQ(static_cast<int>(ddsLevels(*image).size()), fullChain(c.size));
  // Starting from 0 lets the check after the load tell whether a texture name was stored at all.
  GLuint texture = 0;
  loadDDSTexture(&texture, path);
  ASSERT_NE(texture, 0u);
  GLint w = 0, lastW = 0;
  glBindTexture(GL_TEXTURE_2D, texture);
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &w);
  // Levels count from 0, so the last of 9 is level 8. A width of 1 there shows that the chain was
  // uploaded down to its end and not just listed in the file.
  glGetTexLevelParameteriv(GL_TEXTURE_2D, fullChain(c.size) - 1, GL_TEXTURE_WIDTH, &lastW);
  EXPECT_EQ(w, c.size);
  EXPECT_EQ(lastW, 1);
  glDeleteTextures(1, &texture);
  // The scripted platform collects message boxes. The list isn't emptied here, so a message from
  // one file also fails the later calls in the same test. The condition keeps boxes[0] from being
  // read on an empty list.
  EXPECT_TRUE(os.boxes.empty()) << (os.boxes.empty() ? "" : os.boxes[0].text);
}

TEST_F(ContentPack, FixedTexturesHaveTheirFormatSizeAndFullChain) {
  for (const DdsCase& c : fixedTextures()) expectDds(os, c);
}

TEST_F(ContentPack, TextureListCoversTheSlotsTheProgramUses) {
  std::vector<std::string> entries = listEntries(folder);
  // Slot 49 (entry 25) is the machine-gun ammunition; 40 entries make a varied box palette.
  ASSERT_GE(entries.size(), 40u);
  // A set drops repeats, so the two sizes agree only when no entry occurs twice.
  std::set<std::string> unique(entries.begin(), entries.end());
  EXPECT_EQ(unique.size(), entries.size());
  for (const std::string& e : entries) {
    // getline removes the line feed only. With Windows line ends a carriage return would stay in
    // the entry and become part of the file name.
    EXPECT_EQ(e.find('\r'), std::string::npos);
    expectDds(os, {e, kDxt1, 256});
  }
}

// ---- Pictures ---------------------------------------------------------------------------

struct Picture {
  // Rows as readBack returns them, the bottom row of the picture first; top() does the flip.
  std::vector<unsigned char> rgba;
  int w = 0, h = 0;
  // Texel at picture coordinates with the picture's top row at y = 0.
  const unsigned char* top(int x, int y) const {
    // With h = 512, picture row 0 is stored row 511. There is no range check, so x and y must lie
    // inside the picture.
    return &rgba[(static_cast<size_t>(h - 1 - y) * w + x) * 4];
  }
};

class MenuPictures : public ContentPack {
 protected:
  // ASSERT macros can't be used in a function that returns a value, so a failed load is recorded
  // with EXPECT and gives an empty 0 x 0 picture.
  Picture load(const std::string& name) {
    GLuint texture = 0;
    EXPECT_EQ(loadPictureTexture(&texture, kRoot + name), 1) << name;
    Picture p;
    if (texture) p.rgba = readBack(texture, p.w, p.h);
    return p;
  }
};

// The menu outlines in screen pixels of the full-screen 1024 x 768 window.
struct Outline {
  const char* picture;
  // Closed: the last point repeats the first. The edge loops below start at 1 and join each point
  // to the one before, with no wrap-around, so an outline without the repeat would lose its
  // closing edge.
  std::vector<Point2> points;
};

// The position in this list is the item's number throughout the menu tests: outlineAt returns it,
// and the per-item counters are indexed by it. Each entry names the picture in which that item is
// highlighted.
const std::vector<Outline>& outlines() {
  static const std::vector<Outline> o = {
      {"DATA\\mainmenuEXIT.jpg", {{390, 301}, {405, 255}, {454, 213}, {468, 237}, {436, 269}, {416, 309}, {390, 301}}},
      {"DATA\\mainmenuRECORDS.jpg", {{446, 329}, {504, 396}, {511, 449}, {504, 490}, {530, 500}, {537, 410}, {502, 342}, {459, 306}, {446, 329}}},
      {"DATA\\mainmenuNEWGAME.jpg", {{178, 413}, {220, 341}, {291, 311}, {341, 302}, {341, 272}, {243, 292}, {178, 348}, {146, 406}, {178, 413}}},
      {"DATA\\mainmenuCREDITS.jpg", {{361, 630}, {441, 607}, {476, 575}, {497, 543}, {522, 553}, {486, 612}, {433, 645}, {365, 655}, {361, 630}}},
      {"DATA\\mainmenuTUTORIALS.jpg", {{141, 476}, {156, 544}, {200, 610}, {294, 665}, {300, 635}, {228, 592}, {182, 529}, {167, 475}, {141, 476}}},
  };
  return o;
}

// Screen pixel under a texel of the menu picture: the picture fills the layer quad
// (50, 130)..(502, 582) of the 800 x 600 layer over the 1024 x 768 screen.
Point2 menuScreen(const Picture& p, int x, int y) {
  // The half moves from the texel's corner to its centre. In a 512 texel picture, x = 255 gives 50
  // + 255.5 / 512 * 452, about 275.6 in the layer.
  float lx = 50 + (x + 0.5f) / p.w * 452, ly = 130 + (y + 0.5f) / p.h * 452;
  // 1.28 is both 1024 / 800 and 768 / 600, so one factor serves both axes; layer x 275.6 becomes
  // screen x 352.7.
  return {lx * 1.28f, ly * 1.28f};
}

// Distance in screen pixels from q to the nearest point on the outline's edges, whether q lies
// inside or outside.
float distanceToOutline(const std::vector<Point2>& poly, Point2 q) {
  float best = 1e9f;
  for (size_t i = 1; i < poly.size(); ++i) {
    Point2 a = poly[i - 1], b = poly[i];
    float dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
    // t is the place along the edge nearest to q, held to 0..1 so that points beyond an end
    // measure to that end. For the edge (0, 0)-(10, 0) and q = (14, 3), t is cut from 1.4 to 1 and
    // the distance is 5. A zero-length edge takes t = 0 instead of dividing by zero.
    float t = len2 > 0 ? std::fmax(0.0f, std::fmin(1.0f, ((q.x - a.x) * dx + (q.y - a.y) * dy) / len2)) : 0;
    best = std::fmin(best, std::hypot(a.x + t * dx - q.x, a.y + t * dy - q.y));
  }
  return best;
}

// Even-odd rule: a ray towards +x crosses the outline's edges an odd number of times.
bool insidePolygon(const std::vector<Point2>& poly, Point2 q) {
  bool inside = false;
  for (size_t i = 1; i < poly.size(); ++i) {
    const Point2 a = poly[i - 1], b = poly[i];
    // An edge counts when exactly one of its ends lies above q.y. A corner level with the ray is
    // therefore not counted twice, and a horizontal edge never reaches the division by b.y - a.y.
    if ((a.y > q.y) != (b.y > q.y) && q.x < a.x + (q.y - a.y) / (b.y - a.y) * (b.x - a.x)) {
      inside = !inside;
    }
  }
  return inside;
}

// Brightness from 0 to 255 with the Rec. 601 weights; alpha plays no part.
float luminance(const unsigned char* c) { return 0.299f * c[0] + 0.587f * c[1] + 0.114f * c[2]; }

// Which outline a texel lies in (-1: none), and whether it is clear of every outline's edge.
int outlineAt(const Picture& p, int x, int y, bool& clear, float margin) {
  Point2 s = menuScreen(p, x, y);
  clear = true;
  int found = -1;
  for (size_t i = 0; i < outlines().size(); ++i) {
    const std::vector<Point2>& poly = outlines()[i].points;
    // Nearness to any outline clears the flag, not just to the one that holds the texel. The
    // margin is in screen pixels, not texels.
    if (distanceToOutline(poly, s) < margin) clear = false;
    if (insidePolygon(poly, s)) found = static_cast<int>(i);
  }
  return found;
}

TEST_F(MenuPictures, LabelsLieInsideTheirOutlines) {
  for (const char* name : {"DATA\\mainmenu.jpg", "DATA\\mainmenuNEWGAME.jpg", "DATA\\mainmenuEXIT.jpg",
                           "DATA\\mainmenuCREDITS.jpg", "DATA\\mainmenuRECORDS.jpg", "DATA\\mainmenuTUTORIALS.jpg"}) {
    SCOPED_TRACE(name);
    Picture p = load(name);
    ASSERT_EQ(p.w, 512);
    ASSERT_EQ(p.h, 512);
    // Per outline, the texels that are clear of the edges and how many of those are lettering.
    std::vector<int> lettering(outlines().size(), 0), area(outlines().size(), 0);
    int stray = 0, transparent = 0;
    for (int y = 0; y < p.h; ++y)
      for (int x = 0; x < p.w; ++x) {
        const unsigned char* c = p.top(x, y);
        if (c[3] == 0) ++transparent;
        bool clear = true;
        int in = outlineAt(p, x, y, clear, 3);
        bool letter = luminance(c) > 205;  // the labels are the only near-white paint
        if (in >= 0 && clear) {
          ++area[static_cast<size_t>(in)];
          if (letter) ++lettering[static_cast<size_t>(in)];
        }
        // Near-white paint outside all outlines. Texels within 3 pixels of an edge count neither
        // as stray nor as lettering, which leaves room for blurred borders.
        if (in < 0 && clear && letter) ++stray;
      }
    // Opaque everywhere: pure black would turn transparent in this loader.
    EXPECT_EQ(transparent, 0);
    EXPECT_EQ(stray, 0);
    for (size_t i = 0; i < outlines().size(); ++i)
      EXPECT_GT(lettering[i], area[i] / 12) << outlines()[i].picture;
  }
}

// Compares each variant with the plain menu, region by region: the item's own region must change
// clearly while the others and the background stay nearly the same.
TEST_F(MenuPictures, EachVariantHighlightsOnlyItsOwnItem) {
  Picture base = load("DATA\\mainmenu.jpg");
  for (size_t k = 0; k < outlines().size(); ++k) {
    SCOPED_TRACE(outlines()[k].picture);
    Picture v = load(outlines()[k].picture);
    // One slot more than there are outlines; the last collects the texels that lie in none of
    // them.
    std::vector<double> diff(outlines().size() + 1, 0), count(outlines().size() + 1, 0);
    for (int y = 0; y < v.h; ++y)
      for (int x = 0; x < v.w; ++x) {
        bool clear = true;
        // The wider margin of 16 leaves a band along every edge out of the comparison, so a
        // highlight may spill that far without counting against a neighbour.
        int in = outlineAt(v, x, y, clear, 16);
        if (!clear) continue;
        size_t slot = in < 0 ? outlines().size() : static_cast<size_t>(in);
        const unsigned char* a = v.top(x, y);
        // The same x and y index both pictures, which therefore need equal sizes.
        const unsigned char* b = base.top(x, y);
        // The three channel differences are added, so a texel can score up to 765. The limits
        // below, 60 and 6, mean 20 and 2 per channel on average.
        diff[slot] += std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
        count[slot] += 1;
      }
    for (size_t i = 0; i <= outlines().size(); ++i) {
      // A region with no texels gets a mean of 0 rather than 0 / 0, which fails the check for the
      // item's own region.
      double mean = count[i] ? diff[i] / count[i] : 0;
      if (i == k) EXPECT_GT(mean, 60) << "its own item";
      else EXPECT_LT(mean, 6) << "region " << i;
    }
  }
}

TEST_F(MenuPictures, TitleAndWallPicture) {
  Picture title = load("DATA\\blastwick.jpg");
  EXPECT_EQ(title.w, 1024);
  EXPECT_EQ(title.h, 128);
  // See-through round the lettering, bright lettering across the middle.
  EXPECT_EQ(title.top(4, 4)[3], 0);
  // The opposite corner: 1019 and 123 lie as far from the right and bottom edges of 1024 x 128 as
  // 4 and 4 do from the left and top.
  EXPECT_EQ(title.top(1019, 123)[3], 0);
  int lit = 0;
  // Each comparison adds 0 or 1, so lit counts the bright texels of the middle row.
  for (int x = 0; x < title.w; ++x) lit += luminance(title.top(x, 64)) > 180;
  EXPECT_GT(lit, title.w / 4);

  Picture wall = load("DATA\\duvar1.jpg");
  EXPECT_EQ(wall.w, 256);
  EXPECT_EQ(wall.h, 256);
  // Starts at the first alpha byte and steps one texel at a time. The wall picture must be opaque
  // throughout, and the ASSERT stops at the first texel that isn't.
  for (size_t i = 3; i < wall.rgba.size(); i += 4) ASSERT_EQ(wall.rgba[i], 255);
  EXPECT_TRUE(os.boxes.empty());
}

// ---- Keypad ------------------------------------------------------------------------------

TEST_F(ContentPack, KeypadKeysLieUnderTheirButtons) {
  GLuint texture = 0;
  ASSERT_TRUE(loadTGATexture(&texture, std::string(kRoot) + "DATA\\panel1.tga"));
  int w = 0, h = 0;
  std::vector<unsigned char> rgba = readBack(texture, w, h);
  ASSERT_EQ(w, 512);
  ASSERT_EQ(h, 512);
  // The panel covers the layer rectangle (0, 300)..(400, 600), its top row at the top.
  auto texel = [&](float sx, float sy) {
    // Screen to layer by 1.28, then layer rectangle to texels. Screen (412, 648) is layer (321.9,
    // 506.25), which gives texel (412, 352).
    int x = static_cast<int>(sx / 1.28f / 400 * w), y = static_cast<int>((sy / 1.28f - 300) / 300 * h);
    // No flip here, unlike Picture::top: this texture has the picture's top row at t = 0.
    return &rgba[(static_cast<size_t>(y) * w + x) * 4];
  };
  auto isKey = [](const unsigned char* c) {
    // A key is opaque and either bright or strongly red. Red (200, 50, 50) has a brightness of
    // only about 95 and passes by the second test.
    return c[3] == 255 && (0.299f * c[0] + 0.587f * c[1] + 0.114f * c[2] > 150 || (c[0] > 170 && c[1] < 110));
  };
  // The buttons' screen rectangles: 1 to 9 in three rows, then 0 and delete.
  const float buttons[11][4] = {
      {378, 396, 598, 625}, {402, 420, 598, 625}, {428, 445, 598, 625}, {378, 396, 635, 662},
      {402, 422, 635, 662}, {429, 447, 635, 662}, {378, 396, 674, 700}, {402, 422, 674, 700},
      {429, 447, 674, 700}, {402, 422, 708, 736}, {429, 447, 708, 736}};
  for (int b = 0; b < 11; ++b) {
    SCOPED_TRACE(b);
    const float x0 = buttons[b][0], x1 = buttons[b][1], y0 = buttons[b][2], y1 = buttons[b][3];
    int inside = 0, insideKey = 0, around = 0, aroundKey = 0;
    for (float y = y0 - 6; y <= y1 + 6; y += 1)
      for (float x = x0 - 6; x <= x1 + 6; x += 1) {
        // Inside is the button shrunk by 2 pixels, 4 at the bottom. The surrounding ring starts 2
        // pixels out and ends at 6, and the strip between them counts for neither, so small shifts
        // are tolerated.
        bool in = x > x0 + 2 && x < x1 - 2 && y > y0 + 2 && y < y1 - 4;
        bool out = x < x0 - 2 || x > x1 + 2 || y < y0 - 2 || y > y1 + 2;
        const unsigned char* c = texel(x, y);
        if (in) ++inside, insideKey += isKey(c);
        if (out) ++around, aroundKey += isKey(c);
      }
    EXPECT_GT(insideKey, inside * 6 / 10);
    // A tenth is allowed because the ring can touch a neighbour: button 1 ends at x = 396, its
    // ring reaches 402, and that is where button 2 begins.
    EXPECT_LT(aroundKey, around / 10);
  }
  // Transparent away from the keypad.
  EXPECT_EQ(texel(40, 400)[3], 0);
  // Still within the panel's rectangle, at layer (156, 578), but well to the left of the keys.
  EXPECT_EQ(texel(200, 740)[3], 0);
  EXPECT_TRUE(os.boxes.empty());
}

// ---- Sky ---------------------------------------------------------------------------------

// The sky box as the scene draws it: corners with texture coordinates.
struct SkyCorner {
  float x, y, z, s, t;
};
struct SkyFace {
  const char* name;
  // Listed in order round the face, so that each corner and the next one, with the last joined to
  // the first, make an edge. The seam test depends on this order.
  SkyCorner c[4];
};

const SkyFace kSky[6] = {
    {"DATA\\winter_north.dds", {{1, -1, -1, 1, 0}, {1, 1, -1, 1, 1}, {-1, 1, -1, 0, 1}, {-1, -1, -1, 0, 0}}},
    {"DATA\\winter_south.dds", {{-1, -1, 1, 1, 0}, {-1, 1, 1, 1, 1}, {1, 1, 1, 0, 1}, {1, -1, 1, 0, 0}}},
    {"DATA\\winter_down.dds", {{-1, -1, -1, 1, 0}, {-1, -1, 1, 1, 1}, {1, -1, 1, 0, 1}, {1, -1, -1, 0, 0}}},
    {"DATA\\winter_up.dds", {{1, 1, -1, 0, 1}, {1, 1, 1, 0, 0}, {-1, 1, 1, 1, 0}, {-1, 1, -1, 1, 1}}},
    {"DATA\\winter_west.dds", {{-1, 1, -1, 1, 1}, {-1, 1, 1, 0, 1}, {-1, -1, 1, 0, 0}, {-1, -1, -1, 1, 0}}},
    {"DATA\\winter_east.dds", {{1, -1, -1, 0, 0}, {1, -1, 1, 1, 0}, {1, 1, 1, 1, 1}, {1, 1, -1, 0, 1}}},
};

TEST_F(ContentPack, SkyFacesJoinAtEveryEdge) {
  std::vector<std::vector<unsigned char>> faces;
  int w = 0, h = 0;
  for (const SkyFace& f : kSky) {
    GLuint texture = 0;
    loadDDSTexture(&texture, kRoot + std::string(f.name));
    ASSERT_NE(texture, 0u);
    // w and h are overwritten by each face and used for all of them afterwards, so the six faces
    // must share one size.
    faces.push_back(readBack(texture, w, h));
  }
  // Exact comparison works because the coordinates are the literals 1 and -1, never computed
  // values.
  auto same = [](const SkyCorner& a, const SkyCorner& b) { return a.x == b.x && a.y == b.y && a.z == b.z; };
  auto texelAt = [&](size_t face, float s, float t) {
    // s or t of exactly 1 would land one texel past the end, so it is held to the last column or
    // row.
    int x = std::min(w - 1, static_cast<int>(s * w)), y = std::min(h - 1, static_cast<int>(t * h));
    return &faces[face][(static_cast<size_t>(y) * w + x) * 4];
  };
  int edges = 0;
  for (size_t a = 0; a < 6; ++a)
    for (size_t b = a + 1; b < 6; ++b)
      for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
          const SkyCorner &a0 = kSky[a].c[i], &a1 = kSky[a].c[(i + 1) % 4];
          // The same edge on the other face, in either direction.
          for (int k = 0; k < 4; ++k) {
            const SkyCorner &b0 = kSky[b].c[k], &b1 = kSky[b].c[(k + 1) % 4];
            bool forward = same(a0, b0) && same(a1, b1), backward = same(a0, b1) && same(a1, b0);
            // The body doesn't depend on j, so only the pass with j = 0 may count. Otherwise each
            // shared edge would be counted four times.
            if (j != 0 || (!forward && !backward)) continue;
            // Where the other face lists the edge the opposite way round, its ends are swapped, so
            // that the same u means the same point in space on both faces.
            const SkyCorner& bs = forward ? b0 : b1;
            const SkyCorner& be = forward ? b1 : b0;
            ++edges;
            double total = 0;
            // Takes 31 points along the edge and leaves out the two corners, where three faces
            // meet. The limit of 18 on the summed channels is 6 per channel.
            for (int n = 1; n < 32; ++n) {
              float u = n / 32.0f;
              const unsigned char* pa = texelAt(a, a0.s + (a1.s - a0.s) * u, a0.t + (a1.t - a0.t) * u);
              const unsigned char* pb = texelAt(b, bs.s + (be.s - bs.s) * u, bs.t + (be.t - bs.t) * u);
              total += std::abs(pa[0] - pb[0]) + std::abs(pa[1] - pb[1]) + std::abs(pa[2] - pb[2]);
            }
            EXPECT_LT(total / 31, 18) << kSky[a].name << " / " << kSky[b].name;
          }
        }
  // A cube has twelve edges. A wrong corner in kSky would leave some edge unmatched, and its seam
  // would otherwise go untested unnoticed.
  EXPECT_EQ(edges, 12);
}

// ---- Object files ----------------------------------------------------------------------------

TEST_F(ContentPack, ObjectFilesLoadAsMeshesInsideTheirCells) {
  struct Case {
    std::string name;
    float x0, x1, y0, y1, z0, z1;  // bounds of the mesh in world units
  };
  std::vector<Case> cases = {
      {"altin.txt", -20, 20, 0, 40, -20, 20},  // spun about its own axis
      {"diken.txt", 0, 40, 0, 40, 0, 40},
      {"kule.txt", 0, 40, 0, 40, 0, 40},
      {"Objects\\gate.txt", 0, 120, 0, 100, -20, 20},
      {"Objects\\demircit.txt", 0, 40, 0, 50, 0, 40},
      {"Objects\\demircit2.txt", 0, 80, 0, 50, 0, 40},
      {"Objects\\demircit3.txt", 0, 120, 0, 50, 0, 40},
      {"Objects\\panel.txt", 0, 40, 0, 50, 0, 40},
      {"Objects\\buzul.txt", 0, 40, 0, 40, 0, 40},
      {"Objects\\bossbuz.txt", 0, 80, 0, 90, 0, 80},
      {"Objects\\sutun.txt", 0, 40, 0, 80, 0, 40},
  };
  for (const char* pickup : {"hizbotu.txt", "hbox.txt", "kalp.txt", "bombrange.txt", "time.txt", "firedmg.txt",
                             "bombadd.txt", "remote.txt", "jump.txt", "buzzy.txt", "sandik.txt", "quake.txt",
                             "machineammo.txt"})
    cases.push_back({pickup, 0, 40, 0, 40, 0, 40});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ObjectDef def;
    def.load(kRoot + c.name);
    ASSERT_GT(def.triangleCount, 0);
    ASSERT_TRUE(def.vertices && def.texCoords);
    // Three corners per triangle with no sharing, so the size follows directly from the triangle
    // count.
    ASSERT_EQ(def.vertices->size(), static_cast<size_t>(def.triangleCount) * 3);
    // The 0.01 slack absorbs rounding in the stored or scaled coordinates.
    auto within = [](float v, float lo, float hi) { return v >= lo - 0.01f && v <= hi + 0.01f; };
    int outside = 0;
    for (const Vector3& v : *def.vertices)
      outside += !within(v.XYZ[0], c.x0, c.x1) || !within(v.XYZ[1], c.y0, c.y1) || !within(v.XYZ[2], c.z0, c.z1);
    EXPECT_EQ(outside, 0) << "corners outside the object's space";
    // Texture coordinates stay on the texture: s in 0..2 (wrapped sides), t in -1..0.
    int offTexture = 0;
    // The texture coordinates are a flat list of s, t pairs, hence the step of 2.
    for (size_t i = 0; i < def.texCoords->size(); i += 2)
      offTexture += !within((*def.texCoords)[i], 0, 2) || !within((*def.texCoords)[i + 1], -1, 0);
    EXPECT_EQ(offTexture, 0);
    def.release();
  }
  // The editor lists the objects folder; the program compares these names in lower case.
  std::vector<std::string> names = listFolder(resolveDataPath(std::string(kRoot) + "Objects"));
  // As a set the listing's order doesn't matter, and the comparison below fails on an extra file
  // as well as on a missing or capitalised one.
  std::set<std::string> found(names.begin(), names.end());
  EXPECT_EQ(found, (std::set<std::string>{"bossbuz.txt", "buzul.txt", "demircit.txt", "demircit2.txt",
                                          "demircit3.txt", "gate.txt", "panel.txt", "sutun.txt"}));
}

// ---- Sounds -------------------------------------------------------------------------------

TEST_F(ContentPack, SoundsLoadAsSixteenBitPcmAndLoopsJoin) {
  struct Case {
    const char* name;
    bool loop;
    float minSeconds, maxSeconds;
    ALenum format;
  };
  const Case cases[] = {
      {"SOUNDS\\MHICCUP.WAV", false, 0.1f, 3, AL_FORMAT_MONO16},   {"SOUNDS\\coin.WAV", false, 0.1f, 3, AL_FORMAT_MONO16},
      {"SOUNDS\\scream.WAV", false, 0.3f, 3, AL_FORMAT_MONO16},    {"SOUNDS\\YIPPEE.WAV", false, 0.3f, 3, AL_FORMAT_MONO16},
      {"SOUNDS\\PAINYELL.WAV", false, 0.3f, 3, AL_FORMAT_MONO16},  {"SOUNDS\\FALLSTRS.WAV", false, 0.2f, 3, AL_FORMAT_MONO16},
      {"SOUNDS\\HARDWOOD1.WAV", false, 0.1f, 3, AL_FORMAT_MONO16}, {"SOUNDS\\BombLarge.WAV", false, 1, 5, AL_FORMAT_MONO16},
      {"SOUNDS\\BombSmall.WAV", false, 0.5f, 4, AL_FORMAT_MONO16}, {"SOUNDS\\fire1.WAV", false, 1, 6, AL_FORMAT_MONO16},
      {"SOUNDS\\fire2.WAV", false, 1, 6, AL_FORMAT_MONO16},        {"SOUNDS\\LIGHTER1.WAV", false, 0.2f, 2, AL_FORMAT_MONO16},
      {"SOUNDS\\fuse.WAV", true, 0.5f, 5, AL_FORMAT_MONO16},       {"SOUNDS\\yaratikaci1.WAV", false, 0.1f, 2, AL_FORMAT_MONO16},
      {"MUSIC\\blastwick1.WAV", true, 20, 40, AL_FORMAT_STEREO16}, {"SOUNDS\\PowerUp.WAV", false, 0.3f, 3, AL_FORMAT_MONO16},
      {"SOUNDS\\16.WAV", true, 5, 40, AL_FORMAT_MONO16},           {"SOUNDS\\lazer3.WAV", false, 0.1f, 2, AL_FORMAT_MONO16},
      {"MUSIC\\BlastwickTrack01.WAV", true, 20, 40, AL_FORMAT_STEREO16},
  };
  // The last argument 0 keeps a driver already chosen in the environment.
  setenv("ALSOFT_DRIVERS", "null", 0);  // no sound card needed
  // The loader wants a current context; a game started by an earlier test keeps its own open.
  const bool ownContext = alcGetCurrentContext() == nullptr;
  if (ownContext) {
    // ALUT makes its own device and context here; the flag makes sure that only a context opened
    // by this test is closed at the end.
    ASSERT_TRUE(alutInit(nullptr, nullptr));
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ALenum format = 0;
    ALsizei size = 0;
    ALfloat rate = 0;
    void* data = alutLoadMemoryFromFile(resolveDataPath(kRoot + std::string(c.name)).c_str(), &format, &size, &rate);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(format, c.format);
    EXPECT_TRUE(rate == 22050 || rate == 44100);
    int channels = format == AL_FORMAT_STEREO16 ? 2 : 1;
    const int16_t* s = static_cast<const int16_t*>(data);
    // Bytes to samples to frames: 88200 bytes of stereo are 44100 samples or 22050 frames, one
    // second at a rate of 22050.
    int frames = size / 2 / channels;
    EXPECT_GE(frames / rate, c.minSeconds);
    EXPECT_LE(frames / rate, c.maxSeconds);
    double energy = 0;
    // Summed in double, since the squares of many 16-bit samples would overflow an int. The root
    // mean square must then exceed 1500 of a possible 32768.
    for (int i = 0; i < frames * channels; ++i) energy += double(s[i]) * s[i];
    EXPECT_GT(std::sqrt(energy / (frames * channels)), 1500) << "audible";
    if (c.loop)
      for (int ch = 0; ch < channels; ++ch) {
        // The jump from the last sample back to the first is no bigger than the steps the
        // sound itself takes.
        std::vector<int> steps;
        for (int i = 1; i < frames; ++i) steps.push_back(std::abs(s[i * channels + ch] - s[(i - 1) * channels + ch]));
        std::sort(steps.begin(), steps.end());
        // The step that about 99 in 100 don't exceed; with 1000 steps it is the one at index 990.
        // Taking the largest instead would let one existing click excuse another at the join.
        int typical = steps[steps.size() * 99 / 100];
        EXPECT_LE(std::abs(s[ch] - s[(frames - 1) * channels + ch]), typical) << "channel " << ch;
      }
    else
      EXPECT_LT(std::abs(s[frames * channels - 1]), 200) << "ends in silence";
    // ALUT hands the sample buffer over to the caller, who releases it with free.
    std::free(data);
  }
  if (ownContext) alutExit();
}

// ---- The pack as a whole ------------------------------------------------------------------

std::map<std::string, std::vector<char>> readTree(const std::string& root) {
  std::map<std::string, std::vector<char>> files;
  for (const fs::directory_entry& e : fs::recursive_directory_iterator(root)) {
    if (!e.is_regular_file()) continue;
    std::ifstream f(e.path(), std::ios::binary);
    // Keyed by the path relative to the root, so that trees in two different folders can be
    // compared name by name.
    files[fs::relative(e.path(), root).string()] =
        std::vector<char>(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
  }
  return files;
}

// Runs the generator again into a fresh folder and compares that with the pack from the build,
// file by file.
TEST(ContentGenerator, TwoRunsGiveTheSameBytesUnderFortyMegabytes) {
  std::string folder = dataPack();
  fs::path tool = fs::path(binaryFolder()) / "blastwick-content";
  if (folder.empty() || !fs::exists(tool)) {
    GTEST_SKIP() << "the generator is built with the programs";
  }
  const TempDir again;
  ASSERT_EQ(std::system((tool.string() + " " + again.path()).c_str()), 0);
  std::map<std::string, std::vector<char>> first = readTree(folder), second = readTree(again.path());
  // The maps beside the pack are the level generator's.
  for (auto it = first.begin(); it != first.end();) {
    // erase returns the following entry, which keeps the loop valid while entries are removed. The
    // .las maps are dropped from the first tree only, as the second run doesn't write them.
    it = fs::path(it->first).extension() == ".las" ? first.erase(it) : std::next(it);
  }
  // Equal counts, together with every first name being found in the second tree, mean that both
  // hold the same set of files.
  ASSERT_EQ(first.size(), second.size());
  size_t total = 0;
  for (const auto& [name, bytes] : first) {
    ASSERT_TRUE(second.count(name)) << name;
    // Compared inside EXPECT_TRUE so that a failure reports the file name and not the contents of
    // both vectors.
    EXPECT_TRUE(bytes == second[name]) << name;
    total += bytes.size();
  }
  EXPECT_LT(total, 40u * 1024 * 1024);
}

TEST(ContentGenerator, PreviewDrawsEveryFileWithoutAMessage) {
  std::string folder = dataPack();
  if (folder.empty()) GTEST_SKIP() << "this build made no data folder";
  fs::path tool = fs::path(binaryFolder()) / "blastwick-preview";
  const TempDir out;
  const fs::path sheet = fs::path(out.path()) / "sheet.png";
  ASSERT_EQ(std::system((tool.string() + " " + sheet.string() + " " + folder).c_str()), 0);
  std::ifstream f(sheet, std::ios::binary);
  // Enough for the start of a PNG: 8 signature bytes, 8 for the length and type of the header
  // chunk, then width and height as big-endian 32-bit numbers at offsets 16 and 20.
  std::vector<unsigned char> head(24);
  f.read(reinterpret_cast<char*>(head.data()), 24);
  EXPECT_TRUE(fs::exists(fs::path(out.path()) / "sheet_models.png"));  // the model sheet
  // A missing or shorter file leaves the stream failed after the read, so the bytes below are
  // examined only when all 24 arrived.
  ASSERT_TRUE(f);
  EXPECT_EQ(std::string(head.begin() + 1, head.begin() + 4), "PNG");
  // Eight tiles across; at least two pages of six rows for the hundred and more files.
  EXPECT_EQ((head[16] << 24) | (head[17] << 16) | (head[18] << 8) | head[19], 1024);
  // Two pages of six rows, 144 pixels a row, make 1728 as the least height.
  EXPECT_GE((head[20] << 24) | (head[21] << 16) | (head[22] << 8) | head[23], 2 * 6 * 144);
}

}  // namespace
