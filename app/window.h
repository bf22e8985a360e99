// The window's life: class check, creation with its GL context, viewport, release, and the
// per-frame Escape check.
#pragma once

#include <cstdint>

#include "core/shell.h"

int registerWindowClass(AppInstance& app);
int createRenderWindow(RenderWindow& window);
int switchDisplayMode(int width, int height, int colorBits);
void resizeViewport(int width, int height);
int destroyRenderWindow(RenderWindow& window);
void frameTick(uint32_t elapsedMs);
