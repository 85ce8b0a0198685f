// Assets/startup/NicknameRules.cpp
#include "Assets/startup/NicknameRules.h"

#include <algorithm>
#include <iterator>

namespace Game {
namespace {

struct Range {
    char16_t first;
    char16_t last;
};

bool InRanges(const Range* begin, const Range* end, char16_t ch) {
    return std::any_of(begin, end, [ch](const Range& r) { return ch >= r.first && ch <= r.last; });
}

// The managed runtime's white space: the separators and the controls it counts as space.
constexpr Range kWhiteSpace[] = {
    {0x0009, 0x000D}, {0x0020, 0x0020}, {0x0085, 0x0085}, {0x00A0, 0x00A0}, {0x1680, 0x1680},
    {0x2000, 0x200A}, {0x2028, 0x2029}, {0x202F, 0x202F}, {0x205F, 0x205F}, {0x3000, 0x3000},
};

// The pattern's class: the ranges its dashes form and the letters it names one by one, then \s.
constexpr Range kPattern[] = {
    {u'0', u'9'},     {u'a', u'z'},     {u'A', u'Z'},     {0x1100, 0x11F8}, {0x3131, 0x318D}, {0xAC00, 0xD7A3},
    {0x4E00, 0x9FA5}, {0xFF21, 0xFF3A}, {0xFF41, 0xFF5A}, {0xFF66, 0xFF9D}, {0x3041, 0x3094}, {0x30A1, 0x30F4},
    {0x30FC, 0x30FC}, {0x3005, 0x3006}, {0x3024, 0x3024}, {0x00C1, 0x00C1}, {0x00C9, 0x00C9}, {0x00CD, 0x00CD},
    {0x00D3, 0x00D3}, {0x00DA, 0x00E1}, {0x00E9, 0x00E9}, {0x00ED, 0x00ED}, {0x00F3, 0x00F3}, {0x0075, 0x00F1},
    {0x00D1, 0x00D1}, {0x00E0, 0x00E0}, {0x00E2, 0x00E2}, {0x00E7, 0x00E7}, {0x00E8, 0x00E8}, {0x00EA, 0x00EB},
    {0x00EE, 0x00EF}, {0x00F4, 0x00F4}, {0x00FB, 0x00FB}, {0x00F9, 0x00F9}, {0x00FC, 0x00FC}, {0x00FF, 0x00FF},
    {0x00E6, 0x00E6}, {0x0153, 0x0153},
};

// Punctuation (the P categories) below U+0100.
constexpr Range kLatinPunctuation[] = {
    {u'!', u'#'}, {u'%', u'*'}, {u',', u'/'}, {u':', u';'}, {u'?', u'@'}, {u'[', u']'}, {u'_', u'_'},
    {u'{', u'{'}, {u'}', u'}'}, {0x00A1, 0x00A1}, {0x00A7, 0x00A7}, {0x00AB, 0x00AB}, {0x00B6, 0x00B7},
    {0x00BB, 0x00BB}, {0x00BF, 0x00BF},
};

// Letters and decimal digits below U+0100; beyond it only the pattern's own blocks matter, which
// are letters throughout but for U+3024, a letter number.
constexpr Range kLatinLetterOrDigit[] = {
    {u'0', u'9'},     {u'A', u'Z'},     {u'a', u'z'},     {0x00AA, 0x00AA}, {0x00B5, 0x00B5},
    {0x00BA, 0x00BA}, {0x00C0, 0x00D6}, {0x00D8, 0x00F6}, {0x00F8, 0x00FF},
};

bool IsLetterOrDigit(char16_t ch) {
    if (ch < 0x0100)
        return InRanges(std::begin(kLatinLetterOrDigit), std::end(kLatinLetterOrDigit), ch);
    return ch != 0x3024 && InRanges(std::begin(kPattern), std::end(kPattern), ch);
}

bool IsWhiteSpace(char16_t ch) {
    return InRanges(std::begin(kWhiteSpace), std::end(kWhiteSpace), ch);
}

char16_t UpperOf(char16_t ch) {
    if ((ch >= u'a' && ch <= u'z') || (ch >= 0xFF41 && ch <= 0xFF5A) ||
        (ch >= 0x00E0 && ch <= 0x00FE && ch != 0x00F7))
        return static_cast<char16_t>(ch - 0x20);
    switch (ch) {
    case 0x00B5: return 0x039C;
    case 0x00FF: return 0x0178;
    case 0x0153: return 0x0152;
    default: return ch;
    }
}

} // namespace

bool NicknameRules::PassesFilter(char16_t ch) {
    return IsLetterOrDigit(ch) || IsWhiteSpace(ch) || ch == u'$' || ch == u'^' ||
           (ch < 0x0100 && InRanges(std::begin(kLatinPunctuation), std::end(kLatinPunctuation), ch));
}

bool NicknameRules::InPattern(char16_t ch) {
    return IsWhiteSpace(ch) || InRanges(std::begin(kPattern), std::end(kPattern), ch);
}

char16_t NicknameRules::Validate(char16_t ch) {
    return PassesFilter(ch) && InPattern(ch) ? ch : u'\0';
}

std::u16string NicknameRules::ToUpper(const std::u16string& text) {
    std::u16string upper = text;
    std::transform(upper.begin(), upper.end(), upper.begin(), UpperOf);
    return upper;
}

const char* NicknameRules::CheckNickName(const std::u16string& nickName, const std::u16string& hubPlayerID) {
    if (nickName.find(u' ') != std::u16string::npos || nickName.find(u'\n') != std::u16string::npos)
        return "ERROR_NICKNAME_SPACE";
    if (nickName.size() < 2 || nickName.size() >= 10)
        return "ERROR_NICKNAME_LENGTH";
    if (nickName == hubPlayerID)
        return "ERROR_NICKNAME_OVERWRITE";
    return nullptr;
}

} // namespace Game
