// Assets/ui/TweenPosition.h
#pragma once
// Moves its object's local position from one point to another.
#include "Assets/ui/UITweener.h"
#include "OrvexEngine/Api/GameObject.h"

namespace Game {

struct TweenPosition : UITweener {
    Orvex::Vector3Layout from;
    Orvex::Vector3Layout to;

    void OnUpdate(float factor, bool isFinished);
    // The object's tween (added when missing) from where the object is to the position, played
    // forward from the start; with no duration it is there at once.
    static TweenPosition* Begin(OrvexEngine::GameObject object, float duration,
                                Orvex::Vector3Layout position);
};

} // namespace Game
