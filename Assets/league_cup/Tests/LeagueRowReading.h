// Assets/league_cup/Tests/LeagueRowReading.h
#pragma once
// What a player reads on a row the league screens made themselves: a label's text, a sprite's
// name, whether a part shows; "(none)" for a part the row lacks.
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UISprite.h"
#include "Assets/ui/UITools.h"
#include "OrvexEngine/Api/GameObject.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"

#include <string>

namespace Game::LeagueRowReading {

inline std::string Text(const OrvexEngine::GameObject& under, const char* path) {
    const UILabel* label = UITools::FindChildComponent<UILabel>(under, path);
    return label != nullptr ? Orvex::ManagedStringToUTF8(label->text) : "(none)";
}

inline std::string Sprite(const OrvexEngine::GameObject& under, const char* path) {
    const UISprite* sprite = UITools::FindChildComponent<UISprite>(under, path);
    return sprite != nullptr ? Orvex::ManagedStringToUTF8(sprite->spriteName) : "(none)";
}

inline bool ShownAt(const OrvexEngine::GameObject& under, const char* path) {
    const OrvexEngine::GameObject part = UITools::FindChild(under, path);
    return part && part.activeInHierarchy();
}

} // namespace Game::LeagueRowReading
