/*
 * Checks the GLSL that the fixed-function generator writes against hand-written texts, and feeds
 * those texts to the GL driver. Small builders make FixedFunctionState records, and Fixtures pairs
 * them with a language version and two expected programs. The text test and the link test both
 * walk that list, so a change in the generator's output must be carried into the constants here.
 * The useUniformBlocks capability is process-wide and alters the output, so the exact-text and
 * uniform-block tests set it first.
 */
#include "Runtime/GfxDevice/GLES/FixedFunctionShaderGeneratorGLES.h"

#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GLES/FixedFunctionState.h"
#include "Runtime/GfxDevice/GLES/GLESCaps.h"
#include "Runtime/GfxDevice/GLES/GLESEntryPoints.h"
#include "Runtime/GfxDevice/GLES/Tests/ErrorLogRecorder.h"
#include "Runtime/GfxDevice/GLES/Tests/GLESTestContext.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace Orvex {
namespace {

// The record as BuildFixedFunctionState leaves it with nothing in force.
FixedFunctionState EmptyState() {
    FixedFunctionState state;
    // Fills the whole record with 0xFF, so a combiner word or light nibble that no unit or light
    // claims reads as all ones. The fields below go back to zero because for them zero means none.
    std::memset(&state, 0xFF, sizeof(state));
    std::memset(state.texGenModes, 0, sizeof(state.texGenModes));
    state.texMatrixBits = 0;
    state.flags = 0;
    state.cubeBits = 0;
    state.texUnitCount = 0;
    state.lightCount = 0;
    state.fogMode = 0;
    state.alphaTest = 0;
    return state;
}

// Equal colour and alpha words make the generator write one rgba statement instead of separate rgb
// and a ones. From the top byte, 0x02010103 is scale 2, first source 1 (texture), operation 1
// (multiply) and second source 3 (primary colour).
FixedFunctionState ModulateTwiceState() {
    FixedFunctionState state = EmptyState();
    state.texUnitCount = 1;
    // texture * primary double
    state.colorCombiners[0] = state.alphaCombiners[0] = 0x02010103;
    return state;
}

FixedFunctionState SpotSpecularFogAlphaState() {
    FixedFunctionState state = EmptyState();
    state.flags = FixedFunctionState::kLightingOn | FixedFunctionState::kSpecularOn;
    state.lightCount = 1;
    // Each light takes four bits, the first light in the lowest. Type 0 in nibble 0 makes light 0
    // a spot; the seven unused nibbles stay at 0xF.
    state.lightTypes = 0xFFFFFFF0;
    // Fog mode 3 gives the squared exponent in the vertex text. Alpha function 5 passes greater
    // values, so the fragment text discards on less or equal.
    state.fogMode = 3;
    state.alphaTest = 5;
    return state;
}

// Differing colour and alpha words force the split into color.rgb and color.a statements. The
// colour word takes source 1, the texture, unmodified; the 05 in the alpha word is source 1 plus
// modifier 1, which selects the alpha channel.
FixedFunctionState CubeReflectionState() {
    FixedFunctionState state = EmptyState();
    // With no vertex colour the program reads the uniform _glesFFColor in place of the attribute
    // _glesColor.
    state.flags = FixedFunctionState::kNoVertexColor;
    state.texUnitCount = 1;
    state.cubeBits = 1;
    state.texGenModes[0] = 4;
    // Each unit has two bits, one for a texture matrix and one for projection, so 1 gives unit 0 a
    // matrix without projection.
    state.texMatrixBits = 1;
    state.colorCombiners[0] = 0x01010000;
    state.alphaCombiners[0] = 0x01050004;
    return state;
}

// The comparison covers each character, so the four spaces before the first uniform count, and so
// does the _glesNormal declaration that nothing reads.
constexpr const char* kNothingVertex = "    uniform highp mat4 glstate_matrix_mvp;\n"
                                       "attribute highp vec4 _glesVertex;\n"
                                       "attribute mediump vec3 _glesNormal;\n"
                                       "attribute lowp vec4 _glesColor;\n"
                                       "varying lowp vec4 v_color;\n"
                                       "\nvoid main()\n"
                                       "{\n"
                                       "    gl_Position = glstate_matrix_mvp * _glesVertex;\n"
                                       "    vec4 vertexColor = _glesColor;\n"
                                       "    v_color = vertexColor;\n"
                                       "}\n";
constexpr const char* kNothingFragment = "varying lowp vec4 v_color;\n\nvoid main()\n{\n    lowp vec4 color "
                                         "= v_color;\n    gl_FragColor = color;\n}\n";

constexpr const char* kModulateVertex = "    uniform highp mat4 glstate_matrix_mvp;\n"
                                        "attribute highp vec4 _glesVertex;\n"
                                        "attribute mediump vec3 _glesNormal;\n"
                                        "attribute lowp vec4 _glesColor;\n"
                                        "varying lowp vec4 v_color;\n"
                                        "attribute mediump vec4 _glesMultiTexCoord0;\n"
                                        "varying mediump vec2 v_texCoord0;\n"
                                        "\nvoid main()\n"
                                        "{\n"
                                        "    gl_Position = glstate_matrix_mvp * _glesVertex;\n"
                                        "    vec4 vertexColor = _glesColor;\n"
                                        "    v_texCoord0 = _glesMultiTexCoord0.xy;\n"
                                        "    v_color = vertexColor;\n"
                                        "}\n";
// The braces give the combiner its own scope, so another unit can declare texture and prev again.
// The product names v_color because the word asks for the primary colour; on unit 0 prev holds the
// same value.
constexpr const char* kModulateFragment = "varying lowp vec4 v_color;\n"
                                          "varying mediump vec2 v_texCoord0;\n"
                                          "uniform sampler2D u_sampler0;\n"
                                          "uniform lowp vec4 _glesTextureEnvColor0;\n"
                                          "\nvoid main()\n"
                                          "{\n"
                                          "    lowp vec4 color = v_color;\n"
                                          "    {\n"
                                          "        /* Combiner 0 */\n"
                                          "        lowp vec4 texture = texture2D(u_sampler0, v_texCoord0);\n"
                                          "        lowp vec4 prev = v_color;\n"
                                          "        color = (texture).rgba * (v_color).rgba * float(2.0);\n"
                                          "    }\n"
                                          "    gl_FragColor = color;\n"
                                          "}\n";

// The uniforms of four lights are declared although the state lights one; main fills only light0.
// The spot factor is zero where rho equals atten.x and grows by atten.y: with atten.x 0.5 and
// atten.y 2.0, a rho of 0.75 gives (0.75 - 0.5) * 2.0 = 0.5. Fog alpha is set to 1.0, so the
// premultiplied fog colour has alpha 0 and fog leaves alpha alone. The tabs before HdotN and the
// doubled spaces belong to the expected text.
constexpr const char* kSpotVertex =
    "    uniform highp mat4 glstate_matrix_mvp;\n"
    "    uniform highp mat4 glstate_matrix_modelview0;\n"
    "attribute highp vec4 _glesVertex;\n"
    "attribute mediump vec3 _glesNormal;\n"
    "attribute lowp vec4 _glesColor;\n"
    "varying lowp vec4 v_color;\n"
    "uniform highp vec4 _glesFogParams;\n"
    "uniform lowp vec4 _glesFogColor;\n"
    "varying lowp vec4 _glesFogColorPreMul;\n"
    "varying lowp vec4 _glesFogVar;\n"
    "struct LightModelParameters {\n"
    "    vec4 ambient;\n"
    "};\n"
    "struct MaterialParameters {\n"
    "    vec4 emission;\n"
    "    vec4 ambient;\n"
    "    vec4 diffuse;\n"
    "    vec4 specular;\n"
    "    float shininess;\n"
    "};\n"
    "uniform LightModelParameters _glesLightModel;\n"
    "uniform MaterialParameters _glesFrontMaterial;\n"
    "struct LightSourceParameters {\n"
    "    vec4 diffuse;\n"
    "    vec4 position;\n"
    "    vec3 spotDirection;\n"
    "    vec4 atten;\n"
    "};\n"
    "uniform vec4 glstate_lightmodel_ambient;\n"
    "uniform vec4 orvex_LightColor0;\n"
    "uniform vec4 orvex_LightPosition0;\n"
    "uniform vec4 orvex_SpotDirection0;\n"
    "uniform vec4 orvex_LightAtten0;\n"
    "uniform vec4 orvex_LightColor1;\n"
    "uniform vec4 orvex_LightPosition1;\n"
    "uniform vec4 orvex_SpotDirection1;\n"
    "uniform vec4 orvex_LightAtten1;\n"
    "uniform vec4 orvex_LightColor2;\n"
    "uniform vec4 orvex_LightPosition2;\n"
    "uniform vec4 orvex_SpotDirection2;\n"
    "uniform vec4 orvex_LightAtten2;\n"
    "uniform vec4 orvex_LightColor3;\n"
    "uniform vec4 orvex_LightPosition3;\n"
    "uniform vec4 orvex_SpotDirection3;\n"
    "uniform vec4 orvex_LightAtten3;\n"
    "uniform mat3 _glesNormalMatrix;\n"
    "\nvec3 direction(vec4 from, vec4 to)\n"
    "{\n"
    "    return (to.xyz * from.w - from.xyz * to.w);\n"
    "}\n"
    "\nvec3 computeLighting(LightSourceParameters light, vec3 dirToLight, vec3 eyeNormal, vec4 vertexColor)\n"
    "{\n"
    "    float NdotL = max(dot(eyeNormal, dirToLight), 0.0);\n"
    "    vec3 color = NdotL * _glesFrontMaterial.diffuse.rgb * light.diffuse.rgb;\n"
    "    if (NdotL > 0.0)\n"
    "    {\n"
    "        vec3 h = normalize(dirToLight + vec3(0.0, 0.0, 1.0));\n"
    "\t\tfloat HdotN = max(dot(eyeNormal, h), 0.0);\n"
    "        color += pow(HdotN, _glesFrontMaterial.shininess) * _glesFrontMaterial.specular.rgb * "
    "light.diffuse.rgb;\n"
    "    }\n"
    "    return color;\n"
    "}\n"
    "\nvec3 computeDirLight(LightSourceParameters light, vec3 eyeNormal, vec4 vertexColor)\n"
    "{\n"
    "    vec3 dirToLight = light.position.xyz;\n"
    "    return clamp(computeLighting(light, dirToLight, eyeNormal, vertexColor), 0.0, 1.0);\n"
    "}\n"
    "\nvec3 computePointLight(LightSourceParameters light, vec4 eyePosition, vec3 eyeNormal, vec4 "
    "vertexColor)\n"
    "{\n"
    "    vec3 dirToLight = direction(eyePosition, light.position);\n"
    "    float distSqr = dot(dirToLight, dirToLight);\n"
    "    float att = 1.0 / (1.0 + light.atten.z * distSqr);\n"
    "    dirToLight *= inversesqrt(distSqr);\n"
    "    return clamp(att * computeLighting(light, dirToLight, eyeNormal, vertexColor), 0.0, 1.0);\n"
    "}\n"
    "\nvec3 computeSpotLight(LightSourceParameters light, vec4 eyePosition, vec3 eyeNormal, vec4 "
    "vertexColor)\n"
    "{\n"
    "    vec3 dirToLight = direction(eyePosition, light.position);\n"
    "    float distSqr = dot(dirToLight, dirToLight);\n"
    "    float att = 1.0 / (1.0 + light.atten.z * distSqr);\n"
    "    dirToLight *= inversesqrt(distSqr);\n"
    "    float rho = max(dot(dirToLight, light.spotDirection), 0.0);\n"
    "    float spotAtt = (rho - light.atten.x) * light.atten.y;\n"
    "    spotAtt = clamp(spotAtt, 0.0, 1.0);\n"
    "    return clamp(att * spotAtt * computeLighting(light, dirToLight, eyeNormal, vertexColor), 0.0, "
    "1.0);\n"
    "}\n"
    "\nvoid main()\n"
    "{\n"
    "    gl_Position = glstate_matrix_mvp * _glesVertex;\n"
    "    vec4 vertexColor = _glesColor;\n"
    "    highp vec4 eyePosition  = glstate_matrix_modelview0 * _glesVertex;\n"
    "    float _patchFog = _glesFogParams.x * gl_Position.z;\n"
    "    _patchFog = _patchFog * _patchFog;\n"
    "    _glesFogVar = vec4(clamp (exp2(-_patchFog), 0.0, 1.0)); _glesFogVar.a = 1.0;\n"
    "    _glesFogColorPreMul = _glesFogColor * (vec4(1.0)-_glesFogVar);\n"
    "    vec3 color        = _glesFrontMaterial.emission.rgb + _glesFrontMaterial.ambient.rgb * "
    "_glesLightModel.ambient.rgb;\n"
    "    vec3 eyeNormal    = normalize(_glesNormalMatrix * _glesNormal);\n"
    "    LightSourceParameters light0;\n"
    "    light0.diffuse = orvex_LightColor0;\n"
    "    light0.position = orvex_LightPosition0;\n"
    "    light0.spotDirection = orvex_SpotDirection0.xyz;\n"
    "    light0.atten = orvex_LightAtten0;\n"
    "    color += computeSpotLight(light0, eyePosition, eyeNormal, vertexColor);\n"
    "    float alpha = _glesFrontMaterial.diffuse.a;\n"
    "    v_color = vec4(color, alpha);\n"
    "}\n";
// The test reads color.a from before fog, which equals the written alpha because the fog factor's
// alpha is 1.0. Discard still drops the fragment after gl_FragColor has been written.
constexpr const char* kSpotFragment = "varying lowp vec4 v_color;\n"
                                      "uniform lowp float _glesAlphaTestReference;\n"
                                      "varying lowp vec4 _glesFogColorPreMul;\n"
                                      "varying lowp vec4 _glesFogVar;\n"
                                      "\nvoid main()\n"
                                      "{\n"
                                      "    lowp vec4 color = v_color;\n"
                                      "    gl_FragColor = color * _glesFogVar + _glesFogColorPreMul;\n"
                                      "    if (color.a <=_glesAlphaTestReference)\n"
                                      "        discard;\n"
                                      "}\n";

// GLSL ES 3.00 needs the version line first and uses in and out for attribute and varying. The
// texture matrix is applied first, and its result then serves as the normal about which the eye
// position is reflected, so v_texCoord0 is written twice.
constexpr const char* kCubeVertex = "#version 300 es\n"
                                    "    uniform highp mat4 glstate_matrix_mvp;\n"
                                    "    uniform highp mat4 glstate_matrix_modelview0;\n"
                                    "in highp vec4 _glesVertex;\n"
                                    "in mediump vec3 _glesNormal;\n"
                                    "uniform lowp vec4 _glesFFColor;\n"
                                    "out lowp vec4 v_color;\n"
                                    "in highp vec4 _glesMultiTexCoord0;\n"
                                    "out highp vec3 v_texCoord0;\n"
                                    "uniform highp mat4 glstate_matrix_texture0;\n"
                                    "\nvoid main()\n"
                                    "{\n"
                                    "    gl_Position = glstate_matrix_mvp * _glesVertex;\n"
                                    "    vec4 vertexColor = _glesFFColor;\n"
                                    "    highp vec4 eyePosition  = glstate_matrix_modelview0 * _glesVertex;\n"
                                    "    v_texCoord0 = vec3(glstate_matrix_texture0 * _glesMultiTexCoord0);\n"
                                    "{\n"
                                    "    vec3 n = v_texCoord0.xyz;\n"
                                    "    v_texCoord0 = reflect(eyePosition.xyz * eyePosition.w, n);\n"
                                    "}\n"
                                    "    v_color = vertexColor;\n"
                                    "}\n";
// In GLSL ES 3.00 the lookup function is itself called texture. The declaration compiles because a
// variable's scope starts after its initializer, so the call on the right still reaches the
// built-in. This version has no gl_FragColor, hence the declared output.
constexpr const char* kCubeFragment = "#version 300 es\n"
                                      "in lowp vec4 v_color;\n"
                                      "in highp vec3 v_texCoord0;\n"
                                      "uniform samplerCube u_sampler0;\n"
                                      "uniform lowp vec4 _glesTextureEnvColor0;\n"
                                      "out lowp vec4 _glesFragColor;\n"
                                      "\nvoid main()\n"
                                      "{\n"
                                      "    lowp vec4 color = v_color;\n"
                                      "    {\n"
                                      "        /* Combiner 0 */\n"
                                      "        lowp vec4 texture = texture(u_sampler0, v_texCoord0);\n"
                                      "        lowp vec4 prev = v_color;\n"
                                      "        color.rgb = (texture).rgb;\n"
                                      "        color.a = (texture).a;\n"
                                      "    }\n"
                                      "    _glesFragColor = color;\n"
                                      "}\n";

// The name only labels failure messages. The version has to agree with the texts: 200 goes with
// attribute and varying, 300 with in and out.
struct Fixture {
    const char* name;
    FixedFunctionState state;
    int32_t version;
    const char* vertex;
    const char* fragment;
};

std::vector<Fixture> Fixtures() {
    return {{"nothing", EmptyState(), 200, kNothingVertex, kNothingFragment},
            {"unit 0 modulate x2", ModulateTwiceState(), 200, kModulateVertex, kModulateFragment},
            {"spot, specular, exp2 fog, alpha greater", SpotSpecularFogAlphaState(), 200, kSpotVertex,
             kSpotFragment},
            {"cube unit, texgen 4, version 300", CubeReflectionState(), 300, kCubeVertex, kCubeFragment}};
}

// Ties the generator to the constants. The link test compiles the constants and not the
// generator's output, so it vouches for the generator only while this test passes.
TEST(FixedFunctionShaderGenerator, GeneratesTheHandWrittenTextsOfEachFixture) {
    // The texts are those without uniform blocks, whatever a device an earlier case made left.
    GetGLESCaps().useUniformBlocks = false;
    for (const Fixture& fixture : Fixtures()) {
        EXPECT_EQ(GenerateFixedFunctionVertexProgram(fixture.state, fixture.version), fixture.vertex)
            << fixture.name;
        EXPECT_EQ(GenerateFixedFunctionFragmentProgram(fixture.state, fixture.version), fixture.fragment)
            << fixture.name;
    }
}

// Compiles one shader and leaves the driver's messages in log, which is overwritten on success too
// and holds at most 2047 characters. The shader object is deleted on either outcome, so the caller
// has nothing to free.
bool Compiles(uint32_t kind, const std::string& text, std::string& log) {
    const uint32_t shader = GL().createShader(kind);
    const char* source = text.c_str();
    GL().shaderSource(shader, 1, &source, nullptr);
    GL().compileShader(shader);
    GLint compiled = 0;
    GL().getShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    char buffer[2048] = {};
    GL().getShaderInfoLog(shader, sizeof(buffer), nullptr, buffer);
    log = buffer;
    GL().deleteShader(shader);
    return compiled != 0;
}

// GoogleTest does not allow TEST and TEST_F under one suite name, so the cases that call GL() get
// a suite apart from FixedFunctionShaderGenerator and take their setup from GLESTestContextTest.
class FixedFunctionShaderLinkTest : public GLESTestContextTest {};

TEST_F(FixedFunctionShaderLinkTest, EveryFixtureCompilesAndLinksOnTheDriver) {
    for (const Fixture& fixture : Fixtures()) {
        const uint32_t vertex = GL().createShader(GL_VERTEX_SHADER);
        const uint32_t fragment = GL().createShader(GL_FRAGMENT_SHADER);
        const char* texts[2] = {fixture.vertex, fixture.fragment};
        const uint32_t shaders[2] = {vertex, fragment};
        for (int stage = 0; stage < 2; ++stage) {
            GL().shaderSource(shaders[stage], 1, &texts[stage], nullptr);
            GL().compileShader(shaders[stage]);
            GLint compiled = 0;
            GL().getShaderiv(shaders[stage], GL_COMPILE_STATUS, &compiled);
            char log[2048] = {};
            GL().getShaderInfoLog(shaders[stage], sizeof(log), nullptr, log);
            EXPECT_NE(compiled, 0) << fixture.name << " stage " << stage << ": " << log;
        }
        const uint32_t program = GL().createProgram();
        GL().attachShader(program, vertex);
        GL().attachShader(program, fragment);
        // Linking checks what compiling one stage cannot: that the varyings read by the fragment
        // stage are declared with the same type in the vertex stage, such as v_texCoord0 as vec2
        // in both modulate texts.
        GL().linkProgram(program);
        GLint linked = 0;
        GL().getProgramiv(program, GL_LINK_STATUS, &linked);
        EXPECT_NE(linked, 0) << fixture.name;
        GL().deleteProgram(program);
        GL().deleteShader(vertex);
        GL().deleteShader(fragment);
    }
}

TEST_F(FixedFunctionShaderLinkTest, TextureMatricesProjectionAndTexGenCompile) {
    // Sphere map, object linear and a projective eye-linear unit in one state, lit by two kinds.
    FixedFunctionState state = EmptyState();
    state.flags = FixedFunctionState::kLightingOn | FixedFunctionState::kColorMaterialAmbientDiffuse |
                  FixedFunctionState::kPoints;
    state.lightCount = 2;
    // Light 0 has type 1, directional, and light 1 has type 2, point.
    state.lightTypes = 0xFFFFFF21;
    state.fogMode = 1;
    state.alphaTest = 1;
    state.texUnitCount = 3;
    state.texGenModes[0] = 1;
    state.texGenModes[1] = 2;
    state.texGenModes[2] = 3;
    // The bits 0x01, 0x04 and 0x10 switch on the matrices of units 0, 1 and 2, and 0x20 marks unit
    // 2 as projective.
    state.texMatrixBits = 0x01 | 0x04 | 0x10 | 0x20;
    for (int unit = 0; unit < 3; ++unit) {
        // Operation 6 is a dot product of the previous colour and the texture. It assigns all four
        // channels, and the alpha statement after it then replaces alpha with the texture's.
        state.colorCombiners[unit] = 0x01000601;
        state.alphaCombiners[unit] = 0x01050004;
    }
    std::string log;
    EXPECT_TRUE(Compiles(GL_VERTEX_SHADER, GenerateFixedFunctionVertexProgram(state, 200), log)) << log;
    EXPECT_TRUE(Compiles(GL_FRAGMENT_SHADER, GenerateFixedFunctionFragmentProgram(state, 200), log)) << log;
}

TEST_F(FixedFunctionShaderLinkTest, UnderUniformBlocksTheMatricesSitInTheTwoBlocks) {
    GLESCaps& caps = GetGLESCaps();
    // The capability is shared by the whole process, so it is put back right after the two texts
    // are made, before anything else can read it.
    const bool saved = caps.useUniformBlocks;
    caps.useUniformBlocks = true;
    const std::string vertex = GenerateFixedFunctionVertexProgram(CubeReflectionState(), 300);
    const std::string fragment = GenerateFixedFunctionFragmentProgram(CubeReflectionState(), 300);
    caps.useUniformBlocks = saved;
    // Position 0 is required because the version line may not follow the blocks.
    EXPECT_EQ(vertex.find("#version 300 es\n"
                          "uniform _ffTransform {\n"
                          "     highp mat4 glstate_matrix_mvp;\n"
                          "     highp mat4 glstate_matrix_modelview0;\n"
                          "};\n"),
              0u);
    EXPECT_NE(vertex.find("uniform _ffUVTransform {\n highp mat4 glstate_matrix_texture0;\n};\n"),
              std::string::npos);
    const uint32_t shaders[2] = {GL().createShader(GL_VERTEX_SHADER), GL().createShader(GL_FRAGMENT_SHADER)};
    const std::string* texts[2] = {&vertex, &fragment};
    const uint32_t program = GL().createProgram();
    for (int stage = 0; stage < 2; ++stage) {
        const char* source = texts[stage]->c_str();
        GL().shaderSource(shaders[stage], 1, &source, nullptr);
        GL().compileShader(shaders[stage]);
        GL().attachShader(program, shaders[stage]);
    }
    // A shader that failed to compile also makes the link fail, so the link status alone covers
    // both stages.
    GL().linkProgram(program);
    GLint linked = 0;
    GL().getProgramiv(program, GL_LINK_STATUS, &linked);
    EXPECT_NE(linked, 0);
    GL().deleteProgram(program);
    GL().deleteShader(shaders[0]);
    GL().deleteShader(shaders[1]);
}

// From the top, the word's bytes are scale, first source, operation and second source. A source
// byte keeps the source in its low two bits (0 previous, 1 texture, 2 constant, 3 primary) and a
// modifier above them (1 alpha, 2 one minus). So 0x04010401 is texture minus texture, times 4.
// With bit 0x80 set, the operation byte names a third source instead, whose alpha is the factor:
// top bits 100 make a lerp, 101 multiply and add, 111 multiply and subtract.
TEST(FixedFunctionShaderGenerator, CombinerStatementsByOperation) {
    struct Case {
        uint32_t word;
        // The unit picks the constant: unit 2 reads _glesTextureEnvColor2.
        int32_t unit;
        // 0 asks for the whole colour, 1 for rgb and 2 for alpha.
        int32_t part;
        const char* expected;
    };
    // In 0x01008102 the byte 81 is a lerp by source 1, so texture alpha 0 gives the constant and 1
    // the previous colour. Operation 6 writes nothing for part 2, since its part 1 statement
    // already sets alpha. In 0x01110000 the source byte 0x11 is source 1 with modifier 4.
    const Case cases[] = {
        // previous lerp (texture) constant
        {0x01008102, 0, 0, "        color = mix((_glesTextureEnvColor0).rgba, (prev).rgba, (texture).a);\n"},
        // one - texture
        {0x01090000, 0, 0, "        color = (vec4(1.0) - texture).rgba;\n"},
        {0x01050004, 1, 2, "        color.a = (texture).a;\n"},
        {0x01000203, 0, 1, "        color.rgb = ((prev).rgb + (v_color).rgb);\n"},
        {0x01010303, 0, 1, "        color.rgb = ((texture).rgb + (v_color).rgb - vec3(0.5));\n"},
        {0x04010401, 0, 2, "        color.a = ((texture).a - (texture).a) * float(4.0);\n"},
        // texture * constant alpha + primary, and the same with minus, on unit 2
        {0x0101A203, 2, 0,
         "        color = ((texture).rgba * (_glesTextureEnvColor2).aaaa + (v_color).rgba);\n"},
        {0x0101EA03, 2, 1,
         "        color.rgb = ((texture).rgb * (vec4(1.0) - _glesTextureEnvColor2).aaa - (v_color).rgb);\n"},
        // Dot products assign the whole colour even as a colour part.
        {0x01000601, 0, 1,
         "        color = vec4(vec3(4.0 * dot((prev).rgb - vec3(0.5), (texture).rgb - vec3(0.5))), "
         "(prev).a);\n"},
        {0x01000701, 0, 0,
         "        color = vec4(4.0 * dot((prev).rgb - vec3(0.5), (texture).rgb - vec3(0.5)));\n"},
        {0x01000601, 0, 2, ""},
        // A modifier above 3 takes the source unchanged.
        {0x01110000, 0, 0, "        color = (texture);\n"},
    };
    for (const Case& c : cases) {
        std::string out;
        AppendCombinerStatement(out, c.unit, c.word, c.part);
        EXPECT_EQ(out, c.expected) << std::hex << c.word << " part " << c.part;
    }
}

// An unsupported word still yields a usable statement. The byte C2 has top bits 110, which falls
// back to a lerp of the same three sources; operation 5 falls back to white.
TEST(FixedFunctionShaderGenerator, UnsupportedCombinersAreReportedAndReplaced) {
    ErrorLogRecorder errors;
    std::string out;
    // A * C + -B
    AppendCombinerStatement(out, 0, 0x0101C203, 0);
    EXPECT_EQ(out, "        color = mix((v_color).rgba, (texture).rgba, (_glesTextureEnvColor0).a);\n");
    // The function appends, so the first statement is removed before the second is compared.
    out.clear();
    AppendCombinerStatement(out, 0, 0x01010503, 1);
    EXPECT_EQ(out, "        color.rgb = vec3(1.0);\n");
    // A fatal check, because the lines below index the first two entries.
    ASSERT_EQ(errors.Errors().size(), 2u);
    EXPECT_EQ(errors.Errors()[0], "Combiner function not supported by OpenGLES, defaulting to LERP!");
    EXPECT_EQ(errors.Errors()[1], "Error: Unsupported combiner operation 5\n");
}

// The shader discards what fails, so it uses the opposite of the compare function: 2, less,
// discards on >=, and 7, greater or equal, discards on <. Functions 1 and 8 need no operator:
// never discards outright, and always adds no test.
TEST(FixedFunctionShaderGenerator, AlphaTestOperatorsNegateTheCompareFunction) {
    const char* const operators[] = {">=", "!=", ">", "<=", "==", "<"};
    for (int8_t function = 2; function <= 7; ++function) {
        FixedFunctionState state = EmptyState();
        state.alphaTest = function;
        // The table starts at function 2, so function 5 picks index 3, which is <=. No space
        // stands between the operator and the reference.
        const std::string expected = std::string("    if (color.a ") + operators[function - 2] +
                                     "_glesAlphaTestReference)\n        discard;\n}\n";
        const std::string text = GenerateFixedFunctionFragmentProgram(state, 200);
        EXPECT_EQ(text.substr(text.size() - expected.size()), expected) << int(function);
    }
    FixedFunctionState never = EmptyState();
    never.alphaTest = 1;
    // Finding the discard directly after the gl_FragColor line shows that no condition guards it.
    EXPECT_NE(GenerateFixedFunctionFragmentProgram(never, 200).find("color;\n        discard;\n}\n"),
              std::string::npos);
    FixedFunctionState always = EmptyState();
    always.alphaTest = 8;
    EXPECT_EQ(GenerateFixedFunctionFragmentProgram(always, 200), kNothingFragment);
}

// Eight lights go in, but both the declarations and the additions stop after light 3, the fourth.
TEST(FixedFunctionShaderGenerator, LightsPastFourAreDeclaredButNotAddedAndDirectionalNeedsNoEyePosition) {
    FixedFunctionState state = EmptyState();
    // The directional flag is set by hand to match the eight type 1 nibbles, since this test does
    // not go through BuildFixedFunctionState.
    state.flags = FixedFunctionState::kLightingOn | FixedFunctionState::kAllLightsDirectional;
    state.lightCount = 8;
    state.lightTypes = 0x11111111;
    const std::string text = GenerateFixedFunctionVertexProgram(state, 200);
    EXPECT_NE(text.find("uniform vec4 orvex_LightAtten3;\n"), std::string::npos);
    EXPECT_EQ(text.find("orvex_LightColor4"), std::string::npos);
    EXPECT_NE(text.find("    color += computeDirLight(light3, eyeNormal, vertexColor);\n"),
              std::string::npos);
    EXPECT_EQ(text.find("light4"), std::string::npos);
    // The two spaces single out the declaration in main, because helper functions in the lighting
    // text use eyePosition as a parameter name.
    EXPECT_EQ(text.find("eyePosition  ="), std::string::npos);
}

// Names are compared by their FastPropertyName index. A second init must leave the transform index
// unchanged, so an index kept from before still leads to the same name.
TEST(FixedFunctionShaderGenerator, BlockNamesAreInternedOnce) {
    InitFixedFunctionBlockNames();
    const int32_t transform = GetFixedFunctionTransformBlockName();
    const int32_t uvTransform = GetFixedFunctionUVTransformBlockName();
    EXPECT_NE(transform, uvTransform);
    InitFixedFunctionBlockNames();
    EXPECT_EQ(GetFixedFunctionTransformBlockName(), transform);
    EXPECT_STREQ(FastPropertyName::GetName(transform), "_ffTransform");
    EXPECT_STREQ(FastPropertyName::GetName(uvTransform), "_ffUVTransform");
}

} // namespace
} // namespace Orvex
