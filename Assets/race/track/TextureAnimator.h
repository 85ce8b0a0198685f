// Assets/race/track/TextureAnimator.h
#pragma once
// Shows its frames one after another on its own copy of the renderer's material, a frame every
// frameDelay seconds: at most one frame an update, the schedule catching up with the clock.
#include "Assets/kit/ManagedTypeOf.h"
#include "OrvexEngine/Api/Material.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "OrvexEngine/Api/Texture2D.h"

#include <cstdint>

namespace Game {

struct TextureAnimator : Orvex::ScriptBehaviourLayout {
    ArrayOf<OrvexEngine::Texture2D>* frames;
    float frameDelay;
    float _lastFrameTime;
    int32_t _index;
    OrvexEngine::Material _mat;

    void Construct() { frameDelay = 0.05f; }
    void Start();
    void Update();
};

} // namespace Game
