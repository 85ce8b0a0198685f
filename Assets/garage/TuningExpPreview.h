// Assets/garage/TuningExpPreview.h
#pragma once
// What a pending tuning would make of a car's experience bar: the level it reaches (never past the
// car's cap), the experience text, and the bar's fill before and after. The tuning view, its card
// list and the tutorial's dummy tuning show the same preview.
#include <cstdint>
#include <string>

namespace Game {

struct GarageDataManager;

struct TuningExpPreview {
    int32_t expectLevel = 0;
    // The expected level's text; empty while nothing is picked.
    std::string levelText;
    std::string expText;
    float currentSlide = 0;
    float afterSlide = 0;

    // exp and level are the car's cumulative experience and level, maxLevel its cap, gain what the
    // picked cards give.
    static TuningExpPreview Of(GarageDataManager& garage, int32_t exp, int32_t level, int32_t maxLevel,
                               int32_t gain);
};

} // namespace Game
