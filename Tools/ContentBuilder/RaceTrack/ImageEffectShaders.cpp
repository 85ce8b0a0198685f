/*
 * Composes ShaderLab text for full-screen image passes and turns such text into shader objects.
 * The colour grading texts give EffectShader a fragment body and their extra properties, and it
 * adds the shared vertex program, the render state and a copy for each device. The motion blur is
 * fixed-function text and bypasses that path. The text functions keep no state; MakeShader is the
 * step that creates an engine object, and it cleans up after itself when the text is refused.
 */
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
    // "_MainTex", "v_uv" and the default mediump precision are declared here, so a fragment body
    // must not declare them again and has to mark a value highp itself where mediump is too
    // coarse.
    const std::string program = std::string(kPassVertex) + "#ifdef FRAGMENT\nprecision mediump float;\n"
                                                           "uniform sampler2D _MainTex;\nvarying mediump vec2 v_uv;\n" +
                                fragment + "\n#endif\n";
    // Vertex and fragment stages travel in one source, told apart by the VERTEX and FRAGMENT
    // guards, which is why one "vp" program block holds both.
    std::string passes;
    for (const char* device : {"!!GLES\n", "!!GLES3\n"})
        passes += std::string("SubProgram { \"") + device + program + "\" } ";
    // "_MainTex" is already in the property block, so callers list just their own properties.
    // Depth testing, depth writes, culling and fog are off, since the quad must cover every pixel
    // whatever was drawn before.
    return std::string("Shader \"") + name + "\" {\n  Properties { _MainTex (\"Base\", 2D) = \"white\" {} " +
           properties + " }\n  SubShader {\n    Pass {\n      ZTest Always Cull Off ZWrite Off Fog { Mode Off }\n" +
           "      Program \"vp\" { " + passes + "}\n    }\n  }\n}\n";
}

} // namespace

// The combiner takes its colour from the frame and its alpha from "_AccumOrig". At the default
// 0.65 a white frame over black gives 0.65, and a second one gives 0.65 + 0.35 * 0.65 = 0.8775. A
// lower value therefore leaves longer trails.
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

// A level's texel centre in the 256-wide lookups; the channels are rows 0, 1 and 2 of their four.
constexpr const char* kGradingFunctions =
    "float LevelOf(float level) { return level * (255.0 / 256.0) + 0.5 / 256.0; }\n"
    "vec3 Graded(sampler2D curves, vec3 color) {\n"
    "  vec3 at = vec3(LevelOf(color.r), LevelOf(color.g), LevelOf(color.b));\n"
    "  return vec3(texture2D(curves, vec2(at.r, 0.125)).r, texture2D(curves, vec2(at.g, 0.375)).g,\n"
    "              texture2D(curves, vec2(at.b, 0.625)).b);\n"
    "}\n"
    "vec4 Saturated(vec3 graded, float saturation, float alpha) {\n"
    "  float grey = dot(graded, vec3(0.22, 0.707, 0.071));\n"
    "  return vec4(mix(vec3(grey), graded, saturation), alpha);\n"
    "}\n";

// LevelOf keeps lookups off the texture's edges: level 0 reads at 0.5/256 and level 1 at
// 255.5/256, the centres of the first and last texels. A saturation of 0 gives grey, 1 the graded
// colour, and more than 1 pushes past it. The source's alpha passes through unchanged.
std::string ColorCorrectionShaderText() {
    return EffectShader(kColorCorrectionName,
                        "_RgbTex (\"Curves\", 2D) = \"white\" {} _Saturation (\"Saturation\", Float) = 1",
                        (std::string("uniform sampler2D _RgbTex;\nuniform float _Saturation;\n") + kGradingFunctions +
                         "void main() {\n"
                         "  vec4 color = texture2D(_MainTex, v_uv);\n"
                         "  gl_FragColor = Saturated(Graded(_RgbTex, color.rgb), _Saturation, color.a);\n"
                         "}")
                            .c_str());
}

// The raw depth is not linear, so it goes through "_ZBufferParams" first, in highp because mediump
// would lose distant steps. The clamped result picks a level of "_ZCurve": a reading of 0 keeps
// the near curves, 1 takes the far ones. The depth texture and "_ZBufferParams" are uniforms
// without a property, so they do not come from the material's property block.
std::string ColorCorrectionDepthShaderText() {
    return EffectShader(kColorCorrectionDepthName,
                        "_RgbTex (\"Curves\", 2D) = \"white\" {} _RgbDepthTex (\"Far curves\", 2D) = \"white\" {} "
                        "_ZCurve (\"Depth curve\", 2D) = \"white\" {} _Saturation (\"Saturation\", Float) = 1",
                        (std::string("uniform sampler2D _RgbTex;\nuniform sampler2D _RgbDepthTex;\n"
                                     "uniform sampler2D _ZCurve;\nuniform sampler2D _CameraDepthTexture;\n"
                                     "uniform highp vec4 _ZBufferParams;\nuniform float _Saturation;\n") +
                         kGradingFunctions +
                         "void main() {\n"
                         "  vec4 color = texture2D(_MainTex, v_uv);\n"
                         "  highp float raw = texture2D(_CameraDepthTexture, v_uv).r;\n"
                         "  highp float depth = 1.0 / (_ZBufferParams.x * raw + _ZBufferParams.y);\n"
                         "  float far = texture2D(_ZCurve, vec2(LevelOf(clamp(depth, 0.0, 1.0)), 0.5)).r;\n"
                         "  vec3 graded = mix(Graded(_RgbTex, color.rgb), Graded(_RgbDepthTex, color.rgb), far);\n"
                         "  gl_FragColor = Saturated(graded, _Saturation, color.a);\n"
                         "}")
                            .c_str());
}

// The distance in RGB is doubled and clamped: an exact match becomes the target, a distance of
// 0.25 gives an even mix, and from 0.5 on the pixel is unchanged. Alpha is mixed along with the
// colour. The property names must match the uniforms' spelling, without a leading underscore.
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
    // The shader is made as an engine object before its text is parsed, so a refused text leaves
    // an object that has to be destroyed again. A successful one is not recorded here; its
    // lifetime is the caller's concern.
    auto* shader = static_cast<Orvex::Shader*>(
        Orvex::Object::Produce(Orvex::Shader::kClassID, 0, Orvex::kMemShader, Orvex::kCreateObjectDefault));
    if (shader != nullptr && shader->SetScript(text.c_str()))
        return shader;
    // Reached both when no object could be produced and when the text was refused, hence the
    // second null check before the destruction.
    Orvex::PrintfConsole("An image effect shader of the race track does not parse\n");
    if (shader != nullptr)
        Orvex::DestroySingleObject(shader);
    return nullptr;
}

} // namespace Game::RaceTrackShaders
