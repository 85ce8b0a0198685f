/*
 * Paints a round, soft-edged spot into a square alpha texture and adds it to the built-in
 * resources file. AddBuiltinSpotCookie makes the texture, asks SoftSpotAlpha for each texel and
 * sets the sampling before the writer gets the texture. SoftSpotAlpha depends on nothing but the
 * texel's position.
 */
#include "Tools/ContentBuilder/EngineDemo/BuiltinSpotCookie.h"

#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/GfxDevice/TextureFormat.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Tools/ContentBuilder/SerializedFileWriter.h"

#include <algorithm>
#include <cmath>

namespace Orvex {

namespace {

constexpr int32_t kWrapClamp = 1;
constexpr int32_t kFilterBilinear = 1;
// Full strength inside this fraction of the radius.
constexpr float kSoftEdgeStart = 0.5f;

// Measures from the texel's centre to the middle of the texture, then fades with a smoothstep. At
// size 32 the radius is 15: texel (27, 15) lies at 0.767 of it, so t is 0.535, fade 0.448 and the
// alpha 114. The clamp gives 255 further in and 0 beyond the radius.
uint8_t SoftSpotAlpha(int32_t x, int32_t y) {
    const float half = kBuiltinSpotCookieSize * 0.5f;
    // The rim texels stay clear, so the clamped edge throws no light beyond the spot.
    const float radius = half - 1.0f;
    const float dx = (static_cast<float>(x) + 0.5f - half) / radius;
    const float dy = (static_cast<float>(y) + 0.5f - half) / radius;
    const float t = std::clamp((std::sqrt(dx * dx + dy * dy) - kSoftEdgeStart) / (1.0f - kSoftEdgeStart), 0.0f, 1.0f);
    const float fade = 1.0f - t * t * (3.0f - 2.0f * t);
    return static_cast<uint8_t>(std::lround(fade * 255.0f));
}

} // namespace

bool AddBuiltinSpotCookie(SerializedFileWriter& writer, std::vector<Object*>& made) {
    Texture2D* texture = NewTexture2DObject(Texture2D::kAwakeFromCode, kMemBaseObject);
    // Listed before the image is set up, so the caller also destroys it when InitTexture fails.
    made.push_back(texture);
    texture->SetName("Soft");
    if (!texture->InitTexture(kBuiltinSpotCookieSize, kBuiltinSpotCookieSize, kTexFormatAlpha8, 0, 1) ||
        texture->GetRawImageData() == nullptr) {
        PrintfConsole("The built-in spot cookie cannot be made\n");
        return false;
    }
    uint8_t* texels = texture->GetRawImageData();
    for (int32_t y = 0; y < kBuiltinSpotCookieSize; ++y)
        for (int32_t x = 0; x < kBuiltinSpotCookieSize; ++x)
            texels[y * kBuiltinSpotCookieSize + x] = SoftSpotAlpha(x, y);
    texture->GetSettings().m_WrapMode = kWrapClamp;
    texture->GetSettings().m_FilterMode = kFilterBilinear;
    return writer.AddObject(*texture, kBuiltinSpotCookiePathID);
}

} // namespace Orvex
