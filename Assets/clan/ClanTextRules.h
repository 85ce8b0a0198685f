// Assets/clan/ClanTextRules.h
#pragma once
// What the clan creation screen decides on the device about the texts typed into it, judged unit by
// unit of UTF-16 by the units' general categories: which characters the inputs take, which clan
// names may go to the server, the name as it is registered, and the limit level that is sent.
#include <cstdint>
#include <string>
#include <string_view>

namespace Game::ClanTextRules {

inline constexpr int32_t kLowestLimitLevel = 7;
inline constexpr int32_t kHighestLimitLevel = 99;
// Names of this many units and more are too long.
inline constexpr size_t kNameUnitsTooMany = 10;

// A letter or a decimal digit of any script.
bool IsLetterOrDigit(char16_t unit);
// Space separators, line and paragraph separators, and the controls from tab to carriage return
// and next-line.
bool IsWhiteSpace(char16_t unit);
// The name input's answer: the unit when it is a letter, a digit or white space, else 0.
char16_t ValidateName(char16_t unit);
// The level input's answer: a first '0' into the empty input becomes '7'; other digits stay; the
// rest is refused.
char16_t ValidateRank(std::u16string_view text, int32_t charIndex, char16_t unit);
// The failure text's key of the name, in the checks' order; null when it may be sent. An untouched
// input shows its guide, which counts as no name.
const char* CheckName(std::u16string_view name, std::u16string_view guide);
// The name as it is registered: its letters in upper case.
std::u16string ToUpper(std::u16string_view name);
// The level the label shows, as sent: 7 when it is no 16-bit number or 6 and below, 99 from 100 on.
int32_t LimitLevel(std::u16string_view label);

} // namespace Game::ClanTextRules
