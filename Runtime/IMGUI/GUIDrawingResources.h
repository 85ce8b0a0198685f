// Runtime/IMGUI/GUIDrawingResources.h
#pragma once
// What the immediate-mode GUI draws with, made on first use and kept for the process: the blit,
// blend and text materials over the built-in clip shaders, the default GUI font, and the drawing of
// style textures and generated text through them.
#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/Core/Math/Rectf.h"

namespace Orvex {

class CachedTextMesh;
class Font;
class Material;
class Texture;

// The built-in "Internal-GUITextureBlit.shader"'s material; null while the shader is missing.
Material* GetGUIBlitMaterial();
// The built-in "Internal-GUITextureClip.shader"'s: style backgrounds and content images.
Material* GetGUIBlendMaterial();
// The built-in "Internal-GUITextureClipText.shader"'s: GUI text.
Material* GetGUITextMaterial();

// The built-in "Arial.ttf"; when it cannot be loaded, logs "Couldn't load default font or font
// material!" and answers null, trying again on the next call.
Font* GetBuiltinGUIFont();
// The font styles without one of their own draw in; null puts the built-in font back.
void SetDefaultGUIFont(Font* font);
// Null before any font was set.
Font* GetDefaultGUIFont();

// The borders are cut to whole pixels; the texture is drawn with the blend material.
void DrawGUIStyleTexture(const Rectf& rect, Texture* texture, float leftBorder, float rightBorder, float topBorder,
                         float bottomBorder, const ColorRGBAf& color);
// The mesh in the font's texture, placed in the text rectangle as the text cache places it.
void DrawGUIStyleText(Font& font, const Rectf& textRect, CachedTextMesh& mesh);

// Destroys the materials and the clip texture and forgets the fonts, for a shader system that is
// torn down.
void ReleaseGUIDrawingResources();

} // namespace Orvex
