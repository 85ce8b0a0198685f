// Assets/ui/UIMarkup.h
#pragma once
// A label's colour tags: "[" six hex digits "]" starts a colour, "[-]" returns to the one before;
// "[[" draws one "[". Player text (names, chat) is read with markup off, so its brackets stay plain
// text; player text set inside a text of the game's own colours is escaped.
#include "OrvexEngine/Interop/EngineValueLayouts.h"

#include <string>
#include <string_view>
#include <vector>

namespace Game {

struct UIColoredCharacter {
    char16_t character;
    Orvex::Color32Layout color;
};

class UIMarkup {
public:
    // The characters to draw, each with its colour; tags take the base colour's alpha.
    static std::vector<UIColoredCharacter> Parse(std::u16string_view text, Orvex::Color32Layout base,
                                                 bool markup);
    // The text without its tags, as the font is asked for it.
    static std::u16string StripTags(std::u16string_view text, bool markup);
    // The text drawn as it stands by a label that reads markup: each "[" doubled.
    static std::u16string Escape(std::u16string_view text);
};

} // namespace Game
