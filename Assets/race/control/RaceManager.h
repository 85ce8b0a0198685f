// Assets/race/control/RaceManager.h
#pragma once
// The next race's set-up: each mode's set-up builds a new race record from the race-start answer
// and the game tables, keeps it as raceData and asks for the main-to-race transition with the
// mode's loading screen. One component kept across scene loads; the data store and the start-up
// reach it through the data area's race door.
#include "Assets/kit/NativeHandle.h"
#include "Assets/kit/PersistentSingleton.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Game {

class RaceData;
enum class RaceMode : int32_t;

// What the manager keeps outside its managed layout.
struct RaceManagerState {
    std::shared_ptr<RaceData> m_raceData;
    std::vector<std::string> aiUserName;
    std::vector<std::string> aiUserNameUsed;
};

struct RaceManager : PersistentSingleton<RaceManager> {
    // The server key of the last race-start answer, which the race-finish requests send back.
    static inline int32_t raceServerKey = 0;

    NativeHandle<RaceManagerState> m_State;

    static RaceManager* GetInstance() { return PersistentSingleton::GetInstance(); }

    // The first instance also opens the race door; a later one destroys its game object.
    void Awake();
    void OnDestroy();
    void Finalize();

    std::shared_ptr<RaceData> raceData() const;
    void raceData(std::shared_ptr<RaceData> value);

    // 2 Elimination, 3 TimeExtend, 4 Boss, 5 Reverse, anything else Normal.
    static RaceMode GetRaceMode(int32_t mode);
    // Forgets the ghost of the held race.
    void ResetGhostCar();
};

} // namespace Game
