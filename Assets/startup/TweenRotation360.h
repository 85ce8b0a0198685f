// Assets/startup/TweenRotation360.h
#pragma once
// A rotation tween that interpolates its Euler angles as vectors, by the engine's spherical
// interpolation, so that it can turn through more than half a turn.
#include "Assets/ui/TweenRotation.h"

namespace Game {

struct TweenRotation360 : TweenRotation {
    void OnUpdate(float factor, bool isFinished);
};

} // namespace Game
