// Platform/ManagedRuntime/ManagedCustomNumberFormat.cpp
#include "Platform/ManagedRuntime/ManagedCustomNumberFormat.h"

#include "Platform/ManagedRuntime/ManagedDecimal.h"

namespace Orvex {

// Checks the pattern, rounds the value to the pattern's number of places and builds the text from
// the rounded coefficient's digits, answering nothing for a pattern it does not handle.
std::optional<std::string> FormatDecimalPattern(const ManagedDecimal& value, std::string_view pattern) {
    if (pattern.empty() || pattern[0] != '0')
        return std::nullopt;
    const std::string_view decimals = pattern.size() > 1 ? pattern.substr(1) : std::string_view();
    if (!decimals.empty() && decimals[0] != '.')
        return std::nullopt;
    const std::string_view places = decimals.empty() ? decimals : decimals.substr(1);
    const size_t required = places.find_first_not_of('0') == std::string_view::npos ? places.size()
                                                                                    : places.find_first_not_of('0');
    // After the leading zeros only '#' may follow, so "0.0#" passes with one required place and
    // "0.#0" is refused.
    if (places.substr(required).find_first_not_of('#') != std::string_view::npos || ManagedDecimal::kMaxScale < static_cast<int>(places.size()))
        return std::nullopt;

    const ManagedDecimal rounded =
        value.Round(static_cast<int>(places.size()), ManagedDecimal::MidpointRounding::AwayFromZero);
    // The rounded digits, the point placed by the scale, padded to the pattern's places.
    std::string digits = rounded.CoefficientDigits();
    const auto scale = static_cast<size_t>(rounded.Scale());
    // Zeros in front leave at least one whole digit: 0.05 has digits "5" and scale 2, becomes
    // "005" and splits into "0" and "05".
    if (digits.size() <= scale)
        digits.insert(0, scale + 1 - digits.size(), '0');
    std::string whole = digits.substr(0, digits.size() - scale);
    std::string fraction = digits.substr(digits.size() - scale);
    // Only ever lengthens, since Round leaves no more decimals than the pattern has places.
    fraction.resize(places.size(), '0');
    while (fraction.size() > required && fraction.back() == '0')
        fraction.pop_back();
    // -0.004 under "0.00" rounds to a zero that keeps its sign bit, so the minus is dropped here.
    const bool zero = whole.find_first_not_of('0') == std::string::npos &&
                      fraction.find_first_not_of('0') == std::string::npos;
    std::string text = rounded.IsNegative() && !zero ? "-" : "";
    text += whole;
    if (!fraction.empty())
        text += "." + fraction;
    return text;
}

} // namespace Orvex
