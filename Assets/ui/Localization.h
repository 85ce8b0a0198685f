// Assets/ui/Localization.h
#pragma once
// The table of localised texts by key that labels read; the start-up installs the language's
// table, tests install their own.
#include <map>
#include <string>
#include <string_view>

namespace Game {

class Localization {
public:
    static void Install(std::map<std::u16string, std::u16string, std::less<>> table);
    // The key itself when the table has no text for it, so a missing entry shows what is missing.
    static std::u16string Localize(std::u16string_view key);
};

} // namespace Game
