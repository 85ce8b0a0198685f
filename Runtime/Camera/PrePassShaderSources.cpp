#include "Runtime/Camera/PrePassShaderSources.h"

#include "Runtime/Camera/GLESShaderSubPrograms.h"

#include <string>

namespace Orvex {

namespace {

// The fragment stage's start over the camera's depth texture and the normals buffer.
#define ORVEX_CAMERA_BUFFERS_FRAGMENT                                                                           \
    "#ifdef FRAGMENT\n"                                                                                         \
    "precision highp float;\n"                                                                                  \
    "uniform highp sampler2D _CameraDepthTexture;\n"                                                            \
    "uniform sampler2D _CameraNormalsTexture;\n"                                                                \
    "uniform highp vec4 _ZBufferParams;\n"

// A quad's ray is the camera-space corner it is given as its normal; a volume's is its position in
// the camera's space (+Z forward). Either is stretched to the far plane per pixel.
constexpr const char* kLightingProgram = R"(
#ifdef VERTEX
ORVEX_ATTRIBUTE vec4 _glesVertex;
ORVEX_ATTRIBUTE vec3 _glesNormal;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp mat4 _WorldToCamera;
uniform highp float _LightAsQuad;
ORVEX_VARYING_OUT highp vec4 v_screen;
ORVEX_VARYING_OUT highp vec3 v_ray;
void main() {
  gl_Position = glstate_matrix_mvp * _glesVertex;
  v_screen = gl_Position;
  vec3 viewRay = (_WorldToCamera * (_Object2World * _glesVertex)).xyz;
  v_ray = mix(viewRay, _glesNormal, _LightAsQuad);
}
#endif
)" ORVEX_CAMERA_BUFFERS_FRAGMENT R"(#ifdef SHADOWS_NATIVE
out highp vec4 orvex_FragColor;
#endif
uniform highp vec4 _ProjectionParams;
uniform highp mat4 _CameraToWorld;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform vec4 _LightColor;
uniform highp mat4 _LightMatrix0;
uniform highp vec4 _LightShadowData;
ORVEX_VARYING_IN highp vec4 v_screen;
ORVEX_VARYING_IN highp vec3 v_ray;
)";

// The light's cookie and falloff, and its shadow: a spot's map looked up through _World2Shadow, a
// point light's cube holding the distance over the range packed in four bytes, a directional
// light's shadows collected on the screen. A spot lights only its cone, the circle its pyramid's
// cookie space holds, and nothing behind it (where w is not negative).
constexpr const char* kLightingFragment = R"(#if defined(POINT_COOKIE)
uniform samplerCube _LightTexture0;
#elif defined(SPOT) || defined(DIRECTIONAL_COOKIE)
uniform sampler2D _LightTexture0;
#endif
#if defined(SHADOWS_DEPTH)
uniform highp mat4 _World2Shadow;
#ifdef SHADOWS_NATIVE
uniform highp sampler2DShadow _ShadowMapTexture;
#else
uniform highp sampler2D _ShadowMapTexture;
#endif
#elif defined(SHADOWS_CUBE)
uniform highp samplerCube _ShadowMapTexture;
uniform highp vec4 _LightPositionRange;
#elif defined(SHADOWS_SCREEN)
uniform sampler2D _ShadowMapTexture;
#endif
float Shadow(vec3 worldPos, vec2 uv) {
#if defined(SHADOWS_DEPTH)
  vec4 coord = _World2Shadow * vec4(worldPos, 1.0);
  coord.xyz /= coord.w;
#ifdef SHADOWS_NATIVE
  return mix(_LightShadowData.x, 1.0, texture(_ShadowMapTexture, coord.xyz));
#else
  return ORVEX_TEXTURE2D(_ShadowMapTexture, coord.xy).r < coord.z ? _LightShadowData.x : 1.0;
#endif
#elif defined(SHADOWS_CUBE)
  vec3 fromLight = worldPos - _LightPositionRange.xyz;
  float stored = dot(ORVEX_TEXTURECUBE(_ShadowMapTexture, fromLight),
                     vec4(1.0, 1.0 / 255.0, 1.0 / 65025.0, 1.0 / 16581375.0));
  return stored < length(fromLight) * _LightPositionRange.w * 0.97 ? _LightShadowData.x : 1.0;
#elif defined(SHADOWS_SCREEN)
  return ORVEX_TEXTURE2D(_ShadowMapTexture, uv).r;
#else
  return 1.0;
#endif
}
vec3 Light() {
  vec2 uv = v_screen.xy / v_screen.w * 0.5 + 0.5;
  float depth = ORVEX_TEXTURE2D(_CameraDepthTexture, uv).r;
  float linear01 = 1.0 / (_ZBufferParams.x * depth + _ZBufferParams.y);
  vec3 viewPos = v_ray * (_ProjectionParams.z / v_ray.z) * linear01;
  vec3 worldPos = (_CameraToWorld * vec4(viewPos, 1.0)).xyz;
  vec3 normal = normalize(ORVEX_TEXTURE2D(_CameraNormalsTexture, uv).xyz * 2.0 - 1.0);
  vec4 lightCoord = _LightMatrix0 * vec4(worldPos, 1.0);
#if defined(DIRECTIONAL) || defined(DIRECTIONAL_COOKIE)
  vec3 towards = -_LightDir.xyz;
  float attenuation = 1.0;
#ifdef DIRECTIONAL_COOKIE
  attenuation = ORVEX_TEXTURE2D(_LightTexture0, lightCoord.xy).a;
#endif
#else
  vec3 towards = _LightPos.xyz - worldPos;
  float attenuation = clamp(1.0 - dot(towards, towards) * _LightPos.w, 0.0, 1.0);
#if defined(SPOT)
  vec2 cookie = lightCoord.xy / lightCoord.w;
  float cone = lightCoord.w < 0.0 && length(cookie - 0.5) <= 0.5 ? 1.0 : 0.0;
  attenuation *= cone * ORVEX_TEXTURE2D(_LightTexture0, cookie).a;
#elif defined(POINT_COOKIE)
  attenuation *= ORVEX_TEXTURECUBE(_LightTexture0, lightCoord.xyz).a;
#endif
#endif
  return _LightColor.rgb * max(0.0, dot(normal, normalize(towards))) * attenuation * Shadow(worldPos, uv);
}
)";

