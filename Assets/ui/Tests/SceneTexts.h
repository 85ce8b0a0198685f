// Assets/ui/Tests/SceneTexts.h
#pragma once
// For a test's teardown: the live texts component goes with its game object while the scene's
// scripts are still up, so that no instance, nor its texts, outlives the test's scene.
#include "Assets/ui/Localization.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"

namespace Game {

inline void DestroyLiveTexts() {
    if (Localization* live = Localization::GetInstance())
        OrvexEngine::Object::DestroyImmediate(OrvexEngine::ScriptBehaviour(live).gameObject());
}

} // namespace Game
