// Assets/ui/TweenScale.h
#pragma once
// Scales its object's local scale from one size to another.
#include "Assets/ui/UITweener.h"

namespace Game {

struct TweenScale : UITweener {
    Orvex::Vector3Layout from;
    Orvex::Vector3Layout to;

    void OnUpdate(float factor, bool isFinished);
};

} // namespace Game
