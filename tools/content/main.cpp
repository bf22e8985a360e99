// blastwick-content: writes the game's complete data folder (textures, pictures, sounds,
// object files and lists) from source, or the desktop icon from the same art. Same bytes on
// every run.
#include <cstdio>
#include <cstring>

#include "art/art.h"
#include "models/models.h"

namespace {

int usage() {
  std::fprintf(stderr,
               "usage: blastwick-content DATA_FOLDER\n"
               "       blastwick-content --icons FOLDER NAME   (FOLDER/SIZExSIZE/apps/NAME.png)\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::strcmp(argv[1], "--icons") == 0) {
    Output icons(argv[2]);
    makeIcons(icons, argv[3]);
    return icons.ok() ? 0 : 1;
  }
  if (argc != 2 || argv[1][0] == '-') return usage();
  Lettering font;
  if (!font.ok()) {
    std::fprintf(stderr, "blastwick-content: DejaVu Sans Bold not found (fonts-dejavu-core)\n");
    return 1;
  }
  Output out(argv[1]);
  makeGameTextures(out, font);
  makeTextureList(out, font);
  makeSkins(out, font);
  makePictures(out, font);
  makeSounds(out);
  makeMusic(out);
  makeMeshes(out);
  makeModels(out);
  return out.ok() ? 0 : 1;
}
