// Tools/ContentBuilder/GameContent/Tests/ServedTexts.h
#pragma once
// Whether the served English texts hold the keys a part of the game looks up, each with a place for
// every value it formats in; a key missing there shows on the screen as the key itself.
#include "Tools/ContentBuilder/GameContent/StartupBundles.h"

#include "Assets/ui/Localization.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <string>

namespace Game::ServedTexts {

struct AskedKey {
    const char* key;
    // The values formatted into the text, "{0}" on.
    int32_t values = 0;
};

inline void ExpectServed(std::span<const AskedKey> keys) {
    const Localization::Dictionary texts = Localization::Parse(Orvex::GameEnglishText());
    for (const AskedKey& asked : keys) {
        const std::string* text = Localization::Lookup(texts, asked.key);
        if (text == nullptr) {
            ADD_FAILURE() << asked.key << " is not served";
            continue;
        }
        EXPECT_FALSE(text->empty()) << asked.key;
        for (int32_t value = 0; value < asked.values; ++value)
            EXPECT_NE(text->find("{" + std::to_string(value) + "}"), std::string::npos)
                << asked.key << " has no place for value " << value << ": " << *text;
    }
}

} // namespace Game::ServedTexts
