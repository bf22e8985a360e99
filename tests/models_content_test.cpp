// The generated animated models read back with the program's own MD2 loader and the ranges the
// program gives each one: every model loads without a message, keeps the frames expected,
// fits its skin, stays inside its cell in every kept frame with its feet on the floor, moves
// in every range it plays, and the carried models stay in the hand that carries them.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "assets/gl_extensions.h"
#include "assets/md2_model.h"
#include "assets/textures.h"
#include "data_pack.h"
#include "gl_test.h"
#include "platform/data_folder.h"

namespace fs = std::filesystem;

namespace {

const char* kRoot = "C:\\zarvoni\\";


struct Box3 {
  float lo[3] = {1e9f, 1e9f, 1e9f}, hi[3] = {-1e9f, -1e9f, -1e9f};
  void add(const Vector3& v) {
    for (int a = 0; a < 3; ++a) lo[a] = std::min(lo[a], v.XYZ[a]), hi[a] = std::max(hi[a], v.XYZ[a]);
  }
  float height() const { return hi[1] - lo[1]; }
};

// The frame as the game draws it at facing `aci` about its origin (rotated by -aci about y).
Box3 boundsAt(const std::vector<Vector3>& frame, int aci) {
  const float r = -aci * 3.14159265f / 180, c = std::cos(r), s = std::sin(r);
  Box3 b;
  for (const Vector3& v : frame) b.add(vec3(c * v.x() + s * v.z(), v.y(), -s * v.x() + c * v.z()));
  return b;
}

float largestMove(const std::vector<Vector3>& a, const std::vector<Vector3>& b) {
  float most = 0;
  for (size_t i = 0; i < a.size(); ++i) {
    const Vector3 d = a[i] - b[i];
    most = std::max(most, std::sqrt(d.x() * d.x() + d.y() * d.y() + d.z() * d.z()));
  }
  return most;
}

float nearest(const std::vector<Vector3>& a, const std::vector<Vector3>& b) {
  float best = 1e9f;
  for (const Vector3& p : a)
    for (const Vector3& q : b) {
      float dx = p.x() - q.x(), dy = p.y() - q.y(), dz = p.z() - q.z();
      best = std::min(best, dx * dx + dy * dy + dz * dz);
    }
  return std::sqrt(best);
}

// Where a model must stay, in the world around its origin at the facing the game gives it.
struct Room {
  int aci;
  float x0, x1, y0, y1, z0, z1;
  float floor;  // the lowest point rests here when the model stands
};

constexpr float kBossFloor = -25 / 1.2f;
constexpr Room kCell{0, -20, 20, -25, 40, -20, 20, -25};
// The boss is a big figure: lying dead it reaches a few units past its cell.
constexpr Room kBossCell{0, -24, 24, kBossFloor, 40, -24, 24, kBossFloor};
// The boss's cut reaches into the next cell, where the player it swings at stands.
constexpr Room kBossReach{0, -34, 34, kBossFloor, 45, -34, 34, kBossFloor};
constexpr Room kDoorCell{90, -20, 20, -25, 15, -20, 20, -25};
constexpr Room kBombCell{270, -20, 20, 0, 40, -20, 20, 0};
constexpr Room kBoxCell{90, -20, 20, 0, 40, -20, 20, 0};
// The warp gate object spans three cells along x from its corner.
constexpr Room kGateCells{90, 0, 120, 0, 100, -20, 20, 0};

struct ModelCase {
  const char* name;
  const char* path;
  const char* skin;
  std::vector<AnimRange> ranges;
  int keptFrames;   // the frames the ranges keep, one in two ranges counted twice
  int fileFrames;   // at least
  Room room;
  bool figure;      // stands on its feet
  int deathRange;   // the range that ends lying down, or -1
};

const std::vector<AnimRange> kPlayerRanges = {{0, 39}, {40, 45}, {46, 53}, {66, 71}};
const std::vector<AnimRange> kCreatureRanges = {{40, 45}, {70, 80}, {178, 183}};
const std::vector<AnimRange> kBossMapRanges = {{0, 17}, {17, 34}, {60, 70}};
const std::vector<AnimRange> kBossEditorRanges = {{0, 17}, {17, 34}, {70, 80}};

std::vector<ModelCase> modelCases() {
  std::vector<ModelCase> cases = {
      {"player", "MD2s\\spiff\\tris.md2", "DATA\\ctf_b.dds", kPlayerRanges, 60, 72, kCell, true, -1},
      {"laser gun", "MD2s\\spiff\\weapon.md2", "DATA\\ctf_r.dds", kPlayerRanges, 60, 72, kCell, false, -1},
      {"machine gun", "MD2s\\spiff\\w_machinegun.md2", "DATA\\ctf_r.dds", kPlayerRanges, 60, 72, kCell, false, -1},
      {"boss from a map", "MD2s\\deneme.md2", "DATA\\knight.dds", kBossMapRanges, 47, 81, kBossCell, true, 2},
      {"boss placed in the editor", "MD2s\\deneme.md2", "DATA\\knight.dds", kBossEditorRanges, 47, 81, kBossCell, true, 2},
      {"sword", "MD2s\\kilic.md2", "DATA\\rhino.dds", kBossMapRanges, 47, 81, kBossReach, false, -1},
      {"bomb", "MD2s\\bomb2.md2", "DATA\\bomb.dds", {{0, 6}}, 7, 7, kBombCell, true, -1},
      {"door", "MD2s\\denemekapi.md2", "DATA\\denemekapi.dds", {{0, 16}}, 17, 17, kDoorCell, false, -1},
      {"warp gate", "MD2s\\Kapipatla.md2", "DATA\\kapi.dds", {{0, 12}}, 13, 13, kGateCells, false, -1},
      {"box break", "MD2s\\BoxExplode2.md2", "DATA\\crate.dds", {{0, 10}}, 11, 11, kBoxCell, false, -1},
  };
  const char* creatures[][2] = {
      {"MD2s\\madpear\\tris.md2", "DATA\\dark.dds"},   {"MD2s\\alien2\\tris.md2", "DATA\\alien2.dds"},
      {"MD2s\\voodoo\\tris.md2", "DATA\\voodoo.dds"},  {"MD2s\\mobmob\\tris.md2", "DATA\\mobmob.dds"},
      {"MD2s\\goblin\\goblin.md2", "DATA\\goblin.dds"}, {"MD2s\\ranger\\tris.md2", "DATA\\ranger.dds"},
      {"MD2s\\rena\\tris.md2", "DATA\\rena.dds"},      {"MD2s\\Hydrant\\tris.md2", "DATA\\hive.dds"},
      {"MD2s\\tentacle\\tris.md2", "DATA\\tentacle.dds"}, {"MD2s\\unit00\\tris.md2", "DATA\\unit00.dds"},
      {"MD2s\\Rhino\\tris.md2", "DATA\\rhino.dds"},
  };
  for (const auto& c : creatures) cases.push_back({c[0], c[0], c[1], kCreatureRanges, 23, 184, kCell, true, 2});
  return cases;
}

ModelCase caseNamed(const std::string& name) {
  for (const ModelCase& c : modelCases())
    if (name == c.name) return c;
  ADD_FAILURE() << "no model " << name;
  return modelCases().front();
}

class ModelPack : public GlTest {
 protected:
  void SetUp() override {
    folder = dataPack();
    if (folder.empty()) GTEST_SKIP() << "this build made no data folder";
    GlTest::SetUp();
    glx.compressedTexImage2D = reinterpret_cast<PFNGLCOMPRESSEDTEXIMAGE2DARBPROC>(
        os.glProcAddress("glCompressedTexImage2DARB"));
    setDataFolder(folder);
  }
  void TearDown() override {
    if (folder.empty()) return;
    setDataFolder("");
    GlTest::TearDown();
  }

