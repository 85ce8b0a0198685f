#include "Runtime/GfxDevice/BuiltinParamValues.h"

#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/GfxDevice/GfxShaderServices.h"

namespace Orvex {

BuiltinParamValues::BuiltinParamValues() {
    for (Matrix4x4f& matrix : m_Matrices)
        matrix.SetZero();
    for (int32_t light = 0; light < 8; ++light)
        m_Vectors[kLightPositionFirst + light].x = 1.0f;
    GfxShaderServices& shaders = GetModuleInterface<GfxShaderServices>();
    for (int32_t texture = 0; texture < kBuiltinTextureParamCount; ++texture)
        m_TexEnvs[texture] = shaders.CreateBuiltinTexEnv(texture);
}

BuiltinParamValues::~BuiltinParamValues() {
    GfxShaderServices& shaders = GetModuleInterface<GfxShaderServices>();
    for (TexEnv* environment : m_TexEnvs)
        if (environment != nullptr)
            shaders.DestroyBuiltinTexEnv(environment);
}

} // namespace Orvex
