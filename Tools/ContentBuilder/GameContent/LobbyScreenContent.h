// Tools/ContentBuilder/GameContent/LobbyScreenContent.h
#pragma once
#include "Tools/ContentBuilder/GameContent/TitleScreenContent.h"

namespace Orvex {

// The lobby's prefab as its builder makes it: the title's way with paths and scripts, and buttons
// whose taps send the screen's method by name.
class LobbyScreenContent : public TitleScreenContent {
public:
    using TitleScreenContent::TitleScreenContent;

    bool AddMessageButton(GameObject& object, ScriptBehaviourLayout& target, const char* method, float width,
                          float height) override;
};

} // namespace Orvex
