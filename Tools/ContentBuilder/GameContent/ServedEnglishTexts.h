// Tools/ContentBuilder/GameContent/ServedEnglishTexts.h
#pragma once
// The served English texts in place of the game's texts while the guard lives, and the texts held
// before given back however the test ends, for the tests after it that read keys.
#include "Assets/ui/Localization.h"
#include "Tools/ContentBuilder/GameContent/StartupBundles.h"

#include <string>
#include <string_view>

namespace Game {

struct ServedEnglishTexts {
    Localization::Dictionary& texts = Localization::instance()->texts().mDictionary;
    const Localization::Dictionary before = texts;
    ServedEnglishTexts() { texts = Localization::Parse(Orvex::GameEnglishText()); }
    ~ServedEnglishTexts() { texts = before; }
    // The table's text of the key; empty where it has none.
    std::string Of(std::string_view key) const {
        const std::string* text = Localization::Lookup(texts, key);
        return text != nullptr ? *text : std::string();
    }
};

} // namespace Game
