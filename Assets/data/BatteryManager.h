// Assets/data/BatteryManager.h
#pragma once
// The energy a race costs, shown as a battery: the count and the last charge's time are the
// store's money values 626 and 627; between answers the client advances them by whole periods.
// A plain manager, made on first access, with no state of its own.
#include "Assets/kit/PersistentSingleton.h"

#include <cstdint>
#include <string>

namespace Game {

struct BatteryManager : Singleton<BatteryManager> {
    static BatteryManager* get_instance() { return GetInstance(); }

    int32_t get_remainCnt();
    void set_remainCnt(int32_t value);
    int32_t get_maxCnt();
    int32_t get_m_chargedTime();
    void set_m_chargedTime(int32_t value);
    int32_t get_m_term();

    // Adds the charges that came back and answers the time to the next as "mm:ss": empty when
    // full, "error" without a charge time or a period, "error2" for a charge time after now.
    std::string GetRemainTimeString();
};

} // namespace Game
