// Assets/startup/NicknameRules.h
#pragma once
// What the nickname panel decides on the device, before anything goes to the server: which typed
// characters stay in the input, the upper-case form that is registered, and the local checks with
// the hint each failure shows.
#include <cstdint>
#include <string>

namespace Game {

class NicknameRules {
public:
    // A character that passes the first filter: a letter or digit, white space, punctuation, "$" or
    // "^", as the managed runtime's character classes have them; exact below U+0100 and inside the
    // pattern's blocks, the only characters whose answer the pattern leaves to it.
    static bool PassesFilter(char16_t ch);
    // The character class of the panel's pattern, read literally, as code-point ranges.
    static bool InPattern(char16_t ch);
    // The input's per-character answer: the character when both pass, else 0, which the input drops.
    static char16_t Validate(char16_t ch);
    // The upper case of every character the filter and the pattern let in; the others as they are.
    static std::u16string ToUpper(const std::u16string& text);
    // The hint key of the first check the upper-case nickname fails, in the checks' order; null when
    // it passes them all and may go to the server.
    static const char* CheckNickName(const std::u16string& nickName, const std::u16string& hubPlayerID);
};

} // namespace Game
