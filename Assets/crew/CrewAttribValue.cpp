// Assets/crew/CrewAttribValue.cpp
#include "Assets/crew/CrewAttribValue.h"

#include "Assets/data/CrewDataManager.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace Game::CrewAttribValue {
namespace {

constexpr float kMilesPerKilometre = 0.62137f;

// numerator / denominator (denominator > 0) to the nearest integer, ties to even or away from zero.
int64_t Divide(__int128 numerator, __int128 denominator, bool halfEven) {
    const bool negative = numerator < 0;
    const __int128 magnitude = negative ? -numerator : numerator;
    __int128 quotient = magnitude / denominator;
    const __int128 twice = 2 * (magnitude % denominator);
    if (twice > denominator || (twice == denominator && (!halfEven || quotient % 2 != 0)))
        ++quotient;
    return static_cast<int64_t>(negative ? -quotient : quotient);
}

// A single-precision number as the decimal of its seven significant digits: mantissa and the
// power of ten it is divided by.
void SevenDigits(float value, int64_t& mantissa, int32_t& scale) {
    mantissa = 0;
    scale = 0;
    if (value == 0.0f || !std::isfinite(value))
        return;
    char text[32];
    std::snprintf(text, sizeof text, "%.6e", static_cast<double>(value));
    char* exponentAt = nullptr;
    const double digits = std::strtod(text, &exponentAt);
    const int32_t exponent = exponentAt != nullptr && *exponentAt == 'e' ? std::atoi(exponentAt + 1) : 0;
    mantissa = std::llround(digits * 1e6);
    scale = 6 - exponent;
    // A value of seven or more integer digits is scaled up instead.
    for (; scale < 0; ++scale)
        mantissa *= 10;
}

// The row rule of the engineer and the manager: v / 100 in single precision, widened, rounded
// half away from zero to one place.
int64_t SinglePrecisionHundredths(int32_t value) {
    const double widened = static_cast<double>(static_cast<float>(value) / 100.0f);
    return std::llround(widened * 10.0);
}

} // namespace

int64_t Tenths(int32_t job, int32_t row, int32_t value, bool mph) {
    switch (job) {
    case 1:
        if (row == 1) {
            if (!mph)
                return Divide(__int128(value) * 10, 12, true);
            int64_t mantissa = 0;
            int32_t scale = 0;
            SevenDigits(static_cast<float>(value) * kMilesPerKilometre, mantissa, scale);
            __int128 power = 1;
            for (int32_t at = 0; at < scale; ++at)
                power *= 10;
            return Divide(__int128(mantissa) * 10, 12 * power, true);
        }
        return value;
    case 2:
        return row == 1 ? int64_t(value) * 10 : Divide(value, 10, false);
    case 3:
    case 4:
        return SinglePrecisionHundredths(value);
    default:
        return 0;
    }
}

std::string Format(int64_t tenths) {
    const bool negative = tenths < 0;
    const uint64_t magnitude = negative ? uint64_t(0) - uint64_t(tenths) : uint64_t(tenths);
    std::string text = (negative ? "-" : "") + std::to_string(magnitude / 10);
    if (magnitude % 10 != 0)
        text += "." + std::to_string(magnitude % 10);
    return text;
}

std::span<const int16_t> Keys(int32_t job) {
    switch (job) {
    case 1: return CrewDataManager::driverAttribKeys;
    case 2: return CrewDataManager::mechanicAttribKeys;
    case 3: return CrewDataManager::engineerAttribKeys;
    case 4: return CrewDataManager::managerAttribKeys;
    default: return {};
    }
}

std::string RowKey(int32_t job, int32_t row) {
    static constexpr const char* kPrefixes[] = {"CSUI_DRIVER_ATTRIB_", "CSUI_MECHANIC_ATTRIB_", "CSUI_ENGINEER_ATTRIB_",
                                                "CSUI_MANAGER_ATTRIB_"};
    return job >= 1 && job <= 4 ? kPrefixes[job - 1] + std::to_string(row) : std::string();
}

} // namespace Game::CrewAttribValue
