/*
 * Writes Metal shader source for a fixed-function state by appending text piece by piece to one
 * string. The constant rows give both the uniform structs in that text and the offsets handed to
 * the parameter tables. Small predicates on the state decide which inputs, variables and functions
 * exist, and every piece that uses one must be emitted under the same condition as its
 * declaration. The vertex stage computes coordinates, lighting and fog; the fragment stage runs
 * the combiners unit by unit, then applies fog and the alpha test.
 */
#include "Runtime/GfxDevice/Metal/FixedFunctionShaderGeneratorMetal.h"

#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/GfxDevice/DecodedCombiner.h"
#include "Runtime/GfxDevice/FixedFunctionState.h"

#include <vector>

namespace Orvex {
namespace {

using State = FixedFunctionState;

// Rows must stay in offset order without gaps, since the struct is written from their order alone
// and Metal then lays it out itself. Sizes of 64 and 16 need no padding; the last row ends at byte
// 1424.
std::vector<FixedFunctionConstantRow> MakeVertexRows() {
    std::vector<FixedFunctionConstantRow> rows = {
        {"float4x4", "mvp", 0, 64, "glstate_matrix_mvp"},
        {"float4x4", "mv", 64, 64, "glstate_matrix_modelview0"},
        {"float4x4", "mv_invt", 128, 64, "glstate_matrix_invtrans_modelview0"},
        {"float4x4", "normalMatrix", 192, 64, "_glesNormalMatrix"},
    };
    // Texture matrix 3, for example, lies at 256 + 64 * 3 = 448, and matrix 7 ends at 768, where
    // the vectors begin.
    for (int i = 0; i < 8; ++i)
        rows.push_back({"float4x4", "matrix_texture" + std::to_string(i), 256 + 64 * i, 64,
                        "glstate_matrix_texture" + std::to_string(i)});
    const FixedFunctionConstantRow vectors[] = {
        {"float4", "fogColor", 768, 16, "_glesFogColor"},
        {"float4", "fogParams", 784, 16, "_glesFogParams"},
        {"float4", "lightmodel_ambient", 800, 16, "glstate_lightmodel_ambient"},
        {"float4", "ff_color", 816, 16, "_glesFFColor"},
        {"float4", "mat_ambient", 832, 16, "_glesFrontMaterial.ambient"},
        {"float4", "mat_diffuse", 848, 16, "_glesFrontMaterial.diffuse"},
        {"float4", "mat_specular", 864, 16, "_glesFrontMaterial.specular"},
        {"float4", "mat_shininess", 880, 16, "_glesFrontMaterial.shininess"},
        {"float4", "mat_emission", 896, 16, "_glesFrontMaterial.emission"},
    };
    rows.insert(rows.end(), std::begin(vectors), std::end(vectors));
    const struct {
        const char* member;
        const char* builtin;
        int32_t first;
    } lights[] = {
        {"Diffuse", "orvex_LightColor", 912},
        {"Position", "orvex_LightPosition", 1040},
        {"SpotDirection", "orvex_SpotDirection", 1168},
        {"Atten", "orvex_LightAtten", 1296},
    };
    // Grouped by property, not by light: eight diffuse colours, then eight positions, and so on.
    // Light 2's position is at 1040 + 16 * 2 = 1072, under the member name light2Position that the
    // lighting code reads.
    for (const auto& light : lights)
        for (int i = 0; i < 8; ++i)
            rows.push_back({"float4", "light" + std::to_string(i) + light.member, light.first + 16 * i, 16,
                            light.builtin + std::to_string(i)});
    return rows;
}

// Units 4 to 7 come after the alpha reference, so a constant colour on any of the eight units has
// its member and the earlier offsets stay.
std::vector<FixedFunctionConstantRow> MakeFragmentRows() {
    std::vector<FixedFunctionConstantRow> rows;
    for (int i = 0; i < 4; ++i)
        rows.push_back({"float4", "textureEnvColor" + std::to_string(i), 16 * i, 16,
                        "_glesTextureEnvColor" + std::to_string(i)});
    rows.push_back({"float4", "alphaTestReference", 64, 16, "_glesAlphaTestReference"});
    // Unit 5 lands at 80 + 16 * (5 - 4) = 96.
    for (int i = 4; i < 8; ++i)
        rows.push_back({"float4", "textureEnvColor" + std::to_string(i), 80 + 16 * (i - 4), 16,
                        "_glesTextureEnvColor" + std::to_string(i)});
    return rows;
}

// Source 1 is the texture. Operations from 10 up are written as a constant, so they need no
// sample. All three sources are checked whatever the operation uses, so the answer covers each
// operand that could name the texture.
bool CombinerSamplesTexture(uint32_t word) {
    const ShaderLang::DecodedCombiner decoded = ShaderLang::DecodeCombinerWord(word);
    return decoded.operation < 10 &&
           (decoded.sources[0] == 1 || decoded.sources[1] == 1 || decoded.sources[2] == 1);
}

// One test decides the vertex attribute, the interpolated member, its computation and the sample.
// Using another condition in one of these places would leave text naming something undeclared.
bool SamplesTexture(const State& state, int unit) {
    return unit < state.texUnitCount &&
           (CombinerSamplesTexture(state.colorCombiners[unit]) || CombinerSamplesTexture(state.alphaCombiners[unit]));
}

bool IsCube(const State& state, int unit) {
    return (state.cubeBits & (1u << unit)) != 0;
}

// Mode 2 keeps all four components because the division by w happens per pixel in the fragment
// stage.
const char* CoordinateType(const State& state, int unit) {
    return state.texGenModes[unit] == 2 ? "float4" : IsCube(state, unit) ? "float3" : "float2";
}

bool LightingOn(const State& state) {
    return (state.flags & State::kLightingOn) != 0;
}

// False only when bit 0 is set and bits 5 and 6 are clear: 0x01 gives false, 0x00 and 0x21 give
// true. When false, the vertex source declares no vertexColor, so the mask has to cover each flag
// that makes later text read it.
bool NeedsColor(const State& state) {
    return (state.flags & 0x61) != 1;
}

// Spot and point lights and the two reflecting texgen modes read eyePosition. The all-directional
// flag may be set only when each light below the count has type 1, or the lighting text would name
// a variable that was not declared.
bool NeedsEyePosition(const State& state) {
    if (LightingOn(state) && state.lightCount > 0 && (state.flags & State::kAllLightsDirectional) == 0)
        return true;
    for (int unit = 0; unit < state.texUnitCount; ++unit)
        if (state.texGenModes[unit] == 1 || state.texGenModes[unit] == 4)
            return true;
    return false;
}

// Writes only type and name; the offset in a row is not checked here, so order carries the layout.
void AppendBlock(std::string& out, const char* name, const std::vector<FixedFunctionConstantRow>& rows) {
    out += "struct ";
    out += name;
    out += "\n{\n";
    for (const FixedFunctionConstantRow& row : rows)
        out += std::string("\t") + row.type + "\t" + row.member + ";\n";
    out += "};\n";
}

// Used for the vertex output and the fragment input alike, so names and types agree on both sides.
// Numbers follow the unit: if only unit 1 samples, the sole member is texcoord1.
void AppendCoordinateMembers(std::string& out, const State& state) {
    for (int unit = 0; unit < state.texUnitCount; ++unit)
        if (SamplesTexture(state, unit))
            out += std::string("\t") + CoordinateType(state, unit) + " texcoord" + std::to_string(unit) + ";\n";
}

void AppendFogMembers(std::string& out, const State& state) {
    if (state.fogMode > 0)
        out += "    float4 fogColorPreMul;\n    float4 fogVar;\n";
}

// The text names the light and material structs, so those must be written before it.
void AppendLightingFunctions(std::string& out, const State& state) {
    out += "float3 direction(float4 from, float4 to);\n"
           "float3 computeLighting(LightSourceParameters light, float3 dirToLight, float3 eyeNormal, "
           "MaterialParameters mat);\n"
           "float3 computeDirLight(LightSourceParameters light, float3 eyeNormal, MaterialParameters mat);\n"
           "float3 computePointLight(LightSourceParameters light, float4 eyePosition, float3 eyeNormal, "
           "MaterialParameters mat);\n"
           "float3 computeSpotLight(LightSourceParameters light, float4 eyePosition, float3 eyeNormal, "
           "MaterialParameters mat);\n";
    // Scaling by each other's w avoids a division and also handles a light at infinity. From
    // (1,2,3,1) to (4,6,3,1) gives (3,4,0); with to.w = 0 the result is just the light's xyz times
    // from.w.
    out += "float3 direction(float4 from, float4 to)\n"
           "{\n"
           "\treturn (to.xyz * from.w - from.xyz * to.w);\n"
           "}\n\n";
    out += "float3 computeLighting(LightSourceParameters light, float3 dirToLight, float3 eyeNormal, "
           "MaterialParameters mat)\n"
           "{\n"
           "\tfloat NdotL = max(dot(eyeNormal, dirToLight), 0.0);\n"
           "\tfloat3 color = NdotL * mat.diffuse.rgb * light.diffuse.rgb;\n";
    // The half vector takes (0,0,1) as the view direction, as for a distant viewer. The NdotL test
    // keeps highlights off surfaces facing away, and the highlight is tinted by the light's
    // diffuse colour.
    if ((state.flags & State::kSpecularOn) != 0)
        out += "\tif (NdotL > 0.0)\n"
               "\t{\n"
               "\t\tfloat3 h = normalize(dirToLight + float3(0.0, 0.0, 1.0));\n"
               "\t\tfloat HdotN = max(dot(eyeNormal, h), 0.0);\n"
               "\t\tcolor += pow(HdotN, mat.shininess) * mat.specular.rgb * light.diffuse.rgb;\n"
               "    }\n";
    out += "\treturn color;\n"
           "}\n\n";
    // The position's xyz is used as the direction without normalising, so it has to arrive with
    // unit length. Each light's share is clamped to 0..1 before it is added.
    out += "float3 computeDirLight(LightSourceParameters light, float3 eyeNormal, MaterialParameters mat)\n"
           "{\n"
           "    float3 dirToLight = light.position.xyz;\n"
           "    return clamp(computeLighting(light, dirToLight, eyeNormal, mat), 0.0, 1.0);\n"
           "}\n\n";
    // The squared distance must be taken before dirToLight is normalised. At distance 5 with
    // atten.z = 0.04, distSqr is 25 and att is 1 / (1 + 1) = 0.5.
    const char* const distance = "    float3 dirToLight = direction(eyePosition, light.position);\n"
                                 "    float distSqr = dot(dirToLight, dirToLight);\n"
                                 "    float att = 1.0 / (1.0 + light.atten.z * distSqr);\n"
                                 "    dirToLight *= rsqrt(distSqr);\n";
    out += std::string("float3 computePointLight(LightSourceParameters light, float4 eyePosition, float3 eyeNormal, "
                       "MaterialParameters mat)\n"
                       "{\n") +
           distance +
           "    return clamp(att * computeLighting(light, dirToLight, eyeNormal, mat), 0.0, 1.0);\n"
           "}\n\n";
    // The spot direction is compared with the direction to the light, so it must point back
    // against the beam. With atten.x = 0.5 and atten.y = 4, a cosine of 0.75 gives full light,
    // 0.625 gives half and 0.5 or less gives none.
    out += std::string("float3 computeSpotLight(LightSourceParameters light, float4 eyePosition, float3 eyeNormal, "
                       "MaterialParameters mat)\n"
                       "{\n") +
           distance +
           "    float rho = max(dot(dirToLight, light.spotDirection), 0.0);\n"
           "    float spotAtt = (rho - light.atten.x) * light.atten.y;\n"
           "    spotAtt = clamp(spotAtt, 0.0, 1.0);\n"
           "    return clamp(att * spotAtt * computeLighting(light, dirToLight, eyeNormal, mat), 0.0, 1.0);\n"
           "}\n";
}

void AppendTexCoord(std::string& out, const State& state, int unit) {
    const std::string n = std::to_string(unit);
    const int texGen = state.texGenModes[unit];
    // Cube coordinates are transformed with w = 0, so a translation in the matrix has no effect.
    // For mode 4 the result serves as the normal about which the eye position is reflected,
    // replacing the coordinate just written.
    if (IsCube(state, unit)) {
        out += "\tmtl_o.texcoord" + n + " = (mtl_u.matrix_texture" + n + " * float4(mtl_i.texcoord" + n + ", 0)).xyz;\n";
        if (texGen == 4)
            out += "\tmtl_o.texcoord" + n + " = reflect(eyePosition.xyz * eyePosition.w, mtl_o.texcoord" + n + ");\n";
    } else if (texGen == 1) {
        out += "{\n"
               "    float3 n = float3(mtl_u.mv_invt * float4(mtl_i.texcoord" + n + ", 0));\n"
               "    float3 refl = reflect(normalize(eyePosition.xyz), normalize(n)) + float3(0,0,1);\n"
               "    float m = 1.0 / (2.0 * sqrt(dot(refl, refl)));\n"
               "    float2 texCoord = refl.xy * m + float2(0.5, 0.5);\n"
               "    mtl_o.texcoord" + n + " = (mtl_u.matrix_texture" + n + " * float4(texCoord, 0, 0)).xy;\n"
               "}\n";
    } else if (texGen == 2) {
        out += "    mtl_o.texcoord" + n + " = mtl_u.matrix_texture" + n + " * float4(mtl_i.texcoord" + n + ", 1);\n";
    } else if ((state.texMatrixBits & (1u << (2 * unit))) != 0) {
        out += "    float4 tmpTexCoord" + n + " = mtl_u.matrix_texture" + n + " * float4(mtl_i.texcoord" + n + ", 1);\n"
               "    mtl_o.texcoord" + n + " = tmpTexCoord" + n;
        out += (state.texMatrixBits & (2u << (2 * unit))) != 0 ? ".xy / tmpTexCoord" + n + ".w;\n" : ".xy;\n";
    } else {
        out += "\tmtl_o.texcoord" + n + " = mtl_i.texcoord" + n + ".xy;\n";
    }
}

void AppendLighting(std::string& out, const State& state) {
    // With this flag the vertex colour replaces the ambient and diffuse material colours, and
    // through diffuse the alpha too.
    const bool ambientDiffuse = (state.flags & State::kColorMaterialAmbientDiffuse) != 0;
    const std::string diffuse = ambientDiffuse ? "vertexColor" : "mtl_u.mat_diffuse";
    out += std::string("\tfloat3 color = ") +
           ((state.flags & State::kColorMaterialEmission) != 0 ? "vertexColor" : "mtl_u.mat_emission") + ".rgb + " +
           (ambientDiffuse ? "vertexColor" : "mtl_u.mat_ambient") + ".rgb * mtl_u.lightmodel_ambient.rgb;\n";
    // The normal input exists only when normals are bound. Without normals or lights, the colour
    // stays emission plus ambient.
    if (state.lightCount > 0 && (state.flags & State::kNormalsBound) != 0) {
        out += "\tMaterialParameters mat;\n"
               "\tmat.diffuse = " + diffuse + ";\n"
               "\tmat.specular = mtl_u.mat_specular;\n"
               "\tmat.shininess = mtl_u.mat_shininess.x;\n"
               "\tfloat3 eyeNormal = normalize(mtl_u.normalMatrix * float4(mtl_i.normal, 0.0f)).xyz;\n";
        for (int light = 0; light < state.lightCount; ++light) {
            const std::string n = std::to_string(light);
            out += "\tLightSourceParameters light" + n + ";\n"
                   "\tlight" + n + ".diffuse = mtl_u.light" + n + "Diffuse;\n"
                   "\tlight" + n + ".position = mtl_u.light" + n + "Position;\n"
                   "\tlight" + n + ".spotDirection = mtl_u.light" + n + "SpotDirection.xyz;\n"
                   "\tlight" + n + ".atten = mtl_u.light" + n + "Atten;\n";
            // Four bits per light, light 0 lowest. 0x210 makes light 0 a spot, light 1 directional
            // and light 2 a point light; values above 1 all count as point.
            const uint32_t type = (state.lightTypes >> (4 * light)) & 0xF;
            if (type == 0)
                out += "\tcolor += computeSpotLight(light" + n + ", eyePosition, eyeNormal, mat);\n";
            else if (type == 1)
                out += "\tcolor += computeDirLight(light" + n + ", eyeNormal, mat);\n";
            else
                out += "\tcolor += computePointLight(light" + n + ", eyePosition, eyeNormal, mat);\n";
        }
    }
    // Alpha comes from the diffuse source alone; lights do not change it.
    out += "    float alpha = " + diffuse + ".a;\n"
           "    mtl_o.v_color = float4(color, alpha);\n";
}

// fogVar is the share of the pixel's own colour that remains, 1 meaning no fog. It is computed
// from screen_pos.z, so the position must be written first. At depth 4 with a factor of 0.5, mode
// 2 gives exp2(-2) = 0.25 and mode 3 gives exp2(-4) = 0.0625.
void AppendVertexFog(std::string& out, const State& state) {
    switch (state.fogMode) {
    case 3:
        out += "\tfloat _patchFog = mtl_u.fogParams.x * mtl_o.screen_pos.z;\n"
               "\t_patchFog = _patchFog * _patchFog;\n"
               "\tmtl_o.fogVar = float4(clamp (exp2(-_patchFog), 0.0, 1.0));\n";
        break;
    case 2:
        out += "\tfloat _patchFog = mtl_u.fogParams.y * mtl_o.screen_pos.z;\n"
               "\tmtl_o.fogVar = float4(clamp (exp2(-_patchFog), 0.0, 1.0));\n";
        break;
    case 1:
        out += "\tmtl_o.fogVar = float4(clamp (mtl_u.fogParams.z * mtl_o.screen_pos.z + mtl_u.fogParams.w, 0.0, "
               "1.0));\n";
        break;
    default:
        // Returns instead of breaking, because without fog the members named below are not
        // declared.
        return;
    }
    // An alpha of 1 lets the pixel's alpha through and makes the fog's alpha share 0. With fog 0.8
    // and fogVar 0.25 the added part is 0.6, so a pixel of 0.4 becomes 0.4 * 0.25 + 0.6 = 0.7.
    out += "\tmtl_o.fogVar.a = 1.0;\n"
           "\tmtl_o.fogColorPreMul = mtl_u.fogColor * (float4(1.0)-mtl_o.fogVar);\n";
}

// Which components one combiner line computes and assigns: all four, colour only or alpha only.
enum class Mode { RGBA, RGB, A };

const char* TypeOf(Mode mode) {
    return mode == Mode::RGBA ? "float4" : mode == Mode::RGB ? "float3" : "float";
}

// The names refer to variables in scope inside a unit's block. Modifiers 0 and 2 take the value
// itself, 1 and 3 its alpha; 2 and 3 first subtract it from one. Source 1 with modifier 3 in RGB
// mode gives (float4(1.0) - texture).aaa.
std::string Operand(int source, int modifier, Mode mode, int unit) {
    std::string name;
    switch (source) {
    case 0:
        name = "prev";
        break;
    case 1:
        name = "texture";
        break;
    case 2:
        name = "mtl_u.textureEnvColor" + std::to_string(unit);
        break;
    case 3:
        name = "mtl_i.v_color";
        break;
    default:
        // White stands in for the operand, so the expression around it stays complete.
        ReportErrorFormat(0, "Error: Unsupported combiner source %d\n", source);
        name = "float4(1.0)";
        break;
    }
    std::string text = "(" + std::string(modifier == 2 || modifier == 3 ? "float4(1.0) - " : "") + name + ")";
    if (modifier == 1 || modifier == 3)
        text += mode == Mode::RGBA ? ".aaaa" : mode == Mode::RGB ? ".aaa" : ".a";
    else if (modifier == 0 || modifier == 2)
        text += mode == Mode::RGBA ? ".rgba" : mode == Mode::RGB ? ".rgb" : ".a";
    return text;
}

std::string CombinerExpression(const ShaderLang::DecodedCombiner& c, Mode mode, int unit) {
    const auto operand = [&](int i, Mode m) { return Operand(c.sources[i], c.modifiers[i], m, unit); };
    const std::string a = operand(0, mode);
    const std::string b = operand(1, mode);
    const std::string t = TypeOf(mode);
    // Subtracting 0.5 and multiplying by 4 later equals a dot product of vectors unpacked from
    // 0..1 to -1..1. Two inputs of (1, 0.5, 0.5) give 0.25 * 4 = 1.
    const std::string dot = "dot(" + operand(0, Mode::RGB) + " - float3(0.5), " + operand(1, Mode::RGB) + " - float3(0.5))";
    switch (c.operation) {
    case 0:
        return a;
    case 1:
        return a + " * " + b;
    case 2:
        return "(" + a + " + " + b + ")";
    case 3:
        return "(" + a + " + " + b + " - " + t + "(0.5))";
    case 4:
        return "(" + a + " - " + b + ")";
    case 5:
        // The operands are swapped because mix moves from its first argument to its second: a
        // third-source alpha of 0.25 gives a quarter of the first source and three quarters of the
        // second.
        return "mix(" + b + ", " + a + ", " + operand(2, Mode::A) + ")";
    case 6:
        // When writing all four components, operation 6 takes alpha from the first source, while
        // operation 7 spreads the dot product over alpha as well.
        if (mode == Mode::RGBA)
            return t + "(float3(4.0 * " + dot + "), " + operand(0, Mode::A) + ")";
        return t + "(4.0* " + dot + ")";
    case 7:
        return t + "(4.0 * " + dot + ")";
    // The third source is the multiplier and the second is added, here and in the subtracting form
    // below.
    case 8:
        return "(" + a + " * " + operand(2, mode) + " + " + b + ")";
    // Only operation 9 arrives here, since larger ones are replaced by a constant before the call.
    default:
        return "(" + a + " * " + operand(2, mode) + " - " + b + ")";
    }
}

void AppendCombinerLine(std::string& out, uint32_t word, Mode mode, int unit) {
    out += std::string("        color") + (mode == Mode::RGBA ? "" : mode == Mode::RGB ? ".rgb" : ".a") + " = ";
    const ShaderLang::DecodedCombiner decoded = ShaderLang::DecodeCombinerWord(word);
    if (decoded.operation > 9) {
        ReportErrorFormat(0, "Error: Unknown combiner operation %d\n", decoded.operation);
        out += std::string(TypeOf(mode)) + "(1.0)";
    } else {
        out += CombinerExpression(decoded, mode, unit);
    }
    // The scale applies to the whole expression, which is why sums and differences come back in
    // parentheses.
    if (decoded.scale != 1)
        out += " * float(" + std::to_string(decoded.scale) + ".0)";
    out += ";\n";
}

// Each unit gets its own block, so the names texture and prev can repeat; color is declared
// outside and carries the result on.
void AppendUnit(std::string& out, const State& state, int unit) {
    const std::string n = std::to_string(unit);
    out += "    {\n        /* Combiner " + n + " */\n";
    if (SamplesTexture(state, unit)) {
        // Dividing per pixel keeps the projection right across a triangle, where interpolating an
        // already divided coordinate would not.
        const bool projective = !IsCube(state, unit) && state.texGenModes[unit] == 2;
        if (projective)
            out += "\tfloat2 texCoord" + n + " = mtl_i.texcoord" + n + ".xy / mtl_i.texcoord" + n + ".w;\n";
        out += "\t\tfloat4 texture = tex" + n + ".sample(smp" + n + ", " + (projective ? "texCoord" : "mtl_i.texcoord") +
               n + "." + (IsCube(state, unit) ? "xyz" : "xy") + ");\n";
    }
    // The first unit starts from the vertex colour, later ones from the previous unit's result.
    // Copying it first lets the separate alpha line still read the old colour after the RGB line
    // has overwritten it.
    out += std::string("\t\tfloat4 prev = ") + (unit == 0 ? "mtl_i.v_color" : "color") + ";\n\t\t(void)prev;\n";
    // Equal words are more than a shortcut: operation 6 keeps the first source's alpha in the
    // joint form but yields the dot product in an alpha-only line.
    if (state.colorCombiners[unit] == state.alphaCombiners[unit]) {
        AppendCombinerLine(out, state.colorCombiners[unit], Mode::RGBA, unit);
    } else {
        AppendCombinerLine(out, state.colorCombiners[unit], Mode::RGB, unit);
        AppendCombinerLine(out, state.alphaCombiners[unit], Mode::A, unit);
    }
    out += "    }\n";
}

void AppendAlphaTest(std::string& out, const State& state) {
    // Indexed by the test and holding the opposite comparison, since the text says when to
    // discard. Test 5 passes on greater: with a reference of 0.5, an alpha of 0.5 is discarded and
    // 0.51 is kept.
    static const char* const kDiscardWhen[] = {nullptr, nullptr, " >= ", " != ", " > ", " <= ", " == ", " < "};
    // Both values let every pixel pass, so no text is needed; test 1 below rejects every pixel.
    if (state.alphaTest == 0 || state.alphaTest == 8)
        return;
    if (state.alphaTest == 1) {
        out += "        discard_fragment();\n";
        return;
    }
    // Keeps the index inside the table and off its two null entries.
    if (state.alphaTest < 2 || state.alphaTest > 7)
        return;
    out += std::string("    if(color.a") + kDiscardWhen[state.alphaTest] + "mtl_u.alphaTestReference.a)\n" +
           "        discard_fragment();\n";
}

constexpr const char* kLibraryHeader = "#include <metal_stdlib>\nusing namespace metal;\n";

} // namespace

// The rows are built on the first call and then stay unchanged, so the pointer remains valid for
// the life of the process.
const FixedFunctionConstantRow* GetFixedFunctionVertexRows(int32_t& count) {
    static const std::vector<FixedFunctionConstantRow> rows = MakeVertexRows();
    count = static_cast<int32_t>(rows.size());
    return rows.data();
}

const FixedFunctionConstantRow* GetFixedFunctionFragmentRows(int32_t& count) {
    static const std::vector<FixedFunctionConstantRow> rows = MakeFragmentRows();
    count = static_cast<int32_t>(rows.size());
    return rows.data();
}

void GenerateFixedFunctionVertexProgram(std::string& out, const FixedFunctionState& state) {
    const bool needsColor = NeedsColor(state);
    out += "struct ffpMtlVProgInput\n{\n\tfloat4\tpos [[attribute(0)]];\n";
    // Numbers run on over the inputs present, in the order colour, normal, coordinates, so the
    // vertex layout bound to the program must count the same way. With normals, no colour and
    // units 0 and 2 sampling: normal 1, texcoord0 2, texcoord2 3.
    int attribute = 1;
    if (needsColor && (state.flags & State::kNoVertexColor) == 0)
        out += "\tfloat4 color [[attribute(" + std::to_string(attribute++) + ")]];\n";
    if ((state.flags & State::kNormalsBound) != 0)
        out += "\tfloat3 normal [[attribute(" + std::to_string(attribute++) + ")]];\n";
    for (int unit = 0; unit < state.texUnitCount; ++unit)
        if (SamplesTexture(state, unit))
            out += "\tfloat3 texcoord" + std::to_string(unit) + " [[attribute(" + std::to_string(attribute++) + ")]];\n";
    out += "};\nstruct ffpMtlVProgOutput\n{\n\tfloat4\tscreen_pos [[position]];\n\tfloat4\tv_color;\n";
    AppendCoordinateMembers(out, state);
    AppendFogMembers(out, state);
    out += "\tfloat\tpoint_sz [[point_size]];\n};\n\n";
    out += "struct LightSourceParameters\n{\n\tfloat4\tdiffuse;\n\tfloat4\tposition;\n\tfloat4\tatten;\n"
           "\tfloat3\tspotDirection;\n};\n"
           "struct MaterialParameters\n{\n\tfloat4\tdiffuse;\n\tfloat4\tspecular;\n\tfloat\tshininess;\n};\n\n";
    if (LightingOn(state))
        AppendLightingFunctions(out, state);
    int32_t rowCount = 0;
    const FixedFunctionConstantRow* rows = GetFixedFunctionVertexRows(rowCount);
    AppendBlock(out, "ffpMtlVProgUniform", std::vector<FixedFunctionConstantRow>(rows, rows + rowCount));
    out += "vertex ffpMtlVProgOutput ffpMtlVProgMain(ffpMtlVProgInput mtl_i [[stage_in]], constant "
           "ffpMtlVProgUniform& mtl_u [[buffer(0)]])\n"
           "{\n\tffpMtlVProgOutput mtl_o;\n\tmtl_o.screen_pos = mtl_u.mvp * mtl_i.pos;\n\tmtl_o.point_sz = 1.0f;\n";
    // Must precede the coordinates and the lighting, which both may read eyePosition.
    if (NeedsEyePosition(state))
        out += "    float4 eyePosition  = mtl_u.mv * mtl_i.pos;\n";
    for (int unit = 0; unit < state.texUnitCount; ++unit)
        if (SamplesTexture(state, unit))
            AppendTexCoord(out, state, unit);
    // Without a colour stream, the constant ff_color takes its place and no attribute is declared
    // for it.
    if (needsColor)
        out += (state.flags & State::kNoVertexColor) != 0 ? "\tfloat4 vertexColor = mtl_u.ff_color;\n"
                                                          : "\tfloat4 vertexColor = mtl_i.color;\n";
    // The unlit path always reads vertexColor, so NeedsColor has to hold whenever lighting is off.
    if (LightingOn(state))
        AppendLighting(out, state);
    else
        out += "    mtl_o.v_color = vertexColor;\n";
    AppendVertexFog(out, state);
    out += "\treturn mtl_o;\n};\n";
}

void GenerateFixedFunctionFragmentProgram(std::string& out, const FixedFunctionState& state) {
    out += "struct ffpMtlFShaderInput\n{\n\tfloat4 v_color;\n";
    AppendCoordinateMembers(out, state);
    AppendFogMembers(out, state);
    out += "};\nstruct ffpMtlFShaderOutput\n{\n\tfloat4 fragData0 [[color(0)]];\n};\n";
    int32_t rowCount = 0;
    const FixedFunctionConstantRow* rows = GetFixedFunctionFragmentRows(rowCount);
    AppendBlock(out, "ffpMtlFShaderUniform", std::vector<FixedFunctionConstantRow>(rows, rows + rowCount));
    out += "fragment ffpMtlFShaderOutput ffpMtlFShaderMain(\n\tffpMtlFShaderInput mtl_i [[stage_in]],\n";
    // Each unit below the count gets a texture and a sampler at its own number, sampled or not, so
    // slots do not shift with the combiners. The trailing commas are valid because the uniform
    // block always ends the list.
    for (int unit = 0; unit < state.texUnitCount; ++unit) {
        const std::string n = std::to_string(unit);
        out += std::string("\t") + (IsCube(state, unit) ? "texturecube<float>" : "texture2d<float>") + " tex" + n +
               " [[texture(" + n + ")]], sampler smp" + n + " [[sampler(" + n + ")]],\n";
    }
    out += "\tconstant ffpMtlFShaderUniform& mtl_u [[buffer(0)]]\n)\n{\n\tffpMtlFShaderOutput mtl_o;\n"
           "    float4 color = mtl_i.v_color;\n";
    for (int unit = 0; unit < state.texUnitCount; ++unit)
        AppendUnit(out, state, unit);
    // Fog follows the last combiner and leaves alpha unchanged, so the test after it sees the
    // combiners' alpha.
    if (state.fogMode > 0)
        out += "\tcolor = color * mtl_i.fogVar + mtl_i.fogColorPreMul;\n";
    AppendAlphaTest(out, state);
    out += "\tmtl_o.fragData0 = color;\n\treturn mtl_o;\n};\n";
}

// Both stages share one source and one header, so their struct and function names must differ.
std::string BuildFixedFunctionSource(const FixedFunctionState& state) {
    std::string out = kLibraryHeader;
    out += "\n\n/* Vertex Program */\n\n";
    GenerateFixedFunctionVertexProgram(out, state);
    out += "\n\n/* Fragment Shader */\n\n";
    GenerateFixedFunctionFragmentProgram(out, state);
    return out;
}

// Used when only the vertex program is missing; the generator itself adds no header, so it is put
// in here.
std::string BuildFixedFunctionVertexSource(const FixedFunctionState& state) {
    std::string out = kLibraryHeader;
    GenerateFixedFunctionVertexProgram(out, state);
    return out;
}

std::string BuildFixedFunctionFragmentSource(const FixedFunctionState& state) {
    std::string out = kLibraryHeader;
    GenerateFixedFunctionFragmentProgram(out, state);
    return out;
}

} // namespace Orvex
