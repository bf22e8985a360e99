// Entry of each program; the build sets which program this is.
#include "app/entry.h"

int main(int argc, char** argv) {
  const Deliverable deliverable = {BLASTWICK_DATA_ROOT, BLASTWICK_MENU_ACTIVE,
                                   BLASTWICK_SHOW_WEAPON_HUD, BLASTWICK_HEAD_BOB_FACTOR,
                                   BLASTWICK_PROGRAM};
  return runProgram(argc, argv, deliverable);
}
