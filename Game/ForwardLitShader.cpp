#include "Game/ForwardLitShader.h"

#include "Game/GLESSubPrograms.h"

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/ObjectModel/Object.h"
#include "Runtime/Shaders/Parser/ParserShader.h"
#include "Runtime/Shaders/Parser/ShaderBuild.h"
#include "Runtime/Shaders/RuntimeShader.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderErrors.h"

#include <memory>
#include <string>

namespace Orvex {

namespace {

constexpr const char* kPlacedVertex = R"(
#ifdef VERTEX
attribute vec4 _glesVertex;
uniform highp mat4 glstate_matrix_mvp;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; }
#endif
)";

constexpr const char* kBaseFragment = R"(#ifdef FRAGMENT
precision mediump float;
uniform vec4 _LightColor0;
uniform vec4 _WorldSpaceLightPos0;
void main() { gl_FragColor = vec4(_LightColor0.rgb * max(0.0, -_WorldSpaceLightPos0.z), 1.0); }
#endif
)";

constexpr const char* kAddFragment = R"(#ifdef FRAGMENT
precision mediump float;
uniform vec4 _LightColor0;
void main() { gl_FragColor = vec4(_LightColor0.rgb, 0.0); }
#endif
)";

constexpr const char* kTexturedProgram = R"(
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
varying mediump vec2 v_uv;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; v_uv = _glesMultiTexCoord0.xy; }
#endif
#ifdef FRAGMENT
precision mediump float;
uniform sampler2D _MainTex;
varying mediump vec2 v_uv;
void main() { gl_FragColor = texture2D(_MainTex, v_uv); }
#endif
)";

// Lit by the main directional light from in front in the base pass; each further light adds its
// colour in the additive pass.
const std::string& LitShaderText() {
    static const std::string text = std::string(R"(Shader "Demo/ForwardLit" {
  SubShader {
    Pass {
      Tags { "LightMode" = "ForwardBase" }
      ZTest Always ZWrite Off Cull Off
      Program "vp" { )") + GLESSubPrograms(std::string(kPlacedVertex) + kBaseFragment) +
                                    R"(}
    }
    Pass {
      Tags { "LightMode" = "ForwardAdd" }
      ZTest Always ZWrite Off Cull Off Blend One One
      Program "vp" { )" + GLESSubPrograms(std::string(kPlacedVertex) + kAddFragment) +
                                    R"(}
    }
  }
})";
    return text;
}

// Its texture, unlit, drawn once.
std::string TexturedShaderText() {
    return std::string(R"(Shader "Demo/Textured" {
  SubShader {
    Pass {
      ZTest Always ZWrite Off Cull Off
      Program "vp" { )") + GLESSubPrograms(kTexturedProgram) + R"(}
    }
  }
})";
}

constexpr const char* kParticleProgram = R"(
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesColor;
uniform highp mat4 glstate_matrix_mvp;
varying lowp vec4 v_color;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; v_color = _glesColor; }
#endif
)";

// Each vertex's colour, unlit and unfogged: the particles' quads carry their colours in their vertices.
const std::string& ParticleShaderText() {
    static const std::string text = std::string(R"(Shader "Demo/Particle" {
  SubShader {
    Pass {
      ZTest Always ZWrite Off Cull Off Fog { Mode Off }
      Program "vp" { )") + GLESSubPrograms(std::string(kParticleProgram) + kVertexColourFragment) + R"(}
    }
  }
})";
    return text;
}

Shader* CreateShaderFromText(GfxDevice& device, std::string_view text, const char* name) {
    ShaderLang::ShaderDependencyList dependencies;
    std::unique_ptr<ShaderLang::ParserShader> parsed;
    ShaderErrors errors;
    std::unique_ptr<ShaderLang::RuntimeShader> form = ShaderLang::ShaderBuild::BuildRuntimeShader(
        text.data(), text.size(), dependencies, false, parsed, errors, device.GetRenderer(), nullptr);
    if (form == nullptr)
        return nullptr;
    auto* shader = static_cast<Shader*>(Object::Produce(Shader::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    if (shader != nullptr)
        shader->SetRuntimeShader(std::move(form), name);
    return shader;
}

} // namespace

std::string_view GetForwardLitShaderText() {
    return LitShaderText();
}

std::string_view GetParticleShaderText() {
    return ParticleShaderText();
}

Shader* CreateForwardLitShader(GfxDevice& device) {
    return CreateShaderFromText(device, LitShaderText(), kForwardLitShaderName);
}

Shader* CreateTexturedShader(GfxDevice& device) {
    return CreateShaderFromText(device, TexturedShaderText(), "Demo/Textured");
}

} // namespace Orvex
