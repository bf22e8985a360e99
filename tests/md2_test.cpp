// MD2 models: loading and its kept frames, bad files, the animation clock, interpolation,
// gravity and walls, steering, health bar and tints drawn on a real GL context.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "assets/camera.h"
#include "assets/gl_extensions.h"
#include "assets/md2_model.h"
#include "core/shell.h"
#include "game/model_rules.h"
#include "game/play_state.h"
#include "gl_test.h"
#include "md2_writer.h"
#include "platform/data_folder.h"
#include "temp_dir.h"
#include "world/world.h"

namespace {

// The ranges hold 40, 6, 8 and 6 frames, 60 in all. File frames 54 to 65 belong to none of them,
// so from kept frame 54 on the kept number and the file number differ: kept 54 is file frame 66.
const AnimRange playerRanges[] = {{0, 39}, {40, 45}, {46, 53}, {66, 71}};

// Writes <folder>/<name> into the test's data folder and returns its logical path.
std::string write(const TempDataFolder& data, const std::string& name,
                  const std::vector<unsigned char>& bytes, const std::string& folder = "MD2s") {
  // The bytes go into the string through iterators, not as a C string, so zero bytes inside a
  // binary file survive.
  return data.writeLogical(folder + "/" + name, std::string(bytes.begin(), bytes.end()));
}

// World, settings, play state, frustum and wall bounds are globals that outlive a test, so tests
// that touch them start from this state. The clock goes back to 0 as well, which the times written
// into the tests rely on.
void resetGlobals() {
  std::memset(world.grid, 0, sizeof world.grid);
  playSettings = PlaySettings{};
  play = PlayState{};
  frameState = FrameState{};
  shell.frameTime = 0;
  frustum = Frustum{};
  wallBounds = WallBounds{};
  buildTrigTables();
}

// The ranges have to be set before load, because load picks the frames it keeps by them. Each call
// overwrites the same m.md2 in the test's folder. The texture argument 0 counts as a given name,
// so no skin is read.
Md2Model loadModel(TempDataFolder& data, const Md2Fixture& fixture, const AnimRange* ranges, int count) {
  Md2Model model;
  model.setAnimationRanges(ranges, count);
  EXPECT_TRUE(model.load(write(data, "m.md2", writeMd2(fixture)), "", 0, count));
  return model;
}

// The file frame a kept frame came from: the fixtures move frame f by f along x.
float fileFrameOf(const Md2Model& m, int kept) { return (*m.frameVertices)[kept][0].x(); }

// The scripted platform collects message boxes instead of showing them, so a test can count them
// and read their text. It is a member, and TearDown detaches it before it is destroyed, so the
// global platform pointer never outlives it.
class Md2Load : public ::testing::Test {
 protected:
  void SetUp() override {
    setPlatform(&os);
    resetGlobals();
  }
  void TearDown() override { setPlatform(nullptr); }
  ScriptedPlatform os;
  TempDataFolder data;
};

// Kept frames are numbered without gaps in file order, while play ranges are numbered by their
// lengths alone. In the first case 40 + 6 + 8 = 54, so the range 66 to 71 plays as 54 to 59. In
// the second, 18 + 18 + 11 = 47 arrays are made for only 35 + 11 = 46 different file frames.
TEST_F(Md2Load, KeepsTheFramesOfItsRanges) {
  const struct {
    std::vector<AnimRange> ranges;
    int keptFrames;
    std::vector<AnimRange> playRanges;
    std::vector<std::pair<int, int>> keptToFile;
  } cases[] = {
      {{std::begin(playerRanges), std::end(playerRanges)}, 60,
       {{0, 39}, {40, 45}, {46, 53}, {54, 59}},
       {{0, 0}, {39, 39}, {53, 53}, {54, 66}, {59, 71}}},
      // Overlapping ranges: file frame 17 is kept once but counted twice, so the last of the
      // 47 arrays stays unfilled and repeats the pose before it.
      {{{0, 17}, {17, 34}, {70, 80}}, 47,
       {{0, 17}, {18, 35}, {36, 46}},
       {{17, 17}, {34, 34}, {35, 70}, {45, 80}, {46, 80}}},
      {{{0, 17}, {17, 34}, {60, 70}}, 47, {{0, 17}, {18, 35}, {36, 46}}, {{35, 60}, {46, 70}}},
      {{{0, 6}}, 7, {{0, 6}}, {{6, 6}}},
      {{{3, 3}}, 1, {{0, 0}}, {{0, 3}}},
  };
  Md2Fixture fixture;
  // The file has to reach past the highest frame named in the cases, which is 80.
  fixture.frameCount = 198;
  for (const auto& c : cases) {
    const int n = static_cast<int>(c.ranges.size());
    const Md2Model m = loadModel(data, fixture, c.ranges.data(), n);
    EXPECT_EQ(m.keptFrameCount, c.keptFrames);
    // This check stops the test on a wrong size, because the lookups below index straight into the
    // kept frames.
    ASSERT_EQ(m.frameVertices->size(), static_cast<size_t>(c.keptFrames));
    EXPECT_EQ(m.fileFrameCount, 198);
    EXPECT_EQ(m.triangleCount, 1);
    for (int k = 0; k < n; ++k) {
      EXPECT_EQ(m.playRanges[k].first, c.playRanges[k].first) << k;
      EXPECT_EQ(m.playRanges[k].last, c.playRanges[k].last) << k;
    }
    for (const auto& [kept, file] : c.keptToFile) EXPECT_EQ(fileFrameOf(m, kept), file) << kept;
  }
  EXPECT_TRUE(os.boxes.empty());
}

// A range count of 0 wins over the array passed with it. The texture coordinates do not depend on
// frames: one triangle with three corners of two floats gives 6.
TEST_F(Md2Load, NoRangesKeepNothingButTextureCoordinates) {
  Md2Fixture fixture;
  fixture.frameCount = 5;
  const Md2Model m = loadModel(data, fixture, playerRanges, 0);
  EXPECT_EQ(m.keptFrameCount, 0);
  EXPECT_TRUE(m.frameVertices->empty());
  EXPECT_EQ(m.texCoords->size(), 6u);
}

// A stored byte becomes byte * scale + translate, so 255 gives 255 * 0.5 - 10 = 117.5 and 0 gives
// -10. The axes are turned afterwards: x stays, file z becomes y, and file y changes sign and
// becomes z. Corner 0 uses vertex 2, decoded as (-10, -10, 117.5), which turns into (-10, 117.5,
// 10).
TEST_F(Md2Load, DecodesVerticesAndTextureCoordinates) {
  Md2Fixture fixture;
  fixture.vertices = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
  fixture.scale[0] = fixture.scale[1] = fixture.scale[2] = 0.5f;
  fixture.translate[0] = fixture.translate[1] = fixture.translate[2] = -10;
  fixture.frameStepX = 0;
  // Corners take their coordinates through the triangle's own indices, in corner order.
  fixture.triangles = {{2, 0, 1, 1, 2, 0}};
  const AnimRange one[] = {{0, 0}};
  const Md2Model m = loadModel(data, fixture, one, 1);
  const std::vector<Vector3>& v = (*m.frameVertices)[0];
  const struct {
    int corner;
    float x, y, z;
  } corners[] = {
      {0, -10, 117.5f, 10},   // file z byte becomes y
      {1, 117.5f, -10, 10},   // file x stays x
      {2, -10, -10, -117.5f}, // file y is negated into z
  };
  for (const auto& c : corners) {
    EXPECT_EQ(v[c.corner].x(), c.x) << c.corner;
    EXPECT_EQ(v[c.corner].y(), c.y) << c.corner;
    EXPECT_EQ(v[c.corner].z(), c.z) << c.corner;
  }
  // The triangle's last three indices are 1, 2 and 0, and the pairs come out in that order, each
  // divided by the skin's width of 64 and height of 32. They are stored per corner, so a
  // coordinate shared by two corners would appear twice.
  const std::vector<float> st = {32 / 64.0f, 0, 0, 16 / 32.0f, 0, 0};
  EXPECT_EQ(*m.texCoords, st);
}

// Each case after the first two spoils one thing in an otherwise good file, so a failure points at
// a single check. A refused file must leave zero counts and no frame storage, so that later
// drawing has nothing to index.
TEST_F(Md2Load, BadFilesGiveTheMessageAndAnEmptyModel) {
  const std::vector<unsigned char> good = writeMd2(Md2Fixture{});
  auto patched = [&](size_t at, int32_t v) {
    std::vector<unsigned char> bytes = good;
    putInt32(bytes, at, v);
    return bytes;
  };
  // The triangle starts after the 68-byte header and three texture coordinates of 4 bytes each.
  // Its six 16-bit indices are three for vertices and then three for texture coordinates, so
  // corner 4 below is a texture coordinate index. With three entries of each kind, 3 is the first
  // index out of range.
  auto triangleIndex = [&](int corner, int16_t v) {
    std::vector<unsigned char> bytes = good;
    std::memcpy(bytes.data() + 68 + 4 * 3 + 2 * corner, &v, 2);
    return bytes;
  };
  const struct {
    const char* what;
    std::vector<unsigned char> bytes;
  } cases[] = {
      {"empty", {}},
      {"short header", std::vector<unsigned char>(good.begin(), good.begin() + 40)},
      {"ident", patched(0, 0x32504448)},
      {"version", patched(4, 7)},
      {"truncated frames", std::vector<unsigned char>(good.begin(), good.end() - 1)},
      {"frame count", patched(md2FrameCountAt, 2)},
      {"negative frame count", patched(md2FrameCountAt, -1)},
      {"triangle count", patched(md2TriangleCountAt, 1000)},
      {"texcoord count", patched(md2TexCoordCountAt, 0x7FFFFFFF)},
      {"vertex count", patched(md2VertexCountAt, 4)},
      {"negative vertex count", patched(md2VertexCountAt, -3)},
      {"frame size", patched(md2FrameSizeAt, 40)},
      {"frame offset", patched(md2FrameOffsetAt, 0x7FFFFFF0)},
      {"triangle offset", patched(md2TriangleOffsetAt, -4)},
      {"texcoord offset", patched(md2TexCoordOffsetAt, static_cast<int32_t>(good.size()))},
      {"skin width", patched(8, 0)},
      {"vertex index", triangleIndex(1, 3)},
      {"negative vertex index", triangleIndex(2, -1)},
      {"texcoord index", triangleIndex(4, 3)},
  };
  for (const auto& c : cases) {
    // Clearing the list first makes the size of 1 checked below mean exactly one message from this
    // file.
    os.boxes.clear();
    Md2Model m;
    m.setAnimationRanges(playerRanges, 4);
    const std::string path = write(data, "bad.md2", c.bytes);
    EXPECT_FALSE(m.load(path, "", 3, 4)) << c.what;
    ASSERT_EQ(os.boxes.size(), 1u) << c.what;
    EXPECT_EQ(os.boxes[0].text, path + " Adl\xFD dosya MD2 deildir!") << c.what;
    EXPECT_EQ(os.boxes[0].caption, "HATA");
    EXPECT_EQ(m.triangleCount, 0) << c.what;
    EXPECT_EQ(m.keptFrameCount, 0) << c.what;
    EXPECT_FALSE(m.frameVertices) << c.what;
    // The texture name handed to load is kept even though the geometry was refused.
    EXPECT_EQ(m.texture, 3u);
  }
}

// 2730 triangles is the largest model accepted and 2731 the first refused. The refusal has its own
// message, different from the one for a malformed file, and also leaves the model empty.
TEST_F(Md2Load, RefusesModelsTooLargeForTheSharedBuffer) {
  for (int triangles : {2730, 2731}) {
    os.boxes.clear();
    Md2Model m;
    m.setAnimationRanges(playerRanges, 1);
    const std::string path = write(data, "big.md2", writeMd2(ringModel(triangles, 1)));
    const bool fits = triangles == 2730;
    EXPECT_EQ(m.load(path, "", 0, 1), fits);
    EXPECT_EQ(m.triangleCount, fits ? 2730 : 0);
    if (fits) {
      EXPECT_TRUE(os.boxes.empty());
    } else {
      ASSERT_EQ(os.boxes.size(), 1u);
      // A hex escape takes in every hex digit that follows it. These end correctly because the
      // next character is a space, a backslash or the letter g; a following letter from a to f
      // would need the string to be split.
      EXPECT_EQ(os.boxes[0].text, path + " Adl\xFD dosyada 2730'dan fazla \xFC\xE7gen var!");
    }
  }
}

// The model path is stored even when the file cannot be opened, and the fields that loading does
// not reach keep their defaults, such as full health of 100 and -1 for no animation chosen.
TEST_F(Md2Load, MissingFileKeepsDefaultsAndPaths) {
  Md2Model m;
  const std::string path = "C:\\zarvoni\\MD2s\\yok.md2";
  EXPECT_FALSE(m.load(path, "C:\\zarvoni\\DATA\\yok.dds", 12, 1));
  ASSERT_EQ(os.boxes.size(), 1u);
  EXPECT_EQ(os.boxes[0].text, path + " Adl\xFD dosya bulunamam\xFD\xFEt\xFDr");
  EXPECT_EQ(os.boxes[0].caption, "HATA");
  EXPECT_STREQ(m.modelPath, path.c_str());
  EXPECT_STREQ(m.texturePath, "");  // a given texture name ignores the skin path
  EXPECT_EQ(m.texture, 12u);
  EXPECT_EQ(m.Hak, 100);
  EXPECT_EQ(m.currentAnimation, -1);

  // A path longer than the buffer is cut so that the buffer stays terminated.
  Md2Model longer;
  longer.load(std::string(80, 'a'), "", 0, 0);
  // 80 characters are cut to 63, which leaves one place for the terminator.
  EXPECT_EQ(std::strlen(longer.modelPath), 63u);
}

// A copy points at the same frame arrays as its source, so copying a model costs no geometry.
// Releasing gives up only that model's own hold, and the copy can still read frame 2. The range 0
// to 39 also reaches past this file's three frames, and the load still succeeds.
TEST_F(Md2Load, CopiesShareGeometryAndOutliveARelease) {
  Md2Fixture fixture;
  fixture.frameCount = 3;
  Md2Model original = loadModel(data, fixture, playerRanges, 1);
  const Md2Model copy = original;
  EXPECT_EQ(copy.frameVertices, original.frameVertices);
  original.releaseFrames();
  EXPECT_FALSE(original.frameVertices);
  ASSERT_TRUE(copy.frameVertices);
  EXPECT_EQ(fileFrameOf(copy, 2), 2);
}

// Each range starts right after the one before it and keeps its length, whatever its file frames
// are. 10 to 20 is 11 frames long and follows one frame, so it becomes 1 to 11; the next 4 frames
// become 12 to 15, although their file numbers are lower.
TEST(Md2Ranges, RenumberingUsesRangeLengthsAlone) {
  const AnimRange ranges[] = {{5, 5}, {10, 20}, {0, 3}};
  AnimRange out[3] = {};
  renumberRanges(ranges, 3, out);
  const AnimRange expected[] = {{0, 0}, {1, 11}, {12, 15}};
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(out[k].first, expected[k].first);
    EXPECT_EQ(out[k].last, expected[k].last);
  }
}

