// Assets/clan/ClanWidgets.h
#pragma once
// What the clan screens do to the widgets they find by path: show or hide an object, set a label's
// text (another player's text with its markup off, so that its tags show as typed), a sprite's
// name or a localized caption, and a few values as the screens write them.
#include "Assets/ui/UITools.h"
#include "OrvexEngine/Api/Collider.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/BehaviourClasses.h"
#include "Platform/ManagedRuntime/ManagedCoroutine.h"

#include <cstdint>
#include <string>

namespace Orvex {
struct ColorLayout;
struct ManagedString;
} // namespace Orvex

namespace Game {

struct UILabel;
struct UILocalize;
struct UISprite;
struct UITexture;

namespace ClanWidgets {

inline OrvexEngine::GameObject Child(const OrvexEngine::GameObject& parent, const char* path) {
    return parent ? UITools::FindChild(parent, path) : OrvexEngine::GameObject();
}
template <typename T>
T* ChildComponent(const OrvexEngine::GameObject& parent, const char* path) {
    return parent ? UITools::FindChildComponent<T>(parent, path) : nullptr;
}
inline void Show(const OrvexEngine::GameObject& object, bool on) {
    if (object)
        object.SetActive(on);
}

void SetText(UILabel* label, const std::string& text);
// Text a player wrote: shown as typed, tags and all.
void SetPlayerText(UILabel* label, Orvex::ManagedString* text);
void SetSprite(UISprite* sprite, const char* name);
// The caption's key, localized now, and its colour when one is given.
void SetCaption(UILocalize* caption, const char* key, const Orvex::ColorLayout* colour);
// "{0:n0}": whole, with digit grouping.
std::string Grouped(int32_t value);
// The localized text of the key with the text in its first place.
std::string LocalizeWithText(const char* key, const std::string& text);
OrvexEngine::Collider ColliderOf(const OrvexEngine::GameObject& object);
// The parent of the screen's object, where its pop-ups go.
OrvexEngine::GameObject ParentOf(Orvex::ScriptBehaviourLayout& screen);

// The car's icon from "CarIcon" on the texture widget, shown once it came.
Orvex::ManagedCoroutine LoadCarPicture(UITexture* picture, int32_t iconNo);
// The chest's opening: its clip at speed 1 and the sequence played; false when the box has no
// sequence to play.
bool PlayOpening(const OrvexEngine::GameObject& box, const char* sequencer, const char* chestClip);
// The particles at the path stopped and cleared, when there are any.
void StopParticles(const OrvexEngine::GameObject& box, const char* path);
// The object at the path shrunk to nothing across, its depth scale kept.
void ShrinkAway(const OrvexEngine::GameObject& box, const char* path);

} // namespace ClanWidgets

} // namespace Game
