/*
 * Draws a textured GUI rectangle from one chunk of vertices in the device's dynamic buffer. The
 * two short overloads pass the whole texture as source, one of them with zero borders, and call
 * the full one. That one snaps the rectangle to pixels, lays a grid over it, writes the grid as a
 * chunk, binds the texture to the material and draws the same chunk once per pass.
 */
#include "Runtime/IMGUI/DrawGUITexture.h"

#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/GfxDevice/DynamicVBO.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/IMGUI/GUITexture.h"
#include "Runtime/IMGUI/GUITextureMesh.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"

namespace Orvex {

namespace {

// Rows run from the bottom of the rectangle, the larger GUI y, upwards.
GUITextureGrid MakeDrawGrid(const Rectf& screenRect, const Texture& texture, const Rectf& source,
                            const GUITextureBorders& borders) {
    // Both edges are rounded, not the width, so two rectangles that share an edge value meet there
    // without a gap or an overlap.
    const float xL = RoundToPixel(screenRect.x);
    const float xR = RoundToPixel(screenRect.x + screenRect.width);
    const float yT = RoundToPixel(screenRect.y);
    const float yB = RoundToPixel(screenRect.y + screenRect.height);
    if (borders.left == 0 && borders.right == 0 && borders.top == 0 && borders.bottom == 0)
        return GUITextureGrid{
            2, {xL, xR}, {yB, yT}, {source.x, source.x + source.width}, {source.y, source.y + source.height}};
    constexpr float kGUIUpwards = -1.0f;
    return MakeNineSliceGrid(xL, xR, yB, yT, kGUIUpwards, source, borders, texture);
}

// The texture as "_MainTex" of the material's sheet, built first when missing.
void BindMainTexture(Material& material, Texture& texture) {
    const int32_t mainTex = GetMainTexPropertyID();
    material.SetTexture(mainTex, &texture);
    material.MarkPropertiesChanged();
    if (ShaderLang::PropertySheet* sheet = material.GetPropertySheet())
        CorrectPaddedTexture(*sheet, mainTex, texture, texture.GetDataWidth(), texture.GetDataHeight(),
                             texture.GetUVScaleX(), texture.GetUVScaleY());
}

} // namespace

void DrawGUITexture(const Rectf& screenRect, Texture* texture, const Rectf& sourceRect, int32_t leftBorder,
                    int32_t rightBorder, int32_t topBorder, int32_t bottomBorder, ColorRGBA32 color,
                    Material* material) {
    Material* builtin = GUITexture::GetBuiltinMaterial();
    if (texture == nullptr) {
        ReportError(0, "DrawGUITexture: texture is null");
        return;
    }
    if (material == nullptr)
        material = builtin;
    DynamicVBO* vbo = GetGfxDevice().GetDynamicVBO();
    // With no material at all, not even the built-in one, or no dynamic buffer, the draw is
    // skipped without a log entry.
    if (material == nullptr || vbo == nullptr)
        return;
    const GUITextureGrid grid =
        MakeDrawGrid(screenRect, *texture, sourceRect, {leftBorder, rightBorder, topBorder, bottomBorder});
    // Written before the material is touched, so a failed write leaves the caller's material as it
    // was. After success the material keeps this texture beyond the call.
    if (!WriteGUITextureChunk(*vbo, grid, color))
        return;
    BindMainTexture(*material, *texture);
    const Shader* shader = material->GetShader();
    const int32_t subShader = shader != nullptr ? shader->GetActiveSubShaderIndex() : 0;
    const int32_t passCount = material->GetPassCount();
    for (int32_t pass = 0; pass < passCount; ++pass) {
        // A pass that yields no channel bindings is skipped; the remaining passes still draw.
        if (const VertexChannelBindings* bindings = material->SetPass(pass, subShader))
            vbo->DrawChunk(*bindings);
    }
}

void DrawGUITexture(const Rectf& screenRect, Texture* texture, ColorRGBA32 color, Material* material) {
    DrawGUITexture(screenRect, texture, kWholeTexture, 0, 0, 0, 0, color, material);
}

void DrawGUITexture(const Rectf& screenRect, Texture* texture, int32_t leftBorder, int32_t rightBorder,
                    int32_t topBorder, int32_t bottomBorder, ColorRGBA32 color, Material* material) {
    DrawGUITexture(screenRect, texture, kWholeTexture, leftBorder, rightBorder, topBorder, bottomBorder,
                   color, material);
}

} // namespace Orvex
