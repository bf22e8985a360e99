// Puts the world and the state a map load touches back to their start values between tests.
#pragma once

void resetWorld();
