#include "Runtime/Camera/Shadows/ScreenSpaceShadowShaderSources.h"

#include "Runtime/Camera/GLESShaderSubPrograms.h"

#include <string>

namespace Orvex {

namespace {

// A full-screen quad: its texture coordinate, and its normal as the camera-space ray to the far
// plane.
constexpr const char* kScreenVertex = R"(
#ifdef VERTEX
ORVEX_ATTRIBUTE vec4 _glesVertex;
ORVEX_ATTRIBUTE vec3 _glesNormal;
ORVEX_ATTRIBUTE vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
ORVEX_VARYING_OUT highp vec2 v_uv;
ORVEX_VARYING_OUT highp vec3 v_ray;
void main() {
  gl_Position = glstate_matrix_mvp * _glesVertex;
  v_uv = _glesMultiTexCoord0.xy;
  v_ray = _glesNormal;
}
#endif
#ifdef FRAGMENT
precision highp float;
ORVEX_VARYING_IN highp vec2 v_uv;
ORVEX_VARYING_IN highp vec3 v_ray;
)";

// What reaches a point of the cascade holding it: split spheres pick the first sphere holding the
// point, else the view depth's split range does. A native map compares in the sampler. Collected,
// the shadow goes with the linear depth over the far plane in two bytes.
constexpr const char* kCascadeLookup = R"(
#ifdef SHADOWS_NATIVE
uniform highp sampler2DShadow _ShadowMapTexture;
out highp vec4 orvex_FragColor;
#else
uniform highp sampler2D _ShadowMapTexture;
#endif
uniform highp mat4 _World2Shadow;
uniform highp mat4 _World2Shadow1;
uniform highp mat4 _World2Shadow2;
uniform highp mat4 _World2Shadow3;
uniform highp vec4 _LightSplitsNear;
uniform highp vec4 _LightSplitsFar;
uniform highp vec4 orvex_ShadowSplitSpheres0;
uniform highp vec4 orvex_ShadowSplitSpheres1;
uniform highp vec4 orvex_ShadowSplitSpheres2;
uniform highp vec4 orvex_ShadowSplitSpheres3;
uniform highp vec4 orvex_ShadowSplitSqRadii;
uniform highp vec4 _LightShadowData;
float SquaredDistance(vec3 a, vec4 sphere) {
  vec3 d = a - sphere.xyz;
  return dot(d, d);
}
vec4 CollectedShadow(vec4 worldPos, float viewDepth, float linear01) {
#ifdef SHADOWS_SPLIT_SPHERES
  vec4 inside = vec4(lessThan(vec4(SquaredDistance(worldPos.xyz, orvex_ShadowSplitSpheres0),
                                   SquaredDistance(worldPos.xyz, orvex_ShadowSplitSpheres1),
                                   SquaredDistance(worldPos.xyz, orvex_ShadowSplitSpheres2),
                                   SquaredDistance(worldPos.xyz, orvex_ShadowSplitSpheres3)),
                              orvex_ShadowSplitSqRadii));
  vec4 weights = inside;
  weights.yzw = clamp(inside.yzw - inside.xyz, 0.0, 1.0);
#else
  vec4 z = vec4(viewDepth);
  vec4 weights = vec4(greaterThanEqual(z, _LightSplitsNear)) * vec4(lessThan(z, _LightSplitsFar));
#endif
  vec4 coord = (_World2Shadow * worldPos) * weights.x + (_World2Shadow1 * worldPos) * weights.y +
               (_World2Shadow2 * worldPos) * weights.z + (_World2Shadow3 * worldPos) * weights.w;
#ifdef SHADOWS_NATIVE
  float shadow = mix(_LightShadowData.x, 1.0, texture(_ShadowMapTexture, coord.xyz));
#else
  float shadow = ORVEX_TEXTURE2D(_ShadowMapTexture, coord.xy).r < coord.z ? _LightShadowData.x : 1.0;
#endif
  vec2 depth = fract(vec2(1.0, 255.0) * clamp(linear01, 0.0, 0.9999));
  depth.x -= depth.y / 255.0;
  return vec4(shadow, depth, 0.0);
}
)";

// The point rebuilt from the camera depth along the pixel's far-plane ray.
constexpr const char* kCollectFragment = R"(
uniform highp sampler2D _CameraDepthTexture;
uniform highp vec4 _ZBufferParams;
uniform highp mat4 _CameraToWorld;
void main() {
  float linear01 = 1.0 / (_ZBufferParams.x * ORVEX_TEXTURE2D(_CameraDepthTexture, v_uv).r + _ZBufferParams.y);
  vec3 viewPos = v_ray * linear01;
  ORVEX_FRAG_COLOR = CollectedShadow(_CameraToWorld * vec4(viewPos, 1.0), viewPos.z, linear01);
}
#endif
)";

// An object drawn into the collected shadows: its points in the world and their view depth.
constexpr const char* kObjectCollect = R"(
#ifdef VERTEX
ORVEX_ATTRIBUTE vec4 _glesVertex;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 glstate_matrix_modelview0;
uniform highp mat4 _Object2World;
ORVEX_VARYING_OUT highp vec4 v_world;
ORVEX_VARYING_OUT highp float v_depth;
void main() {
  gl_Position = glstate_matrix_mvp * _glesVertex;
  v_world = _Object2World * _glesVertex;
  v_depth = -(glstate_matrix_modelview0 * _glesVertex).z;
}
#endif
#ifdef FRAGMENT
precision highp float;
ORVEX_VARYING_IN highp vec4 v_world;
ORVEX_VARYING_IN highp float v_depth;
)";

