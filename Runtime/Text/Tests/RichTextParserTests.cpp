/*
 * Checks the markup parser through tables of small texts, comparing the format changes it returns
 * by place, length and flags, and then the values read from tags. Colours and integers are also
 * tested directly, without a surrounding tag. The expected records fix how malformed input
 * behaves: bad nesting gives no changes, unreadable colours give white and large numbers are
 * capped.
 */
#include "Runtime/Text/RichTextParser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Orvex {
namespace {

// The length is passed along, so the parser gets the text as a pointer and a count.
std::vector<TextFormatChange> ParseText(const std::u16string& text) {
    return RichTextParser::Parse(reinterpret_cast<const uint16_t*>(text.data()), static_cast<int32_t>(text.size()));
}

TEST(RichTextParser, FindsTagsWithTheirPlacesLengthsAndFlags) {
    struct Case {
        std::u16string text;
        std::vector<std::vector<int32_t>> records; // start, length, flags
    };
    // In the first case the closing tag starts at 3 + 4 = 7, and 0x8001 is the bold flag 1 with
    // the closing bit 0x8000. U+0162 has the low byte 0x62, which is 'b', and inside brackets it
    // counts as the bold tag. A quad has no closing tag in the text, so its second record has
    // length 0.
    const Case cases[] = {
        {u"<b>abcd</b>", {{0, 3, 1}, {7, 4, 0x8001}}},
        {u"<B>x</b>", {{0, 3, 1}, {4, 4, 0x8001}}},
        {u"\u0162<\u0162>x</b>", {{1, 3, 1}, {5, 4, 0x8001}}},
        {u"<bold>x</bold>", {}},
        {u"<b><i>x</b></i>", {}},
        {u"<color=red>x</color=red>", {}},
        {u"<x=1>", {}},
        {u"<quad>", {{0, 6, 32}, {0, 0, 0x8020}}},
        {u"<size=20>a</size>", {{0, 9, 8}, {10, 7, 0x8008}}},
    };
    for (const Case& c : cases) {
        const std::vector<TextFormatChange> changes = ParseText(c.text);
        ASSERT_EQ(changes.size(), c.records.size()) << std::string(c.text.begin(), c.text.end());
        for (size_t i = 0; i < changes.size(); ++i) {
            EXPECT_EQ(changes[i].start, c.records[i][0]);
            EXPECT_EQ(changes[i].length, c.records[i][1]);
            EXPECT_EQ(changes[i].flags, c.records[i][2]);
        }
    }
}

// Short forms double each digit, so "#f008" becomes ff 00 00 88, and a missing alpha is ff. Names
// ignore case, but "red " with its trailing space matches none and gives white.
TEST(RichTextParser, ReadsColoursByNameAndDigits) {
    struct Case {
        const char* value;
        uint32_t rgba;
    };
    const Case cases[] = {
        {"#f00", 0xff0000ff}, {"#f008", 0xff000088}, {"#12345", 0xffffffff}, {"#00ff0080", 0x00ff0080},
        {"Navy", 0x000080ff}, {"red ", 0xffffffff}, {"", 0xffffffff},
    };
    for (const Case& c : cases) {
        const ColorRGBA32 color = RichTextParser::ParseColor(c.value);
        const uint32_t rgba = (uint32_t(color.r) << 24) | (uint32_t(color.g) << 16) | (uint32_t(color.b) << 8) | color.a;
        EXPECT_EQ(rgba, c.rgba) << c.value;
    }
}

TEST(RichTextParser, QuotedValuesLoseTheirQuotesAndQuadReadsItsAttributes) {
    const std::vector<TextFormatChange> quoted = ParseText(u"<color=\"blue\">x</color>");
    ASSERT_EQ(quoted.size(), 2u);
    EXPECT_EQ(quoted[0].color.b, 255);
    EXPECT_EQ(quoted[0].color.r, 0);

    // The tag gives no height, which therefore keeps its default of 1. One tag still yields two
    // changes, the second closing the quad.
    const std::vector<TextFormatChange> quad = ParseText(u"<quad material=2 x=0.5 y=0.25 width=0.5 size=12 color=#f00>");
    ASSERT_EQ(quad.size(), 2u);
    EXPECT_EQ(quad[0].flags, kFormatQuad | kFormatMaterial | kFormatSize | kFormatColor);
    EXPECT_EQ(quad[0].material, 2);
    EXPECT_EQ(quad[0].size, 12);
    EXPECT_FLOAT_EQ(quad[0].quadX, 0.5f);
    EXPECT_FLOAT_EQ(quad[0].quadY, 0.25f);
    EXPECT_FLOAT_EQ(quad[0].quadWidth, 0.5f);
    EXPECT_FLOAT_EQ(quad[0].quadHeight, 1.0f);
    EXPECT_EQ(quad[0].color.r, 255);
}

TEST(RichTextParser, SizeValuesSaturateSoPlayerTextCannotOverflow) {
    struct Case {
        const char* value;
        int32_t size;
    };
    const Case cases[] = {{"24", 24}, {"", 0}, {"12px", 12}, {"99999999999999999999", 1000}, {"-5", 0}};
    for (const Case& c : cases)
        EXPECT_EQ(RichTextParser::ParseTagInteger(c.value), c.size) << c.value;
    // 4294967297 is 2^32 + 1 and would wrap to 1 in 32 bits, so the result 1000 shows that the cap
    // applies while the digits are read.
    const std::vector<TextFormatChange> huge = ParseText(u"<size=4294967297>x</size>");
    ASSERT_EQ(huge.size(), 2u);
    EXPECT_EQ(huge[0].size, 1000);
}

} // namespace
} // namespace Orvex
