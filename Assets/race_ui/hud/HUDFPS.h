// Assets/race_ui/hud/HUDFPS.h
#pragma once
// The display's frame-rate counter: off until something switches it on, then the label on its
// object shows the mean frame rate of each interval, red below 10, yellow below 30, else green.
#include "Assets/ui/UILabel.h"
#include "OrvexEngine/BehaviourClasses.h"

#include <cstdint>

namespace Game {

struct HUDFPS : Orvex::ScriptBehaviourLayout {
    float updateInterval;
    // The sum of the instantaneous frame rates in the interval so far.
    float accum;
    int32_t frames;
    float timeleft;
    UILabel* labelFps;

    void Construct() { updateInterval = 0.5f; }
    void Start();
    void Update();
};

} // namespace Game
