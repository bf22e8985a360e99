// Constants the generator's painting, meshes and rigs share.
#pragma once

constexpr float kPi = 3.14159265f;
