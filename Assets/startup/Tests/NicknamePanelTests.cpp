// Assets/startup/Tests/NicknamePanelTests.cpp
// The nickname panel's decisions on the device: the typed-character filter and pattern, the local
// checks and upper case, and the effects of the authentication server's answers.
#include "Assets/startup/NicknameRules.h"
#include "Assets/startup/PlayerInfoAnswers.h"

#include <gtest/gtest.h>

namespace Game {
namespace {

// A character is kept only when both the filter and the pattern take it, and the table has rows
// where just one of them does: the dollar sign passes the filter alone, 0x3024 the pattern alone.
TEST(NicknamePanel, TypedCharactersPassTheFilterAndThePattern) {
    struct Case { char16_t ch; bool filter; bool kept; };
    const Case cases[] = {
        {u'a', true, true},     {u'Z', true, true},      {u'7', true, true},   {u' ', true, true},
        {u'$', true, false},    {u'^', true, false},     {u'!', true, false},  {u'+', false, false},
        {0x3042, true, true},   // hiragana a
        {0x30F4, true, true},   {0x30F5, true, false},   {0xAC00, true, true}, {0x4E00, true, true},
        {0xFF21, true, true},   {0xFF9D, true, true},    {0xFF9E, false, false},
        {0x3024, false, false}, // in the pattern, but a letter number the filter refuses
        {u'{', true, true},     {u'|', false, false},    // the u-to-n-tilde range admits them as they class
        {0x00D7, false, false}, {0x00DF, true, true},    {0x00A7, true, true}, {0x00A2, false, false},
        {0x0153, true, true},   {0x00F2, true, false},   {0x03B1, true, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NicknameRules::PassesFilter(c.ch) && NicknameRules::InPattern(c.ch), c.kept) << int(c.ch);
        // A refused character comes back as the null character, a kept one unchanged.
        EXPECT_EQ(NicknameRules::Validate(c.ch), c.kept ? c.ch : u'\0') << int(c.ch);
        // The filter column is compared by itself only below 0x0100 or for characters in the
        // pattern. For a row such as 0x30F5 or 0x03B1, above that limit and outside the pattern,
        // only the combined result is checked.
        if (c.ch < 0x0100 || NicknameRules::InPattern(c.ch)) {
            EXPECT_EQ(NicknameRules::PassesFilter(c.ch), c.filter) << int(c.ch);
        }
    }
}

TEST(NicknamePanel, LocalChecksRunInOrderOnTheUpperCaseName) {
    // A null key means that every check passes. The rows fix the length at 2 to 9 characters: "A"
    // and the ten letters fail, "ab" and the nine letters pass.
    struct Case { const char16_t* typed; const char* key; };
    const Case cases[] = {
        {u"ab", nullptr},
        {u"A", "ERROR_NICKNAME_LENGTH"},
        {u"ABCDEFGHIJ", "ERROR_NICKNAME_LENGTH"},
        {u"ABCDEFGHI", nullptr},
        {u"A B", "ERROR_NICKNAME_SPACE"},
        {u"A\nB", "ERROR_NICKNAME_SPACE"},
        {u" ", "ERROR_NICKNAME_SPACE"}, // the blank check comes before the length
        {u"12345", "ERROR_NICKNAME_OVERWRITE"},
    };
    for (const Case& c : cases) {
        // The typed name is put in upper case first, as CheckNickName expects. Its second argument
        // is a name that may not be chosen again, so typing the same "12345" is refused even
        // though its length is fine.
        const char* failed = NicknameRules::CheckNickName(NicknameRules::ToUpper(c.typed), u"12345");
        if (c.key == nullptr)
            EXPECT_EQ(failed, nullptr);
        else
            EXPECT_STREQ(failed, c.key);
    }
    // Upper case reaches beyond ASCII: 0x00FF becomes 0x0178, which is not in the Latin-1 range,
    // 0x0153 becomes 0x0152 and the full-width 0xFF41 becomes 0xFF21. Hiragana has no case and
    // stays as it is.
    EXPECT_EQ(NicknameRules::ToUpper(u"ab\u00e9\u00ff\u0153\uff41\u3042"), u"AB\u00c9\u0178\u0152\uff21\u3042");
}

TEST(NicknamePanel, EveryAnswerCodeHasItsEffect) {
    using E = PlayerInfoAnswers::Effect;
    // Each row gives one answer code and the network state, then the effect for a nickname check
    // and for a registration. Retry types keep the two requests apart by 3 for the same cause: a
    // timeout is 7 or 10, a failed deserialization 8 or 11, a network error 9 or 12. Effects other
    // than a retry carry type 0.
    struct Case { int16_t code; bool network; E::Kind nick; int32_t nickType; const char* nickKey;
                  E::Kind reg; int32_t regType; const char* regKey; };
    const Case cases[] = {
        {1, true, E::kSuccess, 0, "", E::kSuccess, 0, ""},
        {10011, true, E::kRetryPopup, 7, "ERROR_TIMEOUT", E::kRetryPopup, 10, "ERROR_TIMEOUT"},
        {10012, true, E::kRetryPopup, 7, "ERROR_TIMEOUT", E::kRetryPopup, 10, "ERROR_TIMEOUT"},
        {10002, true, E::kRetryPopup, 9, "ERROR_NETWORK_UNSTABLE", E::kRetryPopup, 12, "ERROR_NETWORK_UNSTABLE"},
        {10002, false, E::kRetryPopup, 9, "ERROR_NETWORK_DISABLED", E::kRetryPopup, 12, "ERROR_NETWORK_DISABLED"},
        {10013, true, E::kRetryPopup, 8, "ERROR_DESERIALIZE_FAIL", E::kRetryPopup, 11, "ERROR_DESERIALIZE_FAIL"},
        {20001, true, E::kSystemError, 0, "", E::kSystemError, 0, ""},
        {21001, true, E::kSystemError, 0, "ERROR_UNDER_MAINTENANCE", E::kSystemError, 0, "ERROR_UNDER_MAINTENANCE"},
        {21002, true, E::kSystemError, 0, "ERROR_CLIENT_VERSION_MISMATCH", E::kSystemError, 0,
         "ERROR_CLIENT_VERSION_MISMATCH"},
        // Unlisted: a refused nickname, and a registration that can be sent again.
        {23003, true, E::kRefused, 0, "ERROR_NICKNAME_OVERWRITE", E::kRetryPopup, 11, "ERROR_DESERIALIZE_FAIL"},
        {21007, true, E::kRefused, 0, "ERROR_NICKNAME_OVERWRITE", E::kRetryPopup, 11, "ERROR_DESERIALIZE_FAIL"},
    };
    // Both requests are asked with the same code because they may part ways: 23003 refuses a
    // nickname but offers a retry of a registration. The network state matters for 10002, where it
    // picks between the unstable and the disabled text.
    for (const Case& c : cases) {
        const E nick = PlayerInfoAnswers::OnNickNameAnswer(c.code, c.network);
        EXPECT_EQ(nick.kind, c.nick) << c.code;
        EXPECT_EQ(nick.errorType, c.nickType) << c.code;
        EXPECT_STREQ(nick.key, c.nickKey) << c.code;
        const E reg = PlayerInfoAnswers::OnRegisterAnswer(c.code, c.network);
        EXPECT_EQ(reg.kind, c.reg) << c.code;
        EXPECT_EQ(reg.errorType, c.regType) << c.code;
        EXPECT_STREQ(reg.key, c.regKey) << c.code;
    }
}

} // namespace
} // namespace Game
