// Assets/ui_common/HelpIconEventThrow.h
#pragma once
// The help icon beside a screen's title: a click asks its target for help ("OnHelp" with the
// topic) or, with no target, opens the main scene's help window on the topic. It places itself
// just right of the title it stands beside.
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/BehaviourClasses.h"
#include "Platform/ManagedRuntime/ManagedCoroutine.h"

#include <cstdint>

namespace Game {

struct UILabel;

struct HelpIconEventThrow : Orvex::ScriptBehaviourLayout {
    // Receives "OnHelp"; none means the shared window.
    OrvexEngine::GameObject target;
    int32_t helpTitle;
    // Cleared by a click until its help has opened.
    bool enableClick;
    UILabel* labelTitle;

    void Start();
    void OnClick();
    // Beside another title, placed by its widget width: the cup screens' titles change.
    void RefreshIconPosition(UILabel* label);
    Orvex::ManagedCoroutine ChangeSprite();

private:
    void PlaceBeside(const UILabel& label, float labelRight);
};

} // namespace Game
