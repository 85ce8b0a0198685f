// Assets/clan/ClanTextRules.cpp
#include "Assets/clan/ClanTextRules.h"

#include "Assets/startup/NumberText.h"

#include <unicode/uchar.h>

#include <algorithm>

namespace Game::ClanTextRules {

// Sorts typed units by their general category and builds both the input answers and the name check
// on the same two tests. Surrogates belong to neither, so characters beyond the basic plane are
// refused as they are typed. White space passes ValidateName but makes CheckName fail the whole
// name. Nothing here keeps state, so the order of calls is free.
bool IsLetterOrDigit(char16_t unit) {
    switch (u_charType(unit)) {
    case U_UPPERCASE_LETTER:
    case U_LOWERCASE_LETTER:
    case U_TITLECASE_LETTER:
    case U_MODIFIER_LETTER:
    case U_OTHER_LETTER:
    case U_DECIMAL_DIGIT_NUMBER:
        return true;
    default:
        return false;
    }
}

bool IsWhiteSpace(char16_t unit) {
    if ((unit >= u'\t' && unit <= u'\r') || unit == 0x0085)
        return true;
    switch (u_charType(unit)) {
    case U_SPACE_SEPARATOR:
    case U_LINE_SEPARATOR:
    case U_PARAGRAPH_SEPARATOR:
        return true;
    default:
        return false;
    }
}

char16_t ValidateName(char16_t unit) {
    return IsLetterOrDigit(unit) || IsWhiteSpace(unit) ? unit : u'\0';
}

char16_t ValidateRank(std::u16string_view text, int32_t charIndex, char16_t unit) {
    if (text.empty() && charIndex == 0 && unit == u'0')
        return u'7';
    return unit >= u'0' && unit <= u'9' ? unit : u'\0';
}

const char* CheckName(std::u16string_view name, std::u16string_view guide) {
    // These are tested before the length, so a twelve-unit name with a space in it gives DESC2,
    // not DESC4.
    if (name == guide || name.empty() || std::any_of(name.begin(), name.end(), IsWhiteSpace))
        return "CLAN_CLANMAKING_FAIL_DESC2";
    if (name.size() >= kNameUnitsTooMany)
        return "CLAN_CLANMAKING_FAIL_DESC4";
    return nullptr;
}

std::u16string ToUpper(std::u16string_view name) {
    std::u16string upper(name);
    for (char16_t& unit : upper) {
        const UChar32 mapped = u_toupper(unit);
        // A unit whose upper case lies beyond the basic plane keeps its form.
        if (mapped <= 0xFFFF)
            unit = static_cast<char16_t>(mapped);
    }
    return upper;
}

int32_t LimitLevel(std::u16string_view label) {
    std::string digits;
    for (const char16_t unit : label)
        digits.push_back(unit < 0x80 ? static_cast<char>(unit) : '?');
    const std::optional<int32_t> level = NumberText::ParseInt32(digits);
    // A number past 16 bits counts as no number: "40000" gives 7, while "100" gives 99.
    if (!level || *level < INT16_MIN || *level > INT16_MAX || *level < kLowestLimitLevel)
        return kLowestLimitLevel;
    return *level > kHighestLimitLevel ? kHighestLimitLevel : *level;
}

} // namespace Game::ClanTextRules
