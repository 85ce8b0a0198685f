// Assets/ui/TweenAlpha.h
#pragma once
// Fades the widget or the panel on its object between two alphas.
#include "Assets/ui/UITweener.h"

namespace Game {

struct TweenAlpha : UITweener {
    float from;
    float to;

    void OnUpdate(float factor, bool isFinished);
};

} // namespace Game