// At 6 frames a second the interval is 166.67 ms, so 166 gives 166 / 166.67 = 0.996 and 167 is the
// first whole millisecond past it. At 6.4 it is 156.25 ms. The fraction stops at 1 however late
// the frame comes.
TEST(Md2Clock, FrameStepDueOnlyPastTheInterval) {
  const struct {
    float fps;
    uint32_t now;
    bool due;
    float fraction;
  } cases[] = {
      {6, 0, false, 0},        {6, 166, false, 0.996f}, {6, 167, true, 1},
      {6.4f, 156, false, 0.9984f}, {6.4f, 157, true, 1},
      {6, 500, true, 1},  // three intervals late: still the next pose, not three past it
  };
  for (const auto& c : cases) {
    Md2Model m;
    m.animFps = c.fps;
    shell.frameTime = c.now;
    m.updateAnimationClock();
    EXPECT_EQ(m.frameStepDue, c.due) << c.fps << " " << c.now;
    EXPECT_NEAR(m.frameFraction, c.fraction, 1e-4) << c.fps << " " << c.now;
    // A step restarts the interval at the current time, not at the time the step was due, so lost
    // intervals are not caught up. Without a step the start time stays, and the fraction keeps
    // growing.
    EXPECT_EQ(m.lastTickTime, c.due ? static_cast<float>(c.now) : 0.0f);
  }
  shell.frameTime = 0;
}

