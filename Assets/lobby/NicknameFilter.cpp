// Assets/lobby/NicknameFilter.cpp
#include "Assets/lobby/NicknameFilter.h"

#include "Assets/net/Logging/Log.h"

#include <unicode/locid.h>
#include <unicode/regex.h>
#include <unicode/unistr.h>

namespace Game {
namespace {

// The length is passed explicitly, so a zero character inside the text does not end the string
// early.
icu::UnicodeString UnicodeOf(const std::u16string& text) {
    return icu::UnicodeString(text.data(), static_cast<int32_t>(text.size()));
}

} // namespace

struct NicknameFilter::Compiled {
    std::unique_ptr<icu::RegexPattern> pattern;
};

// The anchors and the star let a string of any length match, the empty one included; Matches hands
// it exactly one code point.
const char16_t* const NicknameFilter::kPattern =
    u"^[0-9a-zA-Zᄀ-ᇸㄱ-ㆍ가-힣一-龥Ａ-Ｚａ-ｚｦ-ﾝぁ-ゔァ-ヴー々〆〤ÁÉÍÓÚ-áéíóu-ñÑàâçéèêëîïôûùüÿñæœ\\s]*$";

NicknameFilter::NicknameFilter() : m_Compiled(std::make_unique<Compiled>()) {
    UErrorCode status = U_ZERO_ERROR;
    UParseError where{};
    m_Compiled->pattern.reset(icu::RegexPattern::compile(icu::UnicodeString(kPattern), where, status));
    // A failed compile is logged and leaves the pattern null, after which Matches refuses every
    // character.
    if (U_FAILURE(status)) {
        Tovrel::Logging::Log::Error(std::string("NicknameFilter: the pattern does not compile: ") + u_errorName(status));
        m_Compiled->pattern.reset();
    }
}

// Defined here because destroying the unique_ptr needs Compiled as a complete type.
NicknameFilter::~NicknameFilter() = default;

bool NicknameFilter::Matches(char32_t codePoint) const {
    if (m_Compiled->pattern == nullptr)
        return false;
    UErrorCode status = U_ZERO_ERROR;
    const icu::UnicodeString one(static_cast<UChar32>(codePoint));
    // The matcher refers to its input without copying it, so the string must outlive it.
    std::unique_ptr<icu::RegexMatcher> matcher(m_Compiled->pattern->matcher(one, status));
    return U_SUCCESS(status) && matcher->matches(status) && U_SUCCESS(status);
}

std::u16string NicknameFilter::ToUpper(const std::u16string& text) {
    icu::UnicodeString upper = UnicodeOf(text);
    // The root locale keeps the result independent of the device's language. The text can grow:
    // "ß" becomes "SS".
    upper.toUpper(icu::Locale::getRoot());
    return std::u16string(upper.getBuffer(), upper.getBuffer() + upper.length());
}

int32_t NicknameFilter::Length(const std::u16string& text) {
    // A surrogate pair counts once, so a letter and one emoji, three UTF-16 units, give 2.
    return UnicodeOf(text).countChar32();
}

} // namespace Game
