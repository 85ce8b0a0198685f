// Platform/ManagedRuntime/ManagedNumberFormat.cpp
#include "Platform/ManagedRuntime/ManagedNumberFormat.h"

#include "Platform/ManagedRuntime/ManagedDecimal.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace Orvex {
namespace {

// Turns numbers into invariant text, mostly by way of DecimalDigits, a digit string with the power
// of ten of its first digit, so rounding works on characters and not in binary. ParseFormat splits
// the format string, a rounding step shortens the digits where needed, and FixedText or
// GeneralText lays them out. Integers in "G" or "D" and a decimal in plain "G" skip that layout
// and show their digits as they are. Trailing zeros are trimmed from the digits, and DigitAt
// supplies them again wherever the layout asks for them. A refused format travels back as nullopt,
// and no state is kept between calls.
constexpr int kSinglePrecision = 7;
constexpr int kDoublePrecision = 15;
// Beyond this many decimals or digits a format string is refused rather than allocated for.
constexpr int kMaximumPrecision = 99;

// A finite magnitude as decimal digits: value = 0.d0 d1 d2 ... times 10^(exponent + 1), that is
// d0 stands at 10^exponent. No leading zeros; empty for zero.
struct DecimalDigits {
    std::string digits;
    int exponent = 0;
};

// The decimal expansion of a double (every float is one), cut to `significant` digits with halves
// away from zero.
DecimalDigits SignificantDigits(double magnitude, int significant) {
    DecimalDigits result;
    if (magnitude == 0.0)
        return result;
    // A double lies at least 1e-32 (relative) away from any 16-digit decimal it is not equal to, so
    // 41 digits decide the digit after the 15th exactly, though the printed last one is rounded.
    char text[64];
    std::snprintf(text, sizeof(text), "%.40e", magnitude);
    const char* exponentMark = text;
    // The magnitude must be finite: "inf" and "nan" contain no 'e', and this scan would run past
    // the text. FormatReal answers both before it calls here.
    while (*exponentMark != 'e')
        ++exponentMark;
    result.exponent = std::atoi(exponentMark + 1);
    std::string all;
    for (const char* c = text; c != exponentMark; ++c)
        if (*c != '.')
            all.push_back(*c);
    const bool roundUp = static_cast<int>(all.size()) > significant && all[significant] >= '5';
    all.resize(static_cast<size_t>(significant));
    // A carry runs left through the nines. 9.96 cut to 2 digits is "99" with a 6 behind it,
    // becomes "00", then "10" with exponent 1, which is 10. The last digit is dropped again to
    // keep the length.
    if (roundUp) {
        int index = significant - 1;
        while (index >= 0 && all[index] == '9')
            all[index--] = '0';
        if (index < 0) {
            all.insert(all.begin(), '1');
            all.pop_back();
            ++result.exponent;
        } else {
            ++all[index];
        }
    }
    while (!all.empty() && all.back() == '0')
        all.pop_back();
    result.digits = all;
    return result;
}

// Keeps the digits down to 10^-decimals, halves away from zero.
DecimalDigits RoundToDecimals(DecimalDigits number, int decimals) {
    // How many leading digits survive. 0.35 is "35" with exponent -1, so one decimal keeps 1
    // digit, and the 5 behind it lifts the 3 to 4.
    const int kept = number.exponent + decimals + 1;
    if (kept >= static_cast<int>(number.digits.size()))
        return number;
    // The first digit stands at least two places below the last one kept, so the value is under a
    // tenth of that unit and rounds to zero.
    if (kept < 0)
        return {};
    const bool roundUp = number.digits[kept] >= '5';
    number.digits.resize(static_cast<size_t>(kept));
    if (roundUp) {
        int index = kept - 1;
        while (index >= 0 && number.digits[index] == '9')
            number.digits[index--] = '0';
        // Also reached when no digit is kept: 0.05 to one decimal has kept 0, its 5 rounds up, and
        // the inserted '1' at exponent -1 makes 0.1.
        if (index < 0) {
            number.digits.insert(number.digits.begin(), '1');
            ++number.exponent;
        } else {
            ++number.digits[index];
        }
    }
    while (!number.digits.empty() && number.digits.back() == '0')
        number.digits.pop_back();
    return number;
}

char DigitAt(const DecimalDigits& number, int power) {
    // Powers above the first digit or below the last read as '0', which gives back trimmed zeros:
    // 1500 is "15" with exponent 3, so power 0 is index 3, past the end.
    const int index = number.exponent - power;
    return index >= 0 && index < static_cast<int>(number.digits.size()) ? number.digits[index] : '0';
}

std::string FixedText(const DecimalDigits& number, bool negative, int decimals, bool grouped) {
    std::string text;
    // A value that shows no digit other than zero shows no sign either.
    if (negative && !number.digits.empty())
        text.push_back('-');
    // Starting at power 0 or higher puts a "0" before the point for values below one.
    const int highest = number.digits.empty() ? 0 : std::max(number.exponent, 0);
    for (int power = highest; power >= 0; --power) {
        text.push_back(DigitAt(number, power));
        // A comma follows each digit whose power is a multiple of three, except the units: 1234567
        // gets them after powers 6 and 3, as "1,234,567".
        if (grouped && power > 0 && power % 3 == 0)
            text.push_back(',');
    }
    if (decimals > 0) {
        text.push_back('.');
        for (int power = -1; power >= -decimals; --power)
            text.push_back(DigitAt(number, power));
    }
    return text;
}

// Scientific form when the exponent is below -5 or not below the precision, as "1.5E+07".
std::string GeneralText(const DecimalDigits& number, bool negative, int precision) {
    if (number.digits.empty())
        return "0";
    std::string text = negative ? "-" : "";
    if (number.exponent >= -5 && number.exponent < precision) {
        // Just enough decimals to show every digit: "1234" with exponent -5 needs 8, giving
        // 0.00001234. Whole numbers with trimmed zeros come out negative and are raised to 0.
        const int decimals = std::max(static_cast<int>(number.digits.size()) - number.exponent - 1, 0);
        return text.append(FixedText(number, false, decimals, false));
    }
    text.push_back(number.digits[0]);
    if (number.digits.size() > 1)
        text.append(".").append(number.digits, 1);
    char exponent[16];
    std::snprintf(exponent, sizeof(exponent), "E%c%02d", number.exponent < 0 ? '-' : '+',
                  std::abs(number.exponent));
    return text.append(exponent);
}

struct StandardFormat {
    // Upper-cased but not checked here; the switch of each formatter decides which kinds it knows.
    char kind;
    int precision; // -1 when the format names none
};

std::optional<StandardFormat> ParseFormat(std::string_view format) {
    if (format.empty())
        return StandardFormat{'G', -1};
    // Clearing this bit turns an ASCII lower-case letter into its capital, so "f2" works like
    // "F2".
    const char kind = static_cast<char>(format[0] & ~0x20);
    int precision = -1;
    if (format.size() > 1) {
        const char* end = format.data() + format.size();
        const auto [last, error] = std::from_chars(format.data() + 1, end, precision);
        // The number must reach the end of the string, so "F2x" is refused. from_chars accepts a
        // minus sign, hence the check for negative values.
        if (error != std::errc() || last != end || precision < 0 || precision > kMaximumPrecision)
            return std::nullopt;
    }
    return StandardFormat{kind, precision};
}

std::optional<std::string> FormatReal(double value, std::string_view format, int significant) {
    const std::optional<StandardFormat> parsed = ParseFormat(format);
    if (!parsed)
        return std::nullopt;
    if (std::isnan(value))
        return std::string("NaN");
    if (std::isinf(value))
        return std::string(value < 0 ? "-Infinity" : "Infinity");
    // Negative zero counts as negative here, but its digits are empty, so the layout functions
    // drop the sign.
    const bool negative = std::signbit(value);
    const DecimalDigits rounded = SignificantDigits(std::fabs(value), significant);
    switch (parsed->kind) {
    case 'F':
    case 'N': {
        const int decimals = parsed->precision < 0 ? 2 : parsed->precision;
        return FixedText(RoundToDecimals(rounded, decimals), negative, decimals, parsed->kind == 'N');
    }
    case 'G': {
        // Asking for more digits than the type's own precision gives no more: "G20" on a double
        // still rounds to 15. "G0" acts like "G".
        const int precision = parsed->precision <= 0 ? significant : std::min(parsed->precision, significant);
        // Rounds again from the value itself and not from the digits already rounded, so a half
        // made by the first rounding cannot tip the second.
        return GeneralText(SignificantDigits(std::fabs(value), precision), negative, precision);
    }
    default:
        return std::nullopt;
    }
}

std::optional<std::string> FormatWhole(bool negative, uint64_t magnitude, std::string_view format) {
    // A custom format of zero placeholders alone ("00"): at least that many digits.
    if (!format.empty() && format.find_first_not_of('0') == std::string_view::npos) {
        const std::string digits = std::to_string(magnitude);
        std::string text = negative && magnitude != 0 ? "-" : "";
        // The sign is not counted in the width: -5 with "00" gives "-05", and 123 stays "123".
        if (digits.size() < format.size())
            text.append(format.size() - digits.size(), '0');
        return text.append(digits);
    }
    const std::optional<StandardFormat> parsed = ParseFormat(format);
    if (!parsed)
        return std::nullopt;
    DecimalDigits number;
    if (magnitude != 0) {
        number.digits = std::to_string(magnitude);
        // Taken before the zeros are trimmed, since the exponent depends on the full length: 1500
        // has 4 digits, so exponent 3, and then becomes "15".
        number.exponent = static_cast<int>(number.digits.size()) - 1;
        while (number.digits.back() == '0')
            number.digits.pop_back();
    }
    switch (parsed->kind) {
    case 'G':
    case 'D': {
        const std::string digits = std::to_string(magnitude);
        std::string text = negative ? "-" : "";
        // The size is cast to int because the precision is -1 when none is named, which an
        // unsigned comparison would read as a huge width. "D5" on 42 gives "00042".
        if (parsed->kind == 'D' && static_cast<int>(digits.size()) < parsed->precision)
            text.append(static_cast<size_t>(parsed->precision) - digits.size(), '0');
        return text.append(digits);
    }
    case 'F':
    case 'N':
        return FixedText(number, negative, parsed->precision < 0 ? 2 : parsed->precision,
                         parsed->kind == 'N');
    default:
        return std::nullopt;
    }
}

// A decimal's exact digits.
DecimalDigits DigitsOf(const ManagedDecimal& value) {
    DecimalDigits number;
    if (value.IsZero())
        return number;
    number.digits = value.CoefficientDigits();
    // The scale moves the point left: 1.50 has the coefficient "150" and scale 2, so its exponent
    // is 3 - 1 - 2 = 0 and its digits trim to "15".
    number.exponent = static_cast<int>(number.digits.size()) - 1 - value.Scale();
    while (number.digits.back() == '0')
        number.digits.pop_back();
    return number;
}

} // namespace

