#include "Game/ForwardLitShader.h"

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/ObjectModel/Object.h"
#include "Runtime/Shaders/Parser/ParserShader.h"
#include "Runtime/Shaders/Parser/ShaderBuild.h"
#include "Runtime/Shaders/RuntimeShader.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderErrors.h"

#include <memory>

namespace Orvex {

namespace {

// Lit by the main directional light from in front in the base pass; each further light adds its
// colour in the additive pass.
constexpr const char* kLitShader = R"(Shader "Demo/ForwardLit" {
  SubShader {
    Pass {
      Tags { "LightMode" = "ForwardBase" }
      ZTest Always ZWrite Off Cull Off
      Program "vp" { SubProgram { "!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
uniform highp mat4 glstate_matrix_mvp;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; }
#endif
#ifdef FRAGMENT
precision mediump float;
uniform vec4 _LightColor0;
uniform vec4 _WorldSpaceLightPos0;
void main() { gl_FragColor = vec4(_LightColor0.rgb * max(0.0, -_WorldSpaceLightPos0.z), 1.0); }
#endif
" } }
    }
    Pass {
      Tags { "LightMode" = "ForwardAdd" }
      ZTest Always ZWrite Off Cull Off Blend One One
      Program "vp" { SubProgram { "!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
uniform highp mat4 glstate_matrix_mvp;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; }
#endif
#ifdef FRAGMENT
precision mediump float;
uniform vec4 _LightColor0;
void main() { gl_FragColor = vec4(_LightColor0.rgb, 0.0); }
#endif
" } }
    }
  }
})";

} // namespace

std::string_view GetForwardLitShaderText() {
    return kLitShader;
}

Shader* CreateForwardLitShader(GfxDevice& device) {
    ShaderLang::ShaderDependencyList dependencies;
    std::unique_ptr<ShaderLang::ParserShader> parsed;
    ShaderErrors errors;
    const std::string_view text = GetForwardLitShaderText();
    std::unique_ptr<ShaderLang::RuntimeShader> form = ShaderLang::ShaderBuild::BuildRuntimeShader(
        text.data(), text.size(), dependencies, false, parsed, errors, device.GetRenderer(), nullptr);
    if (form == nullptr)
        return nullptr;
    auto* shader = static_cast<Shader*>(Object::Produce(Shader::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    if (shader != nullptr)
        shader->SetRuntimeShader(std::move(form), kForwardLitShaderName);
    return shader;
}

} // namespace Orvex
