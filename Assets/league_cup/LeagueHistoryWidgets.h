// Assets/league_cup/LeagueHistoryWidgets.h
#pragma once
// The history screens' small steps on the widgets under a row or a bar: a missing child changes
// nothing.
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "Platform/ManagedRuntime/ManagedCoroutine.h"

#include <string>

namespace Orvex {
class ManagedString;
}

namespace Game {

struct UIAtlas;

namespace LeagueHistoryWidgets {

void SetText(const OrvexEngine::GameObject& parent, const char* path, const std::string& text);
// A player's own text: shown as written, its colour tags not read.
void SetPlayerText(const OrvexEngine::GameObject& parent, const char* path, const std::string& text);
void SetSprite(const OrvexEngine::GameObject& parent, const char* path, const std::string& spriteName,
               bool pixelPerfect = false);
void ShowChild(const OrvexEngine::GameObject& parent, const char* path, bool shown);
// The loaded texture on the row's texture widget, resized to it when asked, and the widget shown;
// nothing when the widget went meanwhile. The load is waited for, so that each row's pictures
// arrive before the next row.
Orvex::ManagedCoroutine LoadRowTexture(OrvexEngine::ScriptBehaviour owner, OrvexEngine::GameObject parent,
                                       const char* path, const char* bundle, std::string resource, bool pixelPerfect);
// The number a row or label name stands for; false for a name that is no number.
bool ReadNumber(const std::string& text, int32_t& value);
std::string NameOf(const OrvexEngine::GameObject& object);
Orvex::ManagedString* AtlasName(UIAtlas* atlas);

} // namespace LeagueHistoryWidgets
} // namespace Game
