// Assets/race_ui/requests/PracticeScore.cpp
#include "Assets/race_ui/requests/PracticeScore.h"

#include "Assets/data/RankData.h"
#include "Assets/net/Common/RaceTime.h"

namespace Game {

int32_t PracticeScore::Score(RankData& store, const std::string& key, const PracticeRun& run,
                             std::span<const uint8_t> packedRun) {
    if (store.practiceData == nullptr)
        store.LoadPracticeData();
    const int32_t time = Common::RaceTime::ToMilliseconds(run.seconds);
    int32_t best = 0;
    int32_t carNo = 0;
    int32_t carLv = 0;
    int32_t driverNo = 0;
    store.LoadRaceData(key, best, carNo, carLv, driverNo);
    // Zero means no stored run. A tie keeps the old run and its ghost: 59000 against 59000 saves
    // nothing.
    if (best == 0 || best > time)
        store.SavePracticeData(key, packedRun, time, run.carNo, run.carLv, run.driverNo);
    // Still the value read before the save, so a first run of 60 s returns 0, not 60000.
    return best;
}

} // namespace Game
