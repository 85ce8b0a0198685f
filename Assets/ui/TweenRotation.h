// Assets/ui/TweenRotation.h
#pragma once
// Turns its object between two sets of local Euler angles, each angle in a straight line, so that a
// turn of 360 degrees is a whole turn.
#include "Assets/ui/UITweener.h"

namespace Game {

struct TweenRotation : UITweener {
    Orvex::Vector3Layout from;
    Orvex::Vector3Layout to;

    void OnUpdate(float factor, bool isFinished);
};

} // namespace Game
