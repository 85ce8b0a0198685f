// Runtime/IMGUI/DrawGUITexture.h
#pragma once
// The immediate-mode GUI's textured quad: a rectangle of GUI space (y downwards) filled with part of
// a texture, optionally as a nine-slice quad whose borders keep their pixel widths, in one colour,
// with the given material or else the built-in GUI texture material.
#include "Runtime/Camera/Rectf.h"
#include "Runtime/Core/Math/ColorRGBA32.h"

#include <cstdint>

namespace Orvex {

class Material;
class Texture;

// A null texture is logged as "DrawGUITexture: texture is null" and nothing is drawn.
void DrawGUITexture(const Rectf& screenRect, Texture* texture, const Rectf& sourceRect, int32_t leftBorder,
                    int32_t rightBorder, int32_t topBorder, int32_t bottomBorder, ColorRGBA32 color,
                    Material* material);
// The whole texture, without borders.
void DrawGUITexture(const Rectf& screenRect, Texture* texture, ColorRGBA32 color, Material* material);
// The whole texture with borders.
void DrawGUITexture(const Rectf& screenRect, Texture* texture, int32_t leftBorder, int32_t rightBorder,
                    int32_t topBorder, int32_t bottomBorder, ColorRGBA32 color, Material* material);

} // namespace Orvex