// From 350 the way up through 360 is about 20 degrees and the way down about 340, so the angle has
// to rise. Both 360 and 0 appear as values of their own, so crossing the seam takes one extra
// call.
TEST(Md2Steering, TurnsTheShortWayAcrossZeroAndStopsWithinOneDegree) {
  Md2Model m;
  m.position = vec3(0, 25, 0);
  m.aci = 350;
  m.DonmeHizi = 1;
  m.KosmaHizi = 0.001f;  // creep, so the heading to the target stays the same
  m.setTarget(vec3(1000, 25, 180));  // about 10.3 degrees with the rough lengths
  std::vector<int> angles;
  for (int i = 0; i < 25; ++i) {
    EXPECT_EQ(moveTowards(m), 0);
    angles.push_back(m.aci);
  }
  std::vector<int> expected;
  for (int a = 351; a <= 360; ++a) expected.push_back(a);
  for (int a = 0; a <= 9; ++a) expected.push_back(a);
  // Twenty calls do the turning, and the remaining five must repeat 9: the angle settles and does
  // not swing around the target.
  expected.resize(25, 9);
  EXPECT_EQ(angles, expected);
}

// The target lies at 0 degrees and 8 units away, so the first call moves by the speed of 4 and
// returns 0. The second finds 4 units left, below the limit of 5, and returns 1 without moving.
// The turn of one degree happens on both calls, also on the one that reports arrival.
TEST(Md2Steering, StepsTowardsTheTargetUntilWithinFive) {
  Md2Model m;
  m.position = vec3(0, 25, 0);
  m.aci = 90;
  m.KosmaHizi = 4;
  m.setTarget(vec3(8, 25, 0));
  // The step follows the target, not the heading, which only starts to turn.
  EXPECT_EQ(moveTowards(m), 0);
  EXPECT_EQ(m.position.x(), 4);
  EXPECT_EQ(m.position.z(), 0);
  EXPECT_EQ(m.aci, 89);
  EXPECT_EQ(moveTowards(m), 1);  // 4 units away: arrived, no step
  EXPECT_EQ(m.position.x(), 4);
  EXPECT_EQ(m.aci, 88);
}

