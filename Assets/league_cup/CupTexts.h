// Assets/league_cup/CupTexts.h
#pragma once
// The cup screens' texts: a localized format filled with texts, and counts with digit grouping.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace Game::CupTexts {

std::string Localize(std::string_view key);
// The localized format of the key, its places filled with the values in order.
std::string Format(std::string_view key, std::initializer_list<std::string> values);
// "{0:n0}": 1234567 as "1,234,567".
std::string Grouped(int32_t value);

} // namespace Game::CupTexts
