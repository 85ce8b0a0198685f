// Runtime/GfxDevice/VertexChannelBindings.h
#pragma once
#include <cstdint>

namespace Orvex {

// Mesh vertex channels as shaders name them.
enum ShaderChannel : int32_t {
    kShaderChannelNone = -1,
    kShaderChannelVertex = 0,
    kShaderChannelNormal,
    kShaderChannelColor,
    kShaderChannelTexCoord0,
    kShaderChannelTexCoord1,
    kShaderChannelTangent,
    kShaderChannelCount,
};

// "VERTEX", "NORMAL", "COLOR", "TEXCOORD", "TEXCOORD1", "TANGENT" in any letter case; else -1.
ShaderChannel ShaderChannelFromName(const char* name);

// Which mesh channel feeds each program input slot (1 position, 2 colour, 3 normal, 5 + n texture
// coordinates n); copied by value into programs, passes and batches.
struct VertexChannelBindings {
    static constexpr int32_t kTargetCount = 29;
    static constexpr uint8_t kUnbound = 255;

    uint32_t targetMask = 0;
    uint32_t sourceMask = 0;
    uint8_t targetSources[kTargetCount];
    // True while every binding is its channel's default one, so meshes bind in their own order.
    bool direct = true;

    VertexChannelBindings() { Init(); }

    void Init();
    // Slot 0 only marks the channel used; a slot outside 0 to 28 is refused, logged.
    void Bind(int32_t channel, int32_t target);
    void Unbind(int32_t target);
    void UpdateDirectFlag();
};

} // namespace Orvex