// Health landing on 1 used to count the creature as gone while it still walked, and its removal
// counted it again: the count now drops at the removal only.
TEST(Md2Rules, DamageLowersHealthAndLeavesTheCountToTheRemoval) {
  const struct {
    int hak, n, after;
  } cases[] = {{5, 4, 1}, {5, 5, 0}, {100, 10, 90}, {2, 1, 1}};
  for (const auto& c : cases) {
    world.remainingCreatures = 10;
    Md2Model m;
    m.Hak = c.hak;
    damage(m, c.n);
    EXPECT_EQ(m.Hak, c.after);
    EXPECT_EQ(world.remainingCreatures, 10) << c.hak << " - " << c.n;
  }
  // This test has no fixture to restore the globals, so it puts them back itself for the tests
  // that follow.
  playSettings = PlaySettings{};
  play = PlayState{};
  frameState = FrameState{};
}

// A removed model is parked at -200 in x and z, outside the map, keeps its height and gives up its
// cell. The removed mark makes the second call leave the creature count alone.
TEST(Md2Rules, RemoveFromPlayParksTheModel) {
  world.remainingCreatures = 3;
  Md2Model m;
  m.position = vec3(300, 65, 90);
  m.cellX = 7;
  m.cellZ = 2;
  m.cellLevel = 1;
  removeFromPlay(m);
  EXPECT_EQ(m.position.x(), -200);
  EXPECT_EQ(m.position.y(), 65);
  EXPECT_EQ(m.position.z(), -200);
  EXPECT_EQ(m.cellX + m.cellZ + m.cellLevel, 0);
  EXPECT_EQ(m.removed, 1);
  EXPECT_EQ(m.active, 0);
  EXPECT_EQ(world.remainingCreatures, 2);
  removeFromPlay(m);
  EXPECT_EQ(world.remainingCreatures, 2) << "a creature leaves play once";
  playSettings = PlaySettings{};
  play = PlayState{};
  frameState = FrameState{};
}

// Cells are 40 units wide, so cell (2, 4) spans x 80 to 120 and z 160 to 200. A blocked neighbour
// keeps the model 14 units from the shared side: 120 - 14 = 106 to the right, 80 + 14 = 94 to the
// left. An open neighbour sets no such limit.
TEST(Md2Walls, ClampsAwayFromBlockedNeighbours) {
  const struct {
    int dx, dz;  // the blocked neighbour of cell (2, 4)
    float x, z;  // where a model starting near that side ends up
    Vector3 start;
  } cases[] = {
      {1, 0, 106, 180, vec3(119, 10, 180)},
      {-1, 0, 94, 180, vec3(81, 10, 180)},
      {0, 1, 100, 186, vec3(100, 10, 199)},
      {0, -1, 100, 174, vec3(100, 10, 161)},
      {5, 5, 100, 180, vec3(100, 10, 180)},  // nothing near: free inside the map
  };
  for (const auto& c : cases) {
    resetGlobals();
    world.grid[2 + c.dx][4 + c.dz][0].solid = 1;
    Md2Model m;
    m.wallClamp = 1;
    m.position = c.start;
    clampToWalls(m);
    EXPECT_EQ(m.position.x(), c.x) << c.dx << "," << c.dz;
    EXPECT_EQ(m.position.z(), c.z) << c.dx << "," << c.dz;
    EXPECT_EQ(m.cellX, 2);
    EXPECT_EQ(m.cellZ, 4);
  }
  // The map's own edges, and ghost mode, which clamps nothing.
  resetGlobals();
  Md2Model m;
  m.wallClamp = 1;
  m.position = vec3(6000, 10, 700);
  clampToWalls(m);
  EXPECT_EQ(m.position.x(), 128 * 40 - 14);
  EXPECT_EQ(m.position.z(), 16 * 40 - 14);
  // The clock stands at 0 here, so an end time of 1 means ghost mode is still running. The bounds
  // are then widened far past the map instead of the clamp being skipped with old bounds left in
  // place.
  play.ghostUntil = 1;
  m.position = vec3(6000, 10, 700);
  clampToWalls(m);
  EXPECT_EQ(m.position.x(), 6000);
  EXPECT_EQ(wallBounds.maxX, 15000);
  resetGlobals();
}

