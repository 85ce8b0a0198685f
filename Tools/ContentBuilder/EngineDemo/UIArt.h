// Tools/ContentBuilder/EngineDemo/UIArt.h
#pragma once
// Pictures the content builder paints itself for the UI kit's widgets, so that no outside art goes
// into the data: framed flat-coloured pictures, an atlas texture of flat cells side by side, and
// the kit's shader with a material over a texture. The objects made are the caller's to write and
// destroy; null, with a line, when a texture cannot be made.
#include <cstdint>
#include <span>

namespace Orvex {

class Material;
class Shader;
class Texture2D;

struct UIArtColor {
    uint8_t r, g, b, a;
};

// The side of an atlas cell, in texels.
constexpr int32_t kUIArtCell = 16;

// The fill colour inside a frame of the other colour, frame texels wide.
Texture2D* MakeFramedPicture(const char* name, int32_t width, int32_t height, UIArtColor fill, UIArtColor frame,
                             int32_t frameTexels);
// One cell a colour, left to right; cell i spans x from i * kUIArtCell over the whole height.
Texture2D* MakeCellAtlasTexture(const char* name, std::span<const UIArtColor> cells);
// "Unlit/Transparent Colored" as text, which the player parses on load against its device.
Shader* MakeUIShader();
Material* MakeUIMaterial(const char* name, Shader& shader, Texture2D& texture);

} // namespace Orvex
