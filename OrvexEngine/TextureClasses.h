// OrvexEngine/TextureClasses.h
// OrvexEngine.Texture and OrvexEngine.Texture2D in the engine assembly, with the TextureWrapMode and
// TextureFormat enumerations: sizes, wrap mode, script-made textures and their pixels.
#pragma once
#include "OrvexEngine/Interop/EngineValueLayouts.h"

#include <cstdint>

namespace Orvex {

class ManagedImage;
struct ManagedArray;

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
    // The atlas's rectangle of each texture at its index, or null when the packing failed.
    ManagedArray* PackTextures(ManagedArray* textures, int32_t padding, int32_t maximumAtlasSize,
                               bool makeNoLongerReadable);
};

// A script's render texture: made without surfaces, which its first activation creates; until then its
// size, depth, format and sRGB mode may change.
struct RenderTextureLayout : TextureLayout {
    static constexpr int32_t kFormatDefault = 7;
    static constexpr int32_t kColorSpaceLinear = 1;

    static void Internal_CreateRenderTexture(EngineObjectLayout* self);
    static int32_t Internal_GetWidth(EngineObjectLayout* self);
    static int32_t Internal_GetHeight(EngineObjectLayout* self);
    static void Internal_SetWidth(EngineObjectLayout* self, int32_t width);
    static void Internal_SetHeight(EngineObjectLayout* self, int32_t height);
    static void Internal_SetSRGBReadWrite(EngineObjectLayout* self, bool sRGB);
    static EngineObjectLayout* GetTemporary(int32_t width, int32_t height, int32_t depthBuffer,
                                            int32_t format, int32_t readWrite, int32_t antiAliasing);
    static EngineObjectLayout* GetTemporary(int32_t width, int32_t height, int32_t depthBuffer) {
        return GetTemporary(width, height, depthBuffer, kFormatDefault, 0, 1);
    }
    static EngineObjectLayout* GetTemporary(int32_t width, int32_t height) {
        return GetTemporary(width, height, 0);
    }
    static void ReleaseTemporary(EngineObjectLayout* temporary);
    static void SetActive(EngineObjectLayout* texture);

    // Size, then depth, the default format and the sRGB mode of the active colour space.
    void Construct(int32_t width, int32_t height, int32_t depth);
    int32_t GetWidth() { return Internal_GetWidth(this); }
    int32_t GetHeight() { return Internal_GetHeight(this); }
    void SetWidth(int32_t width) { Internal_SetWidth(this, width); }
    void SetHeight(int32_t height) { Internal_SetHeight(this, height); }
    // Bits of the depth buffer: 0 none, up to 16 a 16-bit one, more a 24-bit one.
    void SetDepth(int32_t bits);
    void SetFormat(int32_t format);
    void MarkRestoreExpected();
};

// After DefineObjectHierarchy, which defines both classes.
void DefineTextureClasses(ManagedImage& image);

} // namespace Orvex
