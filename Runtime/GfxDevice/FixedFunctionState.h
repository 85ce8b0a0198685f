// Runtime/GfxDevice/FixedFunctionState.h
#pragma once
// The fixed-function state of one draw condensed into the record from which its generated program
// is made and by which the program caches find it. The caches compare fields, never raw bytes.
#include <cstddef>
#include <cstdint>

namespace Orvex {

struct FixedFunctionState {
    static constexpr int32_t kMaxUnits = 8;
    // Texture dimension of a cube map.
    static constexpr int32_t kCubeDimension = 4;
    // Bits of flags.
    static constexpr uint16_t kLightingOn = 0x01;
    static constexpr uint16_t kSpecularOn = 0x02;
    static constexpr uint16_t kAllLightsDirectional = 0x04;
    static constexpr uint16_t kPoints = 0x08;
    static constexpr uint16_t kNoVertexColor = 0x10;
    static constexpr uint16_t kColorMaterialAmbientDiffuse = 0x20;
    static constexpr uint16_t kColorMaterialEmission = 0x40;
    static constexpr uint16_t kNormalsBound = 0x100;

    uint32_t colorCombiners[kMaxUnits];
    uint32_t alphaCombiners[kMaxUnits];
    // 0 off, 1 sphere map, 2 object linear, 3 eye linear, 4 cube reflection, 5 cube normal.
    int32_t texGenModes[kMaxUnits];
    // 4 bits per light: 0 spot, 1 directional, 2 point; 0xF for lights not in use.
    uint32_t lightTypes;
    // Per unit i: bit 2i a non-identity matrix or texgen, bit 2i+1 a projective matrix.
    uint32_t texMatrixBits;
    uint16_t flags;
    uint8_t cubeBits;
    uint8_t texUnitCount;
    uint8_t lightCount;
    // 0 none, 1 linear, 2 exp, 3 exp2.
    int8_t fogMode;
    // The compare function 1..7, 0 when no test is generated.
    int8_t alphaTest;
    uint8_t padding;
};

static_assert(sizeof(FixedFunctionState) == 112);
static_assert(offsetof(FixedFunctionState, alphaCombiners) == 32);
static_assert(offsetof(FixedFunctionState, texGenModes) == 64);
static_assert(offsetof(FixedFunctionState, lightTypes) == 96);
static_assert(offsetof(FixedFunctionState, texMatrixBits) == 100);
static_assert(offsetof(FixedFunctionState, flags) == 104);
static_assert(offsetof(FixedFunctionState, cubeBits) == 106);
static_assert(offsetof(FixedFunctionState, texUnitCount) == 107);
static_assert(offsetof(FixedFunctionState, lightCount) == 108);
static_assert(offsetof(FixedFunctionState, fogMode) == 109);
static_assert(offsetof(FixedFunctionState, alphaTest) == 110);
static_assert(offsetof(FixedFunctionState, padding) == 111);

} // namespace Orvex
