// Tools/ContentBuilder/GameContent/MenuScreenContent.h
#pragma once
#include "Tools/ContentBuilder/GameContent/TitleScreenContent.h"

namespace Orvex {

// A main-scene screen as its builder makes it (the lobby, the common pop-up): the title's way with
// paths and scripts, and buttons whose taps send the screen's method by name.
class MenuScreenContent : public TitleScreenContent {
public:
    using TitleScreenContent::TitleScreenContent;

    bool AddMessageButton(GameObject& object, ScriptBehaviourLayout& target, const char* method, float width,
                          float height) override;
};

} // namespace Orvex
