// Assets/lobby/NicknameFilter.h
#pragma once
// The options screen's nickname rules over ICU: the pattern each typed character must match on its
// own, the root locale's upper case of a typed name and its length in code points.
#include <cstdint>
#include <memory>
#include <string>

namespace Game {

class NicknameFilter {
public:
    // The character class the nickname input has always used, as written.
    static const char16_t* const kPattern;

    NicknameFilter();
    ~NicknameFilter();

    // Whether the one code point, as a string of its own, matches the pattern.
    bool Matches(char32_t codePoint) const;

    static std::u16string ToUpper(const std::u16string& text);
    static int32_t Length(const std::u16string& text);

private:
    // The compiled pattern, kept out of this header with ICU's.
    struct Compiled;
    std::unique_ptr<Compiled> m_Compiled;
};

} // namespace Game
