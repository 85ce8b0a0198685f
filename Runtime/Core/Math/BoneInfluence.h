// Per-vertex bone weights and indices read by the skinning kernels (16 and 32 bytes per vertex).
#pragma once

#include <cstdint>

namespace Orvex {

struct BoneInfluence2 {
    float weight[2];
    int32_t boneIndex[2];
};

struct BoneInfluence {
    float weight[4];
    int32_t boneIndex[4];
};

static_assert(sizeof(BoneInfluence2) == 16 && sizeof(BoneInfluence) == 32, "stored vertex layouts");

} // namespace Orvex
