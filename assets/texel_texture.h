// Textures drawn texel for pixel: sampled nearest, clamped at the edges, uploaded from rows packed
// without padding.
#pragma once

#include <GL/gl.h>

// Generates a texture, leaves it bound and uploads width x height texels as its one level.
GLuint makeTexelTexture(GLint internalFormat, GLsizei width, GLsizei height, GLenum format,
                        const void* texels);
