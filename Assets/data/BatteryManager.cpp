// Assets/data/BatteryManager.cpp
#include "Assets/data/BatteryManager.h"

#include "Assets/data/DataManager.h"
#include "Assets/net/Common/Util.h"
#include "Assets/net/Logging/Log.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Platform/ManagedRuntime/ManagedMetadataFlags.h"
#include "Platform/ManagedRuntime/ManagedStringFormat.h"

namespace Game {
namespace {

constexpr int16_t kTerm = 20078;
constexpr int16_t kMaxCount = 20079;

// 32-bit arithmetic that wraps, as the counts and times are kept.
int32_t Wrapped(int64_t value) {
    // Keeps the low 32 bits, so 2147483647 + 1 becomes -2147483648. Callers widen an operand to
    // int64_t first, because the same sum in int32_t would be undefined.
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(value)));
}

// A null store is logged on each call and handed back; the getters below then answer 0 and the
// setters drop the value.
DataStore* Store() {
    DataStore* store = DataManager::GetStore();
    if (store == nullptr)
        Tovrel::Logging::Log::Error("BatteryManager: no data store");
    return store;
}

} // namespace

int32_t BatteryManager::get_remainCnt() { return Store() != nullptr ? Store()->playerBattery() : 0; }
void BatteryManager::set_remainCnt(int32_t value) {
    if (DataStore* store = Store())
        store->playerBattery(value);
}
int32_t BatteryManager::get_maxCnt() { return Store() != nullptr ? Store()->Config(kMaxCount) : 0; }
int32_t BatteryManager::get_m_chargedTime() { return Store() != nullptr ? Store()->playerBatteryTime() : 0; }
void BatteryManager::set_m_chargedTime(int32_t value) {
    if (DataStore* store = Store())
        store->playerBatteryTime(value);
}
int32_t BatteryManager::get_m_term() { return Store() != nullptr ? Store()->Config(kTerm) : 0; }

std::string BatteryManager::GetRemainTimeString() {
    const int32_t now = Wrapped(int64_t{Wrapped(Common::Util::GetCurTime())} + Wrapped(Common::Util::timeGap));
    const int32_t remain = get_remainCnt();
    const int32_t max = get_maxCnt();
    // Without a store both counts read 0, so that case ends here too.
    if (remain >= max)
        return std::string();
    const int32_t charged = get_m_chargedTime();
    const int32_t term = get_m_term();
    // Without a period no charge can be counted.
    if (charged < 1 || term == 0)
        return "error";
    // Whole periods since the last charge: now 1000, charged 300 and term 300 give 700 / 300 = 2.
    int32_t n = Wrapped(int64_t{now} - charged) / term;
    if (n < 0)
        return "error2";
    int32_t next = 0;
    if (n > 0) {
        if (Wrapped(int64_t{remain} + n) < max) {
            set_remainCnt(Wrapped(int64_t{remain} + n));
        } else {
            // Counts only the missing charges: at 9 of 10 with n = 2, one is taken.
            n = Wrapped(int64_t{max} - remain);
            set_remainCnt(max);
        }
        next = Wrapped(int64_t{charged} + int64_t{term} * (int64_t{n} + 1));
        // Moves on by the counted periods, not to now: 300 + 2 * 300 = 900, so the 100 already
        // waited counts towards the charge at 1200. Left at 300, the next call would add the same
        // two charges again.
        set_m_chargedTime(Wrapped(int64_t{charged} + int64_t{n} * term));
    } else {
        next = Wrapped(int64_t{charged} + term);
    }
    int32_t minutes = 0;
    int32_t seconds = 0;
    Common::Util::GetCurTimeGapMinAndSec(next, minutes, seconds);
    Orvex::ManagedObject* const arguments[] = {
        Orvex::ManagedHeap::BoxPrimitive(Orvex::kManagedElementI4, &minutes),
        Orvex::ManagedHeap::BoxPrimitive(Orvex::kManagedElementI4, &seconds)};
    // Pads both numbers to two digits, so 4 and 7 read "04:07".
    return Orvex::FormatComposite("{0:00}:{1:00}", arguments);
}

} // namespace Game
