/*
 * Assembles the text of a shader that can be lit in two ways: by a pass of fixed-function material
 * state, or by a forward pass whose vertex program computes the colour and is joined to a shared
 * fragment stage.
 */
#include "Game/DiffuseShader.h"

#include "Game/GLESSubPrograms.h"

#include <string>

namespace Orvex {

namespace {

// Lambert's law per vertex in world space; the light's position is its direction for a directional
// light.
constexpr const char* kForwardBaseProgram = R"(
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform vec4 _WorldSpaceLightPos0;
uniform vec4 _LightColor0;
uniform vec4 glstate_lightmodel_ambient;
uniform vec4 _Color;
varying lowp vec4 v_color;
void main() {
  gl_Position = glstate_matrix_mvp * _glesVertex;
  vec3 normal = normalize((_Object2World * vec4(_glesNormal, 0.0)).xyz);
  float lambert = max(0.0, dot(normal, normalize(_WorldSpaceLightPos0.xyz)));
  v_color = vec4(_Color.rgb * (glstate_lightmodel_ambient.rgb + _LightColor0.rgb * lambert), _Color.a);
}
#endif
)";

} // namespace

std::string_view GetDiffuseShaderText() {
    // Put together on the first call and kept until the program exits, since the returned view
    // owns no characters and would dangle over an ordinary local string. Both passes take diffuse
    // and ambient from _Color.
    static const std::string text = std::string(R"(Shader "Diffuse" {
  Properties { _Color ("Main Color", Color) = (1,1,1,1) }
  SubShader {
    Pass {
      Tags { "LightMode" = "Vertex" }
      Material { Diffuse [_Color] Ambient [_Color] }
      Lighting On
    }
    Pass {
      Tags { "LightMode" = "ForwardBase" }
      Program "vp" { )") + GLESSubPrograms(std::string(kForwardBaseProgram) + kVertexColourFragment) +
                                    R"(}
    }
  }
})";
    return text;
}

} // namespace Orvex
