#include "Tools/ContentBuilder/RaceTrack/ImageEffectShaders.h"

#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"
#include "Runtime/Shaders/Shader.h"

namespace Game::RaceTrackShaders {
namespace {

// A full-screen pass over "_MainTex": the vertex program passes the quad's coordinates on.
constexpr const char* kPassVertex =
    "#ifdef VERTEX\n"
    "attribute vec4 _glesVertex;\n"
    "attribute vec4 _glesMultiTexCoord0;\n"
    "uniform highp mat4 glstate_matrix_mvp;\n"
    "varying mediump vec2 v_uv;\n"
    "void main() { gl_Position = glstate_matrix_mvp * _glesVertex; v_uv = _glesMultiTexCoord0.xy; }\n"
    "#endif\n";

// The program once for each OpenGL ES device; the 3.0 device compiles version-100 programs as they are.
std::string EffectShader(const char* name, const char* properties, const char* fragment) {
    const std::string program = std::string(kPassVertex) + "#ifdef FRAGMENT\nprecision mediump float;\n"
                                                           "uniform sampler2D _MainTex;\nvarying mediump vec2 v_uv;\n" +
                                fragment + "\n#endif\n";
    std::string passes;
    for (const char* device : {"!!GLES\n", "!!GLES3\n"})
        passes += std::string("SubProgram { \"") + device + program + "\" } ";
    return std::string("Shader \"") + name + "\" {\n  Properties { _MainTex (\"Base\", 2D) = \"white\" {} " +
           properties + " }\n  SubShader {\n    Pass {\n      ZTest Always Cull Off ZWrite Off Fog { Mode Off }\n" +
           "      Program \"vp\" { " + passes + "}\n    }\n  }\n}\n";
}

} // namespace

const char* MotionBlurShaderText() {
    return "Shader \"Race/MotionBlur\" {\n"
           "    Properties { _MainTex (\"Base\", 2D) = \"white\" {} _AccumOrig (\"Orig\", Float) = 0.65 }\n"
           "    SubShader {\n"
           "        Pass {\n"
           "            ZTest Always Cull Off ZWrite Off Fog { Mode Off }\n"
           "            Blend SrcAlpha OneMinusSrcAlpha\n"
           "            ColorMask RGB\n"
           "            BindChannels { Bind \"vertex\", vertex Bind \"texcoord\", texcoord }\n"
           "            SetTexture [_MainTex] { ConstantColor (0,0,0,[_AccumOrig]) combine texture, constant }\n"
           "        }\n"
           "    }\n"
           "}\n";
}

std::string ColorCorrectionShaderText() {
    // A level's texel centre in the 256-wide lookup; rows 0, 1 and 2 of its four.
    return EffectShader(kColorCorrectionName,
                        "_RgbTex (\"Curves\", 2D) = \"white\" {} _Saturation (\"Saturation\", Float) = 1",
                        "uniform sampler2D _RgbTex;\nuniform float _Saturation;\n"
                        "void main() {\n"
                        "  vec4 color = texture2D(_MainTex, v_uv);\n"
                        "  vec3 at = color.rgb * (255.0 / 256.0) + 0.5 / 256.0;\n"
                        "  vec3 graded = vec3(texture2D(_RgbTex, vec2(at.r, 0.125)).r,\n"
                        "                     texture2D(_RgbTex, vec2(at.g, 0.375)).g,\n"
                        "                     texture2D(_RgbTex, vec2(at.b, 0.625)).b);\n"
                        "  float grey = dot(graded, vec3(0.22, 0.707, 0.071));\n"
                        "  gl_FragColor = vec4(mix(vec3(grey), graded, _Saturation), color.a);\n"
                        "}");
}

std::string ColorCorrectionSelectiveShaderText() {
    return EffectShader(kColorCorrectionSelectiveName,
                        "selColor (\"From\", Color) = (1,1,1,1) targetColor (\"To\", Color) = (1,1,1,1)",
                        "uniform vec4 selColor;\nuniform vec4 targetColor;\n"
                        "void main() {\n"
                        "  vec4 color = texture2D(_MainTex, v_uv);\n"
                        "  float away = clamp(2.0 * length(color.rgb - selColor.rgb), 0.0, 1.0);\n"
                        "  gl_FragColor = mix(targetColor, color, away);\n"
                        "}");
}

Orvex::Shader* MakeShader(const std::string& text) {
    auto* shader = static_cast<Orvex::Shader*>(
        Orvex::Object::Produce(Orvex::Shader::kClassID, 0, Orvex::kMemShader, Orvex::kCreateObjectDefault));
    if (shader != nullptr && shader->SetScript(text.c_str()))
        return shader;
    Orvex::PrintfConsole("An image effect shader of the race track does not parse\n");
    if (shader != nullptr)
        Orvex::DestroySingleObject(shader);
    return nullptr;
}

} // namespace Game::RaceTrackShaders