constexpr const char* kObjectCollectFragment = R"(
uniform highp vec4 _ProjectionParams;
void main() { ORVEX_FRAG_COLOR = CollectedShadow(v_world, v_depth, v_depth * _ProjectionParams.w); }
#endif
)";

// Taps whose depth lies further from the centre's than the tolerance count for nothing, so that
// a shadow does not bleed across an edge onto what lies behind it.
constexpr const char* kBlurFragment = R"(
uniform highp sampler2D _MainTex;
uniform highp vec4 orvex_ShadowBlurParams;
uniform highp vec4 _BlurOffsets0;
uniform highp vec4 _BlurOffsets1;
uniform highp vec4 _BlurOffsets2;
uniform highp vec4 _BlurOffsets3;
uniform highp vec4 _BlurOffsets4;
uniform highp vec4 _BlurOffsets5;
uniform highp vec4 _BlurOffsets6;
uniform highp vec4 _BlurOffsets7;
float Depth(vec4 texel) {
  return dot(texel.gb, vec2(1.0, 1.0 / 255.0));
}
vec2 Tap(vec2 offset, mat2 turn, float centreDepth, float tolerance) {
  vec4 texel = texture2D(_MainTex, v_uv + turn * offset);
  float weight = clamp(1.0 - abs(Depth(texel) - centreDepth) / tolerance, 0.0, 1.0);
  return vec2(texel.r * weight, weight);
}
void main() {
  vec4 centre = texture2D(_MainTex, v_uv);
  float centreDepth = Depth(centre);
  float tolerance = max(orvex_ShadowBlurParams.x + orvex_ShadowBlurParams.y * centreDepth, 0.00001);
#ifdef ROTATED
  float angle = fract(sin(dot(gl_FragCoord.xy, vec2(12.9898, 78.233))) * 43758.5453) * 6.2831853;
  mat2 turn = mat2(cos(angle), sin(angle), -sin(angle), cos(angle));
#else
  mat2 turn = mat2(1.0);
#endif
  vec2 sum = vec2(centre.r, 1.0);
  sum += Tap(_BlurOffsets0.xy, turn, centreDepth, tolerance);
  sum += Tap(_BlurOffsets1.xy, turn, centreDepth, tolerance);
  sum += Tap(_BlurOffsets2.xy, turn, centreDepth, tolerance);
  sum += Tap(_BlurOffsets3.xy, turn, centreDepth, tolerance);
  sum += Tap(_BlurOffsets4.xy, turn, centreDepth, tolerance);
  sum += Tap(_BlurOffsets5.xy, turn, centreDepth, tolerance);
  sum += Tap(_BlurOffsets6.xy, turn, centreDepth, tolerance);
  sum += Tap(_BlurOffsets7.xy, turn, centreDepth, tolerance);
  gl_FragColor = vec4(sum.x / sum.y, centre.gb, 0.0);
}
#endif
)";

// A pass over the whole screen, neither testing nor writing depth.
std::string ScreenShader(const char* name, const std::string& programs) {
    return std::string("Shader \"") + name + "\" {\n  SubShader {\n    Pass {\n" +
           "      ZTest Always Cull Off ZWrite Off Fog { Mode Off }\n      Program \"vp\" { " + programs +
           "}\n    }\n  }\n}\n";
}

} // namespace

// The 3.0 device's variants for native maps, in the language version that has their sampler, with
// and without split spheres; nativeKeyword, when given, names them.
std::string NativeMapSubPrograms(const std::string& body, const char* nativeKeyword) {
    const std::string native = *nativeKeyword != '\0' ? body : "#define SHADOWS_NATIVE\n" + body;
    std::string text;
    for (const char* split : {"", "SHADOWS_SPLIT_SPHERES"})
        text += GLES3LanguageSubProgram(std::string(nativeKeyword) + " " + split, native);
    return text;
}

std::string_view GetCollectShadowsShaderText() {
    static const std::string body = std::string(kScreenVertex) + kCascadeLookup + kCollectFragment;
    static const std::string text =
        ScreenShader("Hidden/Internal-PrePassCollectShadows",
                     GLESKeywordSubPrograms({"", "SHADOWS_SPLIT_SPHERES"}, kGLSL100Words + body) +
                         NativeMapSubPrograms(body, "SHADOWS_NATIVE"));
    return text;
}

// The collection names no native map, so the 3.0 device, whose maps always compare, takes its
// native variants by their split keyword alone; the 2.0 device compares depth itself.
std::string GetShadowCollectorSubPrograms() {
    static const std::string body = std::string(kObjectCollect) + kCascadeLookup + kObjectCollectFragment;
    std::string text;
    for (const char* split : {"", "SHADOWS_SPLIT_SPHERES"}) {
        const bool named = *split != '\0';
        text += std::string("SubProgram { ") + (named ? std::string("Keywords { \"") + split + "\" } " : "") +
                "\"!!GLES\n" + (named ? std::string("#define ") + split + "\n" : "") + kGLSL100Words + body + "\" } ";
    }
    return text + NativeMapSubPrograms(body, "");
}

std::string_view GetScreenBlurShaderText() {
    static const std::string text = ScreenShader(
        "Hidden/Shadow-ScreenBlur", GLESKeywordSubPrograms({""}, std::string(kGLSL100Words) + kScreenVertex + kBlurFragment));
    return text;
}

std::string_view GetScreenBlurRotatedShaderText() {
    static const std::string text = ScreenShader(
        "Hidden/Shadow-ScreenBlurRotated",
        GLESKeywordSubPrograms({""}, std::string("#define ROTATED\n") + kGLSL100Words + kScreenVertex + kBlurFragment));
    return text;
}

} // namespace Orvex
