/*
 * Holds the fixed name tables of the built-in uniforms and translates both ways between a name and
 * its index. Index to name reads the constant arrays directly and works at any time. Name to index
 * goes through five sorted lists, which BuildBuiltinParamRegistry fills from those arrays plus the
 * aliases, and which DestroyBuiltinParamRegistry empties. The lists keep pointers to the literals,
 * not copies of the text. The five families are numbered separately, so an index means something
 * only together with its family.
 */
#include "Runtime/GfxDevice/BuiltinShaderParamNames.h"

#include "Runtime/Core/Memory/STLAllocator.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <span>
#include <vector>

namespace Orvex {

namespace {

// A name's position is its index, so the order matters as much as the names. BuiltinParamValues
// relies on it: light positions start at 8, spot directions at 16, attenuations at 24, the ambient
// colour is 32 and _ProjectionParams is 36. Inserting a name in the middle shifts all those after
// it.
const char* const kVectorParamNames[] = {
    "orvex_LightColor0",
    "orvex_LightColor1",
    "orvex_LightColor2",
    "orvex_LightColor3",
    "orvex_LightColor4",
    "orvex_LightColor5",
    "orvex_LightColor6",
    "orvex_LightColor7",
    "orvex_LightPosition0",
    "orvex_LightPosition1",
    "orvex_LightPosition2",
    "orvex_LightPosition3",
    "orvex_LightPosition4",
    "orvex_LightPosition5",
    "orvex_LightPosition6",
    "orvex_LightPosition7",
    "orvex_SpotDirection0",
    "orvex_SpotDirection1",
    "orvex_SpotDirection2",
    "orvex_SpotDirection3",
    "orvex_SpotDirection4",
    "orvex_SpotDirection5",
    "orvex_SpotDirection6",
    "orvex_SpotDirection7",
    "orvex_LightAtten0",
    "orvex_LightAtten1",
    "orvex_LightAtten2",
    "orvex_LightAtten3",
    "orvex_LightAtten4",
    "orvex_LightAtten5",
    "orvex_LightAtten6",
    "orvex_LightAtten7",
    "glstate_lightmodel_ambient",
    "_WorldSpaceLightPos0",
    "_LightColor0",
    "_WorldSpaceCameraPos",
    "_ProjectionParams",
    "_ScreenParams",
    "_ZBufferParams",
    "_LightPositionRange",
    "orvex_Ambient",
    "orvex_LightmapFade",
    "_ShadowOffsets0",
    "_ShadowOffsets1",
    "_ShadowOffsets2",
    "_ShadowOffsets3",
    "_LightShadowData",
    "orvex_LightShadowBias",
    "_LightSplitsNear",
    "_LightSplitsFar",
    "orvex_ShadowSplitSpheres0",
    "orvex_ShadowSplitSpheres1",
    "orvex_ShadowSplitSpheres2",
    "orvex_ShadowSplitSpheres3",
    "orvex_ShadowSplitSqRadii",
    "orvex_ShadowFadeCenterAndType",
    "orvex_SHAr",
    "orvex_SHAg",
    "orvex_SHAb",
    "orvex_SHBr",
    "orvex_SHBg",
    "orvex_SHBb",
    "orvex_SHC",
    "_Time",
    "_SinTime",
    "_CosTime",
    "_PiTime",
    "orvex_DeltaTime",
    "orvex_4LightPosX0",
    "orvex_4LightPosY0",
    "orvex_4LightPosZ0",
    "orvex_4LightAtten0",
    "orvex_LightmapST",
    "orvex_FogStart",
    "orvex_FogEnd",
    "orvex_FogDensity",
    "orvex_FogColor",
    "orvex_ColorSpaceGrey",
    "orvex_NPOTScale",
    "orvex_CameraWorldClipPlanes0",
    "orvex_CameraWorldClipPlanes1",
    "orvex_CameraWorldClipPlanes2",
    "orvex_CameraWorldClipPlanes3",
    "orvex_CameraWorldClipPlanes4",
    "orvex_CameraWorldClipPlanes5",
    "white_TexelSize",
    "black_TexelSize",
    "red_TexelSize",
    "gray_TexelSize",
    "grey_TexelSize",
    "grayscaleRamp_TexelSize",
    "greyscaleRamp_TexelSize",
    "bump_TexelSize",
    "lightmap_TexelSize",
    "orvex_Lightmap_TexelSize",
    "orvex_LightmapInd_TexelSize",
    "orvex_LightmapThird_TexelSize",
    "_LightTextureB0_TexelSize",
    "_GUIClipTexture_TexelSize",
    "_DitherMaskLOD_TexelSize",
    "orvex_RandomRotation16_TexelSize",
    "_glesFFColor",
    "_glesTextureEnvColor0",
    "_glesTextureEnvColor1",
    "_glesTextureEnvColor2",
    "_glesTextureEnvColor3",
    "_glesTextureEnvColor4",
    "_glesTextureEnvColor5",
    "_glesTextureEnvColor6",
    "_glesTextureEnvColor7",
    "_glesFrontMaterial.emission",
    "_glesFrontMaterial.ambient",
    "_glesFrontMaterial.diffuse",
    "_glesFrontMaterial.specular",
    "_glesFrontMaterial.shininess",
    "_glesAlphaTestReference",
    "_glesFogColor",
    "_glesFogParams",
};

// Numbered row by row, left to right: orvex_MatrixV is 0, glstate_matrix_projection 1,
// orvex_MatrixVP 2 and _GUIClipTextureMatrix 13, as the constants in BuiltinParamValues expect.
const char* const kMatrixParamNames[] = {
    "orvex_MatrixV",  "glstate_matrix_projection",
    "orvex_MatrixVP", "_WorldToCamera",
    "_CameraToWorld", "_World2Shadow",
    "_World2Shadow1", "_World2Shadow2",
    "_World2Shadow3", "orvex_LightmapMatrix",
    "_Projector",     "_ProjectorDistance",
    "_ProjectorClip", "_GUIClipTextureMatrix",
    "_LightMatrix0",
};

// A family apart from the matrices above, with its own numbering from 0. FastPropertyName does not
// search it, so one of these names interned there gets an ordinary id.
const char* const kInstanceMatrixParamNames[] = {
    "glstate_matrix_mvp",
    "glstate_matrix_modelview0",
    "_Object2World",
    "_World2Object",
    "glstate_matrix_transpose_modelview0",
    "glstate_matrix_invtrans_modelview0",
    "glstate_matrix_texture0",
    "glstate_matrix_texture1",
    "glstate_matrix_texture2",
    "glstate_matrix_texture3",
    "glstate_matrix_texture4",
    "glstate_matrix_texture5",
    "glstate_matrix_texture6",
    "glstate_matrix_texture7",
    "_glesNormalMatrix",
};

// This family can be looked up by name but has no getter from index to name.
const char* const kInstanceVectorParamNames[] = {
    "orvex_Scale",
};

// Names match only as a whole: "white" is texture 0, while "white_TexelSize" belongs to the
// vectors.
const char* const kTextureParamNames[] = {
    "white",
    "black",
    "red",
    "gray",
    "grey",
    "grayscaleRamp",
    "greyscaleRamp",
    "bump",
    "lightmap",
    "orvex_Lightmap",
    "orvex_LightmapInd",
    "orvex_LightmapThird",
    "_DitherMaskLOD",
    "orvex_RandomRotation16",
};

// The arrays take their length from their initialisers, so adding a name without raising its count
// stops the build here. The counts also size the value arrays elsewhere. Two swapped names would
// pass these checks unnoticed.
static_assert(std::size(kVectorParamNames) == kBuiltinVectorParamCount);
static_assert(std::size(kMatrixParamNames) == kBuiltinMatrixParamCount);
static_assert(std::size(kInstanceMatrixParamNames) == kBuiltinInstanceMatrixParamCount);
static_assert(std::size(kInstanceVectorParamNames) == kBuiltinInstanceVectorParamCount);
static_assert(std::size(kTextureParamNames) == kBuiltinTextureParamCount);

// The name is borrowed and must outlive the list; here it points to a string literal.
struct NamedIndex {
    const char* name;
    int32_t index;
};

// Older names that shaders may still use for the first four lights.
const NamedIndex kExtraVectorParamNames[] = {
    {"glstate_light0_diffuse", 0},        {"glstate_light1_diffuse", 1},
    {"glstate_light2_diffuse", 2},        {"glstate_light3_diffuse", 3},
    {"glstate_light0_position", 8},       {"glstate_light1_position", 9},
    {"glstate_light2_position", 10},      {"glstate_light3_position", 11},
    {"glstate_light0_attenuation", 24},   {"glstate_light1_attenuation", 25},
    {"glstate_light2_attenuation", 26},   {"glstate_light3_attenuation", 27},
    {"glstate_light0_spotDirection", 16}, {"glstate_light1_spotDirection", 17},
    {"glstate_light2_spotDirection", 18}, {"glstate_light3_spotDirection", 19},
};

// Aliases share the index of a name in the main table: orvex_World2Shadow and orvex_World2Shadow0
// both lead to 5, which is _World2Shadow, and orvex_World2Shadow3 leads to 8, which is
// _World2Shadow3.
const NamedIndex kExtraMatrixParamNames[] = {
    {"orvex_World2Shadow", 5},  {"orvex_World2Shadow0", 5}, {"orvex_World2Shadow1", 6},
    {"orvex_World2Shadow2", 7}, {"orvex_World2Shadow3", 8},
};

template <size_t Count>
const char* NameAt(const char* const (&names)[Count], int32_t index) {
    // The count itself is already outside: of the 14 textures, 13 gives the last name and 14 gives
    // null.
    return index >= 0 && static_cast<size_t>(index) < Count ? names[index] : nullptr;
}

// strcmp compares the bytes as unsigned.
bool NameLess(const char* a, const char* b) {
    return std::strcmp(a, b) < 0;
}

// One family's names with their indices, sorted by name.
class BuiltinParamList {
public:
    void Build(std::span<const char* const> names, std::span<const NamedIndex> extras) {
        // Without this a second build would enter every name twice.
        m_Entries.clear();
        m_Entries.reserve(names.size() + extras.size());
        // Main names take their position as index, while the extras bring their own. Each index
        // travels with its name through the sort, so the numbering survives it.
        for (size_t i = 0; i < names.size(); ++i)
            m_Entries.push_back({names[i], static_cast<int32_t>(i)});
        m_Entries.insert(m_Entries.end(), extras.begin(), extras.end());
        // Find searches with the same comparison; if the two orders differed, the binary search
        // would miss names that are present.
        std::sort(m_Entries.begin(), m_Entries.end(),
                  [](const NamedIndex& a, const NamedIndex& b) { return NameLess(a.name, b.name); });
    }

