#pragma once

// OpenGL's declarations. On the desktop through GLEW, which loads the entry points of the
// context's driver at run time; in the browser those of OpenGL ES 3.0, which WebGL2 is, linked
// straight to the page's WebGL2 calls.

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>

// Primitive types OpenGL ES lacks, by their desktop values, so that the code naming them builds:
// WebGL2 refuses a draw with them, and the web build asks for none (it picks the goal without
// drawing the drag surface's quads).
#define GL_QUADS 0x0007
#define GL_QUAD_STRIP 0x0008
#define GL_LINES_ADJACENCY 0x000A
#define GL_LINE_STRIP_ADJACENCY 0x000B
#define GL_TRIANGLES_ADJACENCY 0x000C
#define GL_TRIANGLE_STRIP_ADJACENCY 0x000D
#define GL_PATCHES 0x000E
#else
#include <GL/glew.h>
#endif
