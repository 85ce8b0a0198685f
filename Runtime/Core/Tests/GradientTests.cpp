/*
 * Checks how a gradient's separate colour and alpha keys are compiled into one table of
 * time-sorted entries, with interpolated colours and a reciprocal for the gap before an entry. The
 * tests set key counts, times and colours through references the gradient hands out, call
 * InitializeOptimized, and compare the filled part of the table with values worked out by hand.
 * Colours are 32-bit words with alpha in the top byte and red in the lowest; times run from 0 to
 * 65535.
 */
#include "Runtime/Core/Math/Gradient.h"
#include "Runtime/Core/Math/OptimizedGradient.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

namespace Orvex {
namespace {

struct Entry {
    uint32_t time, color;
    bool operator==(const Entry&) const = default;
};

// Copies just the first count entries, so whatever a table holds beyond them cannot affect a
// comparison.
std::vector<Entry> Entries(const OptimizedGradient& table) {
    std::vector<Entry> entries;
    for (int i = 0; i < table.count; ++i)
        entries.push_back({table.times[i], table.colors[i]});
    return entries;
}

// Sets the count and the times but leaves the colours alone, so a test may fill GetKey before or
// after this call.
void SetColorKeys(GradientNEW& gradient, std::initializer_list<uint16_t> times) {
    gradient.SetNumColorKeys(static_cast<int>(times.size()));
    int i = 0;
    for (const uint16_t time : times)
        gradient.GetColorTime(i++) = time;
}

void SetAlphaKeys(GradientNEW& gradient, std::initializer_list<uint16_t> times) {
    gradient.SetNumAlphaKeys(static_cast<int>(times.size()));
    int i = 0;
    for (const uint16_t time : times)
        gradient.GetAlphaTime(i++) = time;
}

TEST(Gradient, DefaultIsOpaqueWhiteAndCompilesToTwoEntries) {
    const GradientNEW gradient;
    EXPECT_EQ(gradient.GetNumColorKeys(), 2);
    EXPECT_EQ(gradient.GetNumAlphaKeys(), 2);
    OptimizedGradient table;
    gradient.InitializeOptimized(table);
    ASSERT_EQ(table.count, 2);
    const std::vector<Entry> expected = {{0, 0xFFFFFFFFu}, {65535, 0xFFFFFFFFu}};
    EXPECT_EQ(Entries(table), expected);
    // The gap is 65535: 16777216 / 65535 is 256 in whole numbers, plus 1 gives 257.
    EXPECT_EQ(table.reciprocals[1], 257u);
}

TEST(Gradient, ColourAndAlphaTimesMergeIntoOneSortedTable) {
    // Black to white, opaque throughout; the alpha key at 32768 adds an entry halfway (f = 128).
    GradientNEW gradient;
    gradient.GetKey(0) = ColorRGBA32(0xFF000000u);
    gradient.GetKey(1) = ColorRGBA32(0xFFFFFFFFu);
    SetAlphaKeys(gradient, {0, 32768});
    OptimizedGradient table;
    gradient.InitializeOptimized(table);
    // Halfway, 255 * 128 / 256 truncates to 127, hence 0x7F in the three colour channels.
    const std::vector<Entry> expected = {{0, 0xFF000000u}, {32768, 0xFF7F7F7Fu}, {65535, 0xFFFFFFFFu}};
    EXPECT_EQ(Entries(table), expected);
    // 16777216 / 32768 + 1 and 16777216 / 32767 + 1.
    EXPECT_EQ(table.reciprocals[1], 513u);
    EXPECT_EQ(table.reciprocals[2], 513u);
}

// The seven keys have four distinct times: 0, 40000 and 65535 occur in both lists and give one
// entry apiece.
TEST(Gradient, EqualTimesAreMergedAndTheRestSorted) {
    GradientNEW gradient;
    SetColorKeys(gradient, {0, 40000, 65535});
    SetAlphaKeys(gradient, {0, 10000, 40000, 65535});
    for (int i = 0; i < 4; ++i)
        gradient.GetKey(i) = ColorRGBA32(0xFFFFFFFFu);
    OptimizedGradient table;
    gradient.InitializeOptimized(table);
    ASSERT_EQ(table.count, 4);
    const uint32_t times[] = {0, 10000, 40000, 65535};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(table.times[i], times[i]) << i;
    // A reciprocal uses the distance to the entry before: 10000, 30000 and 25535 give 1678, 560
    // and 658.
    EXPECT_EQ(table.reciprocals[1], 16777216u / 10000 + 1);
    EXPECT_EQ(table.reciprocals[2], 16777216u / 30000 + 1);
    EXPECT_EQ(table.reciprocals[3], 16777216u / 25535 + 1);
}

TEST(Gradient, AlphaKeysInterpolateOnTheirOwnTimes) {
    // White colour keys at 0, 32768 and 65535; alpha keys 0 at time 0 and 255 at 65535.
    GradientNEW gradient;
    gradient.GetKey(0) = ColorRGBA32(0x00FFFFFFu);
    gradient.GetKey(1) = ColorRGBA32(0xFFFFFFFFu);
    // A key's colour and alpha share one word but belong to different times. Two alpha keys are in
    // use by default, so this 0x12 must not appear in the table.
    gradient.GetKey(2) = ColorRGBA32(0x12FFFFFFu);
    SetColorKeys(gradient, {0, 32768, 65535});
    OptimizedGradient table;
    gradient.InitializeOptimized(table);
    const std::vector<Entry> expected = {{0, 0x00FFFFFFu}, {32768, 0x7FFFFFFFu}, {65535, 0xFFFFFFFFu}};
    EXPECT_EQ(Entries(table), expected);
}

TEST(Gradient, ChannelsInterpolateTwoAtATime) {
    // Red 0x10 to 0x30, green 0x80 to 0x00, blue 0xF0 to 0x10, alpha 0x40 to 0xC0; a quarter of
    // the way (f = 64) each channel moves a quarter, truncated.
    GradientNEW gradient;
    gradient.GetKey(0) = ColorRGBA32(0x40F08010u);
    gradient.GetKey(1) = ColorRGBA32(0xC0100030u);
    SetColorKeys(gradient, {0, 65535});
    SetAlphaKeys(gradient, {0, 16384, 65535});
    gradient.GetKey(2).a = 0xC0;
    OptimizedGradient table;
    gradient.InitializeOptimized(table);
    ASSERT_EQ(table.count, 3);
    // f = (16384 * 65536 / 65535) >> 8 = 64 for the colour; the alpha reaches key 1's 0xC0 there.
    EXPECT_EQ(table.colors[1], 0xC0B86018u);
}

TEST(Gradient, TooFewKeysInMemoryFallBackToWhiteAndTheColourAlpha) {
    GradientNEW gradient;
    gradient.GetKey(0) = ColorRGBA32(0x80102030u);
    gradient.GetKey(1) = ColorRGBA32(0x40000000u);
    gradient.SetNumAlphaKeys(0);
    OptimizedGradient table;
    gradient.InitializeOptimized(table);
    const std::vector<Entry> colourAlpha = {{0, 0x80102030u}, {65535, 0x40000000u}};
    EXPECT_EQ(Entries(table), colourAlpha);

    // One colour key is too few, so white replaces the colours while the two alpha keys still
    // supply 0x80 and 0x40.
    gradient.SetNumColorKeys(1);
    gradient.SetNumAlphaKeys(2);
    gradient.InitializeOptimized(table);
    const std::vector<Entry> white = {{0, 0x80FFFFFFu}, {65535, 0x40FFFFFFu}};
    EXPECT_EQ(Entries(table), white);
}

TEST(Gradient, KeyCountsInMemoryStayWithinTheKeys) {
    GradientNEW gradient;
    gradient.SetNumColorKeys(200);
    gradient.SetNumAlphaKeys(-3);
    EXPECT_EQ(gradient.GetNumColorKeys(), GradientNEW::kMaxKeys);
    EXPECT_EQ(gradient.GetNumAlphaKeys(), 0);
}

TEST(Gradient, TimesOutOfOrderUseOnlyTheKeysInUse) {
    GradientNEW gradient;
    // The keys past the third are red, so reading a colour key that is not in use would show up
    // among the green entries.
    for (int i = 0; i < GradientNEW::kMaxKeys; ++i)
        gradient.GetKey(i) = ColorRGBA32(i < 3 ? 0xFF00FF00u : 0xFF0000FFu);
    SetColorKeys(gradient, {0, 40000, 20000});
    SetAlphaKeys(gradient, {65535, 0});
    OptimizedGradient table;
    gradient.InitializeOptimized(table);
    const std::vector<Entry> expected = {
        {0, 0xFF00FF00u}, {20000, 0xFF00FF00u}, {40000, 0xFF00FF00u}, {65535, 0xFF00FF00u}};
    EXPECT_EQ(Entries(table), expected);
}

} // namespace
} // namespace Orvex
