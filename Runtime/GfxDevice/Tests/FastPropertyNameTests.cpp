/*
 * Checks how shader property names become integer ids and how ids lead back to names. A builtin
 * name gets a family flag combined with its index in that family's table, while another name gets
 * the next number of a process-wide count. The interned names and that count are shared by the
 * tests in a process, so each test interns the names it needs and compares ids with each other,
 * not with fixed numbers. The BuiltinParamRegistry tests go below the ids and query the name
 * tables directly, once the registry is built.
 */
#include "Runtime/GfxDevice/FastPropertyName.h"

#include "Runtime/GfxDevice/BuiltinShaderParamNames.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>

namespace Orvex {
namespace {

constexpr uint32_t kVector = FastPropertyName::kBuiltinVectorFlag;
constexpr uint32_t kMatrix = FastPropertyName::kBuiltinMatrixFlag;
constexpr uint32_t kTexture = FastPropertyName::kBuiltinTextureFlag;

int32_t Intern(const char* name) {
    int32_t id = 0;
    FastPropertyName::Init(id, name);
    return id;
}

// The flag constants are unsigned, so ids are converted before being masked or compared with them.
uint32_t Bits(int32_t id) {
    return static_cast<uint32_t>(id);
}

TEST(FastPropertyName, BuiltinNamesAndTheirExtraNamesGetFlaggedIds) {
    struct Case {
        const char* name;
        uint32_t expected;
    };
    // The light vectors lie in groups of eight: colours from 0, positions from 8, spot directions
    // from 16 and attenuations from 24, so position 2 is 8 + 2 = 10 and attenuation 1 is 24 + 1 =
    // 25. An extra name shares the id of the table name, as the three spellings of the first
    // shadow matrix show with 5. A texture's name with _TexelSize is a vector, not a texture.
    const Case cases[] = {
        {"orvex_LightColor0", kVector | 0},
        {"glstate_light0_diffuse", kVector | 0},
        {"orvex_LightPosition2", kVector | 10},
        {"glstate_light2_position", kVector | 10},
        {"glstate_light3_spotDirection", kVector | 19},
        {"glstate_light1_attenuation", kVector | 25},
        {"_WorldSpaceLightPos0", kVector | 33},
        {"_Time", kVector | 63},
        {"white_TexelSize", kVector | 85},
        {"orvex_RandomRotation16_TexelSize", kVector | 100},
        {"_glesFrontMaterial.shininess", kVector | 114},
        {"_glesFogParams", kVector | 117},
        {"orvex_MatrixV", kMatrix | 0},
        {"_World2Shadow", kMatrix | 5},
        {"orvex_World2Shadow", kMatrix | 5},
        {"orvex_World2Shadow0", kMatrix | 5},
        {"orvex_World2Shadow3", kMatrix | 8},
        {"_LightMatrix0", kMatrix | 14},
        {"white", kTexture | 0},
        {"bump", kTexture | 7},
        {"orvex_RandomRotation16", kTexture | 13},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Bits(Intern(c.name)), c.expected) << c.name;
        EXPECT_EQ(Bits(Intern(c.name)), c.expected) << c.name << " interned again";
    }
}

// Per-instance values are resolved by the program parameter code, not through property ids.
TEST(FastPropertyName, OtherNamesGetOrdinaryIds) {
    // Near misses of builtin names: "Bump" differs from "bump" in case alone, and
    // "orvex_LightColor8" is one past the last of the eight lights.
    for (const char* name : {"_MainTex", "glstate_matrix_mvp", "orvex_Scale", "Bump", "orvex_LightColor8"}) {
        const int32_t id = Intern(name);
        EXPECT_EQ(Bits(id) & FastPropertyName::kBuiltinFlagMask, 0u) << name;
        EXPECT_GE(id, 0) << name;
        EXPECT_EQ(Intern(name), id) << name;
        EXPECT_STREQ(FastPropertyName::GetName(id), name);
    }
    EXPECT_NE(Intern("_MainTex"), Intern("_BumpMap"));
}

// The numbering starts with the process, so it is checked in a fresh one.
TEST(FastPropertyName, FirstOrdinaryNamesOfAProcessAreZeroAndOne) {
    // The threadsafe style starts the test program again for the death test, so names interned by
    // earlier tests do not shift the count.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto internInFreshProcess = [] {
        // The && chain fixes the order of interning. "bump" is builtin and uses up no number, so
        // "_Color" gets 1 right after "_MainTex" got 0, and asking for "_MainTex" again still
        // gives 0.
        const bool numbered = Intern("_MainTex") == 0 && Bits(Intern("bump")) == (kTexture | 7) &&
                              Intern("_Color") == 1 && Intern("_MainTex") == 0;
        std::exit(numbered ? 0 : 1);
    };
    EXPECT_EXIT(internInFreshProcess(), testing::ExitedWithCode(0), "");
}

