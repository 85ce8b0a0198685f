// Assets/race_ui/results/MissionGainPartsManager.h
#pragma once
// The mission result's small panel announcing a gained part: it takes taps once its scale-in has
// ended, and a tap hands input back to the result screen, whose OK it shows.
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "Platform/ManagedRuntime/ManagedCoroutine.h"

namespace Game {

struct MissionGainPartsManager : Orvex::ScriptBehaviourLayout {
    // The result screen's OK button; the screen is its parent.
    OrvexEngine::GameObject goMissionResultOKButton;

    void Start();
    void OnTweenScaleFinished();
    void OnClick();
    // The result screen's tap hint, a moment after the panel has grown in.
    Orvex::ManagedCoroutine ShowTouchMe();
};

} // namespace Game
