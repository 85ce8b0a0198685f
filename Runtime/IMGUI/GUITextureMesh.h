// Runtime/IMGUI/GUITextureMesh.h
#pragma once
// What the texture element and the GUI's textured quads share: the snap to whole pixels, the grid
// of a plain or nine-slice quad written into the device's dynamic buffer, and the scale that maps
// texture coordinates 0 to 1 onto the data of a texture the device padded.
#include "Runtime/Camera/Rectf.h"
#include "Runtime/Core/Math/ColorRGBA32.h"

#include <cstdint>

namespace ShaderLang {
class PropertySheet;
}

namespace Orvex {

class DynamicVBO;
class Texture;

// floor(value + 0.5): halves go up, negatives towards minus infinity.
float RoundToPixel(float value);

// The id of "_MainTex".
int32_t GetMainTexPropertyID();

// A quad of 2 x 2 vertices, or a nine-slice one of 4 x 4; vertex 4 * row + column (size in place
// of 4 for the plain quad) lies at (x[column], y[row]) with coordinates (u[column], v[row]).
struct GUITextureGrid {
    int32_t size = 2;
    float x[4] = {};
    float y[4] = {};
    float u[4] = {};
    float v[4] = {};
};

// Texture coordinates over the whole texture.
inline constexpr Rectf kWholeTexture{0.0f, 0.0f, 1.0f, 1.0f};

// Border widths in pixels, on the screen and in the texture alike.
struct GUITextureBorders {
    int32_t left = 0;
    int32_t right = 0;
    int32_t top = 0;
    int32_t bottom = 0;
};

// The nine-slice grid over snapped columns xL to xR and rows yBottom to yTop, where y grows by
// `upwards` (1 or -1) from the bottom row; texture coordinates span `source`, the borders cut off
// in the texture as many texels of the texture's data as pixels on the screen.
GUITextureGrid MakeNineSliceGrid(float xL, float xR, float yBottom, float yTop, float upwards,
                                 const Rectf& source, const GUITextureBorders& borders,
                                 const Texture& texture);

// Lends a chunk of position, colour and first texture coordinate, writes the grid as a triangle
// list of two triangles a cell and releases it; false when the buffer has no room.
bool WriteGUITextureChunk(DynamicVBO& vbo, const GUITextureGrid& grid, ColorRGBA32 color);

// The sheet already holds the texture under the name. A texture the device holds at its data
// size, one of power-of-two width and height (as given), one that is not 2D and one of lightmap
// format 6 get the unscaled vector; any other gets data size over device size, both at the mip
// level the global limit starts at, times the texture's own UV scale, in its environment and vector.
void CorrectPaddedTexture(ShaderLang::PropertySheet& sheet, int32_t nameID, const Texture& texture,
                          int32_t width, int32_t height, float unscaledX, float unscaledY);

} // namespace Orvex
