// Runtime/Camera/Tests/DepthTextureTestShaders.h
#pragma once
#include "Runtime/Shaders/BuiltinShaderServices.h"

namespace Orvex {

// The camera's two depth shaders answered by name while this lives, each of one pass in one
// sub-shader of "RenderType" Opaque. Needs the shader language started.
class DepthTextureTestShaders : public BuiltinShaderServices {
public:
    DepthTextureTestShaders();
    ~DepthTextureTestShaders() override;
    DepthTextureTestShaders(const DepthTextureTestShaders&) = delete;
    DepthTextureTestShaders& operator=(const DepthTextureTestShaders&) = delete;

    Shader* LoadBuiltinShader(const char* name) override;
    Shader* GetDepthShader() const { return m_Depth; }
    Shader* GetDepthNormalsShader() const { return m_DepthNormals; }

private:
    Shader* m_Depth = nullptr;
    Shader* m_DepthNormals = nullptr;
};

} // namespace Orvex
