// Platform/ManagedRuntime/ManagedCustomNumberFormat.h
#pragma once
// A decimal by a custom pattern of one integer digit and optional decimals, as "0", "0.0" or
// "0.#": each '0' after the point always shown, each '#' only when not a trailing zero, the point
// only before a shown decimal. The value rounds to the pattern's decimals with halves away from
// zero, as the runtime's custom formats do.
#include <optional>
#include <string>
#include <string_view>

namespace Orvex {

class ManagedDecimal;

// Nothing for a pattern of another form.
std::optional<std::string> FormatDecimalPattern(const ManagedDecimal& value, std::string_view pattern);

} // namespace Orvex
