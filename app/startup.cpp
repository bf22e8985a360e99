// Startup after the window exists: GL state, tables, fonts, extensions, every texture, the
// always-present models, sound, the editor's lists and the screen hit areas; and shutdown.
#include "app/startup.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

#include "app/data_lists.h"
#include "assets/camera.h"
#include "assets/font.h"
#include "assets/gl_extensions.h"
#include "assets/textures.h"
#include "audio/sound.h"
#include "core/input.h"
#include "core/math.h"
#include "core/resources.h"
#include "core/shell.h"
#include "game/actions.h"
#include "game/actors.h"
#include "game/bombs.h"
#include "game/buzzy.h"
#include "game/editor_overlay.h"
#include "game/map_play.h"
#include "game/notice.h"
#include "game/play_commands.h"
#include "game/play_state.h"
#include "game/player.h"
#include "platform/data_folder.h"
#include "platform/platform.h"
#include "world/box_face.h"
#include "world/editor.h"
#include "world/map_commands.h"
#include "world/map_load.h"
#include "world/world.h"

namespace {

// The texture list holds at most the slots left after the fixed ones.
constexpr int firstListSlot = 24;
// 232 entries, which fill slots 24 to 255 of the texture table.
constexpr int maxListEntries = 256 - firstListSlot;

// Adds no separator, so the root must end in a backslash: "C:\zarvoni\" and "textures.txt" give
// "C:\zarvoni\textures.txt".
std::string data(const char* relative) { return shell.dataRoot + relative; }

// Shows the message and returns. Ending the program is left to the callers: they return false,
// startup returns 0, and runEntry asks to quit.
void fatal(const char* text, const char* caption) {
  platform().showMessage(text, caption, MessageIcon::Exclamation, true);
}

void setGlState() {
  glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
  glClearDepth(1.0);
  // Equal depth passes, so a second layer drawn over the same surface is not rejected.
  glDepthFunc(GL_LEQUAL);
  // Adds the source, scaled by its alpha, to what is on the screen, so black parts of a texture
  // leave no trace. This and the alpha test below only set the functions; neither GL_BLEND nor
  // GL_ALPHA_TEST is enabled here.
  glBlendFunc(GL_SRC_ALPHA, GL_ONE);
  glAlphaFunc(GL_GREATER, 0.1f);
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_TEXTURE_2D);
}

bool hasExtension(const char* name) {
  const char* all = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
  // glGetString returns null without a current context; that counts as not having the extension.
  return all && std::strstr(all, name) != nullptr;
}

// The fire columns, tower shots and gun particles are point sprites.
bool setUpPointSprites() {
  if (!hasExtension("GL_ARB_point_parameters")) {
    fatal("GL_ARB_point_parameters ad\xFD Extension ekran kart\xFD desteklememektedir",
          "Kapat\xFDl\xFDyor");
    return false;
  }
  // These pointers must be fetched from the driver with a context current, and before any point
  // parameter is set further down.
  glx.pointParameterf = reinterpret_cast<PFNGLPOINTPARAMETERFARBPROC>(
      platform().glProcAddress("glPointParameterfARB"));
  glx.pointParameterfv = reinterpret_cast<PFNGLPOINTPARAMETERFVARBPROC>(
      platform().glProcAddress("glPointParameterfvARB"));
  if (!glx.pointParameterf || !glx.pointParameterfv) {
    fatal("GL_ARB_point_parameters bulunamadi!", "\xE7\xFDk\xFDl\xFDyor");
    return false;
  }
  float maxSize = 0.0f;
  glGetFloatv(GL_POINT_SIZE_MAX_ARB, &maxSize);
  // Caps the driver's limit without raising it: 256 becomes 64, and 63 stays 63. The same value
  // then serves as point size and as maximum.
  if (maxSize > 64.0f) maxSize = 64.0f;
  glx.pointSize = maxSize;
  glPointSize(maxSize);
  glx.pointParameterf(GL_POINT_FADE_THRESHOLD_SIZE_ARB, 60.0f);
  glx.pointParameterf(GL_POINT_SIZE_MIN_ARB, 1.0f);
  glx.pointParameterf(GL_POINT_SIZE_MAX_ARB, maxSize);
  // Makes texture coordinates run across each point sprite, so one vertex shows a whole picture.
  glTexEnvf(GL_POINT_SPRITE_ARB, GL_COORD_REPLACE_ARB, 1.0f);
  setPointAttenuation(0.000025f, 0.000025f, 0.000025f);
  return true;
}

