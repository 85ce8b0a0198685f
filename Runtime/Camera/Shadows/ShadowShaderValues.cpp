/*
 * Carries shadow values to shaders by two routes: device built-ins found by name, and global
 * properties found by id. It also supplies the clip-to-texture matrix and the clear that shadow
 * passes start with.
 */
#include "Runtime/Camera/Shadows/ShadowShaderValues.h"

#include "Runtime/GfxDevice/BuiltinParamValues.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/ClearActiveRenderTarget.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/ShaderLangModule.h"

#include <cstring>

namespace Orvex {

namespace {

// Compares names one by one on each call and skips slots without a name; -1 makes the callers do
// nothing.
template <class NameOf>
int32_t FindBuiltin(const char* name, int32_t count, NameOf nameOf) {
    for (int32_t i = 0; i < count; ++i)
        if (const char* builtin = nameOf(i); builtin != nullptr && std::strcmp(builtin, name) == 0)
            return i;
    return -1;
}

} // namespace

void SetShadowBuiltinVector(const char* name, float x, float y, float z, float w) {
    const int32_t index = FindBuiltin(name, kBuiltinVectorParamCount, GetBuiltinVectorParamName);
    if (index >= 0)
        GetGfxDevice().GetBuiltinParamValues().GetVector(index) = ShaderVector4{x, y, z, w};
}

void SetShadowBuiltinMatrix(const char* name, const Matrix4x4f& matrix) {
    const int32_t index = FindBuiltin(name, kBuiltinMatrixParamCount, GetBuiltinMatrixParamName);
    if (index >= 0)
        GetGfxDevice().GetBuiltinParamValues().GetMatrix(index) = matrix;
}

Matrix4x4f GetShadowTextureSpaceBias() {
    Matrix4x4f bias;
    bias.SetIdentity();
    for (int i = 0; i < 3; ++i) {
        bias.Get(i, i) = 0.5f;
        // The offset sits in the last column and so is scaled by w, which keeps it right before
        // the perspective divide: x = -4 with w = 4 gives 0.
        bias.Get(i, 3) = 0.5f;
    }
    return bias;
}

// Acts on whatever target is active, so the map or cube face has to be set first. Depth 1 is the
// farthest value, so any caster in range replaces it.
void ClearShadowMapTarget() {
    constexpr uint32_t kColorDepthStencil = 7;
    ClearActiveRenderTarget(kColorDepthStencil, ColorRGBAf(1, 1, 1, 1), 1.0f, 0);
}

void SetShadowGlobalVector(int32_t propertyID, float x, float y, float z, float w) {
    if (ShaderLang::PropertySheet* global = ShaderLang::GetGlobalPropertySheet())
        global->SetVectorXYZW(propertyID, x, y, z, w);
}

} // namespace Orvex