constexpr const char* kLowRangeOutput = "void main() { ORVEX_FRAG_COLOR = vec4(exp2(-Light()), 1.0); }\n#endif\n";
constexpr const char* kHighRangeOutput = "void main() { ORVEX_FRAG_COLOR = vec4(Light(), 0.0); }\n#endif\n";

// The world normal turns into the camera's space (+Z forward), then into the view space the
// depth-normals texture holds (-Z forward).
constexpr const char* kCombineProgram = R"(
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
varying highp vec2 v_uv;
void main() {
  gl_Position = glstate_matrix_mvp * _glesVertex;
  v_uv = _glesMultiTexCoord0.xy;
}
#endif
)" ORVEX_CAMERA_BUFFERS_FRAGMENT R"(uniform highp mat4 _WorldToCamera;
varying highp vec2 v_uv;
void main() {
  float depth = texture2D(_CameraDepthTexture, v_uv).r;
  if (depth >= 1.0)
    discard;
  float linear01 = 1.0 / (_ZBufferParams.x * depth + _ZBufferParams.y);
  vec3 world = normalize(texture2D(_CameraNormalsTexture, v_uv).xyz * 2.0 - 1.0);
  vec3 n = mat3(_WorldToCamera) * world;
  n.z = -n.z;
  vec2 encoded = n.xy / ((n.z + 1.0) * 1.7777) * 0.5 + 0.5;
  vec2 depthBytes = fract(vec2(1.0, 255.0) * clamp(linear01, 0.0, 0.9999));
  depthBytes.x -= depthBytes.y / 255.0;
  gl_FragColor = vec4(encoded, depthBytes);
}
#endif
)";

#undef ORVEX_CAMERA_BUFFERS_FRAGMENT

// Each light kind's variants, without shadows and with the shadows it can have; the 3.0 device
// reads a spot's native map in the language version that has its sampler.
std::string LightingPass(const char* blend, const char* output) {
    const std::string body = std::string(kLightingProgram) + kLightingFragment + output;
    return std::string("    Pass {\n      ZWrite Off Fog { Mode Off } ") + blend + "\n      Program \"vp\" { " +
           GLESKeywordSubPrograms({"POINT", "POINT SHADOWS_CUBE", "POINT_COOKIE", "POINT_COOKIE SHADOWS_CUBE", "SPOT",
                                   "SPOT SHADOWS_DEPTH", "DIRECTIONAL", "DIRECTIONAL SHADOWS_SCREEN",
                                   "DIRECTIONAL_COOKIE", "DIRECTIONAL_COOKIE SHADOWS_SCREEN"},
                                  kGLSL100Words + body) +
           GLES3LanguageSubProgram("SPOT SHADOWS_DEPTH SHADOWS_NATIVE", body) + "}\n    }\n";
}

} // namespace

std::string_view GetCombineDepthNormalsShaderText() {
    static const std::string text =
        "Shader \"Hidden/Internal-CombineDepthNormals\" {\n  SubShader {\n    Pass {\n"
        "      ZTest Always Cull Off ZWrite Off Fog { Mode Off }\n      Program \"vp\" { " +
        GLESKeywordSubPrograms({""}, kCombineProgram) + "}\n    }\n  }\n}\n";
    return text;
}

std::string_view GetPrePassLightingShaderText() {
    // A spot without a cookie of its own or the settings' default lights its whole cone.
    static const std::string text = "Shader \"Hidden/Internal-PrePassLighting\" {\n"
                                    "  Properties { _LightTexture0 (\"Cookie\", 2D) = \"white\" {} }\n  SubShader {\n" +
                                    LightingPass("Blend DstColor Zero", kLowRangeOutput) +
                                    LightingPass("Blend One One", kHighRangeOutput) + "  }\n}\n";
    return text;
}

} // namespace Orvex
