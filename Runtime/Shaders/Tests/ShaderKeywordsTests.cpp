/*
 * Checks that keyword names get stable indices, builtins first, and that the global set keeps one
 * bit for each index below 64. Both the map and the set outlast a test, so the fixture resets them
 * before and after.
 */
#include "Runtime/Shaders/ShaderKeywords.h"

#include <gtest/gtest.h>

#include <string>

namespace Orvex {
namespace {

// Each test starts from a map that does not exist yet and no global keyword, whatever ran before.
class Keywords : public testing::Test {
protected:
    void SetUp() override {
        ShaderKeywords::Cleanup();
        SetGlobalKeywordSet(0);
    }
    void TearDown() override {
        ShaderKeywords::Cleanup();
        SetGlobalKeywordSet(0);
    }
};

TEST_F(Keywords, AFreshMapHandsOutTheBuiltinsFirstThenNamesInOrderOfUse) {
    struct Case {
        const char* name;
        int32_t expected;
    };
    // Case counts, so "spot" is new and takes 20 instead of 0. The repeated "MINE" uses up no
    // index, which leaves 21 for "OTHER".
    const Case cases[] = {
        {"SPOT", 0},  {"SHADOWS_SCREEN", 7}, {"HDR_LIGHT_PREPASS_ON", 18}, {"MINE", 19},
        {"spot", 20}, {"MINE", 19},          {"DIRLIGHTMAP_ON", 15},       {"OTHER", 21},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShaderKeywords::Create(c.name), c.expected) << c.name;
}

TEST_F(Keywords, The65thNameGets64WithoutBeingStored) {
    for (int32_t index = ShaderKeywords::kBuiltinCount; index < 64; ++index)
        ASSERT_EQ(ShaderKeywords::Create(("K" + std::to_string(index)).c_str()), index);
    // 64 means the map is full. Names stored earlier are still found.
    EXPECT_EQ(ShaderKeywords::Create("LATE"), 64);
    EXPECT_EQ(ShaderKeywords::Create("LATE"), 64);
    EXPECT_EQ(ShaderKeywords::Create("K40"), 40);
}

TEST_F(Keywords, SetsKeepIndicesInTwo32BitWords) {
    EnableGlobalKeyword(33);
    EnableGlobalKeyword(2);
    // Index 64 has no bit in the set, so enabling or disabling it changes nothing.
    EnableGlobalKeyword(64);
    const ShaderKeywordSet set = GetGlobalKeywordSet();
    EXPECT_EQ(static_cast<uint32_t>(set), 0x4u);
    EXPECT_EQ(static_cast<uint32_t>(set >> 32), 0x2u) << "index 33 is bit 1 of the second word";
    DisableGlobalKeyword(33);
    EXPECT_EQ(GetGlobalKeywordSet(), 0x4u);
    DisableGlobalKeyword(64);
    EXPECT_EQ(GetGlobalKeywordSet(), 0x4u);
}

} // namespace
} // namespace Orvex
