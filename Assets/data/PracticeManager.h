// Assets/data/PracticeManager.h
#pragma once
// The player's choice on the practice screen: track, laps, weather, road type, obstacles and
// direction. The practice race copies it into its set-up, and its track key names the practice
// record and ghost of the run. The first to start registers and is kept across loads; a later one
// stays where it is, unregistered.
#include "OrvexEngine/Api/ScriptBehaviour.h"

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

namespace Game {

struct PracticeManager : Orvex::ScriptBehaviourLayout {
    // The slot is static data, which the collector scans.
    static inline std::atomic<PracticeManager*> s_Instance{nullptr};

    bool isBlueToothGame;
    int32_t trackNo;
    int32_t lapCnt;
    int32_t weather;
    int32_t road;
    int32_t obstacle;
    // 1 forward, any other value reverse.
    int32_t direction;

    // The registered manager; null while none has started or once it is destroyed.
    static PracticeManager* get_instance();
    // Empties the slot (tests).
    static void ClearInstance() { s_Instance.store(nullptr); }

    void Awake();
    void Start();
    // trackNo, weather and direction in decimal, joined.
    std::string GetTrackKeyString() const;
    // The store's tracks of this road type (476), in the table's order.
    std::vector<int32_t> GetTrackNoListByRoadType(int32_t roadType) const;
    // False for the tracks that have no reverse direction.
    static bool IsReveseEnable(int32_t trackNo);
};

} // namespace Game
