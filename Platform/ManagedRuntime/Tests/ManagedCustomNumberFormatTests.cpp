/*
 * Checks the text FormatDecimalPattern gives for its "0" patterns with required and optional
 * decimals, and that it returns nothing for other patterns. Quotient makes the inputs by division,
 * so no decimal text has to be parsed.
 */
#include "Platform/ManagedRuntime/ManagedCustomNumberFormat.h"

#include "Platform/ManagedRuntime/ManagedDecimal.h"

#include <gtest/gtest.h>

namespace Orvex {
namespace {

// Exact where the decimal can hold the result, as 125 / 100 is 1.25; 1 / 3 arrives already rounded
// to 28 places.
ManagedDecimal Quotient(int32_t a, int32_t b) {
    return ManagedDecimal(a) / ManagedDecimal(b);
}

// A value that rounds to zero loses its sign: -0.01 with "0.#" gives "0".
TEST(ManagedCustomNumberFormat, OptionalDecimalsShowOnlyWhatIsNotATrailingZero) {
    // Expected texts as Python's decimal gives them: quantize(..., ROUND_HALF_UP), then the
    // optional place dropped when it is 0.
    const struct {
        ManagedDecimal value;
        const char* pattern;
        const char* text;
    } cases[] = {
        {Quotient(25, 10), "0.#", "2.5"},   {Quotient(20, 10), "0.#", "2"},    {Quotient(125, 100), "0.#", "1.3"},
        {Quotient(124, 100), "0.#", "1.2"}, {Quotient(-125, 100), "0.#", "-1.3"}, {Quotient(5, 2), "0", "3"},
        {Quotient(-5, 2), "0", "-3"},       {Quotient(1000, 12), "0", "83"},   {Quotient(621, 12), "0.#", "51.8"},
        {Quotient(-1, 100), "0.#", "0"},    {Quotient(7, 100), "0.0", "0.1"},  {Quotient(2, 1), "0.0#", "2.0"},
        {Quotient(1, 8), "0.##", "0.13"},   {ManagedDecimal(0), "0.#", "0"},  {Quotient(1, 3), "0.###", "0.333"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatDecimalPattern(c.value, c.pattern), std::optional<std::string>(c.text))
            << c.value.ToString() << " " << c.pattern;
}

// Refusal is an empty optional, not an empty text.
TEST(ManagedCustomNumberFormat, OtherPatternsAreRefused) {
    for (const char* pattern : {"", "#", "0,0", "0.#0", "00", "N1"})
        EXPECT_FALSE(FormatDecimalPattern(ManagedDecimal(1), pattern).has_value()) << pattern;
}

} // namespace
} // namespace Orvex
