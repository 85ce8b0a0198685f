// Assets/league_cup/LeagueHistoryWidgets.h
#pragma once
// The history screens' steps the league's shared parts lack: a picture fitted to its sprite, the
// number a row's or label's name stands for, and an atlas's name for the panel loader.
#include "OrvexEngine/Api/GameObject.h"

#include <string>

namespace Orvex {
struct ManagedString;
}

namespace Game {

struct UIAtlas;

namespace LeagueHistoryWidgets {

// The sprite at the path takes the picture and its size; a missing sprite changes nothing.
void SetSpriteFitted(const OrvexEngine::GameObject& parent, const char* path, const std::string& spriteName);
// The number a row or label name stands for; false for a name that is no number.
bool ReadNumber(const std::string& text, int32_t& value);
std::string NameOf(const OrvexEngine::GameObject& object);
Orvex::ManagedString* AtlasName(UIAtlas* atlas);

} // namespace LeagueHistoryWidgets
} // namespace Game
