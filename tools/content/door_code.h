// The code of the coded door in the start level. The pack paints it on the wall panel
// "DATA\sifre.dds" and the level generator gives it to the door, so the two never disagree.
#pragma once

constexpr int kStartDoorCode = 3517;
