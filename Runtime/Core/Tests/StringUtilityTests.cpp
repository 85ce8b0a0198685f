/*
 * Pins down the exact results of the string helpers for comparing, number parsing and formatting,
 * hex conversion, concatenation and packing version texts into integers. Most tests walk a table
 * of rows and stream the row's text into the failure message, so a failing row names itself and
 * the rest still run. Where reading too far is the risk, the text goes through ExactCopy first.
 * The tests share no mutable state, so they can run in any order.
 */
#include "Runtime/Core/Utilities/StringUtility.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <vector>

namespace Orvex {
namespace {

// A heap copy ending exactly at its terminator, so any read past it is caught by the address sanitizer.
std::vector<char> ExactCopy(const char* text) {
    // The + 1 takes in the terminator, so an empty text still yields one readable byte. The caller
    // must keep the vector alive for as long as it uses data().
    return std::vector<char>(text, text + std::strlen(text) + 1);
}

TEST(StringUtility, BeginsWithComparesPrefixBytes) {
    EXPECT_TRUE(BeginsWith("hello", "he"));
    EXPECT_TRUE(BeginsWith("hello", "hello"));
    EXPECT_TRUE(BeginsWith("hello", ""));
    EXPECT_FALSE(BeginsWith("he", "hello"));
    EXPECT_FALSE(BeginsWith("Hello", "he"));
}

// The result is the difference at the first mismatch, not just its sign. For "A" and "b", folding
// gives 'a' - 'b' = -1, while the exact comparison gives 'A' - 'b' = -33. When one text ends
// first, its terminator counts as 0, so "abc" against "ab" gives 'c'.
TEST(StringUtility, ComparisonsGiveDifferenceOfSignedBytes) {
    struct Case {
        const char* a;
        const char* b;
        int folded;
        int exact;
    };
    const Case cases[] = {
        {"ABC", "abc", 0, 'A' - 'a'},
        {"abc", "abc", 0, 0},
        {"a", "b", -1, -1},
        {"b", "a", 1, 1},
        {"A", "b", -1, 'A' - 'b'},
        {"abc", "ab", 'c', 'c'},
        {"ab", "abc", -'c', -'c'},
        {"", "", 0, 0},
        // '[' lies between 'Z' and 'a', so folding changes the sign.
        {"[", "A", '[' - 'a', '[' - 'A'},
        // Bytes of 0x80 and above are negative and do not fold.
        {"a", "\xE9", 'a' + 23, 'a' + 23},
        {"\x80", "a", -128 - 'a', -128 - 'a'},
        {"\xC9", "\xE9", -55 + 23, -55 + 23},
    };
    for (const Case& c : cases) {
        const std::vector<char> a = ExactCopy(c.a);
        const std::vector<char> b = ExactCopy(c.b);
        EXPECT_EQ(StrICmp(a.data(), b.data()), c.folded) << c.a << " / " << c.b;
        EXPECT_EQ(StrCmp(a.data(), b.data()), c.exact) << c.a << " / " << c.b;
    }
}

// Out-of-range values clamp to the limits of long instead of wrapping, and text without a leading
// number gives 0.
TEST(StringUtility, StringToIntReadsLeadingDecimal) {
    struct Case {
        const char* text;
        long expected;
    };
    const Case cases[] = {
        {"123", 123},
        {"-45x", -45},
        {"  7", 7},
        {"+8", 8},
        {"", 0},
        {"abc", 0},
        {"9223372036854775807", LONG_MAX},
        {"99999999999999999999", LONG_MAX},
        {"-99999999999999999999", LONG_MIN},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StringToInt(c.text), c.expected) << c.text;
}

TEST(StringUtility, IntToStringCoversFullRange) {
    // Written as a subtraction because 2147483648 does not fit in an int, so negating that literal
    // would not be an int expression.
    EXPECT_EQ(IntToString(-2147483647 - 1), "-2147483648");
    EXPECT_EQ(IntToString(2147483647), "2147483647");
    EXPECT_EQ(IntToString(0), "0");
    EXPECT_EQ(IntToString(-7), "-7");
}

// The consumed count includes the sign and the point: "-12.5x" stops at 'x' after 5 characters,
// and "7." takes both. Exponents are not read, so "1e5" is 1 with one character consumed. 16777217
// is 2^24 + 1, which a float cannot hold, so it rounds to 16777216.
TEST(StringUtility, SimpleStringToFloatReadsSignDigitsAndFraction) {
    struct Case {
        const char* text;
        float expected;
        size_t consumed;
    };
    const Case cases[] = {
        {"-12.5x", -12.5f, 5},
        {"7.", 7.0f, 2},
        {"+3", 3.0f, 2},
        {"0.25", 0.25f, 4},
        {".5", 0.5f, 2},
        {"", 0.0f, 0},
        {"abc", 0.0f, 0},
        {"1e5", 1.0f, 1},
        {"3.14159", 3.14159f, 7},
        {"-0.001", -0.001f, 6},
        {"16777217", 16777216.0f, 8},
        {"12 3", 12.0f, 2},
    };
    for (const Case& c : cases) {
        const std::vector<char> text = ExactCopy(c.text);
        // No row expects 99, so a call that leaves the count unwritten fails even where 0 is
        // expected.
        size_t consumed = 99;
        EXPECT_EQ(SimpleStringToFloat(text.data(), &consumed), c.expected) << c.text;
        EXPECT_EQ(consumed, c.consumed) << c.text;
        // The count is optional, and leaving it out must not change the value.
        EXPECT_EQ(SimpleStringToFloat(text.data()), c.expected) << c.text;
    }
}

TEST(StringUtility, SimpleStringToFloatOverflowsToInfinity) {
    // Minus 10^400 exceeds the range of double as well as float. All 402 characters must still be
    // consumed after the value has overflowed.
    const std::string digits = "-1" + std::string(400, '0');
    size_t consumed = 0;
    const float value = SimpleStringToFloat(digits.c_str(), &consumed);
    EXPECT_TRUE(std::isinf(value));
    EXPECT_LT(value, 0.0f);
    EXPECT_EQ(consumed, digits.size());
}

// The size of expected is also the number of bytes requested from the decoder, so it decides
// whether a text is too short, exact or too long.
struct HexCase {
    const char* text;
    std::vector<uint8_t> expected;
    bool valid;
};

void ExpectHexDecodes(const HexCase& c) {
    const std::vector<char> text = ExactCopy(c.text);
    // No row expects 0xEE, so an output byte the decoder skips shows up as a mismatch, also when
    // decoding reports failure.
    std::vector<uint8_t> out(c.expected.size(), 0xEE);
    EXPECT_EQ(HexStringToBytes(text.data(), out.size(), out.data()), c.valid) << c.text;
    EXPECT_EQ(out, c.expected) << c.text;
}

// Digits beyond the requested bytes are ignored: "12345" for two bytes gives 0x12, 0x34 and still
// succeeds.
TEST(StringUtility, HexStringToBytesDecodesEitherCase) {
    const HexCase cases[] = {
        {"00ff7Aa0", {0x00, 0xFF, 0x7A, 0xA0}, true},
        {"0123456789abcdefABCDEF", {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF, 0xAB, 0xCD, 0xEF}, true},
        {"", {}, true},
        {"12345", {0x12, 0x34}, true},
    };
    for (const HexCase& c : cases)
        ExpectHexDecodes(c);
}

// A bad character becomes a zero nibble and decoding goes on, with only the return value telling:
// "1g23" gives 0x10, 0x23 and false. The "\xFF" "1" literal is split because a hex escape swallows
// every hex digit after it.
TEST(StringUtility, HexStringToBytesRejectsNonHexAsZeroNibbles) {
    // Each pair straddles an edge of a digit range.
    const HexCase cases[] = {
        {"1g23", {0x10, 0x23}, false},
        {"9:", {0x90}, false},
        {"/0", {0x00}, false},
        {"@A", {0x0A}, false},
        {"FG", {0xF0}, false},
        {"`a", {0x0A}, false},
        {"f-", {0xF0}, false},
        {"\xFF"
         "1",
         {0x01},
         false},
    };
    for (const HexCase& c : cases)
        ExpectHexDecodes(c);
}

// Once the text ends, the remaining nibbles are zero and the result is false: "12a" for three
// bytes gives 0x12, 0xA0, 0x00. Reading on past the terminator would leave the exact copy.
TEST(StringUtility, HexStringToBytesStopsAtTerminatorOfShortText) {
    const HexCase cases[] = {
        {"12a", {0x12, 0xA0, 0x00}, false},
        {"", {0x00, 0x00}, false},
        {"1", {0x10}, false},
    };
    for (const HexCase& c : cases)
        ExpectHexDecodes(c);
}

TEST(StringUtility, BytesToHexWritesLowerCaseHighNibbleFirst) {
    const uint8_t bytes[] = {0x00, 0x9F, 0xA0, 0xFF, 0x5C};
    // Five bytes need ten characters; the eleventh keeps its 'X' to show that BytesToHexChars
    // writes no terminator.
    char chars[11];
    std::memset(chars, 'X', sizeof(chars));
    BytesToHexChars(bytes, 5, chars);
    EXPECT_EQ(std::string(chars, 11), "009fa0ff5cX");

    EXPECT_EQ(BytesToHexString(bytes, 5), "009fa0ff5c");
    EXPECT_EQ(BytesToHexString(bytes, 0), "");
}

TEST(StringUtility, ConcatenationKeepsBothParts) {
    EXPECT_EQ(ConcatCStrings("ab", "cd"), "abcd");
    EXPECT_EQ(ConcatCStrings("", ""), "");
    // The explicit lengths keep the embedded null, which shows that the left part is taken by its
    // size and not up to its first null.
    EXPECT_EQ(ConcatStringCString(std::string("a\0b", 3), "c"), std::string("a\0bc", 4));
    EXPECT_EQ(ConcatStringCString("", "xyz"), "xyz");
}

// The number holds one decimal digit per hex nibble: two for the major version, one each for minor
// and patch, one for the release letter, three for the build. "4.5.0b12" becomes 04 5 0 6 012. The
// letters d, a, b, f and p give 2, 4, 6, 8 and A in either case; r counts as f, an unknown letter
// gives 0, and no letter gives 8. A fourth build digit is dropped.
TEST(VersionString, ConvertsToPackedNumber) {
    struct Case {
        const char* text;
        uint32_t expected;
    };
    const Case cases[] = {
        {"3.5.0", 0x03508000},     {"2.6.1f3", 0x02618003}, {"10.0.0p2", 0x1000A002},
        {"19.1", 0x19108000},      {"4.5.0a1", 0x04504001}, {"4.5.0b12", 0x04506012},
        {"4.5.0d123", 0x04502123}, {"4.5.0r1", 0x04508001}, {"4.5.0F1", 0x04508001},
        {"4.5.0P1", 0x0450A001},   {"4.5.0A1", 0x04504001}, {"4.5.0x1", 0x04500001},
        {"5f1", 0x05008001},       {"4.5f1", 0x04508001},   {"4.5.0f1234", 0x04508123},
    };
    for (const Case& c : cases) {
        const std::vector<char> text = ExactCopy(c.text);
        EXPECT_EQ(VersionStringToNumber(text.data()), c.expected) << c.text;
    }
}

// The rows stop the text at each stage of the parse. Absent numbers are 0 and an absent letter
// counts as f, so "4.5.0f" equals "4.5.0".
TEST(VersionString, ShortTextsEndTheParse) {
    struct Case {
        const char* text;
        uint32_t expected;
    };
    const Case cases[] = {
        {"", 0},
        {"4", 0x04008000},
        {"4.", 0x04008000},
        {"4.5", 0x04508000},
        {"4.5.", 0x04508000},
        {"4.5.0", 0x04508000},
        {"4.5.0f", 0x04508000},
        {"4.5.0f1", 0x04508001},
        {"12", 0x12008000},
        {"12.", 0x12008000},
    };
    for (const Case& c : cases) {
        const std::vector<char> text = ExactCopy(c.text);
        EXPECT_EQ(VersionStringToNumber(text.data()), c.expected) << c.text;
    }
}

// In "4.5.0f1/x" the build digits are 1, 5 and 2, giving 0x152.
TEST(VersionString, NonDigitsCountAsTheirByteDistanceFromZeroModuloTen) {
    struct Case {
        const char* text;
        uint32_t expected;
    };
    // 'x' is 72 above '0' (2); ' ' and '/' are 16 and 1 below it, wrapping to 240 (0) and 255 (5).
    const Case cases[] = {
        {"4.x", 0x04208000}, {"4.5.0fx", 0x04508002}, {"4.5.0f ", 0x04508000},
        {"4./", 0x04508000}, {"x", 0x02008000},       {"4.5.0f1/x", 0x04508152},
    };
    for (const Case& c : cases) {
        const std::vector<char> text = ExactCopy(c.text);
        EXPECT_EQ(VersionStringToNumber(text.data()), c.expected) << c.text;
    }
}

// Plain integer comparison works because more significant fields sit in higher bits: 4.5.0p1 stays
// below 4.6.0a1 although p outranks a.
TEST(VersionString, PackedNumbersOrderAsVersions) {
    const char* ordered[] = {"2.6.1f3", "3.5.0",   "4.5.0d1", "4.5.0a1", "4.5.0b3",
                             "4.5.0f1", "4.5.0p1", "4.6.0a1", "10.0.0a1"};
    // Comparing neighbours is enough, since less-than carries along the list.
    for (size_t i = 1; i < std::size(ordered); ++i)
        EXPECT_LT(VersionStringToNumber(ordered[i - 1]), VersionStringToNumber(ordered[i])) << ordered[i];
}

} // namespace
} // namespace Orvex
