// A picture on a quad of the 800 x 600 layer, shared by the menu and the door keypad.
#pragma once

#include <GL/gl.h>

// How a picture's texture rows run: the menu's pictures have their last row at the top; the
// keypad picture keeps the row order of its file, first row at the top, where its keys lie
// under the keypad's button outlines.
enum class RowOrder { LastRowOnTop, FirstRowOnTop };

// The picture over the quad, in the draw colour in force.
void drawScreenPicture(GLuint texture, float left, float top, float right, float bottom,
                       RowOrder rows = RowOrder::LastRowOnTop);