// startup calls this before loadTextures, so a driver without the function is turned away before
// any texture file is read.
bool fetchTextureCompression() {
  glx.compressedTexImage2D = reinterpret_cast<PFNGLCOMPRESSEDTEXIMAGE2DARBPROC>(
      platform().glProcAddress("glCompressedTexImage2DARB"));
  if (!glx.compressedTexImage2D) {
    fatal("Texture s\xFDk\xFDst\xFDrma desteklenmemektedir! ", "C\xFDk\xFDl\xFDyor");
    return false;
  }
  return true;
}

// A missing list is an empty one.
void loadTextureList() {
  // Opened in binary mode, so line ends arrive unchanged on every system; parseTextureList strips
  // them.
  std::ifstream list(resolveDataPath(data("textures.txt")), std::ios::binary);
  if (!list) return;
  const std::string text{std::istreambuf_iterator<char>(list), std::istreambuf_iterator<char>()};
  const std::vector<std::string> paths = parseTextureList(text, maxListEntries);
  for (size_t k = 0; k < paths.size(); ++k) {
    // The position in the list decides the slot: the first path goes to 24 and the 232nd to 255.
    // Reordering the file therefore changes which picture a slot number shows.
    loadDDSTexture(&res.textureTable[firstListSlot + k], shell.dataRoot + paths[k]);
  }
}

// Fills the texture arrays of res by position, so the order of names in each table below is the
// numbering by which the pictures are found. The array sizes have to agree with the counts that
// shutdown deletes.
void loadTextures() {
  static const char* const pictures[7] = {
      "DATA\\blastwick.jpg",        "DATA\\mainmenu.jpg",         "DATA\\mainmenuNEWGAME.jpg",
      "DATA\\mainmenuEXIT.jpg",     "DATA\\mainmenuCREDITS.jpg",  "DATA\\mainmenuRECORDS.jpg",
      "DATA\\mainmenuTUTORIALS.jpg"};
  for (int i = 0; i < 7; ++i) loadPictureTexture(&res.menuPictures[i], data(pictures[i]));

  static const char* const panels[5] = {"DATA\\REFMAP.dds", "DATA\\kapi.dds", "DATA\\deneme.dds",
                                        "DATA\\panel.dds", "DATA\\denemekapi.dds"};
  for (int i = 0; i < 5; ++i) loadDDSTexture(&res.panelTextures[i], data(panels[i]));
  loadTGATexture(&res.panelTextures[5], data("DATA\\panel1.tga"));

  static const char* const skins[11] = {
      "DATA\\dark.dds",   "DATA\\alien2.dds", "DATA\\voodoo.dds",   "DATA\\mobmob.dds",
      "DATA\\goblin.dds", "DATA\\ranger.dds", "DATA\\rena.dds",     "DATA\\hive.dds",
      "DATA\\tentacle.dds", "DATA\\unit00.dds", "DATA\\rhino.dds"};
  for (int i = 0; i < 11; ++i) loadDDSTexture(&res.modelTextures[i], data(skins[i]));

  static const char* const fixed[20] = {
      "DATA\\kazik.dds",  "DATA\\gold.dds",   "DATA\\fire.dds",        "DATA\\P.dds",
      "DATA\\shadow.dds", "DATA\\speedy.dds", "DATA\\time.dds",        "DATA\\sandik.dds",
      "DATA\\bomb1.dds",  "DATA\\health.dds", "DATA\\jump.dds",        "DATA\\life.dds",
      "DATA\\remote.dds", "DATA\\quake.dds",  "DATA\\buzzy.dds",       "DATA\\silahdeneme.dds",
      "DATA\\ctf_b.dds",  "DATA\\tower.dds",  "DATA\\ufolaser.dds",    "DATA\\ctf_r.dds"};
  // The 20 fixed pictures take slots 4 to 23, ending just below firstListSlot. One more would
  // collide with the first entry of the texture list. Slots 0 to 3 are not filled here.
  for (int i = 0; i < 20; ++i) loadDDSTexture(&res.textureTable[4 + i], data(fixed[i]));

  loadPictureTexture(&res.wallPicture, data("DATA\\duvar1.jpg"));
  loadTextureList();

  static const char* const sky[6] = {"DATA\\winter_north.dds", "DATA\\winter_south.dds",
                                     "DATA\\winter_down.dds",  "DATA\\winter_up.dds",
                                     "DATA\\winter_west.dds",  "DATA\\winter_east.dds"};
  for (int i = 0; i < 6; ++i) loadDDSTexture(&res.skyTextures[i], data(sky[i]));
  // Index 11 follows the 11 skins loaded above and makes the twelfth texture that shutdown deletes
  // from this array.
  loadDDSTexture(&res.modelTextures[11], data("DATA\\knight.dds"));
}

