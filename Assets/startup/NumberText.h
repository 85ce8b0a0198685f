// Assets/startup/NumberText.h
#pragma once
// Numbers and truth values written as text, read as the runtime's invariant parse reads them:
// surrounding white space allowed, the whole text one value, nothing when it is not one.
#include <cstdint>
#include <optional>
#include <string_view>

namespace Game::NumberText {

// Decimal, with an optional sign; nothing outside 32 bits.
std::optional<int32_t> ParseInt32(std::string_view text);
// A decimal number, with an optional sign and exponent.
std::optional<float> ParseFloat(std::string_view text);
// "true" or "false" in any letter case.
std::optional<bool> ParseBool(std::string_view text);

} // namespace Game::NumberText
