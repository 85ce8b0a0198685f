// Assets/clan/Tests/ClanTextRulesTests.cpp
#include "Assets/clan/ClanTextRules.h"

#include <gtest/gtest.h>

namespace Game {
namespace {

namespace R = ClanTextRules;

// The filter judges one UTF-16 unit at a time: a taken unit comes back unchanged, a refused one as
// a zero unit. That is why half of a surrogate pair is refused, as it is neither letter nor digit
// on its own.
TEST(ClanTextRules, NameInputTakesLettersDigitsAndSpaceOfAnyScriptOnly) {
    struct Case {
        char16_t unit;
        bool taken;
    };
    const Case cases[] = {
        {u'a', true},   {u'Z', true},    {u'7', true},    {u' ', true},    {u'\t', true},
        {0x00E9, true},  // é
        {0xAC00, true},  // a Hangul syllable
        {0x4E2D, true},  // a Han ideograph
        {0x0663, true},  // an Arabic-Indic digit
        {0x3000, true},  // the ideographic space
        {u'_', false},  {u'-', false},   {u'!', false},   {0x00BD, false},  // ½ is a number, not a digit
        {0xD83D, false},  // half of a surrogate pair
        {0x2603, false},  // a symbol
    };
    for (const Case& c : cases)
        EXPECT_EQ(R::ValidateName(c.unit), c.taken ? c.unit : u'\0') << std::hex << int(c.unit);
}

// A zero typed into an empty field comes back as 7, while the zero after a 1 stays, so 10 can
// still be typed.
TEST(ClanTextRules, LevelInputTakesDigitsAndTurnsALeadingZeroIntoSeven) {
    EXPECT_EQ(R::ValidateRank(u"", 0, u'0'), u'7');
    EXPECT_EQ(R::ValidateRank(u"1", 1, u'0'), u'0');
    EXPECT_EQ(R::ValidateRank(u"", 0, u'5'), u'5');
    EXPECT_EQ(R::ValidateRank(u"", 0, u'a'), u'\0');
    EXPECT_EQ(R::ValidateRank(u"", 0, 0x0663), u'\0') << "only the ASCII digits";
}

// CheckName gives the key of the refusal text, or null for a name that passes. Nine units pass and
// ten do not. The guide is itself longer than nine units yet expects DESC2, so the length must not
// be what refuses it.
TEST(ClanTextRules, NameChecksRefuseTheGuideSpacesAndTenUnits) {
    const std::u16string guide = u"Enter a name";
    struct Case {
        std::u16string name;
        const char* refusal;
    };
    const Case cases[] = {
        {guide, "CLAN_CLANMAKING_FAIL_DESC2"},
        {u"", "CLAN_CLANMAKING_FAIL_DESC2"},
        {u"ab cd", "CLAN_CLANMAKING_FAIL_DESC2"},
        {u"ab\x3000" u"cd", "CLAN_CLANMAKING_FAIL_DESC2"},
        {u"abcdefghij", "CLAN_CLANMAKING_FAIL_DESC4"},
        {u"abcdefghi", nullptr},
        {u"a", nullptr},
    };
    for (const Case& c : cases) {
        const char* refusal = R::CheckName(c.name, guide);
        // EXPECT_STREQ holds two null pointers equal, so accepted names need no branch of their
        // own.
        EXPECT_STREQ(refusal, c.refusal) << c.name.size();
    }
}

TEST(ClanTextRules, NameGoesInUpperCaseAndLevelWithinSevenToNinetyNine) {
    EXPECT_EQ(R::ToUpper(u"abcdefghi"), u"ABCDEFGHI");
    // The literal is split after the escape because a hex escape takes in every hex digit that
    // follows, and the 7 would become part of it.
    EXPECT_EQ(R::ToUpper(u"r\x00E9" u"7x"), u"R\x00C9" u"7X");
    struct Case {
        std::u16string label;
        int32_t level;
    };
    // 100 comes down to 99, but 70000 gives 7 like text that is no number, so large values are not
    // all cut to the upper limit.
    const Case cases[] = {{u"5", 7}, {u"6", 7}, {u"7", 7}, {u"42", 42}, {u"99", 99},
                          {u"100", 99}, {u"", 7}, {u"x", 7}, {u"70000", 7}, {u"-3", 7}};
    for (const Case& c : cases)
        EXPECT_EQ(R::LimitLevel(c.label), c.level) << c.label.size();
}

} // namespace
} // namespace Game
