// Assets/ui/TweenColor.h
#pragma once
// Changes the colour of the widget on its object between two colours, alpha included.
#include "Assets/ui/UITweener.h"

namespace Game {

struct TweenColor : UITweener {
    Orvex::ColorLayout from;
    Orvex::ColorLayout to;

    void OnUpdate(float factor, bool isFinished);
};

} // namespace Game
