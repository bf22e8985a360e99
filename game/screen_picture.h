// A picture on a quad of the 800 x 600 layer, shared by the menu and the door keypad.
#pragma once

#include <GL/gl.h>

// The picture's top row at the top of the quad, in the draw colour in force.
void drawScreenPicture(GLuint texture, float left, float top, float right, float bottom);
