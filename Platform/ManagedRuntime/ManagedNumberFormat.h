// Platform/ManagedRuntime/ManagedNumberFormat.h
#pragma once
// Numbers as text in the invariant culture ('.' for decimals, ',' for groups), by standard format
// strings: "F<n>", "N<n>", "G<n>" (and "" for "G"), "D<n>" for integers. Single precision rounds to
// 7 significant digits first and then to the decimals asked, double precision to 15; each rounding
// takes halves away from zero, so 0.35f with "F1" is "0.4". A decimal has its exact digits: "G"
// shows each of its scale ("1.50"), the others round those digits.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Orvex {

class ManagedDecimal;

// Nothing for a format string this formatter does not know.
std::optional<std::string> FormatSingleInvariant(float value, std::string_view format);
std::optional<std::string> FormatDoubleInvariant(double value, std::string_view format);
std::optional<std::string> FormatIntegerInvariant(int64_t value, std::string_view format);
std::optional<std::string> FormatUnsignedInvariant(uint64_t value, std::string_view format);
std::optional<std::string> FormatDecimalInvariant(const ManagedDecimal& value, std::string_view format);

} // namespace Orvex
