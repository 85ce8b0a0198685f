// Runtime/GfxDevice/GLES/Tests/GLES2TestContext.h
#pragma once
#include "Runtime/GfxDevice/GLES/Tests/GLESTestObjects.h"

#include <cstdint>
#include <vector>

namespace Orvex {

// The test binary's context with an 8 x 8 RGBA target bound and the extension entries loaded;
// false without a context.
bool EnsureGLES2TestContext();
constexpr int kGLES2TestTargetSize = 8;
// Clears the target to black.
void ClearGLES2TestTarget();

// A program linked from the two texts with position at location 0 and colour at 1; 0 on failure.
uint32_t LinkGLES2TestProgram(const char* vertexText, const char* fragmentText);
// Draws the vertex colour at the position as given.
uint32_t LinkColorPassThroughProgram();
// The target cleared and the pass-through program in use, with 16 vertex attributes, all off; the
// program, or 0 without a context.
uint32_t StartColorPassThroughDrawing();

// Position (three floats) and colour (four bytes) in one stream of 16-byte vertices.
struct GLES2TestVertex {
    float x, y, z;
    uint8_t color[4];
};
// Two triangles over the rectangle, in the colour, as four vertices 0..3 of a quad.
void AppendRectangle(std::vector<GLES2TestVertex>& vertices, float left, float bottom, float right, float top,
                     const GLESTestPixel& color);

} // namespace Orvex
