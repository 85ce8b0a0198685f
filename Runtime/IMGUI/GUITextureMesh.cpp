/*
 * Computes the vertex grid of a GUI quad, writes it as triangles into the dynamic vertex buffer,
 * and sets the scale a padded texture is sampled with. MakeNineSliceGrid turns a rectangle and its
 * border widths into four columns and four rows, and WriteGUITextureChunk expands such a grid, or
 * a plain 2 x 2 one, into vertices and indices. CorrectPaddedTexture works apart from both, on a
 * property sheet. No state is kept here between calls.
 */
#include "Runtime/IMGUI/GUITextureMesh.h"

#include "Runtime/GfxDevice/DynamicVBO.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/VertexChannelBindings.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/TexEnv.h"

#include <cmath>
#include <cstring>

namespace Orvex {

namespace {

constexpr int32_t kLightmapFormatSkipsPadding = 6;

// As the chunk lays out position, colour and first texture coordinate.
struct GUITextureVertex {
    float x, y, z;
    uint32_t color;
    float u, v;
};
// 12 bytes of position, 4 of colour and 8 of coordinates; the writer steps through the chunk by
// this size, so padding would shift every vertex after the first.
static_assert(sizeof(GUITextureVertex) == 24);

// One bit for each channel the vertex struct holds; a field added there needs its bit here.
constexpr uint32_t kGUITextureChannels =
    (1u << kShaderChannelVertex) | (1u << kShaderChannelColor) | (1u << kShaderChannelTexCoord0);

// Clearing the lowest set bit leaves 0 only for a power of two: 64 & 63 is 0, 96 & 95 is 64. Zero
// would pass that test too, hence the check before it.
bool IsPowerOfTwoSize(int32_t value) {
    return value > 0 && (value & (value - 1)) == 0;
}

// Data over device size at the skipped level; 1 where the device size vanishes there. No size has
// more than 31 levels to skip.
float PaddingFactor(int32_t dataSize, int32_t deviceSize, int32_t skip) {
    // A shift by a negative count or by 32 and more is undefined for a 32-bit value.
    skip = skip < 0 ? 0 : (skip > 31 ? 31 : skip);
    const int32_t device = deviceSize >> skip;
    // Both sizes are shifted as integers before dividing: data 100 on device 128 with one level
    // skipped gives 50 / 64 = 0.78125.
    return device < 1 ? 1.0f : static_cast<float>(dataSize >> skip) / static_cast<float>(device);
}

} // namespace

float RoundToPixel(float value) {
    // Truncating after taking 0.99999994 off in single precision would put every negative whole
    // v + 0.5 one pixel too far down (-1.5 would snap to -2).
    return std::floor(value + 0.5f);
}

int32_t GetMainTexPropertyID() {
    // Asked each time rather than kept: the name table may be rebuilt when the shader system
    // starts again, and the name's id with it.
    int32_t id = FastPropertyName::kNotInitialised;
    FastPropertyName::Init(id, "_MainTex");
    return id;
}

GUITextureGrid MakeNineSliceGrid(float xL, float xR, float yBottom, float yTop, float upwards,
                                 const Rectf& source, const GUITextureBorders& borders,
                                 const Texture& texture) {
    const auto tw = static_cast<float>(texture.GetDataWidth());
    const auto th = static_cast<float>(texture.GetDataHeight());
    const auto l = static_cast<float>(borders.left);
    const auto r = static_cast<float>(borders.right);
    const auto t = static_cast<float>(borders.top);
    const auto b = static_cast<float>(borders.bottom);
    const float uL = source.x;
    const float uR = source.x + source.width;
    const float vB = source.y;
    const float vT = source.y + source.height;
    // With upwards -1, yBottom 100, yTop 0 and borders of 10 at the bottom and 20 at the top, the
    // rows are 100, 90, 20 and 0. A left border of 8 on data 64 texels wide puts the second u at
    // uL + 0.125.
    return GUITextureGrid{4,
                          {xL, xL + l, xR - r, xR},
                          {yBottom, yBottom + upwards * b, yTop - upwards * t, yTop},
                          {uL, uL + l / tw, uR - r / tw, uR},
                          {vB, vB + b / th, vT - t / th, vT}};
}

bool WriteGUITextureChunk(DynamicVBO& vbo, const GUITextureGrid& grid, ColorRGBA32 color) {
    const int32_t size = grid.size;
    const auto vertexCount = static_cast<uint32_t>(size * size);
    // Size 4 gives 16 vertices and 3 * 3 * 6 = 54 indices, size 2 gives 4 and 6.
    const auto indexCount = static_cast<uint32_t>((size - 1) * (size - 1) * 6);
    void* vertexMemory = nullptr;
    void* indexMemory = nullptr;
    // On failure nothing has been lent, so there is no chunk to release.
    if (!vbo.GetChunk(kGUITextureChannels, vertexCount, indexCount, DynamicVBO::kTriangles, &vertexMemory,
                      &indexMemory))
        return false;
    auto* vertex = static_cast<GUITextureVertex*>(vertexMemory);
    // Rows outside, columns inside: the indices below count on this vertex order.
    for (int32_t row = 0; row < size; ++row)
        for (int32_t column = 0; column < size; ++column)
            *vertex++ = {grid.x[column], grid.y[row], 0.0f, color.GetUInt32(), grid.u[column], grid.v[row]};
    auto* index = static_cast<uint16_t*>(indexMemory);
    for (int32_t row = 0; row + 1 < size; ++row) {
        for (int32_t column = 0; column + 1 < size; ++column) {
            // Size 4, row 1, column 2: i is 6 and up is 10, so the triangles are 6, 10, 7 and 7,
            // 10, 11.
            const auto i = static_cast<uint16_t>(size * row + column);
            const auto up = static_cast<uint16_t>(i + size);
            const uint16_t cell[6] = {i,
                                      up,
                                      static_cast<uint16_t>(i + 1),
                                      static_cast<uint16_t>(i + 1),
                                      up,
                                      static_cast<uint16_t>(up + 1)};
            std::memcpy(index, cell, sizeof(cell));
            index += 6;
        }
    }
    vbo.ReleaseChunk(vertexCount, indexCount);
    return true;
}

void CorrectPaddedTexture(ShaderLang::PropertySheet& sheet, int32_t nameID, const Texture& texture,
                          int32_t width, int32_t height, float unscaledX, float unscaledY) {
    const ShaderLang::PropertySheet::TextureProperty* property = sheet.FindTextureProperty(nameID);
    // Without the property or its vector there is nowhere to put a scale, and the sheet stays as
    // it is.
    if (property == nullptr || property->scaleOffset == nullptr)
        return;
    float* vector = property->scaleOffset;
    if (texture.GetDimension() != Texture::kDimension2D ||
        (IsPowerOfTwoSize(width) && IsPowerOfTwoSize(height)) || texture.UsesDataSizeOnDevice() ||
        texture.GetUsageMode() == kLightmapFormatSkipsPadding) {
        // This path leaves the texture environment untouched; only the vector is written.
        vector[0] = unscaledX;
        vector[1] = unscaledY;
        vector[2] = vector[3] = 0.0f;
        return;
    }
    // The global limit counts only for a texture with mipmaps; one without is measured at full
    // size.
    const int32_t skip = texture.HasMipMaps() ? Texture::GetGlobalMipLimit() : 0;
    const float x =
        PaddingFactor(texture.GetDataWidth(), texture.GetDeviceWidth(), skip) * texture.GetUVScaleX();
    const float y =
        PaddingFactor(texture.GetDataHeight(), texture.GetDeviceHeight(), skip) * texture.GetUVScaleY();
    property->texEnv->SetTextureIDWithUVScale(static_cast<int32_t>(texture.GetTextureID()), x, y);
    vector[0] = x;
    vector[1] = y;
    vector[2] = vector[3] = 0.0f;
}

} // namespace Orvex
