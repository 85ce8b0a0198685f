// Assets/league_cup/LeagueHistoryWidgets.cpp
#include "Assets/league_cup/LeagueHistoryWidgets.h"

#include "Assets/ui/UIAtlas.h"
#include "Assets/ui/UISprite.h"
#include "Assets/ui/UITools.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"

#include <charconv>

namespace Game::LeagueHistoryWidgets {

// Changes a child sprite's picture and size, and turns object names into text and numbers.
// NameOf's result can go straight into ReadNumber, since the empty text of a missing object reads
// as no number.
void SetSpriteFitted(const OrvexEngine::GameObject& parent, const char* path, const std::string& spriteName) {
    UISprite* sprite = UITools::FindChildComponent<UISprite>(parent, path);
    if (sprite == nullptr)
        return;
    sprite->spriteName = Orvex::ManagedStringFromUTF8(spriteName.c_str());
    // Comes after the new name, because the size is taken from the sprite named at that moment.
    sprite->MakePixelPerfect();
}

bool ReadNumber(const std::string& text, int32_t& value) {
    const char* end = text.data() + text.size();
    const auto [stop, fault] = std::from_chars(text.data(), end, value);
    // The whole text must be the number: "12a" stops early and answers false, though value has
    // already become 12.
    return !text.empty() && fault == std::errc() && stop == end;
}

std::string NameOf(const OrvexEngine::GameObject& object) {
    return object ? Orvex::ManagedStringToUTF8(object.name()) : std::string();
}

Orvex::ManagedString* AtlasName(UIAtlas* atlas) {
    return atlas != nullptr ? OrvexEngine::ScriptBehaviour(atlas).gameObject().name() : nullptr;
}

} // namespace Game::LeagueHistoryWidgets
