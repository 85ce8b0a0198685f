// Assets/race/track/TropicalTrackWaterAnimator.h
#pragma once
// Water that drifts: every frame while on, its material's texture offset follows the clock along
// animDirection; flip mirrors the texture.
#include "OrvexEngine/Api/Material.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "OrvexEngine/Api/Vector2.h"
#include "Platform/ManagedRuntime/ManagedCoroutine.h"

namespace Game {

struct TropicalTrackWaterAnimator : Orvex::ScriptBehaviourLayout {
    float offset;
    OrvexEngine::Material waterMat;
    bool on;
    float animSpeed;
    bool flip;
    OrvexEngine::Vector2 animDirection;

    void Construct();
    void Start();
    Orvex::ManagedCoroutine AnimateWater();
};

} // namespace Game
