/*
 * Builds small procedural textures on the CPU, uploads them and keeps their pointers or device IDs
 * in one process-wide table. InitializeBuiltinTextures drives it: each CreateGenerated function
 * makes an object, runs a generator over its raw texels and applies it, and wrap or filter
 * settings follow for the textures that need them. Default IDs read as 0 until that has run, and
 * again after ForgetBuiltinTextures. The generators depend only on their arguments, except the
 * rotation one, which advances a shared random state.
 */
#include "Runtime/Graphics/BuiltinTextures.h"

#include "Runtime/GfxDevice/GfxDeviceCaps.h"
#include "Runtime/GfxDevice/TextureFormat.h"
#include "Runtime/Graphics/Cubemap.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Graphics/Texture3D.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Orvex {

namespace {

constexpr uint32_t kBuiltinHideFlags = 13;
constexpr int32_t kWrapClamp = 1;
constexpr int32_t kFilterPoint = 0;

// Changes together with the table: set when the textures are made, cleared when the table is
// reset, so a second start-up call cannot replace live entries.
bool g_Created = false;

// The random-rotation table's generator, fixed at start so its texels are the same on every run.
struct Xorshift128 {
    // The four words must not all be zero, since the generator would then return zero forever.
    // With x at 0 the first t is 0, so the first result depends on w alone: 0x714acb3f ^ 0xe29 =
    // 0x714ac516.
    uint32_t x = 0, y = 1, z = 0x6c078966, w = 0x714acb3f;
    uint32_t Next() {
        const uint32_t t = x ^ (x << 11);
        x = y;
        y = z;
        z = w;
        w = w ^ (w >> 19) ^ (t ^ (t >> 8));
        return w;
    }
};
Xorshift128 g_RotationRandom;

// The colour sits in template arguments because a TexelGenerator is a plain function pointer and
// can carry no state. Writes four bytes, so it suits only four-byte formats.
template <uint8_t R, uint8_t G, uint8_t B, uint8_t A>
void Fill(uint8_t* texel, int32_t, int32_t, int32_t, int32_t) {
    texel[0] = R;
    texel[1] = G;
    texel[2] = B;
    texel[3] = A;
}

// memset keeps the low byte of x, so the ramp is exact for widths up to 256 and would start again
// from 0 beyond that.
void GrayscaleRamp(uint8_t* texel, int32_t x, int32_t, int32_t, int32_t) {
    std::memset(texel, x, 4);
}

// Maps -1..1 onto 0..255 with rounding: -1 gives 0, 0 gives 127.5 + 0.5 = 128, and 1 gives 255.
// Both ends are clamped, because converting an out-of-range float to a byte is undefined.
uint8_t SignedToByte(float s) {
    const float unit = s / 2.0f + 0.5f;
    if (unit > 1.0f)
        return 255;
    return static_cast<uint8_t>(std::max(0.0f, unit) * 255.0f + 0.5f);
}

// Packs a 2 x 2 rotation matrix, row by row, into the four channels. The low 23 random bits become
// a fraction from 0 to 1 of a full turn; a fraction of 0 stores 255, 128, 128, 255. Each call
// consumes one random number, so the order in which texels are visited decides the table.
void RandomRotation(uint8_t* texel, int32_t, int32_t, int32_t, int32_t) {
    const float f = float(g_RotationRandom.Next() & 0x7FFFFF) / 8388607.0f;
    const float angle = 2.0f * 3.14159265358979f * f;
    const float c = std::cos(angle), s = std::sin(angle);
    texel[0] = SignedToByte(c);
    texel[1] = SignedToByte(-s);
    texel[2] = SignedToByte(s);
    texel[3] = SignedToByte(c);
}

// One minus the squared distance from texel (32, 32), with the radius fixed at 32 whatever size is
// passed. The centre gives 255; (48, 32) has r2 = 0.25 and gives 191.
void HaloFalloff(uint8_t* texel, int32_t x, int32_t y, int32_t, int32_t) {
    const float dx = float(x - 32) / 32.0f, dy = float(y - 32) / 32.0f;
    const float r2 = dx * dx + dy * dy;
    texel[0] = r2 > 1.0f ? 0 : static_cast<uint8_t>((1.0f - r2) * 255.0f + 0.5f);
}

// The light attenuation curve, falling to 0 at the range over its last 36 per cent.
float LightAttenuation(float d) {
    const float attenuation = 1.0f / (1.0f + 25.0f * d);
    if (d < 0.64000005f)
        return attenuation;
    if (d > 1.0f)
        return 0.0f;
    // The factor runs from 1 at 0.64 to 0 at 1, so the curve has no jump where the fade begins. At
    // 0.82 it is 0.5, which halves 1 / 21.5 to about 0.023.
    return attenuation * ((d - 0.64000005f) / -0.35999995f + 1.0f);
}

void AttenuationAlpha8(uint8_t* texel, int32_t x, int32_t, int32_t, int32_t) {
    texel[0] = static_cast<uint8_t>(LightAttenuation(float(x) / 1024.0f) * 255.0f + 0.5f);
}

// Writes two bytes a texel in the machine's byte order; memcpy avoids assuming that the byte
// pointer is aligned for 16-bit access.
void AttenuationAlphaLum16(uint8_t* texel, int32_t x, int32_t, int32_t, int32_t) {
    const auto value = static_cast<uint16_t>(LightAttenuation(float(x) / 1024.0f) * 65535.0f + 0.5f);
    std::memcpy(texel, &value, 2);
}

void DefaultVolume(uint8_t* texel, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) {
    std::memset(texel, 128, 4);
}

// Slice z below 8 covers the texels whose threshold is under z; slice 15 - z is its inverse, so
// slice 0 is empty and slice 15 full.
void DitherMask(uint8_t* texel, int32_t x, int32_t y, int32_t z, int32_t, int32_t, int32_t) {
    static constexpr uint8_t kThresholds[16] = {0, 9, 3, 9, 9, 4, 9, 7, 2, 9, 1, 9, 9, 6, 9, 5};
    const bool lower = z < 8;
    // Slice 3 sets the three texels with thresholds 0, 1 and 2 to 255; slice 12 also compares
    // against 3 and sets those same three to 0, the other thirteen to 255. The 9 entries are never
    // covered, as the compared value stops at 7.
    const bool covered = kThresholds[y * 4 + x] < (lower ? z : 15 - z);
    texel[0] = covered == lower ? 255 : 0;
}

void Clamp(Texture2D* texture) {
    texture->GetSettings().m_WrapMode = kWrapClamp;
    texture->ApplySettings();
}

// Fills only the top level of each image, with rows tightly packed. The generator must write no
// more than one step of bytes, or it spills into the next texel and, at the last one, past the
// level.
void FillTexels(Texture2D& texture, int32_t width, int32_t height, TexelGenerator generator, int32_t images) {
    const int32_t format = texture.GetTextureFormat();
    const int32_t step = format == kTexFormatAlphaLum16 ? 2 : GetBytesPerPixel(format);
    for (int32_t image = 0; image < images; ++image) {
        // Images lie one complete image size apart, so each starts afresh from its own offset
        // rather than where the previous top level ended.
        uint8_t* texel = texture.GetRawImageData() + int64_t(image) * texture.GetCompleteImageSize();
        for (int32_t y = 0; y < height; ++y)
            for (int32_t x = 0; x < width; ++x, texel += step)
                generator(texel, x, y, width, height);
    }
}

} // namespace

