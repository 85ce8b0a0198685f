/*
 * Checks the colour conversion formulas and the property block, which keeps a list of entries
 * whose offsets point into one shared run of floats. Add calls append without looking for the
 * name, while Set calls replace the first entry of that name or append one, and report a mismatch
 * of shape. Colours pass through the conversion on their way in and out when the project is in
 * linear space. A block can also start on arrays of the caller, which it writes to in place until
 * it has to grow.
 */
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/ObjectModel/Managers/GfxDeviceQueries.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/Managers/PlayerSettings.h"
#include "Runtime/Shaders/ColorSpaceConversion.h"
#include "Runtime/Shaders/PropertyBlock.h"
#include "Runtime/Shaders/Tests/ShaderTestEnvironment.h"

#include <gtest/gtest.h>

namespace Orvex {
namespace {

// Compared with the logged text, so a change of wording in the block has to be repeated here.
constexpr const char* kShapeMessage = "The material property is different from already stored property.";

TEST(ColorSpaceConversion, ConvertsComponentsBothWays) {
    struct Case {
        float gamma;
        float linear;
    };
    // Worked out by hand from the two formulas; 1.5 lies above 1, where plain powers apply.
    const Case cases[] = {
        {0.5f, 0.214041f}, {1.5f, 2.646183f}, {0.04f, 0.04f / 12.92f}, {0.0f, 0.0f}, {1.0f, 1.0f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(GammaToLinearComponent(c.gamma), c.linear, 1e-5f) << c.gamma;
        EXPECT_NEAR(LinearToGammaComponent(c.linear), c.gamma, 1e-4f) << c.linear;
    }
    // Negative linear input is clamped to 0.
    EXPECT_EQ(LinearToGammaComponent(-0.5f), 0.0f);
}

TEST(PropertyBlock, AddingKeepsEveryEntryAndFindingTakesTheFirstOfTheShape) {
    PropertyBlock block;
    block.AddFloat(7, 1.0f);
    block.AddFloat(7, 2.0f);
    const float vector[4] = {1, 2, 3, 4};
    block.AddVector(8, vector);
    block.AddTexture(9, 2, 42);
    ASSERT_EQ(block.GetEntries().size(), 4u);
    EXPECT_EQ(*block.GetFloat(7), 1.0f);
    EXPECT_EQ(block.GetVector(7), nullptr);
    EXPECT_EQ(block.GetVector(8)[3], 4.0f);
    EXPECT_EQ(block.GetEntries()[3].textureDimension, 2);
    // The two floats take words 0 and 1 and the vector words 2 to 5, so the texture starts at 6.
    EXPECT_EQ(block.GetEntries()[3].offset, 6);
    EXPECT_EQ(block.Find(9, 4, 4), nullptr);
}

TEST(PropertyBlock, ReplacingAnEntryOfAnotherShapeIsReportedAndChangesNothing) {
    PropertyBlock block;
    const float vector[4] = {1, 2, 3, 4};
    block.AddVector(1, vector);
    block.AddFloat(2, 5.0f);
    block.AddFloat(3, 6.0f);
    LogRecorder log;
    // Name 1 holds a vector, so both a float and a texture are refused for it.
    block.SetFloat(1, 9.0f);
    block.SetTexture(1, 2, 77);
    // Word 1 of the one-column entry 2 would be entry 3's value.
    block.SetComponent(2, 9.0f, 1, 1);
    // Name 9 does not exist, but component 4 lies outside four columns (0 to 3), so this is
    // reported too and no entry is added.
    block.SetComponent(9, 9.0f, 4, 4);
    EXPECT_EQ(log.Count(kShapeMessage), 4u);
    EXPECT_EQ(std::vector<float>(block.GetValues().begin(), block.GetValues().end()),
              (std::vector<float>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(block.GetEntries().size(), 3u);
}

TEST(PropertyBlock, SettingReplacesTheFirstEntryOrAddsOne) {
    PropertyBlock block;
    // The arguments are name, value, columns and component. For a missing name a vector of zeros
    // is added first, which gives {0, 0, 7, 0}.
    block.SetComponent(4, 7.0f, 4, 2);
    const float* added = block.GetVector(4);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(std::vector<float>(added, added + 4), (std::vector<float>{0, 0, 7, 0}));
    block.SetComponent(4, 8.0f, 4, 0);
    block.SetFloat(5, 1.0f);
    block.SetFloat(5, 2.0f);
    const float vector[4] = {4, 3, 2, 1};
    block.SetVector(4, vector);
    block.SetTexture(6, 3, 11);
    // Another texture dimension is no mismatch of shape: the entry is replaced and takes dimension
    // 4.
    block.SetTexture(6, 4, 12);
    EXPECT_EQ(block.GetEntries().size(), 3u);
    EXPECT_EQ(block.GetVector(4)[0], 4.0f);
    EXPECT_EQ(*block.GetFloat(5), 2.0f);
    EXPECT_EQ(block.GetEntries()[2].textureDimension, 4);
}

TEST(PropertyBlock, ColoursAreStoredLinearInLinearSpace) {
    PropertyBlock gamma;
    gamma.AddColor(1, ColorRGBAf(0.5f, 0.5f, 0.5f, 0.5f));
    EXPECT_EQ(gamma.GetVector(1)[0], 0.5f);

    // Conversion applies from here to the end of the test; the block above was filled and read
    // without it.
    LinearColorSpace linear;
    PropertyBlock block;
    block.AddColor(1, ColorRGBAf(0.5f, 0.5f, 0.5f, 0.5f));
    const float* stored = block.GetVector(1);
    EXPECT_NEAR(stored[0], 0.214041f, 1e-5f);
    EXPECT_NEAR(stored[2], 0.214041f, 1e-5f);
    // A whole colour keeps its alpha as given, and only r, g and b are converted.
    EXPECT_EQ(stored[3], 0.5f);
    ColorRGBAf back;
    ASSERT_TRUE(block.GetColor(1, back));
    EXPECT_NEAR(back.r, 0.5f, 1e-4f);
    EXPECT_EQ(back.a, 0.5f);
    block.SetColorComponent(1, 0.5f, 4, 3);
    EXPECT_NEAR(block.GetVector(1)[3], 0.214041f, 1e-5f) << "the alpha given alone is converted too";
    EXPECT_FALSE(block.GetColor(2, back));
}

TEST(PropertyBlock, BorrowedArraysAreNeverFreedAndGrowingCopiesThemOut) {
    PropertyBlock::Property entries[1] = {{3, 1, 1, 0, 1, 0}};
    float values[1] = {2.5f};
    {
        // The inner scope runs the block's destructor before the last check, so freeing one of
        // these stack arrays would show up inside this test.
        PropertyBlock block(entries, 1, values, 1);
        EXPECT_EQ(*block.GetFloat(3), 2.5f);
        block.SetFloat(3, 4.0f);
        EXPECT_EQ(values[0], 4.0f) << "replacing writes in place";
        // The borrowed array has room for one value only, so the block moves to storage of its
        // own, with 4 at offset 0 and 6 at offset 1.
        block.AddFloat(5, 6.0f);
        EXPECT_EQ(*block.GetFloat(5), 6.0f);
        EXPECT_NE(block.GetValues().data(), values);
        PropertyBlock::Property others[1] = {{8, 1, 1, 0, 1, 1}};
        // Swaps the entries alone and keeps the values: name 8 has offset 1 as its last number and
        // so reads the 6.
        block.AssignBorrowedEntries(others, others + 1);
        EXPECT_EQ(*block.GetFloat(8), 6.0f);
    }
    EXPECT_EQ(entries[0].name, 3);
}

} // namespace
} // namespace Orvex
