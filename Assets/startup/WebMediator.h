// Assets/startup/WebMediator.h
#pragma once
// The scripts' side of the native web view: one view over the game, which scripts load pages into,
// show, hide and frame, and whose pages' messages they poll. A load or visibility change reaches
// the view at the mediator's next Update. Every call but Install does nothing before it.
#include "OrvexEngine/Api/ScriptBehaviour.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Orvex {
struct ManagedString;
} // namespace Orvex

namespace Game {

class WebMediatorMessage;

struct WebMediator : Orvex::ScriptBehaviourLayout {
    static inline WebMediator* instance = nullptr;
    static inline bool isClearCache = false;
    static inline bool viewVisibility = false;

    Orvex::ManagedString* lastRequestedUrl;
    bool loadRequest;
    bool visibility;
    int32_t leftMargin;
    int32_t topMargin;
    int32_t rightMargin;
    int32_t bottomMargin;

    static void Install();
    static void SetMargin(int32_t left, int32_t top, int32_t right, int32_t bottom);
    static void Show();
    static void Hide();
    static bool IsVisible();
    static void SetClearCache() { isClearCache = true; }
    static void SetCache() { isClearCache = false; }
    static void LoadUrl(const std::string& url);
    // Nothing when the page has no message.
    static std::optional<WebMediatorMessage> PollMessage();
    static void MakeTransparentWebViewBackground();

    void Update();
    void OnDestroy();
};

} // namespace Game