BuiltinTextures& GetBuiltinTextures() {
    static BuiltinTextures textures;
    return textures;
}

Texture2D* CreateGeneratedTexture2D(int32_t width, int32_t height, int32_t format, TexelGenerator generator,
                                    bool mipmaps) {
    Texture2D* texture = NewTexture2DObject(Texture2D::kAwakeFromCode, kMemTexture);
    if (texture == nullptr)
        return nullptr;
    texture->SetHideFlags(kBuiltinHideFlags);
    // On failure the object is still returned, with no texels generated or applied, so a non-null
    // result does not prove that the texture has content.
    if (!texture->InitTexture(width, height, format, mipmaps ? uint32_t(Texture2D::kMipChainFlag) : 0u, 1))
        return texture;
    texture->GetSettings().m_Aniso = 0;
    FillTexels(*texture, width, height, generator, 1);
    texture->Apply(mipmaps, false);
    return texture;
}

Texture3D* CreateGeneratedTexture3D(int32_t width, int32_t height, int32_t depth, int32_t format,
                                    VolumeTexelGenerator generator) {
    if (!GetGfxDeviceCaps().has3DTextures)
        return nullptr;
    Texture3D* texture = NewTexture3DObject(Texture2D::kAwakeFromCode, kMemTexture);
    if (texture == nullptr)
        return nullptr;
    texture->SetHideFlags(kBuiltinHideFlags);
    if (!texture->InitTexture(width, height, depth, format, false))
        return texture;
    texture->GetSettings().m_Aniso = 0;
    const int32_t step = GetBytesPerPixel(format);
    uint8_t* texel = texture->GetImageData();
    for (int32_t z = 0; z < depth; ++z)
        for (int32_t y = 0; y < height; ++y)
            for (int32_t x = 0; x < width; ++x, texel += step)
                generator(texel, x, y, z, width, height, depth);
    texture->Apply(false);
    return texture;
}