// The grid belongs to world, which shutdown does not reset, so a second startup in the same run
// would otherwise meet cells from the earlier one.
void clearStartCells() {
  for (int x = 0; x < mapSizeX; ++x) {
    for (int z = 0; z < mapSizeZ; ++z) {
      for (int l = 0; l < mapLevels; ++l) {
        Cell& c = world.grid[x][z][l];
        // Just these six fields are zeroed; the rest of the cell keeps its values.
        c.goldIndex = c.deadly = c.hasGold = c.solid = c.explodable = c.fire = 0;
      }
    }
  }
}

// Stores full names only and loads no model. The table size, the loop bound and modelChoiceCount
// must change together.
void fillModelPaths() {
  static const char* const paths[13] = {
      "MD2s\\madpear\\tris.md2", "MD2s\\alien2\\tris.md2",   "MD2s\\voodoo\\tris.md2",
      "MD2s\\mobmob\\tris.md2",  "MD2s\\goblin\\goblin.md2", "MD2s\\ranger\\tris.md2",
      "MD2s\\rena\\tris.md2",    "MD2s\\Hydrant\\tris.md2",  "MD2s\\tentacle\\tris.md2",
      "MD2s\\unit00\\tris.md2",  "MD2s\\Rhino\\tris.md2",    "MD2s\\deneme.md2",
      "MD2s\\kilic.md2"};
  for (int i = 0; i < 13; ++i) res.modelPathTable[i] = data(paths[i]);
  res.modelChoiceCount = 13;
}

// Each outline repeats its first point at the end, so neighbouring points give all the edges, the
// closing one included. The counts include that repeated point.
void setMenuHotspots() {
  static const Point2 exitItem[] = {{390, 301}, {405, 255}, {454, 213}, {468, 237},
                                    {436, 269}, {416, 309}, {390, 301}};
  static const Point2 records[] = {{446, 329}, {504, 396}, {511, 449}, {504, 490}, {530, 500},
                                   {537, 410}, {502, 342}, {459, 306}, {446, 329}};
  static const Point2 newGame[] = {{178, 413}, {220, 341}, {291, 311}, {341, 302}, {341, 272},
                                   {243, 292}, {178, 348}, {146, 406}, {178, 413}};
  static const Point2 credits[] = {{361, 630}, {441, 607}, {476, 575}, {497, 543}, {522, 553},
                                   {486, 612}, {433, 645}, {365, 655}, {361, 630}};
  static const Point2 tutorials[] = {{141, 476}, {156, 544}, {200, 610}, {294, 665}, {300, 635},
                                     {228, 592}, {182, 529}, {167, 475}, {141, 476}};
  const struct {
    const Point2* points;
    int count;
  } outlines[5] = {{exitItem, 7}, {records, 9}, {newGame, 9}, {credits, 9}, {tutorials, 9}};
  // The order in outlines fixes the hotspot numbers: 0 exit, 1 records, 2 new game, 3 credits, 4
  // tutorials.
  for (int h = 0; h < 5; ++h) {
    res.menuHotspots[h].count = outlines[h].count;
    std::copy(outlines[h].points, outlines[h].points + outlines[h].count,
              res.menuHotspots[h].points);
  }
}

// The object files of "Objects\", in case-insensitive name order, so the editor's list reads
// alike whatever order the file system keeps; at most as many as the table holds.
void listObjectFiles() {
  // Reset before the folder is looked up, so a missing folder leaves an empty list and not an old
  // count.
  res.objectFileCount = 0;
  const std::string folder = resolveDataPath(data("Objects\\"));
  if (folder.empty()) return;
  // The limit of 32 is what keeps the index below within the table.
  for (const std::string& name : objectFileList(listFolder(folder), 32)) {
    res.objectFileTable[res.objectFileCount++] = name;
  }
}

}  // namespace

// Turns 11 rectangles into closed outlines of five points, the last equal to the first. They form
// three rows of three and a last row of two. Button 0 becomes (378,598), (378,625), (396,625),
// (396,598), (378,598).
void setKeypadButtons() {
  struct Range {
    float x0, x1, y0, y1;
  };
  static const Range ranges[11] = {
      {378, 396, 598, 625}, {402, 420, 598, 625}, {428, 445, 598, 625}, {378, 396, 635, 662},
      {402, 422, 635, 662}, {429, 447, 635, 662}, {378, 396, 674, 700}, {402, 422, 674, 700},
      {429, 447, 674, 700}, {402, 422, 708, 736}, {429, 447, 708, 736}};
  for (int b = 0; b < 11; ++b) {
    const Range& r = ranges[b];
    Point2* p = input.keypadButtons[b].points;
    p[0] = {r.x0, r.y0};
    p[1] = {r.x0, r.y1};
    p[2] = {r.x1, r.y1};
    p[3] = {r.x1, r.y0};
    p[4] = {r.x0, r.y0};
  }
}

