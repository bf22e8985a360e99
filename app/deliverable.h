// What sets the three programs apart; each program's main() fills one from its build flags.
#pragma once

struct Deliverable {
  const char* dataRoot;   // "C:\zarvoni\" or "D:\zarvoni\"
  int menuActive;         // starts in the main menu
  int showWeaponHud;      // draws the weapon and ammunition lines
  float headBobFactor;    // first-person head-bob step as a share of the walking speed
  const char* program;    // the program's name, which demos carry
};

// The build of `blastwick`; the default for tests.
constexpr Deliverable kBlastwick = {"C:\\zarvoni\\", 1, 1, 0.12f, "blastwick"};
