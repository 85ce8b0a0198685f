/*
 * Gives the built-in uniforms their starting values and holds one texture environment for each
 * built-in texture, obtained from the shader services and handed back to the same services on
 * destruction.
 */
#include "Runtime/GfxDevice/BuiltinParamValues.h"

#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/GfxDevice/GfxShaderServices.h"

namespace Orvex {

BuiltinParamValues::BuiltinParamValues() : m_Services(&GetModuleInterface<GfxShaderServices>()) {
    for (Matrix4x4f& matrix : m_Matrices)
        matrix.SetZero();
    // These are indices 8 to 15; y, z and w keep their zero initialisers.
    for (int32_t light = 0; light < 8; ++light)
        m_Vectors[kLightPositionFirst + light].x = 1.0f;
    for (int32_t texture = 0; texture < kBuiltinTextureParamCount; ++texture)
        m_TexEnvs[texture] = m_Services->CreateBuiltinTexEnv(texture);
}

BuiltinParamValues::~BuiltinParamValues() {
    for (TexEnv* environment : m_TexEnvs)
        if (environment != nullptr)
            m_Services->DestroyBuiltinTexEnv(environment);
}

} // namespace Orvex