// OpenAL comes with the system, so no sound runtime installer is started and "openal.txt" is
// neither read nor written.
int startup(RenderWindow& window, int* keyState) {
  // Set first, so that the steps below can already reach the window and the key state through
  // shell.
  shell.mainWindow = &window;
  shell.keyState = keyState;
  setGlState();
  positionCamera(60.16f, 35.18f, 99.0f, 0, 0, 0, 0, 1, 0);
  playSettings.globalColour[0] = playSettings.globalColour[1] = playSettings.globalColour[2] = 1.0f;
  buildTrigTables();
  // Fonts and the GL calls around them need the current context, so the window must exist before
  // startup is called.
  smallFont.createFont(textFace, smallFontHeight);
  largeFont.createFont(textFace, largeFontHeight);
  // Leaving here skips the texture loads and all later steps, but the fonts exist already.
  // runEntry still calls shutdown, which releases them.
  if (!setUpPointSprites()) return 0;
  if (!fetchTextureCompression()) return 0;
  loadTextures();
  loadActors();
  clearStartCells();
  fillModelPaths();
  startBombs();
  startDebris();
  startPlayer();
  // Replaces the slightly larger values from setUpPointSprites. It has to come after that call,
  // which fetched the entry points for point parameters.
  setPointAttenuation(0.000022f, 0.000022f, 0.000022f);
  // Without sound the game still plays: it says why on stderr and in its first frames.
  const std::string soundOff = startSound(shell.dataRoot, shell.soundWanted);
  // An empty string means that sound is on; any other text is the reason it is off, and startup
  // goes on regardless.
  if (!soundOff.empty()) postNotice(soundOff);
  // Both arrays stay enabled when startup returns; shutdown turns them off again.
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_TEXTURE_COORD_ARRAY);
  startBuzzy();
  startPlayCommands();
  startActions();
  // Has to follow startSound, which opens the sound side.
  playSound(kSoundMenuMusic);
  ufo.load(data("altin.txt"));
  setMenuHotspots();
  listObjectFiles();
  res.gateQuadOffset = vec3(30, 12, 0);
  setKeypadButtons();
  // From here to setMapPicker the map and editor code is handed the play-side objects and
  // functions it works with: the player, the hook for a map change, the face selector and the
  // mini-map picker.
  startMapCommands();
  startEditorCommands(mymd2, play.editorActive);
  setMapChangeHook(endPlayOfOldMap);
  setMapPlayer(&mymd2);
  setFaceSelector(selectBoxFace);
  setMapPicker(pickOnMiniMap);
  glLineWidth(2.0f);
  // Like the grid, these arrays sit in world and outlive shutdown, so they are filled on each
  // startup. The gate quads start at -1, unlike the two before them.
  std::fill(std::begin(world.objectBlok), std::end(world.objectBlok), 0);
  std::fill(std::begin(world.doorBlok), std::end(world.doorBlok), 0);
  std::fill(std::begin(world.objectGateQuad), std::end(world.objectGateQuad), -1);
  return 1;
}

// Must run while the GL context is still current, which is why runEntry calls it before destroying
// the window. It also follows a startup that stopped halfway, when many of the names below are
// still 0.
void shutdown() {
  smallFont.releaseFont();
  largeFont.releaseFont();
  glDisableClientState(GL_VERTEX_ARRAY);
  glDisableClientState(GL_TEXTURE_COORD_ARRAY);
  releaseSound();
  // Every texture name startup made; deleting name 0 is harmless.
  glDeleteTextures(256, res.textureTable);
  // These counts repeat the sizes loaded in loadTextures: 7 menu pictures, 5 + 1 panels, 11 + 1
  // model skins and 6 sky sides. An array that grows there must grow here too, or its last
  // textures are never freed.
  glDeleteTextures(7, res.menuPictures);
  glDeleteTextures(6, res.panelTextures);
  glDeleteTextures(12, res.modelTextures);
  glDeleteTextures(6, res.skyTextures);
  glDeleteTextures(1, &res.wallPicture);
  // Forgets the deleted names along with the counts and paths, so the next startup begins empty
  // and a second shutdown would delete only zeros.
  res = Resources{};
}
