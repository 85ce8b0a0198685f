// Assets/race/control/BaseGameLogicBoard.cpp
// The race controller's lap-time board: the recorded opponents' paces collected at the set-up, and
// the board and the comparison line refreshed on each lap the player completes.
#include "Assets/race/control/BaseGameLogic.h"

#include "Assets/data/ExpertCupManager.h"
#include "Assets/data/LocalizedNumber.h"
#include "Assets/data/RaceData.h"
#include "Assets/kit/Waits.h"
#include "Assets/net/Common/Util.h"
#include "Assets/protocol/cup/player_cup_class_rank_info.h"
#include "Assets/protocol/cup/player_cup_class_rank_table_info.h"
#include "Assets/protocol/cup/player_expert_cup_class_rank_info.h"
#include "Assets/protocol/cup/player_expert_cup_class_rank_table_info.h"
#include "Assets/protocol/league/player_league_race_rank_info.h"
#include "Assets/protocol/league/player_league_race_rank_table_info.h"
#include "Assets/protocol/vocabulary/prop.h"
#include "Assets/race/control/HudWidgets.h"
#include "Assets/startup/GameManager.h"
#include "Assets/ui/Localization.h"
#include "Platform/ManagedRuntime/ManagedTimeSpanFormat.h"

namespace Game {
namespace {

using brask::prop;

// The race time and player number of each record of a rank table, in the table's order.
template <typename Records>
std::vector<RecordedRaceTime> RecordedTimes(const Records& records) {
    std::vector<RecordedRaceTime> times;
    for (const auto& [key, record] : records) {
        if (record != nullptr)
            times.push_back({record->GetPropTable(prop::race_time),
                             static_cast<uint32_t>(record->GetPropTable(prop::player_no_high)),
                             static_cast<uint32_t>(record->GetPropTable(prop::player_no_low))});
    }
    return times;
}

void Show(UILabel* label, const std::string& text, const Orvex::ColorLayout& color) {
    SetLabelText(label, text);
    if (label != nullptr)
        label->color = color;
}

} // namespace

void BaseGameLogic::CollectAverageLapTimes() {
    const RaceData& race = Race();
    std::vector<RecordedRaceTime> records;
    const ExpertCupManager* expert = ExpertCupManager::GetInstance();
    if (GameManager::isPlayLeague) {
        if (race.leagueRaceRankTable != nullptr)
            records = RecordedTimes(race.leagueRaceRankTable->GetLeagueRaceRankTable());
    } else if (expert != nullptr && expert->isExpertCup) {
        if (race.expertCupRaceRankTable != nullptr)
            records = RecordedTimes(race.expertCupRaceRankTable->GetRankTable());
    } else if (race.cupRaceRankTable != nullptr) {
        records = RecordedTimes(race.cupRaceRankTable->GetRankTable());
    }
    State().avgLapTimeList = AverageLapTimes(records, totalLaps);
    if (GameManager::isPlayLeague)
        SortByAvgTime(State().avgLapTimeList);
}

void BaseGameLogic::FindLapTimeBoard() {
    const OrvexEngine::Transform hud = uiIngameGO ? uiIngameGO.transform() : OrvexEngine::Transform();
    trLapRank = hud ? hud.Find("Camera/Anchor/Panel/LapRank") : OrvexEngine::Transform();
    label1Rank = WidgetAt<UILabel>(trLapRank, "1/Rank");
    label1LapTime = WidgetAt<UILabel>(trLapRank, "1/LapTime");
    label2Rank = WidgetAt<UILabel>(trLapRank, "2/Rank");
    label2LapTime = WidgetAt<UILabel>(trLapRank, "2/LapTime");
    label3Rank = WidgetAt<UILabel>(trLapRank, "3/Rank");
    label3LapTime = WidgetAt<UILabel>(trLapRank, "3/LapTime");
}

Orvex::ManagedCoroutine BaseGameLogic::SetTrackLapTime(int32_t lap) {
    const OrvexEngine::ScriptBehaviour self(this);
    if (State().avgLapTimeList.empty()) {
        co_yield WaitForEndOfFrame();
        co_return;
    }
    const LapBoard board = BuildLapBoard(State().avgLapTimeList, lap, raceTime);
    State().copyList = board.copyList;
    co_yield WaitForEndOfFrame();

    UILabel* const labels[3][2] = {
        {label1Rank, label1LapTime}, {label2Rank, label2LapTime}, {label3Rank, label3LapTime}};
    const Orvex::ColorLayout white{1, 1, 1, 1};
    for (size_t row = 0; row < board.rows.size(); ++row) {
        const LapBoardRow& shown = board.rows[row];
        const std::string rank = shown.player ? Localization::Localize("MIG_LAP_CURRENT_RANK")
                                              : LocalizeWithNumber("RANKING", shown.rank);
        const Orvex::ColorLayout& color = shown.player ? white : rankColor;
        Show(labels[row][0], rank, color);
        Show(labels[row][1], Common::Util::RaceTimeToString(shown.milliseconds), color);
    }
    if (board.rows.size() == 2)
        SetActiveAt(trLapRank, "3", false);

    std::string difference = Orvex::FormatTimeSpanClock(board.difference);
    if (board.difference > 0)
        difference = "+" + difference;
    const std::string line = "[FF0000]VS[-] " + LocalizeWithNumber("RANKING", board.comparedRank) +
                             " [FFAF00]" + difference + "[-]";
    SetLabelText(labelRemainTimeText, line);
    if (trLapRank)
        trLapRank.localScale(OrvexEngine::Vector3{1, 1, 1});
    co_yield WaitForEndOfFrame();
}

} // namespace Game