namespace {

// The generator is not told which face it fills, so one that works from coordinates alone repeats
// the same picture on all the faces.
Cubemap* CreateGeneratedCubemap(int32_t edge, int32_t format, TexelGenerator generator) {
    Cubemap* cube = NewCubemapObject(Texture2D::kAwakeFromCode, kMemTexture);
    if (cube == nullptr)
        return nullptr;
    cube->SetHideFlags(kBuiltinHideFlags);
    if (!cube->InitTexture(edge, edge, format, 0, Cubemap::kFaceCount))
        return cube;
    cube->GetSettings().m_Aniso = 0;
    FillTexels(*cube, edge, edge, generator, Cubemap::kFaceCount);
    cube->Apply(false, false);
    Clamp(cube);
    return cube;
}

} // namespace

void InitializeBuiltinTextures() {
    if (g_Created)
        return;
    g_Created = true;
    // Every start draws the same rotations, a restarted device's as the first's.
    g_RotationRandom = Xorshift128();
    BuiltinTextures& builtins = GetBuiltinTextures();
    builtins.bump = CreateGeneratedTexture2D(4, 4, kTexFormatRGBA32, &Fill<127, 127, 255, 127>, false);
    builtins.white = CreateGeneratedTexture2D(4, 4, kTexFormatRGBA32, &Fill<255, 255, 255, 255>, false);
    builtins.black = CreateGeneratedTexture2D(4, 4, kTexFormatRGBA32, &Fill<0, 0, 0, 0>, false);
    builtins.randomRotation = CreateGeneratedTexture2D(16, 16, kTexFormatRGBA32, &RandomRotation, false);
    builtins.red = CreateGeneratedTexture2D(4, 4, kTexFormatRGBA32, &Fill<255, 0, 0, 0>, true);
    builtins.gray = CreateGeneratedTexture2D(4, 4, kTexFormatRGBA32, &Fill<127, 127, 127, 127>, false);
    Texture2D* ramp = CreateGeneratedTexture2D(256, 2, kTexFormatRGBA32, &GrayscaleRamp, false);
    Clamp(ramp);
    builtins.grayscaleRamp = ramp;
    Texture2D* halo = CreateGeneratedTexture2D(64, 64, kTexFormatAlpha8, &HaloFalloff, false);
    Clamp(halo);
    builtins.haloFalloff = halo;
    // Format and generator must be chosen by the same flag: the 16-bit generator writes two bytes,
    // twice the step of an Alpha8 texel.
    const bool wide = GetGfxDeviceCaps().hasAlphaLum16Textures;
    Texture2D* attenuation =
        CreateGeneratedTexture2D(1024, 1, wide ? kTexFormatAlphaLum16 : kTexFormatAlpha8,
                                 wide ? &AttenuationAlphaLum16 : &AttenuationAlpha8, false);
    Clamp(attenuation);
    builtins.attenuation = attenuation;
    // The per-dimension defaults are kept in the table only as device IDs, not as pointers. They
    // hold 128 in every channel, where the gray texture holds 127.
    Texture2D* default2D =
        CreateGeneratedTexture2D(16, 16, kTexFormatRGBA32, &Fill<128, 128, 128, 128>, false);
    Texture3D* default3D = CreateGeneratedTexture3D(1, 1, 1, kTexFormatRGBA32, &DefaultVolume);
    Cubemap* defaultCube = CreateGeneratedCubemap(1, kTexFormatRGBA32, &Fill<128, 128, 128, 128>);
    Texture3D* dither = CreateGeneratedTexture3D(4, 4, 16, kTexFormatAlpha8, &DitherMask);
    if (dither != nullptr) {
        // Point sampling returns the stored 0 or 255; filtering would blend neighbouring texels
        // and slices into values between them.
        dither->GetSettings().m_FilterMode = kFilterPoint;
        dither->ApplySettings();
    }
    builtins.ditherMask = dither;
    builtins.defaultTextureIDs[2] = static_cast<int32_t>(default2D->GetTextureID());
    builtins.defaultTextureIDs[3] =
        default3D != nullptr ? static_cast<int32_t>(default3D->GetTextureID()) : 0;
    builtins.defaultTextureIDs[4] = static_cast<int32_t>(defaultCube->GetTextureID());
    builtins.defaultTextureIDs[5] = builtins.defaultTextureIDs[2];
}

// Destroys nothing, only drops the pointers and IDs, so calling it while the textures still live
// would leave them without an entry here.
void ForgetBuiltinTextures() {
    GetBuiltinTextures() = BuiltinTextures();
    g_Created = false;
}

int32_t GetDefaultTextureIDForDimension(int32_t dimension) {
    if (dimension < 0 || dimension >= 6)
        return 0;
    return GetBuiltinTextures().defaultTextureIDs[dimension];
}

} // namespace Orvex
