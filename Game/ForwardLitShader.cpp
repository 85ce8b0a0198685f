#include "Game/ForwardLitShader.h"

#include "Game/GLESSubPrograms.h"
#include "Runtime/Camera/Shadows/ScreenSpaceShadowShaderSources.h"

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

// The map's depth is the target's own; the colour is not read.
constexpr const char* kCasterFragment = R"(#ifdef FRAGMENT
void main() { gl_FragColor = vec4(1.0); }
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

// The vertex stage passing the point's place in the main light's map on, in the stage qualifiers of
// its language version.
std::string ShadowCoordVertex(const char* input, const char* output) {
    return std::string("#ifdef VERTEX\n") + input + " vec4 _glesVertex;\n" +
           "uniform highp mat4 glstate_matrix_mvp;\nuniform highp mat4 _Object2World;\n"
           "uniform highp mat4 _World2Shadow;\n" +
           output + " highp vec4 v_shadow;\nvoid main() {\n  gl_Position = glstate_matrix_mvp * _glesVertex;\n"
                    "  v_shadow = _World2Shadow * (_Object2World * _glesVertex);\n}\n#endif\n";
}

// The base pass's shadowed forms: the light's colour times what reaches the point of the main
// light's shadow map (a depth texture compared here on 2.0, a native map on 3.0) or of its shadows
// collected on the screen. A point in shadow keeps 1 - strength of the light.
constexpr const char* kComparedShadow = R"(#ifdef FRAGMENT
precision highp float;
uniform sampler2D _ShadowMapTexture;
uniform vec4 _LightShadowData;
varying highp vec4 v_shadow;
float Shadow() {
  vec3 c = v_shadow.xyz / v_shadow.w;
  return texture2D(_ShadowMapTexture, c.xy).r < c.z - 0.001 ? _LightShadowData.x : 1.0;
}
)";

constexpr const char* kNativeShadow = R"(#ifdef FRAGMENT
precision highp float;
uniform highp sampler2DShadow _ShadowMapTexture;
uniform vec4 _LightShadowData;
in highp vec4 v_shadow;
out vec4 _glesFragColor;
float Shadow() {
  vec3 c = v_shadow.xyz / v_shadow.w;
  return mix(_LightShadowData.x, 1.0, texture(_ShadowMapTexture, vec3(c.xy, c.z - 0.001)));
}
)";

constexpr const char* kScreenShadowProgram = R"(
#ifdef VERTEX
attribute vec4 _glesVertex;
uniform highp mat4 glstate_matrix_mvp;
varying highp vec4 v_screen;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; v_screen = gl_Position; }
#endif
#ifdef FRAGMENT
precision highp float;
uniform sampler2D _ShadowMapTexture;
varying highp vec4 v_screen;
float Shadow() { return texture2D(_ShadowMapTexture, v_screen.xy / v_screen.w * 0.5 + 0.5).r; }
)";

// The fragment main over Shadow(), writing the output it is given: fog is patched in where a
// program writes its colour.
std::string ShadowedBaseMain(const char* output) {
    return std::string("uniform vec4 _LightColor0;\nuniform vec4 _WorldSpaceLightPos0;\nvoid main() { ") + output +
           " = vec4(_LightColor0.rgb * max(0.0, -_WorldSpaceLightPos0.z) * Shadow(), 1.0); }\n#endif\n";
}

std::string SubProgram(const std::string& keywords, const char* prefix, const std::string& program) {
    const std::string listed = keywords.empty() ? "" : "Keywords { " + keywords + " } ";
    return "SubProgram { " + listed + "\"" + prefix + program + "\" } ";
}

// Unshadowed, over shadows collected on the screen, and over the map: compared on 2.0, native on 3.0.
std::string ShadowedBaseSubPrograms() {
    std::string text;
    for (const char* prefix : {"!!GLES\n", "!!GLES3\n"})
        text += SubProgram("\"SHADOWS_OFF\"", prefix, std::string(kPlacedVertex) + kBaseFragment) +
                SubProgram("\"SHADOWS_SCREEN\"", prefix,
                           std::string(kScreenShadowProgram) + ShadowedBaseMain("gl_FragColor"));
    return text +
           SubProgram("\"SHADOWS_DEPTH\"", "!!GLES\n",
                      ShadowCoordVertex("attribute", "varying") + kComparedShadow + ShadowedBaseMain("gl_FragColor")) +
           SubProgram("\"SHADOWS_DEPTH\" \"SHADOWS_NATIVE\"", "!!GLES3\n",
                      "#version 300 es\n" + ShadowCoordVertex("in", "out") + kNativeShadow +
                          ShadowedBaseMain("_glesFragColor"));
}

// Lit by the main directional light from in front in the base pass, in its shadows where they fall;
// each further light adds its colour in the additive pass. The caster pass writes the depth of the
// light's map, the built-in collector pass the main light's shadows on the screen.
const std::string& LitShaderText() {
    static const std::string text = std::string(R"(Shader "Demo/ForwardLit" {
  SubShader {
    Pass {
      Tags { "LightMode" = "ForwardBase" }
      ZTest Always ZWrite Off Cull Off
      Program "vp" { )") + ShadowedBaseSubPrograms() +
                                    R"(}
    }
    Pass {
      Tags { "LightMode" = "ForwardAdd" }
      ZTest Always ZWrite Off Cull Off Blend One One
      Program "vp" { )" + GLESSubPrograms(std::string(kPlacedVertex) + kAddFragment) +
                                    R"(}
    }
    Pass {
      Tags { "LightMode" = "ShadowCaster" }
      Cull Off
      Program "vp" { )" + GLESSubPrograms(std::string(kPlacedVertex) + kCasterFragment) +
                                    R"(}
    }
    Pass {
      Tags { "LightMode" = "ShadowCollector" }
      ZTest Always ZWrite Off Cull Off Fog { Mode Off }
      Program "vp" { )" + GetShadowCollectorSubPrograms() +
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
