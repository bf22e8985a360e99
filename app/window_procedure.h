// The window procedure: keeps visibility and viewport in step with sizing, turns the close
// request into a quit, keeps the key-state array, handles the left button, and hands every key
// press to the command handlers of the play and editor code in a fixed order.
#pragma once

#include "core/input.h"
#include "core/shell.h"
#include "platform/platform.h"

int windowProcedure(RenderWindow& window, const PlatformEvent& event);