  // Loads as the program does: ranges first, then the file with its skin by name.
  bool load(Md2Model& m, const ModelCase& c) {
    m.setAnimationRanges(c.ranges.data(), static_cast<int>(c.ranges.size()));
    return m.load(std::string(kRoot) + c.path, std::string(kRoot) + c.skin, -1, static_cast<int>(c.ranges.size()));
  }

  std::string folder;
};

TEST_F(ModelPack, EveryModelLoadsWithItsRangesAndFitsItsSkin) {
  for (const ModelCase& c : modelCases()) {
    SCOPED_TRACE(c.name);
    Md2Model m;
    ASSERT_TRUE(load(m, c));
    EXPECT_TRUE(os.boxes.empty()) << os.boxes.front().text;
    EXPECT_EQ(m.keptFrameCount, c.keptFrames);
    EXPECT_GE(m.fileFrameCount, c.fileFrames);
    EXPECT_GE(m.triangleCount, 40);
    EXPECT_LE(m.triangleCount, 800);  // a few hundred, far from the loader's 2730
    GLint w = 0, h = 0;
    glBindTexture(GL_TEXTURE_2D, m.texture);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &w);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &h);
    EXPECT_EQ(m.header[2], w);
    EXPECT_EQ(m.header[3], h);
    auto [lo, hi] = std::minmax_element(m.texCoords->begin(), m.texCoords->end());
    EXPECT_GE(*lo, 0.0f);
    EXPECT_LE(*hi, 1.0f);
    m.releaseFrames();
  }
}