    // Swapping with an empty temporary gives the storage back, which clear alone would not do.
    // Find then answers false until the next Build.
    void Destroy() { Entries().swap(m_Entries); }

    bool Find(const char* name, int32_t& outIndex) const {
        // This finds the first entry not less than the name, which may be a different one: in the
        // vector list "_Tim" lands on "_Time", and the strcmp below rejects it. The end test has
        // to come first, as there is no entry to read there. The name must not be null.
        const auto found =
            std::lower_bound(m_Entries.begin(), m_Entries.end(), name,
                             [](const NamedIndex& a, const char* b) { return NameLess(a.name, b); });
        if (found == m_Entries.end() || std::strcmp(found->name, name) != 0)
            return false;
        outIndex = found->index;
        return true;
    }

private:
    using Entries = std::vector<NamedIndex, STLAllocator<NamedIndex, kMemShader>>;
    Entries m_Entries;
};

// Constant-initialised, so names may be interned from other files' static initialisers.
constinit BuiltinParamList g_InstanceMatrixParams;
constinit BuiltinParamList g_InstanceVectorParams;
constinit BuiltinParamList g_VectorParams;
constinit BuiltinParamList g_MatrixParams;
constinit BuiltinParamList g_TextureParams;

} // namespace

// Gives the main name, never an alias: index 0 yields orvex_LightColor0, even for a shader that
// wrote glstate_light0_diffuse.
const char* GetBuiltinVectorParamName(int32_t index) {
    return NameAt(kVectorParamNames, index);
}

const char* GetBuiltinMatrixParamName(int32_t index) {
    return NameAt(kMatrixParamNames, index);
}

const char* GetBuiltinInstanceMatrixParamName(int32_t index) {
    return NameAt(kInstanceMatrixParamNames, index);
}

const char* GetBuiltinTextureParamName(int32_t index) {
    return NameAt(kTextureParamNames, index);
}

// Has to run before any lookup by name can succeed; FastPropertyName does this when it creates its
// table. Only the vector and matrix families have aliases to add.
void BuildBuiltinParamRegistry() {
    g_InstanceMatrixParams.Build(kInstanceMatrixParamNames, {});
    g_InstanceVectorParams.Build(kInstanceVectorParamNames, {});
    g_VectorParams.Build(kVectorParamNames, kExtraVectorParamNames);
    g_MatrixParams.Build(kMatrixParamNames, kExtraMatrixParamNames);
    g_TextureParams.Build(kTextureParamNames, {});
}

// Only the lookups by name stop answering; the getters by index read the constant arrays and carry
// on.
void DestroyBuiltinParamRegistry() {
    g_InstanceMatrixParams.Destroy();
    g_InstanceVectorParams.Destroy();
    g_VectorParams.Destroy();
    g_MatrixParams.Destroy();
    g_TextureParams.Destroy();
}

bool FindBuiltinInstanceMatrixParamIndex(const char* name, int32_t& outIndex) {
    return g_InstanceMatrixParams.Find(name, outIndex);
}

bool FindBuiltinInstanceVectorParamIndex(const char* name, int32_t& outIndex) {
    return g_InstanceVectorParams.Find(name, outIndex);
}

// Either spelling leads to the same index: glstate_light2_position and orvex_LightPosition2 both
// give 10.
bool FindBuiltinVectorParamIndex(const char* name, int32_t& outIndex) {
    return g_VectorParams.Find(name, outIndex);
}

bool FindBuiltinMatrixParamIndex(const char* name, int32_t& outIndex) {
    return g_MatrixParams.Find(name, outIndex);
}

bool FindBuiltinTextureParamIndex(const char* name, int32_t& outIndex) {
    return g_TextureParams.Find(name, outIndex);
}

} // namespace Orvex
