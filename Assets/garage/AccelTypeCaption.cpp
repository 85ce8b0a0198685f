// Assets/garage/AccelTypeCaption.cpp
#include "Assets/garage/AccelTypeCaption.h"

#include "Assets/protocol/garage/game_car_level_stat_info.h"
#include "Assets/protocol/vocabulary/prop.h"
#include "Assets/ui/Localization.h"

#include <algorithm>

namespace Game {

// Compares a car's three acceleration values to choose one of three localization keys, and returns
// the localized text.
std::string AccelTypeCaption(const brask::protocol::game_car_level_stat_info* info) {
    using brask::prop;
    if (info == nullptr)
        return "";
    const int32_t accel1 = info->GetPropTable(prop::accel1);
    const int32_t accel2 = info->GetPropTable(prop::accel2);
    const int32_t largest = std::max({accel1, accel2, info->GetPropTable(prop::accel3)});
    // The second value is tested first: 50, 50, 40 gives ACCELTYPE_INFO2, and 50, 40, 50 gives
    // ACCELTYPE_INFO1. ACCELTYPE_INFO3 needs a third value larger than both others.
    return Localization::Localize(largest == accel2   ? "ACCELTYPE_INFO2"
                                  : largest == accel1 ? "ACCELTYPE_INFO1"
                                                      : "ACCELTYPE_INFO3");
}

} // namespace Game
