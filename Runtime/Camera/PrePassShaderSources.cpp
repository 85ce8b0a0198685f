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
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp mat4 _WorldToCamera;
uniform highp float _LightAsQuad;
varying highp vec4 v_screen;
varying highp vec3 v_ray;
void main() {
  gl_Position = glstate_matrix_mvp * _glesVertex;
  v_screen = gl_Position;
  vec3 viewRay = (_WorldToCamera * (_Object2World * _glesVertex)).xyz;
  v_ray = mix(viewRay, _glesNormal, _LightAsQuad);
}
#endif
)" ORVEX_CAMERA_BUFFERS_FRAGMENT R"(uniform highp vec4 _ProjectionParams;
uniform highp mat4 _CameraToWorld;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform vec4 _LightColor;
varying highp vec4 v_screen;
varying highp vec3 v_ray;
vec3 Light() {
  vec2 uv = v_screen.xy / v_screen.w * 0.5 + 0.5;
  float depth = texture2D(_CameraDepthTexture, uv).r;
  float linear01 = 1.0 / (_ZBufferParams.x * depth + _ZBufferParams.y);
  vec3 viewPos = v_ray * (_ProjectionParams.z / v_ray.z) * linear01;
  vec3 worldPos = (_CameraToWorld * vec4(viewPos, 1.0)).xyz;
  vec3 normal = normalize(texture2D(_CameraNormalsTexture, uv).xyz * 2.0 - 1.0);
#ifdef DIRECTIONAL
  vec3 towards = -_LightDir.xyz;
  float attenuation = 1.0;
#else
  vec3 towards = _LightPos.xyz - worldPos;
  float attenuation = clamp(1.0 - dot(towards, towards) * _LightPos.w, 0.0, 1.0);
#endif
  return _LightColor.rgb * max(0.0, dot(normal, normalize(towards))) * attenuation;
}
)";

constexpr const char* kLowRangeOutput = "void main() { gl_FragColor = vec4(exp2(-Light()), 1.0); }\n#endif\n";
constexpr const char* kHighRangeOutput = "void main() { gl_FragColor = vec4(Light(), 0.0); }\n#endif\n";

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

std::string LightingPass(const char* blend, const char* output) {
    return std::string("    Pass {\n      ZWrite Off Fog { Mode Off } ") + blend + "\n      Program \"vp\" { " +
           GLESKeywordSubPrograms({"", "DIRECTIONAL"}, std::string(kLightingProgram) + output) + "}\n    }\n";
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
    static const std::string text = "Shader \"Hidden/Internal-PrePassLighting\" {\n  SubShader {\n" +
                                    LightingPass("Blend DstColor Zero", kLowRangeOutput) +
                                    LightingPass("Blend One One", kHighRangeOutput) + "  }\n}\n";
    return text;
}

} // namespace Orvex
