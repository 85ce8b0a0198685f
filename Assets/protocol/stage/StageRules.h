// Assets/protocol/stage/StageRules.h
#pragma once
// What the stage, mission and track records mean to the screens that show them and to the garage
// that prepares a race: one reading of each key, for every caller.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace brask::protocol {

class player_answer_info;
class player_mission_progress_info;

// The race-start answer header's values the race set-up takes.
struct RaceStartKeys {
    int32_t serverKey = 0;
    // Above 0: an achievement to report.
    int32_t googleAchieveNo = 0;
    int32_t teamSkillLevel = 0;
    int32_t teamSkillDuration = 0;
    int32_t teamSkillVolume = 0;
};

class StageRules {
public:
    // The five gacha-point values a stage-clear panel shows, highest first: the base plus four,
    // three, two, one and no steps, a step being a tenth of the base moved to the nearest ten.
    static std::array<int32_t, 5> GachaPointSteps(int32_t stageGachaPoint);
    // The sprite of a recommended car grade n: "popup_c" and n - 1.
    static std::string GradeSprite(int32_t recommendGrade);
    // The track kinds (0 on-road, 1 on-road in rain, 2 off-road, 3 off-road in rain) of a race's
    // road and weather: road 3 is both roads, weather 2 is rain; any other road gives none.
    static std::vector<int32_t> TrackKinds(int32_t road, int32_t weather);
    // The mission race to run next: the first race from 2 on whose race_complete is below its
    // predecessor's, or race 1 when there is none.
    static int16_t NextMissionRace(const player_mission_progress_info& progress);

    static RaceStartKeys ReadRaceStart(const player_answer_info& header);
    // A race-finish answer's limited item is an offer only when its header names the event.
    static bool OffersLimitedItem(const player_answer_info& header);
    // A mission race-finish answer's race_complete above 0.
    static bool RaceSucceeded(const player_answer_info& header);
};

} // namespace brask::protocol