// Drawing on a real context, looking at the world through an orthographic camera that maps
// world x and y to window pixels.
class Md2Draw : public GlTest {
 protected:
  void SetUp() override {
    // The base class goes first because the GL calls below need a current context.
    GlTest::SetUp();
    resetGlobals();
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // One world unit is one pixel, with y growing upwards from the bottom of the window. Since z
    // does not shift the picture, a model's x and y give its pixel directly.
    glOrtho(0, 1024, 0, 768, -1000, 1000);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
  }
  void TearDown() override {
    resetGlobals();
    GlTest::TearDown();
  }
  std::vector<unsigned char> worldPixel(float x, float y) {
    // World y counts from the bottom and pixel rows from the top, so world y 85 is row 682.
    return pixel(static_cast<int>(x), 767 - static_cast<int>(y));
  }
  // Runs frames `step` ms apart.
  void frames(Md2Model& m, int count, uint32_t step = 200) {
    // The default of 200 ms is longer than one interval at 6 frames a second, so each call
    // advances an animating model by one pose. Tests of falling or fading pass 20 to get many
    // frames instead.
    for (int i = 0; i < count; ++i) {
      shell.frameTime += step;
      updateAndDraw(m);
    }
  }
  TempDataFolder data;
};

void expectColour(const std::vector<unsigned char>& p, int r, int g, int b, const char* what) {
  EXPECT_NEAR(p[0], r, 2) << what;
  EXPECT_NEAR(p[1], g, 2) << what;
  EXPECT_NEAR(p[2], b, 2) << what;
}

// The next-frame value is an offset from the current frame, not a frame number. On the last frame
// of a three-frame range it is -2, which leads back to the first. The finished mark is set only
// while that last frame is current, so it is gone one step later.
TEST_F(Md2Draw, AnimationLoopsAndMarksItsLastFrame) {
  Md2Fixture fixture;
  fixture.frameCount = 6;
  const AnimRange ranges[] = {{0, 2}, {5, 5}};
  Md2Model m = loadModel(data, fixture, ranges, 2);
  m.animating = 1;
  m.setAnimation(0);
  struct Shown {
    int frame, next, finished;
    bool operator==(const Shown& o) const {
      return frame == o.frame && next == o.next && finished == o.finished;
    }
  };
  std::vector<Shown> shown;
  for (int i = 0; i < 4; ++i) {
    frames(m, 1);
    shown.push_back({m.currentFrame, m.nextFrameStep, m.animationFinished});
  }
  const std::vector<Shown> loop = {{1, 1, 0}, {2, -2, 1}, {0, 1, 0}, {1, 1, 0}};
  EXPECT_TRUE(shown == loop);
  EXPECT_FALSE(m.isAnimationFinished(0));

  // A one-frame range shows its frame, finished on every step, interpolating nowhere.
  m.setAnimation(1);
  for (int i = 0; i < 3; ++i) {
    frames(m, 1);
    // File frame 5 is the fourth frame kept, after 0 to 2, so its number here is 3.
    EXPECT_EQ(m.currentFrame, 3);
    EXPECT_EQ(m.nextFrameStep, 0);
    EXPECT_TRUE(m.isAnimationFinished(1));
  }

  // Setting the running animation again changes nothing; forcing it restarts it.
  m.setAnimation(0);
  frames(m, 1);
  m.setAnimation(0);
  EXPECT_EQ(m.currentFrame, 1);
  m.forceAnimation(0);
  EXPECT_EQ(m.currentFrame, 0);

  // Not animating: the clock runs, the frame stays.
  m.animating = 0;
  frames(m, 3);
  EXPECT_EQ(m.currentFrame, 0);
}

// Corner 0 lies at x 0 in frame 0 and x 10 in frame 1. After 83 ms of 166.67 it is at 4.98. The
// step at 167 restarts the interval, so 250 is again 83 ms in, this time on the way back: 10 -
// 4.98 = 5.02.
TEST_F(Md2Draw, InterpolatesBetweenFramesUpToTheNextOnTheStep) {
  Md2Fixture fixture;
  fixture.frameCount = 2;
  fixture.frameStepX = 10;
  const AnimRange ranges[] = {{0, 1}};
  Md2Model m = loadModel(data, fixture, ranges, 1);
  m.animating = 1;
  m.setAnimation(0);
  const struct {
    uint32_t now;
    float x;  // corner 0 of the shared buffer
    int frameAfter;
  } steps[] = {
      {0, 0, 0},
      {83, 10 * 83 / (1000 / 6.0f), 0},
      {167, 10, 1},  // the step frame shows frame 1 itself
      {250, 10 - 10 * 83 / (1000 / 6.0f), 1},  // the last frame leads back to the first
  };
  for (const auto& s : steps) {
    shell.frameTime = s.now;
    updateAndDraw(m);
    EXPECT_NEAR(interpolationBuffer[0].x(), s.x, 1e-3) << s.now;
    EXPECT_EQ(m.currentFrame, s.frameAfter) << s.now;
  }

  // A door-like fixed pose shows its frame exactly while it does not animate.
  m.animating = 0;
  m.fixedPose = 1;
  m.fixedFrame = 1;
  shell.frameTime = 300;
  updateAndDraw(m);
  EXPECT_EQ(interpolationBuffer[0].x(), 10);
  EXPECT_EQ(m.nextFrameStep, 0);
}

// Columns and rows of the lit pixels of the whole window, from its top-left corner.
struct LitBounds {
  // The bounds start inside out, so the first lit pixel sets all four sides, and x1 still at -1
  // means that nothing was lit.
  int x0 = 1024, y0 = 768, x1 = -1, y1 = -1;
};

