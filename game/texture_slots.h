// Slots of the texture table that play draws with by name, as textures.txt lists them.
#pragma once

constexpr int fireTexture = 6;         // "DATA\fire.dds": the fire and the buzzy particles
constexpr int shadowTexture = 8;       // "DATA\shadow.dds": shadows and tower shots
constexpr int laserShotTexture = 19;   // "DATA\silahdeneme.dds"
