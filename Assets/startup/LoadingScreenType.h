// Assets/startup/LoadingScreenType.h
#pragma once
// What a scene change is for, which decides what the loading screen does while it is up.
#include <cstdint>

namespace Game {

enum class LoadingScreenType : int32_t {
    Initail = 0,
    InitialToRace = 1,
    InitialToMain = 2,
    MainToInitial = 3,
    MainToRace = 4,
    RaceToMain = 5,
    StartMission = 6,
    EndMission = 7,
    StartLeague = 8,
    EndLeague = 9,
    StartCup = 10,
    EndCup = 11,
    StartClanBattle = 12,
    StartClanMission = 13,
    LeagueData = 14,
    AllTrackDownload = 15,
    StartPractice = 16,
};

} // namespace Game