// A frame that comes half a second late, three intervals of a 6 fps animation, used to stretch
// the pose three times as far as the next key frame.
TEST_F(Md2Draw, LateFrameDrawsWithinItsTwoKeyFrames) {
  Md2Fixture fixture;
  fixture.frameCount = 2;
  fixture.frameStepX = 40;
  const AnimRange ranges[] = {{0, 1}};
  Md2Model m = loadModel(data, fixture, ranges, 1);
  m.position = vec3(300, 25, 160);
  m.aci = 0;
  auto drawn = [this, &m](uint32_t now) {
    glClear(GL_COLOR_BUFFER_BIT);
    shell.frameTime = now;
    updateAndDraw(m);
    LitBounds b;
    const std::vector<unsigned char> all = pixels(0, 0, 1024, 768);
    for (int y = 0; y < 768; ++y) {
      for (int x = 0; x < 1024; ++x) {
        // The rows read back start at the bottom of the window, hence 767 - y, and a pixel takes
        // four bytes, of which the first is compared.
        if (all[(static_cast<size_t>(767 - y) * 1024 + x) * 4] < 128) continue;
        b.x0 = std::min(b.x0, x), b.y0 = std::min(b.y0, y);
        b.x1 = std::max(b.x1, x), b.y1 = std::max(b.y1, y);
      }
    }
    return b;
  };
  // Each key frame alone, as a fixed pose.
  m.fixedPose = 1;
  m.fixedFrame = 0;
  const LitBounds first = drawn(0);
  m.fixedFrame = 1;
  const LitBounds second = drawn(0);
  ASSERT_GE(first.x1, 0);
  ASSERT_NE(first.x0, second.x0) << "the key frames lie apart";

  // The same model goes from fixed pose to animation. Frame and clock are both restarted while the
  // time is 0, so that the draw at 500 ms is three whole intervals late.
  m.fixedPose = 0;
  m.animating = 1;
  m.forceAnimation(0);
  m.restartClock();
  const LitBounds late = drawn(500);
  ASSERT_GE(late.x1, 0);
  EXPECT_GE(late.x0, std::min(first.x0, second.x0));
  EXPECT_LE(late.x1, std::max(first.x1, second.x1));
  EXPECT_GE(late.y0, std::min(first.y0, second.y0));
  EXPECT_LE(late.y1, std::max(first.y1, second.y1));
  EXPECT_EQ(late.x0, second.x0) << "the late frame shows the next pose";
  EXPECT_EQ(m.currentFrame, 1);
}

// Levels are 40 high and a model rests 25 above its floor, so level 2 gives 105, level 1 gives 65
// and level 0 gives 25. A solid cell is the floor of the level above it.
TEST_F(Md2Draw, FallsToTheFloorOfTheLevelBelow) {
  Md2Fixture fixture;
  const AnimRange ranges[] = {{0, 0}};
  Md2Model m = loadModel(data, fixture, ranges, 1);
  world.grid[2][4][1].solid = 1;  // floor of level 2 under cell (2, 4)
  world.grid[3][4][0].solid = 1;  // floor of level 1 under cell (3, 4)
  m.position = vec3(100, 105, 180);
  frames(m, 5, 20);
  EXPECT_EQ(m.position.y(), 105);
  EXPECT_EQ(m.cellLevel, 2);
  EXPECT_EQ(m.aiPaused, 0);

  m.position.x() = 140;
  std::vector<float> speeds, drops;
  float y = m.position.y();
  // Landing sets the height to exactly 65, which is why a plain float comparison can end the loop.
  // The limit of 100 ends it if the model never lands.
  while (m.position.y() != 65 && drops.size() < 100) {
    frames(m, 1, 20);
    speeds.push_back(m.fallSpeed);
    drops.push_back(y - m.position.y());
    y = m.position.y();
  }
  ASSERT_GE(drops.size(), 3u);
  // The speed starts at 0.25 and grows by 0.15 before each drop, so the first frame already falls
  // by 0.4. Landing puts it back to 0.25, ready for the next fall.
  const float expected[] = {0.4f, 0.55f, 0.7f};
  for (int i = 0; i < 3; ++i) {
    EXPECT_FLOAT_EQ(speeds[i], expected[i]) << i;
    EXPECT_NEAR(drops[i], expected[i], 1e-4) << i;
  }
  EXPECT_EQ(m.position.y(), 65);
  EXPECT_EQ(m.cellLevel, 1);
  EXPECT_EQ(m.aiPaused, 1);
  EXPECT_FLOAT_EQ(m.fallSpeed, 0.25f);
  frames(m, 3, 20);
  EXPECT_EQ(m.position.y(), 65);
}

// In level 1 an ordinary model rests at 40 + 25 = 65, while gates, bombs and map elements rest on
// the floor itself at 40. Under the beam gravity is off and the model stays at 75. The longest
// drop, 35 units, takes 20 frames, so 60 are enough.
TEST_F(Md2Draw, RestingHeightDependsOnWhatTheModelBelongsTo) {
  Md2Fixture fixture;
  const AnimRange ranges[] = {{0, 0}};
  const struct {
    const char* what;
    int linkedObject, levelPinned, ownerIndex, ufoBeam;
    float y;
  } cases[] = {
      {"model", -1, 0, -1, 0, 65},      {"gate", 4, 0, -1, 0, 40},
      {"bomb", -1, 1, -1, 0, 40},       {"map element", -1, 0, 2, 0, 40},
      {"under the beam", -1, 0, -1, 1, 75},
  };
  for (const auto& c : cases) {
    resetGlobals();
    world.grid[3][4][0].solid = 1;
    frameState.ufoBeam = c.ufoBeam;
    Md2Model m = loadModel(data, fixture, ranges, 1);
    m.linkedObject = c.linkedObject;
    m.levelPinned = c.levelPinned;
    m.ownerIndex = c.ownerIndex;
    m.position = vec3(140, 75, 180);
    frames(m, 60, 20);
    EXPECT_EQ(m.position.y(), c.y) << c.what;
  }

  // At level 0 nothing lies below: the model lands and its AI is left alone.
  resetGlobals();
  Md2Model ground = loadModel(data, fixture, ranges, 1);
  ground.position = vec3(140, 30, 180);
  frames(ground, 60, 20);
  EXPECT_EQ(ground.position.y(), 25);
  EXPECT_EQ(ground.aiPaused, 0);
}

