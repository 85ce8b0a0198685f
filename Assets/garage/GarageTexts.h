// Assets/garage/GarageTexts.h
#pragma once
// The garage's texts with numbers in them. Localized texts come with the downloaded language
// tables, so a text that is no valid format shows as it stands instead of failing the screen.
#include <cstdint>
#include <string>
#include <string_view>

namespace Game::GarageTexts {

// The localized text of the key, formatted with the value in its first place.
std::string LocalizeFormatted(std::string_view key, int32_t value);
// A count with thousands separators, as "{0:n0}" writes it: "1,234,567".
std::string Thousands(int32_t value);

} // namespace Game::GarageTexts
