// OrvexEngine/TextureClasses.h
// OrvexEngine.Texture and OrvexEngine.Texture2D in the engine assembly, with the TextureWrapMode and
// TextureFormat enumerations: sizes, wrap mode, script-made textures and their pixels.
#pragma once
#include "OrvexEngine/Interop/EngineValueLayouts.h"

#include <cstdint>

namespace Orvex {

class ManagedImage;

struct TextureLayout : EngineObjectLayout {
    static int32_t Internal_GetWidth(EngineObjectLayout* texture);
    static int32_t Internal_GetHeight(EngineObjectLayout* texture);
    int32_t GetWidth() { return Internal_GetWidth(this); }
    int32_t GetHeight() { return Internal_GetHeight(this); }
    // A plain texture's size is the asset's: setting it throws System.Exception "not implemented".
    void SetWidth(int32_t width);
    void SetHeight(int32_t height);
    void SetWrapMode(int32_t wrapMode);
};

struct Texture2DLayout : TextureLayout {
    static constexpr int32_t kFormatARGB32 = 5;

    static void Internal_Create(EngineObjectLayout* self, int32_t width, int32_t height, int32_t format, bool mipmap,
                                bool linear, intptr_t nativeTexture);
    static EngineObjectLayout* GetWhiteTexture();
    // An ARGB32 texture with mip maps, sampled as sRGB.
    void Construct(int32_t width, int32_t height);
    void ConstructWithFormat(int32_t width, int32_t height, int32_t format, bool mipmap, bool linear);
    void SetPixel(int32_t x, int32_t y, ColorLayout color);
    ColorLayout GetPixelBilinear(float u, float v);
    void Apply(bool updateMipmaps, bool makeNoLongerReadable);
    void Apply() { Apply(true, false); }
};

// After DefineObjectHierarchy, which defines both classes.
void DefineTextureClasses(ManagedImage& image);

} // namespace Orvex
