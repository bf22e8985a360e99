// Startup after the window exists, and the release of what it made.
#pragma once

struct RenderWindow;

// Returns 1; 0 when the game cannot run here (the reason has been shown).
int startup(RenderWindow& window, int* keyState);
void shutdown();

// The door keypad's eleven button outlines in screen pixels: 1..9, 0, delete.
void setKeypadButtons();