// The bar starts 10 units left of the model and is 0.4 units wide per health point: 100 reaches
// +30, 50 reaches +10 and 1 reaches -9.6.
TEST_F(Md2Draw, HealthBarShrinksFromTheRight) {
  const struct {
    int hak;
    float rightEdge;  // relative to the model's x
  } cases[] = {{100, 30}, {50, 10}, {1, -9.6f}};
  for (const auto& c : cases) {
    glClear(GL_COLOR_BUFFER_BIT);
    Md2Model m;  // no geometry: only the bar is drawn
    m.showHealthBar = 1;
    m.Hak = c.hak;
    m.position = vec3(300, 200, 160);
    updateAndDraw(m);
    // The model has no floor under it and falls during the draw, so its height is read afterwards;
    // the bar was placed from the new one.
    const float y = m.position.y();
    EXPECT_FLOAT_EQ(m.healthBar[2].x(), 300 + c.rightEdge) << c.hak;
    EXPECT_FLOAT_EQ(m.healthBar[0].y(), y + 40);
    EXPECT_FLOAT_EQ(m.healthBar[1].y(), y + 30);
    // With 1 health point the bar is only 0.4 pixels wide, too thin to sample a colour inside it.
    if (c.rightEdge > -7) {
      expectColour(worldPixel(290.5f, y + 35), 128, 0, 0, "left end");
      expectColour(worldPixel(300 + c.rightEdge - 1.5f, y + 35), 128, 0, 0, "inside right edge");
    }
    expectColour(worldPixel(300 + c.rightEdge + 1.5f, y + 35), 0, 0, 0, "past right edge");
  }
}

// The blue tint needs a health bar, a slow-down and no wall clamp together; lacking one of them
// the model stays white. A hit flash takes precedence over it. Its red is 0.7 * 255, about 179,
// and the other channels have risen from 0 to 0.05, about 13.
TEST_F(Md2Draw, TintsSlowedAndHitCreatures) {
  Md2Fixture fixture;
  const AnimRange ranges[] = {{0, 0}};
  const struct {
    const char* what;
    int showHealthBar, wallClamp, slowCount, flashing;
    int r, g, b;
  } cases[] = {
      {"plain", 0, 0, 0, 0, 255, 255, 255},
      {"creature", 1, 0, 0, 0, 255, 255, 255},
      {"slowed creature", 1, 0, 1, 0, 128, 128, 255},
      {"slowed but clamped", 1, 1, 1, 0, 255, 255, 255},
      {"slowed model without a bar", 0, 0, 1, 0, 255, 255, 255},
      {"hit", 1, 0, 1, 1, 179, 13, 13},  // the flash fades by 0.05 before it is drawn
  };
  for (const auto& c : cases) {
    resetGlobals();
    glClear(GL_COLOR_BUFFER_BIT);
    Md2Model m = loadModel(data, fixture, ranges, 1);
    m.aci = 0;
    m.position = vec3(300, 25, 160);
    m.showHealthBar = c.showHealthBar;
    m.wallClamp = c.wallClamp;
    m.slowCount = c.slowCount;
    m.KosmaHizi = 0.5f;
    m.flashing = c.flashing;
    m.flashColour[0] = 0.7f;
    // The long duration keeps the slow-down from wearing off before the draw at 10 ms.
    m.slowDuration = 10000;
    shell.frameTime = 10;
    updateAndDraw(m);
    expectColour(worldPixel(360, 85), c.r, c.g, c.b, c.what);
    expectColour(worldPixel(280, 85), 0, 0, 0, c.what);  // left of the model
  }
}

// A green 4 x 4 DXT1 skin with its whole mip chain.
std::vector<unsigned char> greenSkin() {
  // The 128 bytes are the four-byte mark and a header of 124. Each pair below is a byte offset and
  // the value stored there; offsets not listed stay zero.
  std::vector<unsigned char> dds(128, 0);
  const uint32_t fields[][2] = {{4, 124}, {12, 4}, {16, 4}, {20, 16}, {28, 3}};
  for (const auto& f : fields) std::memcpy(dds.data() + f[0], &f[1], 4);
  std::memcpy(dds.data(), "DDS ", 4);
  std::memcpy(dds.data() + 84, "DXT1", 4);
  const unsigned char green[8] = {0xE0, 0x07, 0xE0, 0x07, 0, 0, 0, 0};
  for (int level = 0; level < 4; ++level) dds.insert(dds.end(), green, green + 8);
  return dds;
}

TEST_F(Md2Draw, SkinGivenByPathIsLoadedAndDrawn) {
  // The upload goes through this function pointer, so it has to be filled in before load reads the
  // skin.
  glx.compressedTexImage2D = reinterpret_cast<PFNGLCOMPRESSEDTEXIMAGE2DARBPROC>(
      os.glProcAddress("glCompressedTexImage2DARB"));
  const std::string skin = write(data, "bomb.dds", greenSkin(), "DATA");
  Md2Model m;
  const AnimRange ranges[] = {{0, 0}};
  m.setAnimationRanges(ranges, 1);
  // A texture name of -1 asks load to read the skin from its path; with a given name the path
  // would be ignored.
  ASSERT_TRUE(m.load(write(data, "bomb2.md2", writeMd2(Md2Fixture{})), skin, -1, 1));
  EXPECT_STREQ(m.texturePath, skin.c_str());
  ASSERT_NE(m.texture, 0u);
  m.aci = 0;
  m.position = vec3(300, 25, 160);
  updateAndDraw(m);
  expectColour(worldPixel(360, 85), 0, 255, 0, "skinned");
  EXPECT_TRUE(os.boxes.empty());
}

