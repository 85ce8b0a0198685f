// Assets/league_cup/LeagueHistoryWidgets.cpp
#include "Assets/league_cup/LeagueHistoryWidgets.h"

#include "Assets/kit/Waits.h"
#include "Assets/race_ui/results/ResultTextures.h"
#include "Assets/ui/UIAtlas.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UISprite.h"
#include "Assets/ui/UITexture.h"
#include "Assets/ui/UITools.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "OrvexEngine/Api/String.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"

#include <charconv>

namespace Game::LeagueHistoryWidgets {

void SetText(const OrvexEngine::GameObject& parent, const char* path, const std::string& text) {
    if (UILabel* label = UITools::FindChildComponent<UILabel>(parent, path))
        label->text = Orvex::ManagedStringFromUTF8(text.c_str());
}

void SetPlayerText(const OrvexEngine::GameObject& parent, const char* path, const std::string& text) {
    if (UILabel* label = UITools::FindChildComponent<UILabel>(parent, path)) {
        label->markup = false;
        label->text = Orvex::ManagedStringFromUTF8(text.c_str());
    }
}

void SetSprite(const OrvexEngine::GameObject& parent, const char* path, const std::string& spriteName,
               bool pixelPerfect) {
    UISprite* sprite = UITools::FindChildComponent<UISprite>(parent, path);
    if (sprite == nullptr)
        return;
    sprite->spriteName = Orvex::ManagedStringFromUTF8(spriteName.c_str());
    if (pixelPerfect)
        sprite->MakePixelPerfect();
}

void ShowChild(const OrvexEngine::GameObject& parent, const char* path, bool shown) {
    if (const OrvexEngine::GameObject child = UITools::FindChild(parent, path))
        child.SetActive(shown);
}

Orvex::ManagedCoroutine LoadRowTexture(OrvexEngine::ScriptBehaviour owner, OrvexEngine::GameObject parent, const char* path,
                                       const char* bundle, std::string resource, bool pixelPerfect) {
    UITexture* widget = UITools::FindChildComponent<UITexture>(parent, path);
    if (widget == nullptr)
        co_return;
    const OrvexEngine::ScriptBehaviour target(widget);
    co_yield WaitForCoroutine(owner, LoadTextureOnto(owner, widget, bundle, std::move(resource), pixelPerfect));
    // Shown only once a picture came: a missing one leaves the widget as it was.
    if (!target)
        co_return;
    const OrvexEngine::Material& material = static_cast<UITexture*>(target.GetLayout())->material;
    if (material && material.mainTexture())
        target.gameObject().SetActive(true);
}

bool ReadNumber(const std::string& text, int32_t& value) {
    const char* end = text.data() + text.size();
    const auto [stop, fault] = std::from_chars(text.data(), end, value);
    return !text.empty() && fault == std::errc() && stop == end;
}

std::string NameOf(const OrvexEngine::GameObject& object) {
    return object ? Orvex::ManagedStringToUTF8(object.name()) : std::string();
}

Orvex::ManagedString* AtlasName(UIAtlas* atlas) {
    return atlas != nullptr ? OrvexEngine::ScriptBehaviour(atlas).gameObject().name() : nullptr;
}

} // namespace Game::LeagueHistoryWidgets
