// Assets/garage/TuningExpPreview.cpp
#include "Assets/garage/TuningExpPreview.h"

#include "Assets/garage/GarageCarStats.h"
#include "Assets/garage/GarageTexts.h"
#include "Assets/garage_data/GarageDataManager.h"

#include <algorithm>

namespace Game {
// Named apart from its neighbours' helpers, which share its unity source.
namespace tuning_exp_preview {

float Fill(int32_t within, int32_t span) {
    return GarageCarStats::Ratio(static_cast<float>(within), static_cast<float>(span));
}

// The car's own bar over a level with no next row stands full; what a pick would reach stays at
// Fill's 0.
float CurrentFill(int32_t within, int32_t span) {
    return span > 0 ? Fill(within, span) : 1.0f;
}

} // namespace tuning_exp_preview

TuningExpPreview TuningExpPreview::Of(GarageDataManager& garage, int32_t exp, int32_t level, int32_t maxLevel,
                                      int32_t gain) {
    using namespace tuning_exp_preview;
    TuningExpPreview preview;
    const int32_t total = exp + gain;
    preview.expectLevel = std::min(garage.GetExpectLevel(total), maxLevel);
    if (gain == 0) {
        const int32_t base = garage.GetMinExpect(level);
        const int32_t span = garage.GetMinExpect(level + 1) - base;
        preview.expText = std::to_string(exp - base) + " / " + std::to_string(span);
        preview.currentSlide = CurrentFill(exp - base, span);
        return preview;
    }
    const int32_t shown = preview.expectLevel;
    preview.levelText = std::to_string(shown);
    if (shown >= maxLevel) {
        preview.expText = GarageTexts::ExpGain(0, garage.GetMinExpect(maxLevel) - garage.GetMinExpect(maxLevel - 1), gain);
        return preview;
    }
    const int32_t base = garage.GetMinExpect(shown);
    const int32_t span = garage.GetMinExpect(shown + 1) - base;
    preview.expText = GarageTexts::ExpGain(total - base, span, gain);
    preview.afterSlide = Fill(total - base, span);
    preview.currentSlide = shown == level ? CurrentFill(exp - base, span) : 0.0f;
    return preview;
}

} // namespace Game
