/*
 * Checks how logical paths on a drive map to files in a host folder, how that folder is chosen,
 * and how a folder is listed and tested for being a pack. The tests build real trees in a TempDir
 * and compare the results with what lies there. setDataFolder keeps its folder for later
 * resolveDataPath calls, so each test that resolves paths sets its own first.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/data_folder.h"
#include "temp_dir.h"

namespace {

TEST(DataFolder, ResolvesEitherRootIgnoringCase) {
  TempDir dir;
  const std::string gold = dir.write("DATA/Gold.DDS", "x");
  const std::string skin = dir.write("MD2s/spiff/tris.md2", "x");
  setDataFolder(dir.path());
  const struct {
    const char* logical;
    std::string host;
  } cases[] = {
      {"C:\\zarvoni\\DATA\\Gold.DDS", gold},
      {"C:\\zarvoni\\data\\gold.dds", gold},
      {"D:\\zarvoni\\DATA\\gold.dds", gold},
      {"c:\\ZARVONI\\md2s\\SPIFF\\TRIS.md2", skin},
      {"C:\\zarvoni\\DATA\\", dir.path() + "/DATA"},
      {"C:\\zarvoni\\DATA\\missing.dds", ""},
  };
  // A match carries the spelling on disk, not the request's: data\gold.dds gives DATA/Gold.DDS. A
  // folder resolves too, without its trailing separator.
  for (const auto& c : cases) EXPECT_EQ(resolveDataPath(c.logical), c.host) << c.logical;
}

TEST(DataFolder, NothingOutsideTheFolderIsFound) {
  TempDir outer;
  // This file really exists one level above the data folder, so a path that climbed out would find
  // something and fail the test.
  outer.write("secret.txt", "x");
  outer.write("inner/DATA/a.txt", "x");
  setDataFolder(outer.path() + "/inner");
  const char* refused[] = {
      "C:\\zarvoni\\..\\secret.txt",
      "C:\\zarvoni\\DATA\\..\\..\\secret.txt",
      "C:\\zarvoni\\.\\DATA\\a.txt",
      "C:\\zarvoni\\DATA/../../secret.txt",
      "E:\\zarvoni\\DATA\\a.txt",
      "C:\\other\\DATA\\a.txt",
      "DATA\\a.txt",
      "/etc/passwd",
      "C:\\zarvoni\\C:\\secret.txt",
      "C:\\zarvoni\\\\DATA\\a.txt",
      "",
  };
  for (const char* path : refused) EXPECT_EQ(resolveDataPath(path), "") << path;
  // Without this, a resolver that finds nothing at all would pass the refusals above.
  EXPECT_NE(resolveDataPath("C:\\zarvoni\\DATA\\a.txt"), "");
}

TEST(DataFolder, NoFolderFindsNothing) {
  setDataFolder("");
  EXPECT_EQ(resolveDataPath("C:\\zarvoni\\DATA\\a.txt"), "");
}

TEST(DataFolder, ChoosesTheFirstExistingCandidate) {
  TempDir dir;
  dir.write("prog/data/x", "x");
  dir.write("xdg/blastwick/x", "x");
  dir.write("given/x", "x");
  setenv("XDG_DATA_HOME", (dir.path() + "/xdg").c_str(), 1);
  EXPECT_EQ(chooseDataFolder(dir.path() + "/given", dir.path() + "/prog"), dir.path() + "/given");
  // A folder asked for by name but absent gives "" even though prog/data exists: there is no
  // fallback.
  EXPECT_EQ(chooseDataFolder(dir.path() + "/nowhere", dir.path() + "/prog"), "");
  EXPECT_EQ(chooseDataFolder("", dir.path() + "/prog"), dir.path() + "/prog/data");
  EXPECT_EQ(chooseDataFolder("", dir.path() + "/elsewhere"), dir.path() + "/xdg/blastwick");
  unsetenv("XDG_DATA_HOME");
}

// An installed program finds the pack its package put in share/games, from the program's own
// folder, ahead of a user's folder.
TEST(DataFolder, FindsTheInstallTreeFromTheProgramsFolder) {
  TempDir dir;
  dir.write("root/usr/games/blastwick", "x");
  dir.write("root/usr/share/games/blastwick/x", "x");
  dir.write("xdg/blastwick/x", "x");
  setenv("XDG_DATA_HOME", (dir.path() + "/xdg").c_str(), 1);
  // The result is compared as text, so the ".." stays in it.
  EXPECT_EQ(chooseDataFolder("", dir.path() + "/root/usr/games"),
            dir.path() + "/root/usr/games/../share/games/blastwick");
  // usr/bin was never created, and on POSIX a path through a missing folder's ".." leads nowhere,
  // so the user's folder is next.
  EXPECT_EQ(chooseDataFolder("", dir.path() + "/root/usr/bin"), dir.path() + "/xdg/blastwick");
  unsetenv("XDG_DATA_HOME");
}

TEST(DataFolder, ListsOnlyFiles) {
  TempDir dir;
  dir.write("Objects/gate.txt", "x");
  dir.write("Objects/sub/inner.txt", "x");
  auto names = listFolder(dir.path() + "/Objects");
  EXPECT_EQ(names, std::vector<std::string>{"gate.txt"});
}

TEST(DataFolder, NamesWhatAFolderLacksToBeAPack) {
  const struct {
    const char* name;
    std::vector<const char*> files;
    std::vector<std::string> missing;
  } cases[] = {
      {"empty", {}, {"textures.txt", "DATA"}},
      {"a pack", {"textures.txt", "DATA/gold.dds"}, {}},
      {"any case", {"TEXTURES.TXT", "data/gold.dds"}, {}},
      {"no list", {"DATA/gold.dds"}, {"textures.txt"}},
      {"no DATA folder", {"textures.txt", "gold.dds"}, {"DATA"}},
      {"a folder for the list, a file for DATA", {"textures.txt/x", "DATA"}, {"textures.txt", "DATA"}},
  };
  for (const auto& c : cases) {
    // A new folder for each case keeps one case's files from satisfying the next.
    TempDir dir;
    for (const char* f : c.files) dir.write(f, "x");
    // Kind counts as well as name: "textures.txt/x" makes a folder and "DATA" a file, so both are
    // reported, the list first.
    EXPECT_EQ(missingPackParts(dir.path()), c.missing) << c.name;
  }
}

}  // namespace
