/*
 * Condenses a GLES state block into a compact record of the fixed-function state. The record is
 * preset first, mostly to all ones, and the lighting and texture helpers then add their bits on
 * top, so the presets must be in place before the helpers run. Counts are clamped before they
 * index the block's arrays.
 */
#include "Runtime/GfxDevice/GLES/FixedFunctionState.h"

#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/GfxDevice/GLES/GLES2StateBlock.h"
#include "Runtime/GfxDevice/GLES/GLESCaps.h"
#include "Runtime/GfxDevice/GfxDevice.h"

#include <algorithm>
#include <cstring>

namespace Orvex {

namespace {

constexpr int32_t kDirectionalLight = 1;

// Each light takes four bits of the type word, and lights past the count keep 0xF: two lights of
// types 1 and 2 give 0xFFFFFF21. With no lights the loop never clears allDirectional, so that flag
// is set.
void AddLighting(const GLES2StateBlock& state, FixedFunctionState& out) {
    const int32_t count = std::clamp(state.lightCount, 0, GLES2StateBlock::kLights);
    out.lightCount = static_cast<uint8_t>(count);
    uint32_t types = 0xFFFFFFFFu;
    bool allDirectional = true;
    for (int32_t light = 0; light < count; ++light) {
        const uint32_t shift = 4u * static_cast<uint32_t>(light);
        types =
            (types & ~(0xFu << shift)) | ((static_cast<uint32_t>(state.lightTypes[light]) & 0xFu) << shift);
        allDirectional &= state.lightTypes[light] == kDirectionalLight;
    }
    out.lightTypes = types;
    if (allDirectional)
        out.flags |= FixedFunctionState::kAllLightsDirectional;
    if (state.specularOn)
        out.flags |= FixedFunctionState::kSpecularOn;
    switch (state.colorMaterialMode) {
    case 0:
        break;
    case 1:
        out.flags |= FixedFunctionState::kColorMaterialEmission;
        break;
    case 2:
        out.flags |= FixedFunctionState::kColorMaterialAmbientDiffuse;
        break;
    // An unknown mode is reported and sets neither colour material flag; the record is still
    // completed.
    default:
        ReportError(0, "Unsupported color material mode");
        break;
    }
}

void AddTextureUnits(const GLES2StateBlock& state, FixedFunctionState& out) {
    const int32_t count = std::clamp(state.activeTextureUnitCount, 0, FixedFunctionState::kMaxUnits);
    out.texUnitCount = static_cast<uint8_t>(count);
    for (int32_t unit = 0; unit < count; ++unit) {
        const TextureUnitStateGLES& source = state.textureUnits[unit];
        if (source.dimension == FixedFunctionState::kCubeDimension)
            out.cubeBits |= static_cast<uint8_t>(1u << unit);
        out.colorCombiners[unit] = static_cast<uint32_t>(source.colorCombiner);
        out.alphaCombiners[unit] = static_cast<uint32_t>(source.alphaCombiner);
        out.texGenModes[unit] = source.texGenMode;
        // Two bits per unit, the low one for a matrix in use and the high one for a projective
        // matrix: unit 1 with both sets 4 and 8.
        if (!source.matrixIsIdentity || source.texGenMode > 0)
            out.texMatrixBits |= 1u << (2 * unit);
        if (source.matrixIsProjective)
            out.texMatrixBits |= 2u << (2 * unit);
    }
}

// The || binds tighter than the conditional, so either the extension or a function that needs no
// test gives 0.
int8_t AlphaTestOf(int32_t function) {
    const bool noTest = function == -1 || function == kFuncDisabled || function == kFuncAlways;
    return GetGLESCaps().hasAlphaTestQCOM || noTest ? 0 : static_cast<int8_t>(function);
}

} // namespace

void BuildFixedFunctionState(const GLES2StateBlock& state, const int32_t* fogMode, FixedFunctionState& out) {
    std::memset(&out, 0xFF, sizeof(out));
    std::fill(std::begin(out.texGenModes), std::end(out.texGenModes), 0);
    out.cubeBits = 0;
    out.texMatrixBits = 0;
    // Assigned rather than OR-ed, because the flags are still all ones here; every later step only
    // adds bits.
    out.flags = state.lightingOn ? FixedFunctionState::kLightingOn : 0;
    out.lightCount = 0;
    if (state.lightingOn)
        AddLighting(state, out);
    if (!state.hasVertexColor)
        out.flags |= FixedFunctionState::kNoVertexColor;
    AddTextureUnits(state, out);
    const int32_t mode = fogMode != nullptr ? *fogMode : 0;
    out.fogMode = static_cast<int8_t>(mode == -1 ? 0 : mode);
    out.alphaTest = AlphaTestOf(state.alphaFunc);
    if (state.primitiveKind == kPrimitivePoints)
        out.flags |= FixedFunctionState::kPoints;
}

} // namespace Orvex
