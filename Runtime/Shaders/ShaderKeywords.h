// Runtime/Shaders/ShaderKeywords.h
#pragma once
// Shader keywords: process-wide names given bit indices 0 to 63 of a set of two 32-bit words (bit
// i of the low word is index i, bit i - 32 of the high word index i), and the global set that
// materials, lights and shadows switch keywords in and that picks program variants.
#include <cstdint>

namespace Orvex {

using ShaderKeywordSet = uint64_t;

class ShaderKeywords {
public:
    static constexpr int32_t kMaxKeywords = 64;

    static constexpr int32_t kBuiltinCount = 19;

    // The index already given to the text (compared bytewise, case counts), else the next free one;
    // a fresh map first registers the built-ins, so "SPOT" is 0 and "HDR_LIGHT_PREPASS_ON" 18. With
    // 64 texts recorded a new one gets 64, unrecorded and silently, whose bit sets nothing.
    static int32_t Create(const char* name);
    // The bit of the keyword, 0 for 64.
    static ShaderKeywordSet Bit(int32_t index) {
        return index >= 0 && index < kMaxKeywords ? 1ull << index : 0;
    }
    // Frees the names; the next Create registers the built-ins again.
    static void Cleanup();
};

ShaderKeywordSet GetGlobalKeywordSet();
void SetGlobalKeywordSet(ShaderKeywordSet keywords);
void EnableGlobalKeyword(int32_t index);
void DisableGlobalKeyword(int32_t index);

} // namespace Orvex
