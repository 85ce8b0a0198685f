// Platform/ManagedRuntime/Tests/ManagedDecimalTests.cpp
// The decimal's conversions, arithmetic with its roundings and overflow, and its texts.
#include "Platform/ManagedRuntime/ManagedDecimal.h"

#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedException.h"
#include "Platform/ManagedRuntime/ManagedNumberFormat.h"
#include "Platform/ManagedRuntime/ManagedStringFormat.h"

#include <gtest/gtest.h>

#include <limits>

namespace Orvex {
namespace {

using Rounding = ManagedDecimal::MidpointRounding;

// 2^96 - 1, the largest coefficient a decimal holds, at scale 0.
constexpr const char* kMaxText = "79228162514264337593543950335";

// The three words of the coefficient with all their bits set.
ManagedDecimal Max() {
    return *ManagedDecimal::FromParts(~0u, ~0u, ~0u, false, 0);
}

// A decimal from its text form, built from its parts so the tests do not lean on the arithmetic.
ManagedDecimal D(const char* text) {
    const bool negative = text[0] == '-';
    // Wider than the 96 bits a coefficient has, so the digits of the largest decimal fit without
    // overflow.
    unsigned __int128 coefficient = 0;
    // -1 means that no point has been seen. After the point each digit adds one, trailing zeros
    // too: "-2.50" becomes coefficient 250, scale 2, negative.
    int scale = -1;
    for (const char* c = text + (negative ? 1 : 0); *c != '\0'; ++c) {
        if (*c == '.') {
            scale = 0;
            continue;
        }
        coefficient = coefficient * 10 + static_cast<unsigned>(*c - '0');
        if (scale >= 0)
            ++scale;
    }
    // Passes the low, middle and high 32 bits. The text must fit 96 bits, as higher bits are cut
    // off here, and have at most 28 decimals, as FromParts gives nothing beyond that and the
    // result is dereferenced unchecked.
    return *ManagedDecimal::FromParts(static_cast<uint32_t>(coefficient), static_cast<uint32_t>(coefficient >> 32),
                                      static_cast<uint32_t>(coefficient >> 64), negative, scale < 0 ? 0 : scale);
}

// Turns a missing result into a text no decimal has, so a failed operation shows up as a mismatch
// instead of an empty optional being dereferenced.
std::string Text(const std::optional<ManagedDecimal>& value) {
    return value ? value->ToString() : "(none)";
}

// A single converts by seven significant digits and a double by fifteen, which hides binary noise:
// 0.1f is slightly more than 0.1 and still gives "0.1".
TEST(ManagedDecimal, BinaryNumbersConvertByTheirSignificantDigits) {
    struct Case {
        float value;
        const char* expected;
    };
    const Case singles[] = {
        {0.1f, "0.1"},
        {1.0f, "1"},
        {100.0f, "100"},
        {-2.5f, "-2.5"},
        {0.35f, "0.35"},
        {0.0001f, "0.0001"},
        // 1234567.75 has eight digits; the seventh rounds up.
        {1234567.8f, "1234568"},
        // An exact half of the seventh digit goes to the even one, 16777205 down and 16777215 up.
        {16777205.0f, "16777200"},
        {16777215.0f, "16777220"},
        {1e-28f, "0.0000000000000000000000000001"},
        {1e-30f, "0"},
        {0.0f, "0"},
    };
    for (const Case& c : singles)
        EXPECT_EQ(Text(ManagedDecimal::FromSingle(c.value)), c.expected) << c.value;
    // Values past about 7.9e28 in either direction, infinities and NaN have no decimal. A value
    // too small, such as 1e-30 above, is no failure and becomes 0.
    for (float outside : {3.4e38f, -1e29f, std::numeric_limits<float>::infinity(),
                          std::numeric_limits<float>::quiet_NaN()})
        EXPECT_FALSE(ManagedDecimal::FromSingle(outside).has_value()) << outside;

    EXPECT_EQ(Text(ManagedDecimal::FromDouble(0.1)), "0.1");
    EXPECT_EQ(Text(ManagedDecimal::FromDouble(1.0 / 3.0)), "0.333333333333333");
    EXPECT_EQ(Text(ManagedDecimal::FromDouble(-12345678.9)), "-12345678.9");
    EXPECT_FALSE(ManagedDecimal::FromDouble(1e300).has_value());
}

TEST(ManagedDecimal, ArithmeticIsExactWhereItFits) {
    EXPECT_EQ(Text(ManagedDecimal::Add(D("0.1"), D("0.2"))), "0.3");
    EXPECT_EQ(Text(ManagedDecimal::Add(D("1.10"), D("2.205"))), "3.305");
    EXPECT_EQ(Text(ManagedDecimal::Subtract(D("10"), D("0.01"))), "9.99");
    EXPECT_EQ(Text(ManagedDecimal::Subtract(D("0.5"), D("2"))), "-1.5");
    // A sum keeps the larger scale of its operands even when it is zero, and the zero shows no
    // minus.
    EXPECT_EQ(Text(ManagedDecimal::Add(D("-0.5"), D("0.5"))), "0.0");
    EXPECT_EQ(Text(ManagedDecimal::Multiply(D("1.5"), D("-1.5"))), "-2.25");
    EXPECT_EQ(Text(ManagedDecimal::Multiply(D("1.00"), D("2"))), "2.00");
    EXPECT_EQ(Text(ManagedDecimal::Divide(D("10"), D("4"))), "2.5");
    // A quotient keeps the dividend's extra decimals: scale 2 less scale 0 leaves two. In the next
    // case the scale would be negative, so it is raised to 0 and the result is 300.
    EXPECT_EQ(Text(ManagedDecimal::Divide(D("1.00"), D("1"))), "1.00");
    EXPECT_EQ(Text(ManagedDecimal::Divide(D("6"), D("0.02"))), "300");
    // The exact sum needs a decimal place that 96 bits have no room for. It is rounded to a whole
    // number, and .4 goes down to the largest value.
    EXPECT_EQ(Text(ManagedDecimal::Add(Max(), D("0.4"))), kMaxText);
    EXPECT_EQ(Text(ManagedDecimal::Subtract(Max(), D("1"))), "79228162514264337593543950334");
}

TEST(ManagedDecimal, InexactResultsRoundHalfToEven) {
    // Both quotients stop at 28 decimals, the largest scale. The rest of 1/3 is below half and is
    // dropped, while that of 2/3 is above half and turns the last 6 into 7.
    EXPECT_EQ(Text(ManagedDecimal::Divide(D("1"), D("3"))), "0.3333333333333333333333333333");
    EXPECT_EQ(Text(ManagedDecimal::Divide(D("2"), D("3"))), "0.6666666666666666666666666667");
    // Products beyond 28 decimals: 0.5e-28 goes to 0, 1.5e-28 to 2e-28.
    EXPECT_EQ(Text(ManagedDecimal::Multiply(D("0.0000000000000000000000000001"), D("0.5"))),
              "0.0000000000000000000000000000");
    EXPECT_EQ(Text(ManagedDecimal::Multiply(D("0.0000000000000000000000000003"), D("0.5"))),
              "0.0000000000000000000000000002");
    // A sum with more digits than 96 bits hold loses its last decimals; 7...33.55 to one decimal
    // would round up past 96 bits, so it goes to a whole number.
    EXPECT_EQ(Text(ManagedDecimal::Add(D("7922816251426433759354395033.5"), D("0.04"))),
              "7922816251426433759354395033.5");
    EXPECT_EQ(Text(ManagedDecimal::Add(D("7922816251426433759354395033.5"), D("0.05"))),
              "7922816251426433759354395034");
}

// The named functions report a failure as an empty optional and the operators raise a managed
// exception for it, so both ways are checked.
TEST(ManagedDecimal, OverflowAndZeroDivisorGiveNothingOrRaise) {
    EXPECT_FALSE(ManagedDecimal::Add(Max(), D("1")).has_value());
    // An exact half goes to the even neighbour. The largest value ends in 5 and is odd, so the tie
    // goes up to 2^96, which does not fit.
    EXPECT_FALSE(ManagedDecimal::Add(Max(), D("0.5")).has_value()) << "rounds up past the largest";
    EXPECT_FALSE(ManagedDecimal::Multiply(Max(), D("2")).has_value());
    EXPECT_FALSE(ManagedDecimal::Divide(Max(), D("0.1")).has_value());
    // A zero with decimals is still a zero divisor.
    EXPECT_FALSE(ManagedDecimal::Divide(D("1"), D("0.00")).has_value());
    EXPECT_FALSE(ManagedDecimal::FromParts(1, 0, 0, false, 29).has_value());

    // Runs an operation and gives the class of the managed exception it raised, or null when it
    // raised none.
    const auto raised = [](auto operation) -> ManagedClass* {
        ManagedObject* slot = nullptr;
        try {
            operation();
        } catch (...) {
            // Has to be called inside the handler, where the exception being handled is still
            // current.
            StoreCaughtException(&slot);
        }
        return slot != nullptr ? slot->m_Class : nullptr;
    };
    EXPECT_EQ(raised([] { return Max() + ManagedDecimal(1); }), GetCoreClass(kCoreOverflowException));
    EXPECT_EQ(raised([] { return Max() * ManagedDecimal(-2); }), GetCoreClass(kCoreOverflowException));
    EXPECT_EQ(raised([] { return ManagedDecimal(1) / ManagedDecimal(); }), GetCoreClass(kCoreDivideByZeroException));
    // The counterpart that must not raise: the quotient is inexact, and losing digits to rounding
    // is no error.
    EXPECT_EQ(raised([] { return ManagedDecimal(1) / ManagedDecimal(3) * ManagedDecimal(3); }), nullptr);
}

TEST(ManagedDecimal, WholeNumbersRoundingAndOrder) {
    EXPECT_EQ(D("-2.7").Truncate().ToString(), "-2");
    EXPECT_EQ(D("-2.7").ToInt32(), -2);
    // The fraction is dropped before the range is checked, so -2147483648.9 still fits as the
    // smallest 32-bit number. The 64-bit case below does the same at the upper end.
    EXPECT_EQ(D("-2147483648.9").ToInt32(), INT32_MIN);
    EXPECT_FALSE(D("2147483648").ToInt32().has_value());
    EXPECT_EQ(D("9223372036854775807.5").ToInt64(), INT64_MAX);
    EXPECT_FALSE(D("9223372036854775808").ToInt64().has_value());
    // The magnitude is 2^53 + 1, which a double cannot hold, so a conversion that went through
    // double would show a different last digit.
    EXPECT_EQ(ManagedDecimal(int64_t{-9007199254740993}).ToString(), "-9007199254740993");
    EXPECT_DOUBLE_EQ(D("-1.25").ToDouble(), -1.25);

    struct Case {
        const char* value;
        int decimals;
        Rounding mode;
        const char* expected;
    };
    // 2.45 is an exact half at one decimal and goes to the even 2.4, while 2.451 lies past the
    // half and goes to 2.5. Asking for more decimals than the value has adds no zeros, and 9.96
    // carries over to 10.0 with its one decimal kept.
    const Case rounds[] = {
        {"2.5", 0, Rounding::ToEven, "2"},        {"2.5", 0, Rounding::AwayFromZero, "3"},
        {"3.5", 0, Rounding::ToEven, "4"},        {"2.45", 1, Rounding::ToEven, "2.4"},
        {"2.451", 1, Rounding::ToEven, "2.5"},    {"2.45", 1, Rounding::AwayFromZero, "2.5"},
        {"-1.25", 1, Rounding::AwayFromZero, "-1.3"}, {"1.2", 3, Rounding::ToEven, "1.2"},
        {"9.96", 1, Rounding::ToEven, "10.0"},
    };
    for (const Case& c : rounds)
        EXPECT_EQ(D(c.value).Round(c.decimals, c.mode).ToString(), c.expected) << c.value << " to " << c.decimals;

    // Comparison goes by value, not by parts: 10 at scale 1 equals 100 at scale 2, and a negative
    // zero equals zero.
    EXPECT_TRUE(D("1.0") == D("1.00"));
    EXPECT_TRUE(D("-0.0") == D("0"));
    EXPECT_TRUE(D("-1") < D("0.5"));
    EXPECT_TRUE(D("-1.5") < D("-1.25"));
    // The scales are 2 and 28, so the two coefficients say nothing about the order until they are
    // brought to one scale.
    EXPECT_TRUE(D("0.30") > D("0.2999999999999999999999999999"));
}

// Formatting rounds halves away from zero, unlike the arithmetic: 2.45 gives "2.5" with F1. "G"
// and the empty format keep trailing zeros, and a result that rounds to zero drops its minus.
TEST(ManagedDecimal, TextsShowTheExactDigits) {
    struct Case {
        const char* value;
        const char* format;
        const char* expected;
    };
    const Case cases[] = {
        {"1.50", "G", "1.50"},      {"1.50", "", "1.50"},       {"-0.0", "", "0.0"},
        {"1234.5", "N0", "1,235"},  {"2.45", "F1", "2.5"},      {"-2.45", "F1", "-2.5"},
        {"-0.04", "F1", "0.0"},     {"1234.5678", "G6", "1234.57"}, {"0.3333", "F", "0.33"},
        {kMaxText, "N0", "79,228,162,514,264,337,593,543,950,335"},
    };
    for (const Case& c : cases) {
        const std::optional<std::string> text = FormatDecimalInvariant(D(c.value), c.format);
        ASSERT_TRUE(text.has_value()) << c.format;
        EXPECT_EQ(*text, c.expected) << c.value << " with \"" << c.format << "\"";
    }
    // "D" is a format for integers, so a decimal gets no text from it, even when its value is
    // whole.
    EXPECT_FALSE(FormatDecimalInvariant(D("1"), "D2").has_value());

    // The same boxed value is used twice, once with a format and once without, where it keeps its
    // scale and prints "1234.50". The second argument is a half at two decimals and goes away from
    // zero to -0.13.
    ManagedObject* const arguments[] = {BoxDecimal(D("1234.50")), BoxDecimal(D("-0.125"))};
    EXPECT_EQ(FormatComposite("{0:n0} {0} {1:F2}", arguments), "1,235 1234.50 -0.13");
}

} // namespace
} // namespace Orvex