std::optional<std::string> FormatDecimalInvariant(const ManagedDecimal& value, std::string_view format) {
    const std::optional<StandardFormat> parsed = ParseFormat(format);
    if (!parsed)
        return std::nullopt;
    const bool negative = value.IsNegative();
    switch (parsed->kind) {
    case 'F':
    case 'N': {
        const int decimals = parsed->precision < 0 ? 2 : parsed->precision;
        return FixedText(RoundToDecimals(DigitsOf(value), decimals), negative, decimals, parsed->kind == 'N');
    }
    case 'G': {
        // Left to the decimal itself, as DigitsOf trims trailing zeros and so loses the scale that
        // "G" must show.
        if (parsed->precision <= 0)
            return value.ToString();
        // 99.9 with "G2" has exponent 1, so it is rounded to 0 decimals. The carry makes "1" with
        // exponent 2, no longer below the precision, and the text is "1E+02".
        const DecimalDigits number = DigitsOf(value);
        // Significant digits are decimals counted from the highest digit.
        return GeneralText(RoundToDecimals(number, parsed->precision - number.exponent - 1), negative,
                           parsed->precision);
    }
    default:
        return std::nullopt;
    }
}

std::optional<std::string> FormatSingleInvariant(float value, std::string_view format) {
    return FormatReal(static_cast<double>(value), format, kSinglePrecision);
}

std::optional<std::string> FormatDoubleInvariant(double value, std::string_view format) {
    return FormatReal(value, format, kDoublePrecision);
}

std::optional<std::string> FormatIntegerInvariant(int64_t value, std::string_view format) {
    // Negated as unsigned, because the lowest int64_t has no positive counterpart: its magnitude
    // 9223372036854775808 fits only in uint64_t.
    const uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    return FormatWhole(value < 0, magnitude, format);
}

std::optional<std::string> FormatUnsignedInvariant(uint64_t value, std::string_view format) {
    return FormatWhole(false, value, format);
}

} // namespace Orvex