// The window is not cleared between the three draws, so the two hidden cases must come first: once
// the model is drawn, its pixels would stay. The last draw proves that the sampled point does lie
// on the model.
TEST_F(Md2Draw, HiddenModelsAreNotDrawn) {
  Md2Fixture fixture;
  const AnimRange ranges[] = {{0, 0}};
  Md2Model m = loadModel(data, fixture, ranges, 1);
  m.aci = 0;
  m.position = vec3(300, 25, 160);
  m.visible = 0;
  updateAndDraw(m);
  expectColour(worldPixel(360, 85), 0, 0, 0, "invisible");
  m.visible = 1;
  m.active = 0;
  updateAndDraw(m);
  expectColour(worldPixel(360, 85), 0, 0, 0, "inactive");
  m.active = 1;
  updateAndDraw(m);
  expectColour(worldPixel(360, 85), 255, 255, 255, "drawn");
}

TEST_F(Md2Draw, HitFlashFadesBackToWhite) {
  Md2Model m;
  m.flashing = 1;
  m.flashColour[0] = 0.7f;
  int frameCount = 0;
  while (m.flashing && frameCount < 100) {
    frames(m, 1, 20);
    ++frameCount;
  }
  EXPECT_EQ(frameCount, 20);  // twenty float steps of 0.05 run just past 1
  EXPECT_EQ(m.flashColour[1], 1);
  EXPECT_EQ(m.flashColour[2], 1);
  EXPECT_FLOAT_EQ(m.flashColour[0], 0.7f);
}

// Without a pending slow-down each draw moves the expiry forward, here to 1000 + 10000 = 11000.
// Once hits are pending it stands still, so the third hit at 6000 gains no time. At 11000 the
// slow-down still holds, and one millisecond later speed and frame rate are back at 0.1 and 6.
TEST_F(Md2Draw, SlowDownWearsOffAfterItsDuration) {
  Md2Model m;
  m.slowDuration = 10000;
  shell.frameTime = 1000;
  updateAndDraw(m);  // no slow-down pending: the expiry counts from here
  for (int hit = 0; hit < 2; ++hit) {
    m.slowCount += 1;
    m.KosmaHizi *= 0.9f;
    m.animFps *= 0.9f;
  }
  shell.frameTime = 6000;
  updateAndDraw(m);
  m.slowCount += 1;  // a later hit does not extend the slow-down
  m.KosmaHizi *= 0.9f;
  m.animFps *= 0.9f;
  shell.frameTime = 11000;
  updateAndDraw(m);
  EXPECT_EQ(m.slowCount, 3);
  shell.frameTime = 11001;
  updateAndDraw(m);
  EXPECT_EQ(m.slowCount, 0);
  EXPECT_NEAR(m.KosmaHizi, 0.1f, 1e-6);
  EXPECT_NEAR(m.animFps, 6.0f, 1e-5);
}

// Running out of health switches to animation 2 at 6.4 frames a second. Its range has two frames
// and the 200 ms step exceeds the 156.25 ms interval, so the first draw already reaches the last
// frame. The model stays active for that draw and leaves on the next one.
TEST_F(Md2Draw, DeathPlaysAnimationTwoThenLeavesPlay) {
  Md2Fixture fixture;
  fixture.frameCount = 6;
  const AnimRange ranges[] = {{0, 1}, {2, 3}, {4, 5}};
  for (bool deathCamRunning : {false, true}) {
    resetGlobals();
    world.remainingCreatures = 4;
    Md2Model m = loadModel(data, fixture, ranges, 3);
    m.animating = 1;
    m.showHealthBar = 1;
    m.setAnimation(0);
    m.Hak = 0;
    frames(m, 1);
    EXPECT_EQ(m.currentAnimation, 2);
    EXPECT_FLOAT_EQ(m.animFps, 6.4f);
    EXPECT_EQ(m.showHealthBar, 0);
    EXPECT_EQ(m.aiPaused, 1);
    EXPECT_EQ(m.reactionDone, 0);
    EXPECT_TRUE(m.isAnimationFinished(2));
    EXPECT_EQ(m.active, 1);
    shell.frameTime += 200;
    // One millisecond decides the branch. With the timer behind the clock the model is only
    // switched off, keeping its place and its share of the count; with the two equal it is
    // removed, parked and counted.
    play.deathCamTimer = deathCamRunning ? shell.frameTime - 1 : shell.frameTime;
    updateAndDraw(m);
    EXPECT_EQ(m.active, 0);
    EXPECT_EQ(m.removed, deathCamRunning ? 0 : 1);
    EXPECT_EQ(world.remainingCreatures, deathCamRunning ? 4 : 3);
    EXPECT_EQ(m.position.x(), deathCamRunning ? 20 : -200);
  }
}

TEST_F(Md2Draw, EmptyModelsDrawNothing) {
  Md2Model failed;
  // Three bytes are too short for a header, so this model stays without geometry.
  failed.load(write(data, "bad.md2", {1, 2, 3}), "", 0, 1);
  Md2Model released = loadModel(data, Md2Fixture{}, playerRanges, 1);
  released.releaseFrames();
  Md2Model neverAnimated = loadModel(data, Md2Fixture{}, playerRanges, 1);
  neverAnimated.animating = 1;  // no animation chosen: the frame must stay in bounds
  for (Md2Model* m : {&failed, &released, &neverAnimated}) {
    m->aci = 0;
    m->position = vec3(300, 25, 160);
    frames(*m, 3);
  }
  EXPECT_EQ(neverAnimated.currentFrame, 0);
  // The two empty models are drawn before this one, so white here also shows that they did not
  // upset the drawing that follows.
  expectColour(worldPixel(360, 85), 255, 255, 255, "only the healthy model draws");
  glClear(GL_COLOR_BUFFER_BIT);
  frames(failed, 1);
  frames(released, 1);
  expectColour(worldPixel(360, 85), 0, 0, 0, "empty models");
}

}  // namespace
