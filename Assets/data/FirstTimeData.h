// Assets/data/FirstTimeData.h
#pragma once
// The first-time activities whose install-tracking events were already sent; the install tracking
// stores and reads it.
#include <cstdint>
#include <vector>

namespace Game {

// The activities are named by the hub's install tracking.
enum class Activity : int32_t {};

struct FirstTimeData {
    std::vector<Activity> activityHash;
};

} // namespace Game
