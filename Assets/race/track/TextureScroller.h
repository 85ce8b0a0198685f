// Assets/race/track/TextureScroller.h
#pragma once
// A sprite strip of `frames` columns on its renderer's material, moved on one column each time the
// tick, counting frame time at `rate`, passes 1.
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "OrvexEngine/Api/Vector2.h"

#include <cstdint>

namespace Game {

struct TextureScroller : Orvex::ScriptBehaviourLayout {
    float rate;
    int32_t frames;
    OrvexEngine::Vector2 _offset;
    float _tick;
    int32_t _step;
    float _scale;

    void Construct();
    void Start();
    void Update();
};

} // namespace Game
