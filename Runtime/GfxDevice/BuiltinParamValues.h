// Runtime/GfxDevice/BuiltinParamValues.h
#pragma once
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/GfxDevice/BuiltinShaderParamNames.h"

#include <cstdint>

namespace Orvex {

class GfxShaderServices;
class TexEnv;

// Four floats of a built-in shader vector.
struct ShaderVector4 {
    float x = 0.0f, y = 0.0f, z = 0.0f, w = 0.0f;

    bool operator==(const ShaderVector4&) const = default;
};

// The current values of the engine-supplied shader uniforms, addressed by their built-in index;
// renderers, cameras and lights write them in place and the back end uploads what programs read.
class BuiltinParamValues {
public:
    static constexpr int32_t kLightPositionFirst = 8;
    static constexpr int32_t kSpotDirectionFirst = 16;
    static constexpr int32_t kLightAttenFirst = 24;
    static constexpr int32_t kAmbient = 32;
    static constexpr int32_t kProjectionParams = 36;
    static constexpr int32_t kMatrixView = 0;
    static constexpr int32_t kMatrixProjection = 1;
    static constexpr int32_t kMatrixViewProjection = 2;
    // "_GUIClipTextureMatrix": the GUI's current clip rectangle onto its clip texture.
    static constexpr int32_t kMatrixGUIClipTexture = 13;

    // Every value zero but the x of the eight light positions, which is 1; the built-in textures'
    // environments come from the shader system, none while it is not installed, and go back to the
    // one that made them.
    BuiltinParamValues();
    BuiltinParamValues(const BuiltinParamValues&) = delete;
    BuiltinParamValues& operator=(const BuiltinParamValues&) = delete;
    ~BuiltinParamValues();

    ShaderVector4& GetVector(int32_t index) { return m_Vectors[index]; }
    const ShaderVector4& GetVector(int32_t index) const { return m_Vectors[index]; }
    Matrix4x4f& GetMatrix(int32_t index) { return m_Matrices[index]; }
    const Matrix4x4f& GetMatrix(int32_t index) const { return m_Matrices[index]; }
    TexEnv* GetTexEnv(int32_t index) const { return m_TexEnvs[index]; }
    ShaderVector4& GetInstanceScale() { return m_InstanceScale; }
    const ShaderVector4& GetInstanceScale() const { return m_InstanceScale; }

private:
    ShaderVector4 m_Vectors[kBuiltinVectorParamCount];
    Matrix4x4f m_Matrices[kBuiltinMatrixParamCount];
    TexEnv* m_TexEnvs[kBuiltinTextureParamCount];
    // The shader system may be removed before a device goes; its environments are still its own.
    GfxShaderServices* m_Services;
    ShaderVector4 m_InstanceScale;
};

} // namespace Orvex
