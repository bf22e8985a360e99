// The main menu over the attract scene: the pointer, the item under it, the two items that act
// (NEW GAME and EXIT), the title and menu pictures, and the demo label.
#pragma once

// The cursor position the frame works with, read once per frame.
void readMenuPointer();

// The menu picture for a pointer at (x, y) in screen pixels: 2..6 for the item under it, in
// the order RECORDS, EXIT, NEW GAME, CREDITS, TUTORIALS when outlines overlap; 1 for none.
int menuPictureAt(float x, float y);

// The menu's part of the frame, drawn into the 800 x 600 layer: hover, the click on NEW GAME or
// EXIT, control for the RECORDS hover, the camera centre, then the pictures.
void menuFrame();

// The menu pictures fade in one step, up to opaque; the attract bomb's growing fire sets the pace.
void fadeInMenu();

// "DEMO VERSION 1.0" once the menu has faded in.
void drawDemoLabel();
