/*
 * Writes the GLSL ES source of a vertex and a fragment shader that reproduce a fixed-function
 * state: transform, lighting, fog, texture coordinates, texture combiners and alpha test. Each
 * generator works out what the text will need, then appends declarations and the body of main to
 * one string, in the order GLSL needs them. The two texts are made apart but must declare the same
 * varyings, so the tests on fog, cube units and texgen mode 2 have to agree in both. Besides the
 * state and version, the vertex text depends on the device's useUniformBlocks capability. The only
 * lasting data here are the two uniform block names.
 */
#include "Runtime/GfxDevice/GLES/FixedFunctionShaderGeneratorGLES.h"

#include "Runtime/Core/Utilities/InitCallbacks.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/GfxDevice/CombinerWord.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GLES/FixedFunctionState.h"
#include "Runtime/GfxDevice/GLES/GLESCaps.h"

#include <algorithm>

namespace Orvex {

namespace {

// From this version on the text opens with a version line and uses in, out and texture(); below
// it, attribute, varying, texture2D and gl_FragColor.
constexpr int32_t kFirstVersionWithInOut = 300;
// The lighting text has uniforms for this many lights; lights beyond it are left out of the sum.
constexpr int32_t kShaderLights = 4;
// The same constants are written into the text and registered as property names, so that a block
// found in a linked program matches the name the getters return.
constexpr const char* kTransformBlock = "_ffTransform";
constexpr const char* kUVTransformBlock = "_ffUVTransform";
// Stems that get a unit or light index appended, as in glstate_matrix_texture0 or
// orvex_LightColor3.
constexpr const char* kTextureMatrix = "glstate_matrix_texture";
constexpr const char* kLightColor = "orvex_LightColor";
constexpr const char* kLightPosition = "orvex_LightPosition";
constexpr const char* kSpotDirection = "orvex_SpotDirection";
constexpr const char* kLightAtten = "orvex_LightAtten";
// Never discards every fragment; always generates no test, as 0 does.
constexpr int8_t kAlphaNever = 1;
constexpr int8_t kAlphaAlways = 8;

// Both hold kNotInitialised until the callback below has run, so the getters mean nothing before
// that.
int32_t g_TransformBlockName = FastPropertyName::kNotInitialised;
int32_t g_UVTransformBlockName = FastPropertyName::kNotInitialised;

RegisterRuntimeInitializeAndCleanup s_BlockNameCallbacks(&InitFixedFunctionBlockNames, nullptr);

// One unit's bits of the state.
struct UnitFacts {
    bool matrixBit;
    // Looked at only for a 2D unit with the matrix bit and no texgen text of its own.
    bool projected;
    bool cube;
    // Mode 1 writes sphere-map coordinates, mode 2 keeps all four components for a divide in the
    // fragment shader, and mode 4 reflects on a cube unit. Other values add no text of their own.
    int32_t texGen;
};

// texMatrixBits holds two bits a unit, matrix then projected, while cubeBits holds one. A
// texMatrixBits of 0x30 has bits 4 and 5 set, so unit 2 has a matrix and is projected.
UnitFacts FactsOf(const FixedFunctionState& state, int32_t unit) {
    return {((state.texMatrixBits >> (2 * unit)) & 1u) != 0,
            ((state.texMatrixBits >> (2 * unit + 1)) & 1u) != 0, ((state.cubeBits >> unit) & 1u) != 0,
            state.texGenModes[unit]};
}

bool Lighting(const FixedFunctionState& state) {
    return (state.flags & FixedFunctionState::kLightingOn) != 0;
}

// Lighting may be on with no lights; the text then sums only emission and ambient, and needs no
// light functions.
bool HasLights(const FixedFunctionState& state) {
    return Lighting(state) && state.lightCount > 0;
}

// Takes a plain function pointer, so the tests passed in must be lambdas without captures. Gives
// false when the state has no units.
bool AnyUnit(const FixedFunctionState& state, bool (*test)(const UnitFacts&)) {
    for (int32_t unit = 0; unit < state.texUnitCount; ++unit)
        if (test(FactsOf(state, unit)))
            return true;
    return false;
}

// Returns an expression that is used inside computeLighting as well as in main, so a variable
// called vertexColor must be in scope in both; that is why the light functions take it as a
// parameter.
const char* DiffuseSource(const FixedFunctionState& state) {
    return (state.flags & FixedFunctionState::kColorMaterialAmbientDiffuse) != 0
               ? "vertexColor"
               : "_glesFrontMaterial.diffuse";
}

std::string Numbered(const char* name, int32_t index) {
    return name + std::to_string(index);
}

// The keywords that change with the version.
struct VersionWords {
    std::string attribute;
    std::string vertexOut;
    std::string fragmentIn;
    std::string matrixPrefix;
};

VersionWords WordsFor(int32_t version) {
    const bool inOut = version >= kFirstVersionWithInOut;
    const bool blocks = GetGLESCaps().useUniformBlocks;
    // With uniform blocks the matrices are members of a block and the keyword stands on the block
    // itself, so a member gets only a space; otherwise each matrix is a uniform of its own.
    return {inOut ? "in " : "attribute ", inOut ? "out " : "varying ", inOut ? "in " : "varying ",
            blocks ? " " : "uniform "};
}

// GLSL accepts a version line only ahead of all other code, so this must be the first append.
// Without one, the text is read as GLSL ES 1.00.
void AppendVersion(std::string& out, int32_t version) {
    if (version >= kFirstVersionWithInOut)
        out += "#version " + std::to_string(version) + " es\n";
}

// Needed whenever lighting is on, even with no lights, because the emission and ambient sum reads
// these uniforms. It must come before the light functions, which name _glesFrontMaterial.
void AppendLightingStructs(std::string& out) {
    out += "struct LightModelParameters {\n"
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
           "uniform MaterialParameters _glesFrontMaterial;\n";
}

void AppendLightFunctions(std::string& out, const FixedFunctionState& state) {
    out += "struct LightSourceParameters {\n"
           "    vec4 diffuse;\n"
           "    vec4 position;\n"
           "    vec3 spotDirection;\n"
           "    vec4 atten;\n"
           "};\n";
    out += "uniform vec4 glstate_lightmodel_ambient;\n";
    // Declares the uniforms of all four lights whatever the count, so the declarations do not vary
    // with it.
    for (int32_t light = 0; light < kShaderLights; ++light)
        for (const char* name : {kLightColor, kLightPosition, kSpotDirection, kLightAtten})
            out += "uniform vec4 " + Numbered(name, light) + ";\n";
    out += "uniform mat3 _glesNormalMatrix;\n";
    // The difference of two homogeneous points without dividing by w. From (1,0,0,1) to (4,0,0,1)
    // it gives (3,0,0); a light with w of 0 gives its xyz scaled by from.w, a pure direction.
    out += "\nvec3 direction(vec4 from, vec4 to)\n"
           "{\n"
           "    return (to.xyz * from.w - from.xyz * to.w);\n"
           "}\n";
    out += "\nvec3 computeLighting(LightSourceParameters light, vec3 dirToLight, vec3 eyeNormal, vec4 "
           "vertexColor)\n"
           "{\n"
           "    float NdotL = max(dot(eyeNormal, dirToLight), 0.0);\n";
    out += std::string("    vec3 color = NdotL * ") + DiffuseSource(state) + ".rgb * light.diffuse.rgb;\n";
    // The half vector uses a fixed view direction of (0,0,1) in eye space instead of the vertex's
    // own. The NdotL test keeps highlights off surfaces turned away from the light.
    if ((state.flags & FixedFunctionState::kSpecularOn) != 0)
        out +=
            "    if (NdotL > 0.0)\n"
            "    {\n"
            "        vec3 h = normalize(dirToLight + vec3(0.0, 0.0, 1.0));\n"
            "\t\tfloat HdotN = max(dot(eyeNormal, h), 0.0);\n"
            "        color += pow(HdotN, _glesFrontMaterial.shininess) * _glesFrontMaterial.specular.rgb * "
            "light.diffuse.rgb;\n"
            "    }\n";
    out += "    return color;\n"
           "}\n";
    // A directional light's position is used unchanged as the direction to the light, so it must
    // arrive in eye space and with unit length. There is no distance attenuation.
    out += "\nvec3 computeDirLight(LightSourceParameters light, vec3 eyeNormal, vec4 vertexColor)\n"
           "{\n"
           "    vec3 dirToLight = light.position.xyz;\n"
           "    return clamp(computeLighting(light, dirToLight, eyeNormal, vertexColor), 0.0, 1.0);\n"
           "}\n";
    // Shared by point and spot lights. The squared distance is taken before dirToLight is scaled
    // to unit length, since both the attenuation and the scaling need it. With atten.z at 0.25 and
    // a distance of 2, att is 1 / (1 + 0.25 * 4) = 0.5.
    const char* attenuated = "    vec3 dirToLight = direction(eyePosition, light.position);\n"
                             "    float distSqr = dot(dirToLight, dirToLight);\n"
                             "    float att = 1.0 / (1.0 + light.atten.z * distSqr);\n"
                             "    dirToLight *= inversesqrt(distSqr);\n";
    out += "\nvec3 computePointLight(LightSourceParameters light, vec4 eyePosition, vec3 eyeNormal, vec4 "
           "vertexColor)\n"
           "{\n";
    out += attenuated;
    out += "    return clamp(att * computeLighting(light, dirToLight, eyeNormal, vertexColor), 0.0, 1.0);\n"
           "}\n";
    out += "\nvec3 computeSpotLight(LightSourceParameters light, vec4 eyePosition, vec3 eyeNormal, vec4 "
           "vertexColor)\n"
           "{\n";
    out += attenuated;
    // atten.x is the cosine at which the cone's light reaches zero and atten.y the slope from
    // there. With 0.5 and 4, a rho of 0.625 gives 0.5 and a rho of 0.75 or more gives full light.
    // spotDirection is compared with the direction to the light, so it must point back towards the
    // light.
    out +=
        "    float rho = max(dot(dirToLight, light.spotDirection), 0.0);\n"
        "    float spotAtt = (rho - light.atten.x) * light.atten.y;\n"
        "    spotAtt = clamp(spotAtt, 0.0, 1.0);\n"
        "    return clamp(att * spotAtt * computeLighting(light, dirToLight, eyeNormal, vertexColor), 0.0, "
        "1.0);\n"
        "}\n";
}

// eyePosition and inverseTranspose say which extra matrices main will name; the caller must use
// the same two answers when it writes main, or the text would read an undeclared matrix.
void AppendVertexDeclarations(std::string& out, const FixedFunctionState& state, const VersionWords& words,
                              bool eyePosition, bool inverseTranspose) {
    const bool blocks = GetGLESCaps().useUniformBlocks;
    if (blocks)
        out += std::string("uniform ") + kTransformBlock + " {\n";
    out += "    " + words.matrixPrefix + "highp mat4 glstate_matrix_mvp;\n";
    if (eyePosition)
        out += "    " + words.matrixPrefix + "highp mat4 glstate_matrix_modelview0;\n";
    if (inverseTranspose)
        out += "    " + words.matrixPrefix + "highp mat4 glstate_matrix_invtrans_modelview0;\n";
    if (blocks)
        out += "};\n";
    out += words.attribute + "highp vec4 _glesVertex;\n";
    out += words.attribute + "mediump vec3 _glesNormal;\n";
    // Without a colour stream the colour comes from a uniform. Main copies either one into
    // vertexColor, so the later text need not know which it was.
    if ((state.flags & FixedFunctionState::kNoVertexColor) != 0)
        out += "uniform lowp vec4 _glesFFColor;\n";
    else
        out += words.attribute + "lowp vec4 _glesColor;\n";
    out += words.vertexOut + "lowp vec4 v_color;\n";
    if (state.fogMode > 0) {
        out += "uniform highp vec4 _glesFogParams;\n"
               "uniform lowp vec4 _glesFogColor;\n";
        out += words.vertexOut + "lowp vec4 _glesFogColorPreMul;\n";
        out += words.vertexOut + "lowp vec4 _glesFogVar;\n";
    }
    for (int32_t unit = 0; unit < state.texUnitCount; ++unit) {
        const UnitFacts facts = FactsOf(state, unit);
        out += words.attribute + (facts.matrixBit ? "highp" : "mediump") + " vec4 " +
               Numbered("_glesMultiTexCoord", unit) + ";\n";
        // The fragment generator repeats this choice, cube first and then texgen mode 2; name,
        // type and precision there must be changed together with these. Mode 2 passes a vec4
        // because its w is divided out per fragment.
        if (facts.cube)
            out += words.vertexOut + "highp vec3 " + Numbered("v_texCoord", unit) + ";\n";
        else if (facts.texGen == 2)
            out += words.vertexOut + "highp vec4 " + Numbered("v_texGenObjCoord", unit) + ";\n";
        else
            out += words.vertexOut + "mediump vec2 " + Numbered("v_texCoord", unit) + ";\n";
    }
    // The block is opened only when some unit will put a matrix in it, since GLSL does not allow
    // an empty block. A 2D unit with texgen mode 1 or 2 must have its matrix bit set, because
    // AppendTexCoord names the matrix for those modes.
    if (AnyUnit(state, [](const UnitFacts& facts) { return facts.matrixBit || facts.cube; })) {
        if (blocks)
            out += std::string("uniform ") + kUVTransformBlock + " {\n";
        for (int32_t unit = 0; unit < state.texUnitCount; ++unit) {
            // Only units that need a matrix get a member: with units 0 and 2 transformed, the
            // block holds just those two, so its layout depends on the state.
            const UnitFacts facts = FactsOf(state, unit);
            if (facts.matrixBit || facts.cube)
                out += words.matrixPrefix + "highp mat4 " + Numbered(kTextureMatrix, unit) + ";\n";
        }
        if (blocks)
            out += "};\n";
    }
    // The structs and material uniforms go first, as the light functions refer to them.
    if (Lighting(state))
        AppendLightingStructs(out);
    if (HasLights(state))
        AppendLightFunctions(out, state);
}

void AppendTexCoord(std::string& out, int32_t unit, const UnitFacts& facts) {
    const std::string i = std::to_string(unit);
    const std::string matrix = kTextureMatrix + i;
    if (facts.cube) {
        out += "    v_texCoord" + i + " = vec3(" + matrix + " * _glesMultiTexCoord" + i + ");\n";
        // The transformed coordinate just written serves as the normal, so the stream must carry
        // normals for this mode. The result replaces it with the reflected eye vector used for the
        // cube lookup.
        if (facts.texGen == 4)
            out += "{\n"
                   "    vec3 n = v_texCoord" +
                   i +
                   ".xyz;\n"
                   "    v_texCoord" +
                   i +
                   " = reflect(eyePosition.xyz * eyePosition.w, n);\n"
                   "}\n";
    } else if (facts.texGen == 1) {
        // Sphere mapping, with the stream again carrying normals. A normal of (0,0,1) seen along
        // (0,0,-1) reflects to (0,0,1); adding (0,0,1) gives (0,0,2), m is 1/4 and the coordinate
        // is (0.5, 0.5), the middle of the map. The braces keep n, refl, m and texCoord local, so
        // several units can repeat the block. The matrix is applied to a vector with w of 0, so
        // its translation has no effect.
        out += "{\n"
               "    vec3 n = vec3(glstate_matrix_invtrans_modelview0 * _glesMultiTexCoord" +
               i +
               ");\n"
               "    vec3 refl = reflect(normalize(eyePosition.xyz), normalize(n)) + vec3(0,0,1);\n"
               "    float m = 1.0 / (2.0 * sqrt(dot(refl, refl)));\n"
               "    vec2 texCoord = refl.xy * m + vec2(0.5, 0.5);\n"
               "    v_texCoord" +
               i + " = vec2(" + matrix +
               " * vec4(texCoord, 0,0));\n"
               "}\n";
    } else if (facts.texGen == 2) {
        // All four components are kept; dividing here would make the interpolation wrong across a
        // projected surface.
        out += "    v_texGenObjCoord" + i + " = (" + matrix + " * _glesMultiTexCoord" + i + ").xyzw;\n";
    } else if (facts.matrixBit) {
        // Not enclosed in braces, so the temporary carries the unit number to stay unique. With
        // the projected bit, a result of (2,4,0,2) becomes (1,2).
        out += "    vec4 tmpTexCoord" + i + " = (" + matrix + " * _glesMultiTexCoord" + i + ").xyzw;\n";
        if (facts.projected)
            out += "    v_texCoord" + i + " = tmpTexCoord" + i + ".xy / tmpTexCoord" + i + ".w;\n";
        else
            out += "    v_texCoord" + i + " = tmpTexCoord" + i + ".xy;\n";
    } else {
        out += "    v_texCoord" + i + " = _glesMultiTexCoord" + i + ".xy;\n";
    }
}

void AppendVertexFog(std::string& out, int8_t fogMode) {
    // The factor goes to rgb with alpha forced to 1, which also makes the premultiplied fog
    // colour's alpha 0. The fragment's color * _glesFogVar + _glesFogColorPreMul thus leaves alpha
    // untouched.
    const char* factorAndColor =
        "    _glesFogVar = vec4(clamp (exp2(-_patchFog), 0.0, 1.0)); _glesFogVar.a = 1.0;\n"
        "    _glesFogColorPreMul = _glesFogColor * (vec4(1.0)-_glesFogVar);\n";
    // Reads gl_Position.z, so main must have set it already. Mode 3 squares the scaled depth: 2
    // becomes 4 and the factor 2^-4 = 0.0625, where mode 2 gives 2^-2 = 0.25. Mode 1 is linear:
    // with z at -0.1 and w at 1.5, a depth of 10 gives 0.5.
    switch (fogMode) {
    case 3:
        out += "    float _patchFog = _glesFogParams.x * gl_Position.z;\n"
               "    _patchFog = _patchFog * _patchFog;\n";
        out += factorAndColor;
        break;
    case 2:
        out += "    float _patchFog = _glesFogParams.y * gl_Position.z;\n";
        out += factorAndColor;
        break;
    case 1:
        out +=
            "    _glesFogVar = vec4(clamp (_glesFogParams.z * gl_Position.z + _glesFogParams.w, 0.0, 1.0)); "
            "_glesFogVar.a = 1.0;\n"
            "    _glesFogColorPreMul = _glesFogColor * (vec4(1.0)-_glesFogVar);\n";
        break;
    default:
        break;
    }
}

void AppendVertexLighting(std::string& out, const FixedFunctionState& state) {
    // The two flags are independent: emission and ambient can each come from the vertex colour or
    // from the material.
    const bool emission = (state.flags & FixedFunctionState::kColorMaterialEmission) != 0;
    const bool ambient = (state.flags & FixedFunctionState::kColorMaterialAmbientDiffuse) != 0;
    out += std::string("    vec3 color        = ") +
           (emission ? "vertexColor" : "_glesFrontMaterial.emission") + ".rgb + " +
           (ambient ? "vertexColor" : "_glesFrontMaterial.ambient") + ".rgb * _glesLightModel.ambient.rgb;\n";
    if (state.lightCount > 0) {
        out += "    vec3 eyeNormal    = normalize(_glesNormalMatrix * _glesNormal);\n";
        // Must not go past the uniforms AppendLightFunctions declares, so a count of 6 still
        // writes four lights.
        const int32_t lights = std::min<int32_t>(state.lightCount, kShaderLights);
        for (int32_t light = 0; light < lights; ++light) {
            const std::string name = Numbered("light", light);
            out += "    LightSourceParameters " + name + ";\n";
            out += "    " + name + ".diffuse = " + Numbered(kLightColor, light) + ";\n";
            out += "    " + name + ".position = " + Numbered(kLightPosition, light) + ";\n";
            out += "    " + name + ".spotDirection = " + Numbered(kSpotDirection, light) + ".xyz;\n";
            out += "    " + name + ".atten = " + Numbered(kLightAtten, light) + ";\n";
            // Four bits a light, lowest first. A lightTypes of 0x21 makes light 0 directional (1)
            // and light 1 a point light (2); 0 is a spot, and other values fall to the point
            // light.
            switch ((state.lightTypes >> (4 * light)) & 0xFu) {
            case 0:
                out += "    color += computeSpotLight(" + name + ", eyePosition, eyeNormal, vertexColor);\n";
                break;
            case 1:
                out += "    color += computeDirLight(" + name + ", eyeNormal, vertexColor);\n";
                break;
            default:
                out += "    color += computePointLight(" + name + ", eyePosition, eyeNormal, vertexColor);\n";
                break;
            }
        }
    }
    // Alpha is the diffuse alpha alone; lights, ambient and emission do not change it.
    out += std::string("    float alpha = ") + DiffuseSource(state) + ".a;\n";
    out += "    v_color = vec4(color, alpha);\n";
}

// Returns the opposite of the comparison, because the generated test discards on failure. Function
// 5 lets greater alpha through, so the text discards on "<=". Functions 1 and 8 are settled by the
// caller and never get here; 7 takes the default.
const char* AlphaTestOperator(int8_t function) {
    switch (function) {
    case 2:
        return ">=";
    case 3:
        return "!=";
    case 4:
        return ">";
    case 5:
        return "<=";
    case 6:
        return "==";
    default:
        return "<";
    }
}

// Both tables are indexed by a statement's part: 0 the whole colour, 1 rgb, 2 alpha.
const char* const kPartSuffix[] = {"", ".rgb", ".a"};
const char* const kPartType[] = {"vec4", "vec3", "float"};

// The three-operand functions as operations; lerp has no number a word can hold.
constexpr uint32_t kLerpOperation = 0x100;
// These share the switch in AppendCombinerStatement with CombinerWord's own operations, so they
// must differ from those; a clash would be a duplicate case label.
constexpr uint32_t kMultiplyAddOperation = 8;
constexpr uint32_t kMultiplySubtractOperation = 9;

uint32_t ThreeOperandOperation(const CombinerWord& word) {
    switch (word.GetFunction()) {
    case CombinerWord::kMultiplyAdd:
        return kMultiplyAddOperation;
    case CombinerWord::kMultiplySubtract:
        return kMultiplySubtractOperation;
    // Logged and then written as a lerp, so the shader still gets a valid statement.
    case CombinerWord::kMultiplyNegatedAdd:
        ReportError(0, "Combiner function not supported by OpenGLES, defaulting to LERP!");
        return kLerpOperation;
    default:
        return kLerpOperation;
    }
}

} // namespace

void InitFixedFunctionBlockNames() {
    FastPropertyName::Init(g_TransformBlockName, kTransformBlock);
    FastPropertyName::Init(g_UVTransformBlockName, kUVTransformBlock);
}

int32_t GetFixedFunctionTransformBlockName() {
    return g_TransformBlockName;
}

int32_t GetFixedFunctionUVTransformBlockName() {
    return g_UVTransformBlockName;
}

std::string GenerateFixedFunctionVertexProgram(const FixedFunctionState& state, int32_t glslVersion) {
    // Must be true exactly when some later text names eyePosition. Directional lights do not use
    // it, so the kAllLightsDirectional flag may be set only if no spot or point light is in use;
    // otherwise the light call would name an undeclared variable.
    const bool eyePosition =
        (HasLights(state) && (state.flags & FixedFunctionState::kAllLightsDirectional) == 0) ||
        AnyUnit(state, [](const UnitFacts& facts) { return facts.texGen == 1 || facts.texGen == 4; });
    const bool inverseTranspose = AnyUnit(state, [](const UnitFacts& facts) { return facts.texGen == 1; });
    const VersionWords words = WordsFor(glslVersion);
    std::string out;
    AppendVersion(out, glslVersion);
    AppendVertexDeclarations(out, state, words, eyePosition, inverseTranspose);
    // The position is written first because the fog text reads gl_Position.z.
    out += "\nvoid main()\n"
           "{\n"
           "    gl_Position = glstate_matrix_mvp * _glesVertex;\n";
    // Points have no defined size in GL ES unless the vertex shader writes one.
    if ((state.flags & FixedFunctionState::kPoints) != 0)
        out += "    gl_PointSize = 1.0;\n";
    if ((state.flags & FixedFunctionState::kNoVertexColor) != 0)
        out += "    vec4 vertexColor = _glesFFColor;\n";
    else
        out += "    vec4 vertexColor = _glesColor;\n";
    // Declared ahead of the texture coordinates and the lighting, since both may read it.
    if (eyePosition)
        out += "    highp vec4 eyePosition  = glstate_matrix_modelview0 * _glesVertex;\n";
    for (int32_t unit = 0; unit < state.texUnitCount; ++unit)
        AppendTexCoord(out, unit, FactsOf(state, unit));
    AppendVertexFog(out, state.fogMode);
    if (Lighting(state))
        AppendVertexLighting(out, state);
    else
        out += "    v_color = vertexColor;\n";
    out += "}\n";
    return out;
}

std::string GenerateFixedFunctionFragmentProgram(const FixedFunctionState& state, int32_t glslVersion) {
    // Codes 0 and 8 let every fragment through, so neither the reference uniform nor a discard is
    // written.
    const bool alphaTest = state.alphaTest != 0 && state.alphaTest != kAlphaAlways;
    const bool inOut = glslVersion >= kFirstVersionWithInOut;
    const VersionWords words = WordsFor(glslVersion);
    std::string out;
    AppendVersion(out, glslVersion);
    out += words.fragmentIn + "lowp vec4 v_color;\n";
    if (alphaTest)
        out += "uniform lowp float _glesAlphaTestReference;\n";
    if (state.fogMode > 0) {
        out += words.fragmentIn + "lowp vec4 _glesFogColorPreMul;\n";
        out += words.fragmentIn + "lowp vec4 _glesFogVar;\n";
    }
    for (int32_t unit = 0; unit < state.texUnitCount; ++unit) {
        const UnitFacts facts = FactsOf(state, unit);
        if (facts.cube) {
            out += words.fragmentIn + "highp vec3 " + Numbered("v_texCoord", unit) + ";\n";
            out += "uniform samplerCube " + Numbered("u_sampler", unit) + ";\n";
        } else {
            out += words.fragmentIn +
                   (facts.texGen == 2 ? "highp vec4 v_texGenObjCoord" : "mediump vec2 v_texCoord") +
                   std::to_string(unit) + ";\n";
            out += "uniform sampler2D " + Numbered("u_sampler", unit) + ";\n";
        }
        // Declared for each unit whether or not its combiners read the constant colour, which
        // spares a scan of the combiner words.
        out += "uniform lowp vec4 " + Numbered("_glesTextureEnvColor", unit) + ";\n";
    }
    // GLSL ES 3.00 has no gl_FragColor, so the text declares an output of its own.
    if (inOut)
        out += "out lowp vec4 _glesFragColor;\n";
    out += "\nvoid main()\n"
           "{\n"
           "    lowp vec4 color = v_color;\n";
    for (int32_t unit = 0; unit < state.texUnitCount; ++unit) {
        const UnitFacts facts = FactsOf(state, unit);
        // The divide left over from the vertex shader. The local takes the name v_texCoord plus
        // the unit, so the sampling text below is the same for this mode as for the others.
        if (!facts.cube && facts.texGen == 2) {
            const std::string i = std::to_string(unit);
            out += "\thighp vec2 v_texCoord" + i + " = v_texGenObjCoord" + i + ".xy / v_texGenObjCoord" + i +
                   ".w;\n";
        }
    }
    for (int32_t unit = 0; unit < state.texUnitCount; ++unit) {
        const std::string i = std::to_string(unit);
        const char* sample = inOut ? "texture" : FactsOf(state, unit).cube ? "textureCube" : "texture2D";
        // Each combiner has its own scope, so texture and prev can be declared afresh. It matters
        // for the 3.00 text too: the local called texture hides the function texture() only until
        // the closing brace, and in its own initialiser the name still means the function.
        out += "    {\n        /* Combiner " + i + " */\n";
        out += std::string("        lowp vec4 texture = ") + sample + "(u_sampler" + i + ", v_texCoord" + i +
               ");\n";
        // Unit 0 starts from the interpolated colour and later units from the result so far. The
        // copy also keeps the alpha statement from seeing the rgb that the statement before it has
        // just written.
        out += std::string("        lowp vec4 prev = ") + (unit == 0 ? "v_color" : "color") + ";\n";
        // Equal words need just one vec4 assignment; otherwise rgb and alpha are assigned in two
        // statements, colour first.
        if (state.colorCombiners[unit] == state.alphaCombiners[unit]) {
            AppendCombinerStatement(out, unit, state.colorCombiners[unit], 0);
        } else {
            AppendCombinerStatement(out, unit, state.colorCombiners[unit], 1);
            AppendCombinerStatement(out, unit, state.alphaCombiners[unit], 2);
        }
        out += "    }\n";
    }
    const std::string output = inOut ? "_glesFragColor" : "gl_FragColor";
    if (state.fogMode > 0)
        out += "    " + output + " = color * _glesFogVar + _glesFogColorPreMul;\n";
    else
        out += "    " + output + " = color;\n";
    // The test uses the colour after the combiners; fog does not alter alpha, so testing after the
    // fog gives the same answer.
    if (alphaTest) {
        // For kAlphaNever no condition is written, so the discard below stands alone and applies
        // to every fragment.
        if (state.alphaTest != kAlphaNever)
            out += std::string("    if (color.a ") + AlphaTestOperator(state.alphaTest) +
                   "_glesAlphaTestReference)\n";
        out += "        discard;\n";
    }
    out += "}\n";
    return out;
}

// Writes one assignment to color, or to its rgb or alpha, from a packed combiner word. The word
// gives an operation, operands A and B and, for three-operand functions, C; the operand text comes
// from AppendCombinerOperand. It relies on the locals prev and texture that the caller has
// declared.
void AppendCombinerStatement(std::string& out, int32_t unit, uint32_t combiner, int32_t part) {
    const CombinerWord word{combiner};
    uint32_t operation = word.GetOperation();
    if (word.IsThreeOperand()) {
        operation = ThreeOperandOperation(word);
    } else if (operation == CombinerWord::kDot3 || operation == CombinerWord::kDot3RGBA) {
        // Dot products assign the whole colour from the colour word; the alpha word adds nothing.
        if (part == 2)
            return;
        // The dot product yields a vec4, so a colour part is widened to the whole. If the alpha
        // word holds another operation, its statement comes afterwards and overwrites the alpha.
        part = 0;
    }
    // The operand's part is given separately from the statement's, because some operations mix
    // widths: a dot product takes rgb operands and a lerp takes an alpha factor.
    const auto operand = [&](uint32_t byte, int32_t operandPart) {
        AppendCombinerOperand(out, unit, operandPart, CombinerWord::ModifierOf(byte),
                              CombinerWord::SourceOf(byte));
    };
    const auto a = [&](int32_t operandPart) { operand(word.OperandA(), operandPart); };
    const auto b = [&](int32_t operandPart) { operand(word.OperandB(), operandPart); };
    // Operand C is read through its own source and modifier accessors instead of a packed byte
    // like A and B.
    const auto c = [&](int32_t operandPart) {
        AppendCombinerOperand(out, unit, operandPart, word.OperandCModifier(), word.OperandCSource());
    };
    const std::string type = kPartType[part];
    out += std::string("        color") + kPartSuffix[part] + " = ";
    switch (operation) {
    case CombinerWord::kReplace:
        a(part);
        break;
    case CombinerWord::kModulate:
        a(part);
        out += " * ";
        b(part);
        break;
    case CombinerWord::kAdd:
        out += "(";
        a(part);
        out += " + ";
        b(part);
        out += ")";
        break;
    // Adds with a bias, so operands of 0.7 and 0.6 give 0.8. The constant is built in the
    // statement's type to match the operands' width.
    case CombinerWord::kAddSigned:
        out += "(";
        a(part);
        out += " + ";
        b(part);
        out += " - " + type + "(0.5))";
        break;
    case CombinerWord::kSubtract:
        out += "(";
        a(part);
        out += " - ";
        b(part);
        out += ")";
        break;
    // mix(B, A, C) moves from B to A as C grows: with A at 1, B at 0 and C at 0.25 the result is
    // 0.25. C is read as a single alpha value, which fits a statement of any width.
    case kLerpOperation:
        out += "mix(";
        b(part);
        out += ", ";
        a(part);
        out += ", ";
        c(2);
        out += ")";
        break;
    // Operands are moved from 0..1 to a signed range, and the 4 makes up for the two halvings: A
    // and B both (0.5, 0.5, 1) give 4 * 0.25 = 1. Alpha is taken from operand A here, whereas
    // kDot3RGBA puts the dot product in all four channels.
    case CombinerWord::kDot3:
        out += "vec4(vec3(4.0 * dot(";
        a(1);
        out += " - vec3(0.5), ";
        b(1);
        out += " - vec3(0.5))), ";
        a(2);
        out += ")";
        break;
    case CombinerWord::kDot3RGBA:
        out += "vec4(4.0 * dot(";
        a(1);
        out += " - vec3(0.5), ";
        b(1);
        out += " - vec3(0.5)))";
        break;
    // A * C plus or minus B, so B is the term added although it is the second operand: 0.5 * 0.5 +
    // 0.25 = 0.5.
    case kMultiplyAddOperation:
    case kMultiplySubtractOperation:
        out += "(";
        a(part);
        out += " * ";
        c(part);
        out += operation == kMultiplyAddOperation ? " + " : " - ";
        b(part);
        out += ")";
        break;
    // An unknown operation is logged and gives ones, so that the statement stays complete and can
    // compile.
    default:
        ReportErrorFormat(0, "Error: Unsupported combiner operation %d\n", static_cast<int>(operation));
        out += type + "(1.0)";
        break;
    }
    // Multiplies the whole result, which holds because each expression above is a product, a call
    // or in brackets, as in (a + b) * float(2.0). The ".0" makes the number a float literal.
    const uint32_t scale = word.GetScale();
    if (scale != 1)
        out += " * float(" + std::to_string(scale) + ".0)";
    out += ";\n";
}

// Writes one operand as a bracketed source followed by a swizzle as wide as the part. One minus
// alpha of the texture for an rgb part comes out as (vec4(1.0) - texture).aaa; the brackets make
// the swizzle apply to the difference.
void AppendCombinerOperand(std::string& out, int32_t unit, int32_t part, uint32_t modifier, uint32_t source) {
    static const char* const kSources[] = {"prev", "texture", "_glesTextureEnvColor", "v_color"};
    static const char* const kColorSwizzle[] = {".rgba", ".rgb", ".a"};
    static const char* const kAlphaSwizzle[] = {".aaaa", ".aaa", ".a"};
    out += "(";
    if (modifier == CombinerWord::kOneMinusColor || modifier == CombinerWord::kOneMinusAlpha)
        out += "vec4(1.0) - ";
    // The mask keeps the index inside the four names. Only the constant colour is a separate
    // uniform for each unit, so only it gets the number, as in _glesTextureEnvColor1.
    out += kSources[source & 0x3];
    if ((source & 0x3) == CombinerWord::kConstant)
        out += std::to_string(unit);
    out += ")";
    if (modifier > CombinerWord::kOneMinusAlpha)
        return;
    // Alpha modifiers repeat the alpha across the part's width; colour modifiers take the matching
    // channels, which for the alpha part is again the alpha.
    const bool alpha = modifier == CombinerWord::kAlpha || modifier == CombinerWord::kOneMinusAlpha;
    out += alpha ? kAlphaSwizzle[part] : kColorSwizzle[part];
}

} // namespace Orvex
