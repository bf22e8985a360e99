// The game's release: what --version prints and what the package and its metadata are built
// for (the build reads it from here).
#pragma once

constexpr char kGameVersion[] = "1.0.0";
