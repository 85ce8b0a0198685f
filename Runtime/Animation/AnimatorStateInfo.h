// Runtime/Animation/AnimatorStateInfo.h
#pragma once
// What scripts learn of the state a layer plays or blends into: its hashes, where it is in its
// cycles, its length and whether it loops.
#include <cstdint>

namespace Orvex {

struct AnimatorStateInfo {
    uint32_t m_NameHash = 0;
    uint32_t m_PathHash = 0;
    float m_NormalizedTime = 0.0f;
    float m_Length = 0.0f;
    uint32_t m_TagHash = 0;
    int32_t m_Loop = 0;
};

} // namespace Orvex