TEST(FastPropertyName, GetNameGivesBuiltinTableNames) {
    struct Case {
        uint32_t id;
        const char* expected;
    };
    const Case cases[] = {
        {kVector | 10, "orvex_LightPosition2"},
        {kVector | 110, "_glesFrontMaterial.emission"},
        {kMatrix | 5, "_World2Shadow"},
        {kMatrix | 1, "glstate_matrix_projection"},
        {kTexture | 7, "bump"},
        {kTexture | 12, "_DitherMaskLOD"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(FastPropertyName::GetName(static_cast<int32_t>(c.id)), c.expected) << std::hex << c.id;
    // The id does not remember which spelling was interned: an extra name comes back as the
    // table's name.
    EXPECT_STREQ(FastPropertyName::GetName(Intern("glstate_light2_position")), "orvex_LightPosition2");
}

TEST(FastPropertyName, GetNameOfIdsNeverHandedOutIsNoninit) {
    Intern("_MainTex");
    // Among these are the first index past each table: the last valid ones are 117 for vectors, 14
    // for matrices and 13 for textures.
    const uint32_t ids[] = {0xFFFFFFFFu,  0x3FFFFFFFu,   kVector | 118,
                            kMatrix | 15, kTexture | 14, kTexture | 0x3FFFFFFEu};
    for (uint32_t id : ids)
        EXPECT_STREQ(FastPropertyName::GetName(static_cast<int32_t>(id)), "<noninit>") << std::hex << id;
}

TEST(FastPropertyName, NullNameGivesNotInitialised) {
    // Starts at a value other than the expected one, so the test fails if Init leaves the id
    // untouched on null.
    int32_t id = 5;
    FastPropertyName::Init(id, nullptr);
    EXPECT_EQ(id, FastPropertyName::kNotInitialised);
}

TEST(FastPropertyName, FindByNameHashFindsInternedNames) {
    const int32_t mainTex = Intern("_MainTex");
    const int32_t bump = Intern("bump");
    int32_t found = 0;
    FastPropertyName::FindByNameHash(found, 0x0D6A83C9); // "_MainTex"
    EXPECT_EQ(found, mainTex);
    FastPropertyName::FindByNameHash(found, 0x02072EF9); // "bump"
    // Builtin names that have been interned can be found by hash as well, and the answer is the
    // flagged id.
    EXPECT_EQ(found, bump);
    FastPropertyName::FindByNameHash(found, 0x05A2D172); // "_NeverInterned"
    EXPECT_EQ(found, FastPropertyName::kNotInitialised);
}

// Both names hash to 0x0FCAE100 (their full CRC-32s differ in the top four bits); the second sorts
// last by name but is interned first.
TEST(FastPropertyName, FindByNameHashAnswersTheLastMatchInNameOrder) {
    // After the common prefix '8' sorts behind '1', so this name is last in order though first
    // interned. A search that answered with the latest interned name, or with the first match in
    // name order, would return the other id.
    const int32_t lastByName = Intern("_HashTwin898867");
    const int32_t firstByName = Intern("_HashTwin1202000");
    ASSERT_NE(lastByName, firstByName);
    int32_t found = 0;
    FastPropertyName::FindByNameHash(found, 0x0FCAE100);
    EXPECT_EQ(found, lastByName);
}

TEST(FastPropertyName, StaticCleanupForgetsNamesButNeverReusesIds) {
    const int32_t before = Intern("_BeforeCleanup");
    FastPropertyName::StaticCleanup();
    // The second call runs on names already forgotten and must change nothing.
    FastPropertyName::StaticCleanup();
    EXPECT_STREQ(FastPropertyName::GetName(before), "<noninit>");
    int32_t found = 0;
    FastPropertyName::FindByNameHash(found, 0x0D6A83C9);
    EXPECT_EQ(found, FastPropertyName::kNotInitialised);

    // The count goes on across the cleanup, so an id kept from before can never come to stand for
    // a different name.
    EXPECT_GT(Intern("_AfterCleanup"), before);
    // Builtin ids come from the tables and not from the count, so they are the same after a
    // cleanup.
    EXPECT_EQ(Bits(Intern("bump")), kTexture | 7);
    EXPECT_STREQ(FastPropertyName::GetName(Intern("_AfterCleanup")), "_AfterCleanup");
}

class BuiltinParamRegistry : public testing::Test {
protected:
    // Runs before each test of the fixture, so the registry is built several times in one process
    // and has to give the same answers each time.
    void SetUp() override { BuildBuiltinParamRegistry(); }
};

TEST_F(BuiltinParamRegistry, FindsEachFamilysNamesOnly) {
    using Find = bool (*)(const char*, int32_t&);
    struct Case {
        Find find;
        const char* name;
        int32_t expected; // -1: not in this family
    };
    // The same name is put to different families: "glstate_matrix_mvp" is an instance matrix but
    // no plain matrix, and "orvex_MatrixV" the reverse. The others cover extra names, wrong case
    // and a name cut short by one letter. Texture matrix 7 is found at 6 + 7 = 13, as that group
    // starts at 6.
    const Case cases[] = {
        {&FindBuiltinVectorParamIndex, "orvex_LightAtten7", 31},
        {&FindBuiltinVectorParamIndex, "glstate_light3_diffuse", 3},
        {&FindBuiltinVectorParamIndex, "_glesTextureEnvColor7", 109},
        {&FindBuiltinVectorParamIndex, "orvex_MatrixV", -1},
        {&FindBuiltinVectorParamIndex, "orvex_lightcolor0", -1},
        {&FindBuiltinVectorParamIndex, "", -1},
        {&FindBuiltinMatrixParamIndex, "orvex_World2Shadow2", 7},
        {&FindBuiltinMatrixParamIndex, "_GUIClipTextureMatrix", 13},
        {&FindBuiltinMatrixParamIndex, "glstate_matrix_mvp", -1},
        {&FindBuiltinInstanceMatrixParamIndex, "glstate_matrix_mvp", 0},
        {&FindBuiltinInstanceMatrixParamIndex, "glstate_matrix_texture7", 13},
        {&FindBuiltinInstanceMatrixParamIndex, "_glesNormalMatrix", 14},
        {&FindBuiltinInstanceMatrixParamIndex, "orvex_MatrixV", -1},
        {&FindBuiltinInstanceVectorParamIndex, "orvex_Scale", 0},
        {&FindBuiltinInstanceVectorParamIndex, "orvex_Scal", -1},
        {&FindBuiltinTextureParamIndex, "greyscaleRamp", 6},
        {&FindBuiltinTextureParamIndex, "lightmap", 8},
        {&FindBuiltinTextureParamIndex, "bump_TexelSize", -1},
    };
    for (const Case& c : cases) {
        // -7 is neither a valid index nor the -1 of the table, so it proves that a failed lookup
        // leaves the output alone.
        int32_t index = -7;
        const bool found = c.find(c.name, index);
        EXPECT_EQ(found, c.expected >= 0) << c.name;
        EXPECT_EQ(index, found ? c.expected : -7) << c.name;
    }
}

// Every table entry is reachable through the sorted list, under its own index.
TEST_F(BuiltinParamRegistry, EveryTableNameLooksUpToItsIndex) {
    using Get = const char* (*)(int32_t);
    using Find = bool (*)(const char*, int32_t&);
    struct Family {
        Get get;
        Find find;
        int32_t count;
    };
    const Family families[] = {
        {&GetBuiltinVectorParamName, &FindBuiltinVectorParamIndex, kBuiltinVectorParamCount},
        {&GetBuiltinMatrixParamName, &FindBuiltinMatrixParamIndex, kBuiltinMatrixParamCount},
        {&GetBuiltinInstanceMatrixParamName, &FindBuiltinInstanceMatrixParamIndex,
         kBuiltinInstanceMatrixParamCount},
        {&GetBuiltinTextureParamName, &FindBuiltinTextureParamIndex, kBuiltinTextureParamCount},
    };
    for (const Family& family : families) {
        for (int32_t i = 0; i < family.count; ++i) {
            const char* name = family.get(i);
            // Stops the test on a null name, which the lookup and the messages below could not
            // use.
            ASSERT_NE(name, nullptr) << i;
            int32_t index = -1;
            EXPECT_TRUE(family.find(name, index)) << name;
            EXPECT_EQ(index, i) << name;
        }
        // The getters check both ends of the range, so count and -1 give null instead of reading
        // outside the table.
        EXPECT_EQ(family.get(family.count), nullptr);
        EXPECT_EQ(family.get(-1), nullptr);
    }
}

// Pins literal indices, which the round trip above cannot do: it would still pass if two table
// entries changed places.
TEST_F(BuiltinParamRegistry, TableNamesAtFamilyEdges) {
    EXPECT_STREQ(GetBuiltinVectorParamName(0), "orvex_LightColor0");
    EXPECT_STREQ(GetBuiltinVectorParamName(117), "_glesFogParams");
    EXPECT_STREQ(GetBuiltinMatrixParamName(14), "_LightMatrix0");
    EXPECT_STREQ(GetBuiltinInstanceMatrixParamName(6), "glstate_matrix_texture0");
    EXPECT_STREQ(GetBuiltinTextureParamName(13), "orvex_RandomRotation16");
}

} // namespace
} // namespace Orvex
