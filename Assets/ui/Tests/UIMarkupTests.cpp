// Assets/ui/Tests/UIMarkupTests.cpp
#include "Assets/ui/UIMarkup.h"

#include <gtest/gtest.h>

#include <string>

namespace Game::UITests {
namespace {

constexpr Orvex::Color32Layout kBase{10, 20, 30, 200};

// Each drawn character as "c:rrggbb" so a case reads as the colours a player sees.
std::string Describe(const std::vector<UIColoredCharacter>& characters) {
    std::string text;
    char cell[16];
    for (const UIColoredCharacter& each : characters) {
        std::snprintf(cell, sizeof(cell), "%c:%02x%02x%02x ", static_cast<char>(each.character), each.color.r,
                      each.color.g, each.color.b);
        text += cell;
    }
    return text;
}

TEST(UIMarkup, ColoursCharactersByTagsAndReturnsToTheColourBefore) {
    struct Case {
        const char16_t* text;
        const char* expected;
    };
    const Case cases[] = {
        {u"[ffbc00]3[-][ffffff]wins[-]", "3:ffbc00 w:ffffff i:ffffff n:ffffff s:ffffff "},
        {u"a[FF0000]b[00ff00]c[-]d[-]e", "a:0a141e b:ff0000 c:00ff00 d:ff0000 e:0a141e "},
        // A return with nothing to return to keeps the label's own colour.
        {u"[-]a", "a:0a141e "},
        // Not tags: five digits, a non-hex digit, an unclosed bracket.
        {u"[ffbc0]", "[:0a141e f:0a141e f:0a141e b:0a141e c:0a141e 0:0a141e ]:0a141e "},
        {u"[gg0000]x", "[:0a141e g:0a141e g:0a141e 0:0a141e 0:0a141e 0:0a141e 0:0a141e ]:0a141e x:0a141e "},
        {u"[ff", "[:0a141e f:0a141e f:0a141e "},
        // A doubled bracket draws one and starts no tag.
        {u"[[ff0000]x[[-]", "[:0a141e f:0a141e f:0a141e 0:0a141e 0:0a141e 0:0a141e 0:0a141e ]:0a141e x:0a141e "
                            "[:0a141e -:0a141e ]:0a141e "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Describe(UIMarkup::Parse(c.text, kBase, true)), c.expected);
}

TEST(UIMarkup, TagsKeepTheLabelsAlpha) {
    const auto characters = UIMarkup::Parse(u"[ffbc00]3", kBase, true);
    ASSERT_EQ(characters.size(), 1u);
    EXPECT_EQ(characters[0].color.a, 200);
}

TEST(UIMarkup, WithMarkupOffBracketsArePlainText) {
    const std::u16string text = u"[ffbc00]3[-]";
    const auto characters = UIMarkup::Parse(text, kBase, false);
    ASSERT_EQ(characters.size(), text.size());
    for (size_t index = 0; index < text.size(); ++index) {
        EXPECT_EQ(characters[index].character, text[index]);
        EXPECT_EQ(characters[index].color.r, kBase.r);
    }
    EXPECT_EQ(UIMarkup::StripTags(text, false), text);
    EXPECT_EQ(UIMarkup::StripTags(text, true), u"3");
}

// Typed text set inside a text of colour tags draws as typed, however many brackets it holds.
TEST(UIMarkup, AnEscapedTextReadsAsItStands) {
    for (const std::u16string typed : {u"[ff0000]Red[-]", u"[[", u"a[b]c[", u""})
        EXPECT_EQ(UIMarkup::StripTags(UIMarkup::Escape(typed), true), typed);
}

} // namespace
} // namespace Game::UITests
