/*
 * Supplies the small alpha texture and the matrix by which GUI shaders fade out what lies outside
 * the current clip. The texture is made on the first request, kept by instance ID and put on the
 * global property sheet, while the matrix is set anew for each clip rectangle through the device's
 * built-in parameters. Releasing the texture clears the ID, so a later request makes a new one.
 */
#include "Runtime/IMGUI/GUIClipTexture.h"

#include "Runtime/GfxDevice/BuiltinParamValues.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/TextureFormat.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"
#include "Runtime/ObjectModel/PPtr.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/ShaderLangModule.h"
#include "Runtime/Shaders/TexEnv.h"

#include <cstring>
#include <memory>

namespace Orvex {

namespace {

constexpr float kRimCoordinate = 0.0f;
// The opaque texels start at 1/16 = 0.0625 and span 14/16 = 0.875, ending at 0.9375 where the far
// rim begins.
constexpr float kInnerStart = 1.0f / kGUIClipTextureSize;
constexpr float kInnerSpan = 14.0f / kGUIClipTextureSize;
// Hidden and never saved; point-sampled and clamped, so the rim stays sharp.
constexpr uint32_t kHideFlags = 13;
constexpr int32_t kFilterPoint = 0;
constexpr int32_t kWrapClamp = 1;
constexpr int32_t kDimension2D = 2;
constexpr int32_t kTexGenEyeLinear = 3;

// An ID, not a pointer, so a texture destroyed elsewhere no longer resolves and is made again.
int32_t g_ClipTexture = 0;

void RegisterOnGlobalSheet(Texture2D& texture) {
    ShaderLang::PropertySheet* global = ShaderLang::GetGlobalPropertySheet();
    if (global == nullptr)
        return;
    int32_t name = FastPropertyName::kNotInitialised;
    FastPropertyName::Init(name, "_GUIClipTexture");
    global->AddTexEnv(name, std::make_unique<TexEnv>(kDimension2D, kTexGenEyeLinear, "", "_GUIClipTextureMatrix"));
    global->SetTexture(name, &texture);
}

} // namespace

void FillGUIClipTexturePixels(uint8_t (&pixels)[kGUIClipTextureSize * kGUIClipTextureSize]) {
    for (int32_t y = 0; y < kGUIClipTextureSize; ++y)
        for (int32_t x = 0; x < kGUIClipTextureSize; ++x) {
            const bool inner = x > 0 && x < kGUIClipTextureSize - 1 && y > 0 && y < kGUIClipTextureSize - 1;
            pixels[y * kGUIClipTextureSize + x] = inner ? 255 : 0;
        }
}

Matrix4x4f MakeGUIClipTextureMatrix(const Rectf& clip) {
    Matrix4x4f matrix;
    matrix.SetZero();
    // Constant third and fourth rows give every point w = 1, so a projective divide changes
    // nothing.
    matrix.Get(2, 3) = 1.0f;
    matrix.Get(3, 3) = 1.0f;
    // An infinite factor would give NaN coordinates: nothing of an empty clip is visible.
    if (!(clip.width > 0.0f) || !(clip.height > 0.0f)) {
        // The negated comparisons also catch negative and NaN sizes. The scale stays 0, so every
        // point samples the corner texel of the rim.
        matrix.Get(0, 3) = kRimCoordinate;
        matrix.Get(1, 3) = kRimCoordinate;
        return matrix;
    }
    const float sx = kInnerSpan / clip.width;
    const float sy = kInnerSpan / clip.height;
    matrix.Get(0, 0) = sx;
    matrix.Get(1, 1) = sy;
    // For a clip at x 30 with width 50, sx is 0.0175 and the offset -0.4625: 30 maps to 0.0625 and
    // 80 to 0.9375, the two ends of the opaque area.
    matrix.Get(0, 3) = kInnerStart - clip.x * sx;
    matrix.Get(1, 3) = kInnerStart - clip.y * sy;
    return matrix;
}

Texture2D* GetGUIClipTexture() {
    if (Texture2D* texture = PPtr<Texture2D>::Resolve(g_ClipTexture))
        return texture;
    Texture2D* texture = NewTexture2DObject(Texture2D::kAwakeFromCode, kMemTexture);
    if (texture == nullptr)
        return nullptr;
    texture->SetHideFlags(kHideFlags);
    if (!texture->InitTexture(kGUIClipTextureSize, kGUIClipTextureSize, kTexFormatAlpha8, 0, 1)) {
        // The ID has not been stored yet, so the next call tries again from the start.
        DestroySingleObject(texture);
        return nullptr;
    }
    uint8_t pixels[kGUIClipTextureSize * kGUIClipTextureSize];
    FillGUIClipTexturePixels(pixels);
    // Alpha8 takes one byte per pixel, so the copy fills the 256 bytes of the single level.
    std::memcpy(texture->GetRawImageData(), pixels, sizeof(pixels));
    texture->SetFilterMode(kFilterPoint);
    // Geometry outside the clip gets coordinates beyond 0 to 1. Clamping holds them on the
    // transparent rim; repeating would bring back opaque texels.
    texture->SetWrapMode(kWrapClamp);
    texture->Apply(false, false);
    g_ClipTexture = texture->GetInstanceID();
    RegisterOnGlobalSheet(*texture);
    return texture;
}

// The rectangle must be in the space of the eye-space positions being drawn, since the texture
// coordinates are generated from those.
void SetGUIClipTextureMatrix(const Rectf& clip) {
    GetGfxDevice().GetBuiltinParamValues().GetMatrix(BuiltinParamValues::kMatrixGUIClipTexture) =
        MakeGUIClipTextureMatrix(clip);
}

void ReleaseGUIClipTexture() {
    if (Texture2D* texture = PPtr<Texture2D>::Resolve(g_ClipTexture))
        DestroySingleObject(texture);
    g_ClipTexture = 0;
}

} // namespace Orvex
