// Numbers and composite texts in the invariant culture: 7 significant digits for singles first,
// then the decimals asked, halves away from zero at each step.
#include "Platform/ManagedRuntime/ManagedNumberFormat.h"

#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedException.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Platform/ManagedRuntime/ManagedString.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Platform/ManagedRuntime/ManagedStringFormat.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <limits>
#include <string>

namespace Orvex {
namespace {

// Checks number texts at three levels: the formatting functions called directly, composite texts
// built from boxed arguments, and the Format and ToString methods looked up on the core classes
// and invoked as scripts would. The direct functions report a format they don't know with an empty
// optional, while the invoked methods hand back an exception object. The same rounding must show
// at each level, so 0.35 with F1 gives 0.4 both from the function and from ToString.
constexpr float kInfinity = std::numeric_limits<float>::infinity();

TEST(ManagedNumberFormat, SingleFormattingTable) {
    struct Case {
        float value;
        const char* format;
        const char* expected;
    };
    // Where two roundings meet, 9.999999 keeps its seven digits and then carries into 10.0 for one
    // decimal. -0.04 rounds to zero and loses its sign, while -0.05 goes up to -0.1. An empty
    // format behaves as G: 123456.7 stays plain, 1e7 and 1.5e-6 take an exponent, and 0.0001 does
    // not.
    const Case cases[] = {
        // 0.35f is 0.3499999940...: the 7-digit step makes it 0.35, which then goes up.
        {0.35f, "F1", "0.4"},
        {0.05f, "F1", "0.1"},
        {1.25f, "F1", "1.3"},
        {2.5f, "F1", "2.5"},
        {2.5f, "F0", "3"},
        {-2.5f, "F0", "-3"},
        {-0.35f, "F1", "-0.4"},
        {-0.05f, "F1", "-0.1"},
        {-0.04f, "F1", "0.0"},
        {1e7f, "F2", "10000000.00"},
        {123456.7f, "F2", "123456.70"},
        {0.0f, "F1", "0.0"},
        {-0.0f, "F1", "0.0"},
        {9.999999f, "F1", "10.0"},
        {0.96f, "f1", "1.0"},
        {1.5f, "F", "1.50"},
        {1.0f, "F5", "1.00000"},
        {0.0f, "F5", "0.00000"},
        // Halves of the 8th digit go away from zero where printf would go to the even digit.
        {12345665.0f, "F0", "12345670"},
        {16777215.0f, "F0", "16777220"},
        {1234567.0f, "N2", "1,234,567.00"},
        {-1234.5f, "N1", "-1,234.5"},
        {999.5f, "N0", "1,000"},
        {1.0f, "", "1"},
        {0.1f, "G", "0.1"},
        {1e7f, "", "1E+07"},
        {123456.7f, "", "123456.7"},
        {1.5e-6f, "", "1.5E-06"},
        {0.0001f, "", "0.0001"},
        {3.4028235e38f, "G", "3.402823E+38"},
        {-0.0f, "", "0"},
        {1.23456f, "G3", "1.23"},
        {std::numeric_limits<float>::quiet_NaN(), "F1", "NaN"},
        {kInfinity, "F2", "Infinity"},
        {-kInfinity, "", "-Infinity"},
    };
    for (const Case& c : cases) {
        const std::optional<std::string> text = FormatSingleInvariant(c.value, c.format);
        // Stops the test here on a refused format, because the next line dereferences the
        // optional.
        ASSERT_TRUE(text.has_value()) << c.format;
        EXPECT_EQ(*text, c.expected) << c.value << " with \"" << c.format << "\"";
    }
}

TEST(ManagedNumberFormat, DoublesAndIntegers) {
    EXPECT_EQ(FormatDoubleInvariant(0.1, ""), "0.1");
    EXPECT_EQ(FormatDoubleInvariant(1.0 / 3.0, "F3"), "0.333");
    EXPECT_EQ(FormatIntegerInvariant(42, "D5"), "00042");
    EXPECT_EQ(FormatIntegerInvariant(-5, ""), "-5");
    EXPECT_EQ(FormatIntegerInvariant(1234567, "n0"), "1,234,567");
    // The lowest 64-bit value has no positive counterpart in int64_t, so its digits can't come
    // from a plain signed negation.
    EXPECT_EQ(FormatIntegerInvariant(INT64_MIN, "D"), "-9223372036854775808");
    EXPECT_EQ(FormatUnsignedInvariant(255, "F1"), "255.0");
    // Zero placeholders: at least that many digits, the sign before them.
    EXPECT_EQ(FormatIntegerInvariant(4, "00"), "04");
    // The zeros set a minimum width and never cut digits: 123 keeps all three under a two-digit
    // format.
    EXPECT_EQ(FormatIntegerInvariant(123, "00"), "123");
    EXPECT_EQ(FormatIntegerInvariant(-7, "000"), "-007");
    EXPECT_EQ(FormatIntegerInvariant(0, "00"), "00");
    EXPECT_EQ(FormatUnsignedInvariant(5, "0"), "5");
}

TEST(ManagedNumberFormat, RefusesUnknownFormats) {
    // For a single, these cover an unknown letter, a precision of 100, a negative one, one that
    // isn't a number, and a zero pattern with decimals.
    for (const char* format : {"X", "F100", "F-1", "Fx", "0.00"})
        EXPECT_FALSE(FormatSingleInvariant(1.0f, format).has_value()) << format;
}

// The element constant tells the heap what the pointer leads to, so it must match the C++ type of
// the value.
ManagedObject* BoxSingle(float value) {
    return ManagedHeap::BoxPrimitive(kManagedElementR4, &value);
}

// The exception class a composite format raised, empty for none.
std::string FormatFailure(const char* format, std::initializer_list<ManagedObject*> arguments) {
    // Holds four arguments at most; slots that aren't filled stay null. Only the first is passed
    // on, as the overload looked up below takes the format text and one object.
    ManagedObject* args[4] = {};
    std::copy(arguments.begin(), arguments.end(), args);
    ManagedObject* formatText = ManagedStringFromUTF8(format);
    const ManagedMethod* method = GetCoreClass(kCoreString)->FindMethod("Format", 2, 0);
    void* pointers[] = {formatText, args[0]};
    ManagedObject* exception = nullptr;
    // The null target marks a static call. A managed exception comes back through the last
    // argument, so it must start as null to tell success from failure.
    method->Invoke(nullptr, pointers, &exception);
    return exception != nullptr ? exception->m_Class->GetName() : "";
}

TEST(ManagedStringFormat, FillsItemsWithFormatsAndAlignment) {
    ManagedObject* values[] = {BoxSingle(1.0f), BoxSingle(2.0f), BoxSingle(3.0f)};
    EXPECT_EQ(FormatComposite("({0:F1}, {1:F1}, {2:F1})", values), "(1.0, 2.0, 3.0)");
    // Doubled braces stand for one literal brace, so {{{0}}} is a brace, item 0 and a brace. A
    // positive alignment pads on the left to that width, a negative one on the right: 3.0 in four
    // columns gets one trailing space.
    EXPECT_EQ(FormatComposite("{{{0}}} [{1,4}] [{2,-4:F1}]", values), "{1} [   2] [3.0 ]");
    // A null argument fills its item with nothing instead of raising an exception.
    ManagedObject* mixed[] = {ManagedStringFromUTF8("text"), nullptr};
    EXPECT_EQ(FormatComposite("{0}|{1}|", mixed), "text||");
}

TEST(ManagedStringFormat, ScriptsCallStringFormatAndSingleToString) {
    // The overload with four parameters: the format text and three objects.
    const ManagedMethod* format = GetCoreClass(kCoreString)->FindMethod("Format", 4, 0);
    ASSERT_NE(format, nullptr);
    void* arguments[] = {ManagedStringFromUTF8("{0:F2};{1};{2:F0}"), BoxSingle(0.125f), BoxSingle(2.5f),
                         BoxSingle(-0.5f)};
    ManagedObject* exception = nullptr;
    ManagedObject* text = format->Invoke(nullptr, arguments, &exception);
    ASSERT_EQ(exception, nullptr);
    EXPECT_EQ(ManagedStringToUTF8(static_cast<ManagedString*>(text)), "0.13;2.5;-1");

    float value = 0.35f;
    const ManagedMethod* toString = GetCoreClass(kCoreSingle)->FindMethod("ToString", 1, 0);
    void* formatArgument[] = {ManagedStringFromUTF8("F1")};
    // An instance method of a value type gets the address of the raw float as its target, not a
    // boxed object.
    text = toString->Invoke(&value, formatArgument, &exception);
    EXPECT_EQ(ManagedStringToUTF8(static_cast<ManagedString*>(text)), "0.4");
}

TEST(ManagedStringFormat, MalformedTextsRaiseFormatException) {
    // In order: an index past the only argument, an item never closed, a lone closing brace, an
    // index and an alignment that aren't numbers, and an unknown number format.
    for (const char* format : {"{1}", "{0", "x}", "{a}", "{0,b}", "{0:Q}"})
        EXPECT_EQ(FormatFailure(format, {BoxSingle(1.0f)}), "FormatException") << format;
    // The counter-check: a well-formed text through the same helper raises nothing.
    EXPECT_EQ(FormatFailure("{0}", {BoxSingle(1.0f)}), "");
}

} // namespace
} // namespace Orvex