TEST_F(ModelPack, EveryKeptFrameStaysInItsCellOnTheFloor) {
  for (const ModelCase& c : modelCases()) {
    SCOPED_TRACE(c.name);
    Md2Model m;
    ASSERT_TRUE(load(m, c));
    const Room& room = c.room;
    for (int f = 0; f < m.keptFrameCount; ++f) {
      SCOPED_TRACE("kept frame " + std::to_string(f));
      Box3 b = boundsAt((*m.frameVertices)[static_cast<size_t>(f)], room.aci);
      EXPECT_GE(b.lo[0], room.x0 - 0.5f);
      EXPECT_LE(b.hi[0], room.x1 + 0.5f);
      EXPECT_GE(b.lo[2], room.z0 - 0.5f);
      EXPECT_LE(b.hi[2], room.z1 + 0.5f);
      EXPECT_GE(b.lo[1], room.y0 - 0.3f);
      EXPECT_LE(b.hi[1], room.y1 + 0.5f);
    }
    m.releaseFrames();
  }
}

// Figures (and the bomb) rest on the floor of their cell: a hopping walk leaves it for a few
// units, a leap (the player's jump) may tuck the legs up; a dying figure ends lying down.
TEST_F(ModelPack, FiguresStandOnTheFloorAndDieLyingDown) {
  for (const ModelCase& c : modelCases()) {
    if (!c.figure) continue;
    SCOPED_TRACE(c.name);
    Md2Model m;
    ASSERT_TRUE(load(m, c));
    for (size_t k = 0; k < c.ranges.size(); ++k) {
      if (c.ranges[k].first == 66) continue;  // the player's jump: legs tucked in the air
      float lowest = 1e9f;
      for (int f = m.playRanges[k].first; f <= m.playRanges[k].last; ++f) {
        Box3 b = boundsAt((*m.frameVertices)[static_cast<size_t>(f)], 0);
        EXPECT_LE(b.lo[1], c.room.floor + 3) << "range " << k << " kept frame " << f;
        lowest = std::min(lowest, b.lo[1]);
      }
      EXPECT_NEAR(lowest, c.room.floor, 0.5f) << "range " << k;
    }
    if (c.deathRange >= 0) {
      const AnimRange& death = m.playRanges[c.deathRange];
      Box3 standing = boundsAt((*m.frameVertices)[0], 0);
      Box3 last = boundsAt((*m.frameVertices)[static_cast<size_t>(death.last)], 0);
      EXPECT_LT(last.height(), standing.height() * 0.75f);
    }
    m.releaseFrames();
  }
}

