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
// "{0}/{1}[0099FF](+{2})[-]": the experience within the level, the level's span, and the gain in
// the kit's blue mark-up.
std::string ExpGain(int32_t within, int32_t span, int32_t gain);
// The parts icon of a car's normal form: "parts_car_{0}".
std::string PartsIconName(int32_t normalNo);

// Break, build, sell, over-limit, effect view and tutorial
// The localized text of the key, formatted with the text in its first place.
std::string LocalizeFormatted(std::string_view key, const std::string& value);
// A float as "{0:n0}" writes it: rounded to whole units, halves away from zero.
std::string Thousands(float value);

} // namespace Game::GarageTexts
