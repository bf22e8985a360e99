// "textures.txt": the box and floor textures from slot 24 on. The program uses a few list
// entries by their slot: entry 9 is the default floor, entries 14, 15 and 22 dress the large
// ice, pillar and ice block objects, and entry 25 is the machine-gun ammunition pickup. The last
// entry is the wall panel with the start level's door code.
#include <functional>
#include <string>
#include <vector>

#include "art/art.h"
#include "art/materials.h"
#include "art/palette.h"
#include "dds_writer.h"
#include "door_code.h"

namespace {

// Pairs each texture path with a function that paints it, then writes every picture as a DXT1 file
// and the paths as a counted list. The table's order is the contract: the program refers to some
// entries by position, counted from 0, so floor_snow at 9, glacier at 14 and ammo at 25 must stay
// where they are. Building the table paints nothing; each picture is made only when the writing
// loop reaches it.
struct ListEntry {
  // Used both as the output path and as the line in the list, so the two cannot differ.
  const char* path;
  // Every maker has the same signature so that all fit one table; those that paint no text leave
  // the font unnamed and unused.
  std::function<Image(const Lettering&)> make;
};

// Adding an entry in the middle shifts every later one and changes what the fixed positions show.
// New entries can go after ammo without moving those positions, but must stay before the code
// panel, which is expected last. The leading number passed to each material function is its
// position plus one, for example 10 for floor_snow at 9; ammoIcon takes only the font.
std::vector<ListEntry> entries() {
  using L = const Lettering&;
  // The lambdas capture nothing, so the table does not depend on any font until make is called.
  return {
      {"DATA\\ice_clear.dds", [](L) { return iceMaterial(1, rgb(86, 124, 160), 0.3f); }},
      {"DATA\\ice_cracked.dds", [](L) { return iceMaterial(2, rgb(74, 110, 150), 1.0f); }},
      {"DATA\\snow.dds", [](L) { return snowMaterial(3, 0); }},
      {"DATA\\snow_packed.dds", [](L) { return snowMaterial(4, 0.8f); }},
      {"DATA\\brick_red.dds", [](L) { return brickMaterial(5, rgb(130, 54, 40), rgb(96, 92, 88), 8, 4); }},
      {"DATA\\brick_grey.dds", [](L) { return brickMaterial(6, rgb(120, 122, 128), rgb(70, 70, 74), 8, 4); }},
      {"DATA\\stone_blocks.dds", [](L) { return stoneBlockMaterial(7, rgb(118, 114, 106)); }},
      {"DATA\\cobble.dds", [](L) { return cobbleMaterial(8, palette::kDarkStone, 6); }},
      {"DATA\\crate.dds", [](L) { return crateMaterial(9, rgb(176, 130, 72), false); }},
      {"DATA\\floor_snow.dds", [](L) { return snowMaterial(10, 0.35f); }},
      {"DATA\\crate_dark.dds", [](L) { return crateMaterial(11, rgb(120, 84, 50), true); }},
      {"DATA\\metal_plate.dds", [](L) { return metalPlateMaterial(12, rgb(150, 156, 165), false, false); }},
      {"DATA\\metal_rivets.dds", [](L) { return metalPlateMaterial(13, rgb(120, 128, 140), true, false); }},
      {"DATA\\warning.dds", [](L) { return stripeMaterial(14, rgb(235, 190, 30), rgb(35, 35, 38), 8); }},
      {"DATA\\glacier.dds", [](L) { return glacierMaterial(15); }},
      {"DATA\\pillar.dds", [](L) { return pillarMaterial(16); }},
      {"DATA\\floor_ice.dds", [](L) { return iceMaterial(17, palette::kBlueGreyIce, 0.5f); }},
      {"DATA\\floor_stone.dds", [](L) { return tileFloorMaterial(18, palette::kDarkStone, palette::kMortar, 4, false); }},
      {"DATA\\floor_checker.dds", [](L) { return tileFloorMaterial(19, rgb(128, 132, 146), rgb(40, 46, 66), 4, true); }},
      {"DATA\\crate_metal.dds", [](L) { return metalPlateMaterial(20, rgb(90, 110, 130), true, false); }},
      {"DATA\\tnt.dds", [](L f) { return labelCrateMaterial(21, rgb(170, 40, 30), rgb(150, 20, 15), "TNT", f); }},
      {"DATA\\brick_ice.dds", [](L) { return brickMaterial(22, palette::kBlueGreyIce, palette::kIceVein, 6, 3); }},
      {"DATA\\ice_block.dds", [](L) { return iceBlockMaterial(23); }},
      {"DATA\\planks.dds", [](L) { return plankMaterial(24, rgb(140, 98, 58), 5, false); }},
      {"DATA\\frozen_dirt.dds", [](L) { return rockMaterial(25, rgb(110, 95, 80)); }},
      {"DATA\\ammo.dds", [](L f) { return ammoIcon(f); }},
      {"DATA\\rock.dds", [](L) { return rockMaterial(27, rgb(120, 120, 125)); }},
      {"DATA\\frozen_lake.dds", [](L) { return frozenLakeMaterial(28); }},
      {"DATA\\castle_wall.dds", [](L) { return stoneBlockMaterial(29, rgb(125, 128, 135)); }},
      {"DATA\\grate.dds", [](L) { return grateMaterial(30); }},
      {"DATA\\warning_blue.dds", [](L) { return stripeMaterial(31, rgb(176, 180, 192), rgb(40, 80, 170), 6); }},
      {"DATA\\brick_yellow.dds", [](L) { return brickMaterial(32, rgb(200, 170, 110), rgb(120, 110, 95), 8, 4); }},
      {"DATA\\granite.dds", [](L) { return cobbleMaterial(33, rgb(112, 106, 106), 12); }},
      {"DATA\\copper.dds", [](L) { return metalPlateMaterial(34, rgb(190, 110, 70), true, false); }},
      {"DATA\\rusty_metal.dds", [](L) { return metalPlateMaterial(35, rgb(130, 120, 110), true, true); }},
      {"DATA\\glass_block.dds", [](L) { return glassBlockMaterial(36); }},
      {"DATA\\snow_brick.dds", [](L) { return brickMaterial(37, palette::kDuskSnow, palette::kDuskSnowShade, 4, 2); }},
      {"DATA\\floor_wood.dds", [](L) { return plankMaterial(38, rgb(112, 74, 46), 6, true); }},
      {"DATA\\floor_metal.dds", [](L) { return tileFloorMaterial(39, rgb(96, 100, 108), rgb(58, 62, 68), 2, false); }},
      {"DATA\\floor_tiles.dds", [](L) { return tileFloorMaterial(40, rgb(122, 114, 100), rgb(82, 76, 66), 8, true); }},
      {"DATA\\gift.dds", [](L) { return giftMaterial(41, rgb(180, 30, 40), rgb(240, 200, 60)); }},
      {"DATA\\question.dds", [](L f) { return labelCrateMaterial(42, rgb(215, 160, 40), rgb(120, 60, 10), "?", f); }},
      {"DATA\\stripes_red.dds", [](L) { return stripeMaterial(43, rgb(220, 40, 40), rgb(240, 240, 240), 8); }},
      {"DATA\\moss_stone.dds", [](L) { return cobbleMaterial(44, rgb(110, 130, 100), 5); }},
      {"DATA\\sifre.dds", [](L f) { return codePlaqueMaterial(45, std::to_string(kStartDoorCode).c_str(), f); }},
  };
}

}  // namespace

// Expects a font that has already passed ok(), as main checks before calling, because four of the
// makers use it.
void makeTextureList(Output& out, const Lettering& font) {
  std::vector<ListEntry> list = entries();
  // The count comes first on its own line, followed by one path per line; it is taken from the
  // table, so it follows any added entry. With the present table it reads 45.
  std::string text = std::to_string(list.size()) + "\n";
  for (const ListEntry& e : list) {
    text += std::string(e.path) + "\n";
    // The image is a temporary that is released after each turn, so only one full picture is held
    // at a time. DXT1 encoding forces alpha to 255, so any transparency a material paints is lost
    // here, even for the grate and the glass.
    writeDds(out, e.path, e.make(font), Dxt::Dxt1);
  }
  // A failed write is not tested here or in the loop; main asks out.ok() once everything has been
  // made.
  out.write("textures.txt", text);
}