TEST_F(ModelPack, EveryPlayedRangeMoves) {
  for (const ModelCase& c : modelCases()) {
    SCOPED_TRACE(c.name);
    Md2Model m;
    ASSERT_TRUE(load(m, c));
    for (size_t k = 0; k < c.ranges.size(); ++k) {
      const AnimRange& r = m.playRanges[k];
      float most = 0;
      for (int f = r.first + 1; f <= r.last; ++f)
        most = std::max(most, largestMove((*m.frameVertices)[static_cast<size_t>(r.first)], (*m.frameVertices)[static_cast<size_t>(f)]));
      EXPECT_GT(most, 1.5f) << "range " << c.ranges[k].first << "-" << c.ranges[k].last;
    }
    m.releaseFrames();
  }
}

// The guns and the sword are drawn over their carrier at the same frame number: in every kept
// frame the grip lies in the carrier's fist.
TEST_F(ModelPack, CarriedModelsStayInTheHand) {
  const std::pair<const char*, const char*> pairs[] = {
      {"player", "laser gun"}, {"player", "machine gun"}, {"boss from a map", "sword"}};
  for (const auto& [carrierName, itemName] : pairs) {
    SCOPED_TRACE(itemName);
    Md2Model carrier, item;
    ASSERT_TRUE(load(carrier, caseNamed(carrierName)));
    ASSERT_TRUE(load(item, caseNamed(itemName)));
    ASSERT_EQ(carrier.keptFrameCount, item.keptFrameCount);
    for (int f = 0; f < carrier.keptFrameCount; ++f)
      EXPECT_LT(nearest((*carrier.frameVertices)[static_cast<size_t>(f)], (*item.frameVertices)[static_cast<size_t>(f)]), 1.5f)
          << "kept frame " << f;
    carrier.releaseFrames();
    item.releaseFrames();
  }
}

// Out of a shot the game steps the guns at 4 frames a second and the player at 24 (the ranges are
// set on both together), so within a range a gun may show any of its frames over any of the
// player's: it may wander only a little from the hand.
TEST_F(ModelPack, GunsWanderLittleWhenTheirClockRunsApart) {
  for (const char* name : {"laser gun", "machine gun"}) {
    SCOPED_TRACE(name);
    Md2Model gun;
    ASSERT_TRUE(load(gun, caseNamed(name)));
    for (int k : {0, 1, 3}) {  // stand, run, jump
      const AnimRange& r = gun.playRanges[k];
      float most = 0;
      for (int a = r.first; a <= r.last; ++a)
        for (int b = a + 1; b <= r.last; ++b)
          most = std::max(most, largestMove((*gun.frameVertices)[static_cast<size_t>(a)], (*gun.frameVertices)[static_cast<size_t>(b)]));
      EXPECT_LT(most, 4.0f) << "range " << k;
    }
    gun.releaseFrames();
  }
}

// The door shows frame 15 for good once it has opened: the way through the cell is clear below
// the lintel, and frame 0 closes it.
TEST_F(ModelPack, DoorOpensTheWayThroughItsCell) {
  Md2Model m;
  ASSERT_TRUE(load(m, caseNamed("door")));
  auto blocking = [&](int frame) {
    int count = 0;
    const std::vector<Vector3>& v = (*m.frameVertices)[static_cast<size_t>(frame)];
    for (const Vector3& p : v) {
      // The game turns the door by -90 degrees: world x = -model z, world z = model x.
      float wz = p.x();
      if (std::fabs(wz) < 12 && p.y() < 10) ++count;
    }
    return count;
  };
  EXPECT_GT(blocking(0), 0);
  EXPECT_EQ(blocking(15), 0);
  EXPECT_EQ(blocking(16), 0);
  m.releaseFrames();
}

}  // namespace
