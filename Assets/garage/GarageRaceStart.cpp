// Assets/garage/GarageRaceStart.cpp
// Race start of every mode: the stage panel by mode, the answers of the race-start requests this
// screen handles itself, the ghost unpacking, the race-start coroutines with their three steps,
// and the tear-down before the race manager's set-up loads the race scene.
#include "Assets/garage/GarageUIManager.h"

#include "Assets/data/CupManager.h"
#include "Assets/data/DataManager.h"
#include "Assets/data/ExpertCupManager.h"
#include "Assets/data/LeagueManager.h"
#include "Assets/data/PlayerDataManager.h"
#include "Assets/data/StageManager.h"
#include "Assets/hub/PartytrackPlugIn.h"
#include "Assets/kit/Waits.h"
#include "Assets/net/Common/GhostCodec.h"
#include "Assets/net/Common/PopupType.h"
#include "Assets/protocol/account/player_answer_info.h"
#include "Assets/protocol/account/player_money_info.h"
#include "Assets/protocol/clan/gc_ls_player_clan_match_attack_race_start_ans.h"
#include "Assets/protocol/clan/gc_ls_player_clan_match_defence_race_start_ans.h"
#include "Assets/protocol/clan/gc_ls_player_clan_match_record_race_start_ans.h"
#include "Assets/protocol/clan/gc_ls_player_clan_mission_race_start_ans.h"
#include "Assets/protocol/cup/game_race_position_table_info.h"
#include "Assets/protocol/cup/gc_ls_player_cup_race_start_ans.h"
#include "Assets/protocol/cup/gc_ls_player_expert_cup_race_start_ans.h"
#include "Assets/protocol/cup/player_cup_class_rank_table_info.h"
#include "Assets/protocol/cup/player_cup_position_table_info.h"
#include "Assets/protocol/cup/player_expert_cup_class_rank_table_info.h"
#include "Assets/protocol/cup/player_expert_cup_position_table_info.h"
#include "Assets/protocol/garage/game_car_level_stat_info.h"
#include "Assets/protocol/garage/player_car_table_info.h"
#include "Assets/protocol/league/gc_ls_player_league_race_start_ans.h"
#include "Assets/protocol/league/player_ghost_play_table_info.h"
#include "Assets/protocol/league/player_league_position_table_info.h"
#include "Assets/protocol/league/player_league_race_rank_table_info.h"
#include "Assets/protocol/stage/gc_ls_player_mission_race_start_ans.h"
#include "Assets/protocol/stage/gc_ls_player_stage_race_start_ans.h"
#include "Assets/protocol/stage/player_stage_info.h"
#include "Assets/protocol/stage/player_stage_table_info.h"
#include "Assets/protocol/vocabulary/prop.h"
#include "Assets/race/control/RaceDoors.h"
#include "Assets/race/control/RaceManager.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Assets/startup/AssetBundleManager.h"
#include "OrvexEngine/Api/Resources.h"
#include "Assets/startup/GameManager.h"
#include "Assets/ui/Localization.h"
#include "Assets/ui/UIAtlas.h"
#include "Assets/ui/UITools.h"

namespace Game {

using namespace brask::protocol;
using brask::prop;

// Named apart from its neighbours' helpers, which share its unity source.
namespace race_start {

// Result codes are compared with the answer's result after its cast to uint16_t. Every value here
// lies below 32768, so both sides promote to the same int. A code with no branch in a given
// handler ends in ShowErrorResult, so a new code needs a branch only where its mode wants its own
// pop-up.
constexpr int16_t kSuccess = 1;
constexpr int16_t kInsufficientBattery = 23101;
constexpr int16_t kExpiredMission = 23201;
constexpr int16_t kExpiredCup = 23204;
constexpr int16_t kExpiredLeague = 23203;
constexpr int16_t kClanBan = 23510;
constexpr int16_t kClanMatchPhaseOver = 23513;
constexpr int16_t kClanMatchStarted = 23521;
constexpr int16_t kClanMissionEnded = 23601;

// An answer without its info block reads as 0 for every key, which spares the callers a null
// check. They can't tell a missing block from a stored 0, so 0 has to be an acceptable value
// wherever this is used.
int32_t AnswerValue(const std::shared_ptr<player_answer_info>& info, int16_t key) {
    return info != nullptr ? info->GetPropTable(key) : 0;
}

template <class Ans>
void SendAchievement(const Ans& ans) {
    // Numbers below 1 mean there is nothing to report; that covers the 0 AnswerValue gives for a
    // missing info block.
    if (const int32_t achievement = AnswerValue(ans.GetAnswerInfo(), prop::google_achieve_no); achievement >= 1)
        GoogleAchieveManager::SendAchievement(achievement);
}

template <class Ans>
void TakeMoney(const Ans& ans) {
    // Without a data store or a money block the stored money stays as it is. ReportBatteryLack
    // calls this too, so a refused start can still refresh the balance.
    if (DataStore* store = DataManager::GetStore(); store != nullptr && ans.GetMoneyInfo() != nullptr)
        store->UpdatePlayerMoneyInfo(ans.GetMoneyInfo()->GetPropTable());
}

// The race key the finish sends back, then the answer's cars and money.
template <class Ans>
void TakeRaceStart(const Ans& ans) {
    // The key is overwritten on every accepted start, and becomes 0 when the answer has no info
    // block, so a key from an earlier race never stays behind.
    RaceManager::raceServerKey = AnswerValue(ans.GetAnswerInfo(), prop::server_key);
    // The handlers call ShowPlayerCoin only after this function has returned, so that the display
    // is refreshed once the store has been given the answer's money.
    if (DataStore* store = DataManager::GetStore(); store != nullptr && ans.GetCarTableInfo() != nullptr)
        store->UpdatePlayerCarInfoDic(ans.GetCarTableInfo()->GetCarTable());
    TakeMoney(ans);
}

// What every race-start answer hands to its coroutine: the team skill, the items and the car's
// statistics, each a copy of the answer's.
struct RaceValues {
    // ValuesOf and the Init coroutines fill this struct by position in a braced list. The three
    // skill values share one type, so swapping two fields here would still compile and would
    // silently exchange level, duration and volume.
    int32_t teamSkillLv = 0;
    int32_t teamSkillDur = 0;
    int32_t teamSkillVol = 0;
    GarageUIManager::Items items;
    GarageUIManager::LevelStat levelStatInfo;
};

// Works for any answer type that offers GetAnswerInfo, GetGameItems and GetCarLevelStatInfo.
// Handlers call it after the answer has been accepted and then move the items and statistics on
// into the coroutine.
template <class Ans>
RaceValues ValuesOf(const Ans& ans) {
    RaceValues values{AnswerValue(ans.GetAnswerInfo(), prop::team_skill_lv),
                      AnswerValue(ans.GetAnswerInfo(), prop::team_skill_dur),
                      AnswerValue(ans.GetAnswerInfo(), prop::team_skill_vol), ans.GetGameItems(), nullptr};
    // The statistics get an object of their own, because the race is set up several resumptions
    // later. An answer that carries none leaves the pointer null, and that null is passed on to
    // the race manager as it is.
    if (ans.GetCarLevelStatInfo() != nullptr)
        values.levelStatInfo = std::make_shared<game_car_level_stat_info>(*ans.GetCarLevelStatInfo());
    return values;
}

// A copy of the answer's ghost table whose bytes, when there are any, are unpacked (none when they
// do not unpack).
GarageUIManager::GhostTable UnpackedGhost(const std::shared_ptr<player_ghost_play_table_info>& ghost) {
    // The result is never null: a missing ghost becomes a default-built table. The bytes are
    // replaced in this copy, so the answer keeps its packed ones and converting it a second time
    // would start from the same input.
    auto table = ghost != nullptr ? std::make_shared<player_ghost_play_table_info>(*ghost)
                                  : std::make_shared<player_ghost_play_table_info>();
    // Empty bytes mean there is no ghost to unpack, so the codec isn't asked and the table passes
    // through with its other fields intact.
    if (!table->GetGhostInfo().empty()) {
        const std::shared_ptr<std::vector<uint8_t>> samples = GarageUIManager::Decompress(table->GetGhostInfo());
        // Bytes that fail to unpack are replaced by an empty vector. Leaving the packed bytes in
        // place would let them be read as samples later on.
        table->SetGhostInfo(samples != nullptr ? std::move(*samples) : std::vector<uint8_t>());
    }
    return table;
}

// Record can't be deduced from the argument, so callers name it and leave Table to deduction, as
// in PositionsOf<player_cup_position_car_info>(...). A null table gives an empty dictionary, the
// same result as a table without entries.
template <class Record, class Table>
GarageUIManager::PositionTable<Record> PositionsOf(const std::shared_ptr<Table>& table) {
    GarageUIManager::PositionTable<Record> positions;
    if (table != nullptr) {
        for (const auto& [key, record] : table->GetPositionTable())
            positions.Set(key, record);
    }
    return positions;
}

// Gives the caller an object of its own, default-built when the answer has none. The league and
// cup hand-overs dereference their rank table and skip the race set-up on null, so this non-null
// result is what lets them go ahead.
template <class Record>
std::shared_ptr<Record> CopyOf(const std::shared_ptr<Record>& record) {
    return record != nullptr ? std::make_shared<Record>(*record) : std::make_shared<Record>();
}

// The title and text are localization keys, not display strings. The garage goes along as the last
// argument and the type tells the pop-ups apart. With no pop-up manager nothing opens, yet the
// callers still treat the failure as dealt with and return.
void OpenPopup(GarageUIManager& garage, const char* title, const char* text, int32_t type) {
    if (PopupUIManager* popup = GarageUIManager::popupUIManager)
        popup->OpenSinglePopup(Localization::Localize(title), Localization::Localize(text),
                               Localization::Localize("OK"), type, &garage);
}

// The special missions' difficulties 1 to 6 each have a first start of their own.
void SendDifficultyEvent(int32_t difficultNo) {
    // The event is found by offset from the first one: difficulty 1 gives
    // FIRST_SPECIAL_MISSION_D1_START itself, and difficulty 3 the value two above it. This needs
    // the six enumerators to stay consecutive and in order; a number outside 1 to 6 would land on
    // an unrelated activity, so it sends nothing.
    if (difficultNo >= 1 && difficultNo <= 6)
        PartytrackPlugIn::SendEvent(static_cast<Activity>(static_cast<int32_t>(Activity::FIRST_SPECIAL_MISSION_D1_START) +
                                                          difficultNo - 1));
}

// Runs before the first yield of RaceStartSteps. Only these two modes report here; the league's
// event belongs to the second step and the first stage's to the third, while the difficulty events
// go out from the special mission's answer handler.
void SendFirstStepEvent(int32_t raceMode) {
    if (raceMode == GameManager::RACE_CLAN_MISSION)
        PartytrackPlugIn::SendEvent(Activity::FIRST_CLAN_MISSION_START);
    else if (raceMode == GameManager::RACE_CLAN_MATCH_RECORD)
        PartytrackPlugIn::SendEvent(Activity::FIRST_CLAN_RECORD);
}

// The second step's event, then the flags the race scene reads of its mode.
void SetRaceFlags(int32_t raceMode) {
    // Flags are only raised here, none is lowered, so a flag left over from an earlier race would
    // stand beside the new one. A mode without a case changes nothing.
    switch (raceMode) {
    case GameManager::RACE_MISSION:
        GameManager::isPlayMission = true;
        // Both mission modes ask for the animation as well as raising their own flag; no other
        // mode touches needMissionAnimation here.
        GameManager::needMissionAnimation = true;
        break;
    case GameManager::RACE_SPECIAL_MISSION:
        GameManager::isPlaySpecialMission = true;
        GameManager::needMissionAnimation = true;
        break;
    case GameManager::RACE_LEAGUE:
        PartytrackPlugIn::SendEvent(Activity::FIRST_LEAGUE_ENTER);
        GameManager::isPlayLeague = true;
        break;
    case GameManager::RACE_CHALLENGE:
    // The ordinary and the expert cup share one flag, so isPlayChallenge alone can't tell them
    // apart; the race mode can.
    case GameManager::RACE_EXPERT_CHALLENGE: GameManager::isPlayChallenge = true; break;
    case GameManager::RACE_CLAN_MISSION: GameManager::isPlayClanMission = true; break;
    case GameManager::RACE_CLAN_MATCH_RECORD: GameManager::isPlayClanMatchRecord = true; break;
    case GameManager::RACE_CLAN_MATCH_ATTACK: GameManager::isPlayClanMatchAttack = true; break;
    case GameManager::RACE_CLAN_MATCH_DEFENCE: GameManager::isPlayClanMatchDefence = true; break;
    case GameManager::RACE_PRACTICE: GameManager::isPlayPracticeRace = true; break;
    case GameManager::RACE_BLUETOOTH: GameManager::isPlayBlueToothRace = true; break;
    default: break;
    }
}

// Called from inside the hand-over, so it gives the race number held at that moment and not the
// one held when the answer came in. Without a stage state it is 0.
int32_t StageRaceNo() {
    const StageState* stage = StageManager::GetState();
    return stage != nullptr ? stage->m_raceNo : 0;
}

// Looked up afresh at each hand-over. The closures wait across several frames, so they don't hold
// a manager pointer taken earlier, and each checks this result for null before using it.
RaceManager* Races() { return RaceManager::GetInstance(); }

// The money the answer carries, then the pop-up that sends the player to charge batteries.
template <class Ans>
void ReportBatteryLack(GarageUIManager& garage, const Ans& ans) {
    // The money is stored before the pop-up opens, so the store already has the balance the server
    // sent with its refusal by the time the player reads the message.
    TakeMoney(ans);
    OpenPopup(garage, "AUTO_DRIVE", "AUTO_DRIVE_NO_BETTERY", Common::PopupType::POPUP_NEED_BATTERY_ERROR);
}

// A cup answer but success reported: an expired cup, the lack of batteries where the cup reads it,
// any other code as the garage's error; false for success.
template <class Ans>
bool ReportCupFailure(GarageUIManager& garage, const Ans& ans, bool readsBattery) {
    const auto result = static_cast<uint16_t>(ans.GetResult());
    if (result == kSuccess)
        return false;
    if (result == kExpiredCup)
        OpenPopup(garage, "CUI_POPUP_TITLE", "CUI_POPUP_INVALID_CUP_NO",
                  Common::PopupType::POPUP_INVALID_CUP_NO);
    else if (readsBattery && result == kInsufficientBattery)
        ReportBatteryLack(garage, ans);
    else
        garage.ShowErrorResult(result);
    return true;
}

// A cup's start taken: the achievement, the race key, cars and money, and the chances the selected
// class has left.
template <class Ans, class Cups>
void TakeCupRaceStart(const Ans& ans, Cups* cups) {
    SendAchievement(ans);
    TakeRaceStart(ans);
    // The chances are booked on the class selected now, not on one named by the answer. An answer
    // without an info block books 0 chances left.
    if (cups != nullptr)
        cups->State().UpdateRemainChance(cups->State().mSelectClassNo,
                                         AnswerValue(ans.GetAnswerInfo(), prop::remain_chance));
}

using WithRaceNo = void (RaceManager::*)(int32_t, int32_t, int32_t, int32_t, int32_t, RaceManager::Items,
                                         RaceManager::LevelStat);
using CarOnly = void (RaceManager::*)(int32_t, int32_t, int32_t, int32_t, RaceManager::Items, RaceManager::LevelStat);
using GhostThenCar = void (RaceManager::*)(RaceManager::GhostTable, int32_t, int32_t, int32_t, int32_t,
                                           RaceManager::Items, RaceManager::LevelStat);
using CarThenGhost = void (RaceManager::*)(int32_t, RaceManager::GhostTable, int32_t, int32_t, int32_t,
                                           RaceManager::Items, RaceManager::LevelStat);

// The hand-overs to the race manager's set-ups, by the order of their arguments; the car is the one
// selected at the hand-over, and a mission's race the stage manager's then.
std::function<void(int16_t)> HandOver(WithRaceNo setUp, RaceValues v) {
    return [setUp, v](int16_t carNo) {
        if (RaceManager* races = Races())
            (races->*setUp)(carNo, StageRaceNo(), v.teamSkillLv, v.teamSkillDur, v.teamSkillVol, v.items,
                            v.levelStatInfo);
    };
}
// For set-ups that take no race number. It differs from the overload above only in leaving out the
// StageRaceNo() argument.
std::function<void(int16_t)> HandOver(CarOnly setUp, RaceValues v) {
    return [setUp, v](int16_t carNo) {
        if (RaceManager* races = Races())
            (races->*setUp)(carNo, v.teamSkillLv, v.teamSkillDur, v.teamSkillVol, v.items, v.levelStatInfo);
    };
}
// The ghost comes before the car number here and after it in the next overload. The closure shares
// ownership of the table, which keeps it alive until the race manager has been called.
std::function<void(int16_t)> HandOver(GhostThenCar setUp, GarageUIManager::GhostTable ghost, RaceValues v) {
    return [setUp, ghost, v](int16_t carNo) {
        if (RaceManager* races = Races())
            (races->*setUp)(ghost, carNo, v.teamSkillLv, v.teamSkillDur, v.teamSkillVol, v.items, v.levelStatInfo);
    };
}
// Same capture rules as the other ghost overload, with the car number first. The two method types
// can't be confused, because their first parameters differ in type.
std::function<void(int16_t)> HandOver(CarThenGhost setUp, GarageUIManager::GhostTable ghost, RaceValues v) {
    return [setUp, ghost, v](int16_t carNo) {
        if (RaceManager* races = Races())
            (races->*setUp)(carNo, ghost, v.teamSkillLv, v.teamSkillDur, v.teamSkillVol, v.items, v.levelStatInfo);
    };
}

// The rank the stage held before this race, which its result compares with.
void KeepStageRank() {
    // The old rank has to be taken before the race, since a result would have nothing to compare
    // with once the stage's record has moved on. When the state, the table or the stage's entry is
    // missing, oldStageRank keeps its former value.
    StageState* stage = StageManager::GetState();
    std::shared_ptr<player_stage_info> played;
    // GetStageTable reports by its return value whether the stage was found and hands the record
    // back through played, so played is read only behind this test.
    if (stage != nullptr && stage->m_player_stage_table != nullptr &&
        stage->m_player_stage_table->GetStageTable(static_cast<int16_t>(stage->m_stageNo), played))
        stage->oldStageRank = played->GetPropTable(prop::achieve_no);
}

// The answer's codes but success: the mode's own pop-up, any other the garage's error; false for
// success.
template <class Ans>
bool ReportClanFailure(GarageUIManager& garage, const Ans& ans, int32_t raceMode) {
    const auto result = static_cast<uint16_t>(ans.GetResult());
    const bool mission = raceMode == GameManager::RACE_CLAN_MISSION;
    const bool record = raceMode == GameManager::RACE_CLAN_MATCH_RECORD;
    if (result == kSuccess)
        return false;
    if (result == kClanBan)
        OpenPopup(garage, "CLAN_CLANBATTLE_RACE", "CLAN_BAN_POPUP_DESC", Common::PopupType::POPUP_CLAN_BAN);
    else if (mission && result == kClanMissionEnded)
        OpenPopup(garage, "COMISSION_TITLE", "COMISSION_POPUP_ENDMISSION",
                  Common::PopupType::POPUP_CLAN_MISSION_END);
    else if (record && result == kClanMatchStarted)
        OpenPopup(garage, "CLAN_CLANBATTLE_RACE", "CLAN_CLANBATTLE_PHASECHANGE1",
                  Common::PopupType::POPUP_CLAN_MATCH_ALREADY_STARTED);
    else if (!mission && !record && result == kClanMatchPhaseOver)
        OpenPopup(garage, "CLAN_CLANBATTLE_RACE", "CLAN_CLANBATTLE_PHASECHANGE2",
                  Common::PopupType::POPUP_CLAN_SEASON_EXPIRED);
    else
        garage.ShowErrorResult(result);
    return true;
}

} // namespace race_start

void GarageUIManager::InitRaceData() {
    // Each mode with a panel of its own has a case. The three clan match modes share the default,
    // and so does any other value, practice and Bluetooth included, so a new mode shows the clan
    // match panel until it gets a case.
    switch (GameManager::mRaceMode) {
    case GameManager::RACE_MISSION: InitMissionStage(); break;
    case GameManager::RACE_SPECIAL_MISSION: InitSpecialMissionStage(); break;
    case GameManager::RACE_CLAN_MISSION: InitClanMissionStage(); break;
    case GameManager::RACE_CHALLENGE: InitChallengeStage(); break;
    case GameManager::RACE_EXPERT_CHALLENGE: InitExpertChallengeStage(); break;
    case GameManager::RACE_LEAGUE: InitLeagueStage(); break;
    default: InitClanMatchStage(); break;
    }
}

// The codec's bounds hold, not the stated length alone: a length off the wire never sizes an array
// by itself, and a stream that ends short of it or runs past it is no ghost rather than one with a
// zero tail.
std::shared_ptr<std::vector<uint8_t>> GarageUIManager::Decompress(const std::vector<uint8_t>& bSource) {
    auto samples = std::make_shared<std::vector<uint8_t>>();
    // Unpack writes into the fresh vector, and a failure drops that vector together with whatever
    // was written. Null therefore means the bytes were no ghost, while a non-null result is a
    // complete one, even if empty.
    if (!Common::GhostCodec::Unpack(bSource, *samples))
        return nullptr;
    return samples;
}

void GarageUIManager::MissionRaceStartResult(const gc_ls_player_stage_race_start_ans& ans) {
    const auto result = static_cast<uint16_t>(ans.GetResult());
    // The lack of batteries is tested before the general failure because it is a failure code too;
    // in the other order the player would get the plain error and the answer's money would be
    // lost.
    if (result == race_start::kInsufficientBattery) {
        race_start::ReportBatteryLack(*this, ans);
        return;
    }
    if (result != race_start::kSuccess) {
        ShowErrorResult(result);
        return;
    }
    // Runs ahead of everything that takes data from the answer, so the rank kept is the one the
    // stage table held when the start was accepted.
    race_start::KeepStageRank();
    race_start::SendAchievement(ans);
    race_start::TakeRaceStart(ans);
    ShowPlayerCoin();
    // The handler finishes when the coroutine has been started; the race itself is set up in later
    // frames. The coroutine therefore receives values it owns, and ans may go away as soon as this
    // method returns.
    race_start::RaceValues values = race_start::ValuesOf(ans);
    Script().StartCoroutine(InitMissionRace(values.teamSkillLv, values.teamSkillDur, values.teamSkillVol,
                                            std::move(values.items), std::move(values.levelStatInfo))
                                .ToManagedObject());
}

void GarageUIManager::SpecialMissionRaceStartResult(const gc_ls_player_mission_race_start_ans& ans) {
    const auto result = static_cast<uint16_t>(ans.GetResult());
    // An expired mission is the only failure with a pop-up of its own here. A lack of batteries,
    // 23101, goes to ShowErrorResult, unlike in the stage race.
    if (result == race_start::kExpiredMission) {
        race_start::OpenPopup(*this, "SUI_TITLE", "SUI_POPUP_INVALID_MISSION_NO",
                              Common::PopupType::POPUP_INVALID_SPECIAL_MISSION);
        return;
    }
    if (result != race_start::kSuccess) {
        ShowErrorResult(result);
        return;
    }
    race_start::SendAchievement(ans);
    // Without a stage state there is no difficulty to report, and the race starts all the same.
    if (const StageState* stage = StageManager::GetState())
        race_start::SendDifficultyEvent(stage->get_selectedSpecialMissionDifficultyNo());
    race_start::TakeRaceStart(ans);
    ShowPlayerCoin();
    race_start::RaceValues values = race_start::ValuesOf(ans);
    Script().StartCoroutine(InitSpecialMissionRace(values.teamSkillLv, values.teamSkillDur, values.teamSkillVol,
                                                   std::move(values.items), std::move(values.levelStatInfo))
                                .ToManagedObject());
}

void GarageUIManager::CupRaceStartResult(const gc_ls_player_cup_race_start_ans& ans) {
    // The true asks for the battery pop-up, which also stores the answer's money. A true result
    // means the failure is already on screen, so nothing below may run.
    if (race_start::ReportCupFailure(*this, ans, true))
        return;
    race_start::TakeCupRaceStart(ans, CupManager::get_instance());
    ShowPlayerCoin();
    race_start::RaceValues values = race_start::ValuesOf(ans);
    // The positions, ranks and ghost are rebuilt as objects of their own in the argument list.
    // Missing blocks arrive as an empty dictionary or default-built tables, so InitCupRace never
    // gets a null rank table from here.
    Script().StartCoroutine(
        InitCupRace(race_start::PositionsOf<player_cup_position_car_info>(ans.GetPositionTableInfo()),
                    race_start::CopyOf(ans.GetRankTable()),
                    race_start::UnpackedGhost(ans.GetGhostTableInfo()), values.teamSkillLv,
                    values.teamSkillDur, values.teamSkillVol, std::move(values.items),
                    std::move(values.levelStatInfo))
            .ToManagedObject());
}

// As the cup's, but a lack of batteries is any other failure here.
void GarageUIManager::ExpertCupRaceStartResult(const gc_ls_player_expert_cup_race_start_ans& ans) {
    if (race_start::ReportCupFailure(*this, ans, false))
        return;
    // Uses the expert cup's own manager, so the remaining chances are booked on the class selected
    // there and the ordinary cup's state isn't touched.
    race_start::TakeCupRaceStart(ans, ExpertCupManager::get_instance());
    ShowPlayerCoin();
    race_start::RaceValues values = race_start::ValuesOf(ans);
    Script().StartCoroutine(
        InitExpertCupRace(
            race_start::PositionsOf<player_expert_cup_position_car_info>(ans.GetPositionTableInfo()),
            race_start::CopyOf(ans.GetRankTable()), race_start::UnpackedGhost(ans.GetGhostTableInfo()),
            values.teamSkillLv, values.teamSkillDur, values.teamSkillVol, std::move(values.items),
            std::move(values.levelStatInfo))
            .ToManagedObject());
}

// Written as a template so that the shared helpers can read the answer directly; the
// instantiations further down fix which answer types can be used.
template <class Ans>
void GarageUIManager::ClanMissionRaceStartResult(const Ans& ans) {
    if (race_start::ReportClanFailure(*this, ans, GameManager::RACE_CLAN_MISSION))
        return;
    race_start::SendAchievement(ans);
    race_start::TakeRaceStart(ans);
    ShowPlayerCoin();
    // The positions go to the clan mission manager instead of through the coroutine, whose
    // parameters have no place for them. This happens before the coroutine starts, so the table is
    // set by the time the race is handed over.
    Orvex::GetModuleInterface<IClanMissionManager>().SetClanMissionPositionTableInfo(
        race_start::CopyOf(ans.GetPositionTable()));
    race_start::RaceValues values = race_start::ValuesOf(ans);
    Script().StartCoroutine(InitClanMissionRace(values.teamSkillLv, values.teamSkillDur, values.teamSkillVol,
                                                std::move(values.items), std::move(values.levelStatInfo))
                                .ToManagedObject());
}

template <class Ans>
void GarageUIManager::LeagueRaceStartResult(const Ans& ans) {
    const auto result = static_cast<uint16_t>(ans.GetResult());
    if (result == race_start::kExpiredLeague) {
        race_start::OpenPopup(*this, "TITLE_LEAGUE", "LUI_LEAGUE_END",
                              Common::PopupType::POPUP_INVALID_LEAGUE);
        // An expired league still brings news: its progress is taken from the answer, 0 without an
        // info block, so that the league state reflects the end that the pop-up announces.
        if (LeagueState* league = LeagueManager::GetState())
            league->UpdateLeagueProgress(race_start::AnswerValue(ans.GetAnswerInfo(), prop::league_progress));
        return;
    }
    if (result != race_start::kSuccess) {
        ShowErrorResult(result);
        return;
    }
    race_start::SendAchievement(ans);
    // Reached only with a success code. From here the order is that of the other modes: store the
    // answer's data, refresh the coins, then start the coroutine with copies.
    race_start::TakeRaceStart(ans);
    ShowPlayerCoin();
    race_start::RaceValues values = race_start::ValuesOf(ans);
    Script().StartCoroutine(
        InitLeagueRace(race_start::PositionsOf<player_league_position_car_info>(ans.GetPositionTableInfo()),
                       race_start::CopyOf(ans.GetRaceRankTableInfo()),
                       race_start::UnpackedGhost(ans.GetGhostTableInfo()), values.teamSkillLv,
                       values.teamSkillDur, values.teamSkillVol, std::move(values.items),
                       std::move(values.levelStatInfo))
            .ToManagedObject());
}

// One body serves the record, attack and defence answers. The mode comes as an argument and
// decides both which failure codes get a pop-up and which coroutine runs, so the caller must pass
// the mode that belongs to the answer type.
template <class Ans>
void GarageUIManager::ClanMatchRaceStartResult(const Ans& ans, int32_t raceMode) {
    if (race_start::ReportClanFailure(*this, ans, raceMode))
        return;
    race_start::SendAchievement(ans);
    race_start::TakeRaceStart(ans);
    ShowPlayerCoin();
    race_start::RaceValues values = race_start::ValuesOf(ans);
    GhostTable ghost = race_start::UnpackedGhost(ans.GetGhostTableInfo());
    // The three coroutine methods have the same signature, so one member pointer can hold
    // whichever is chosen. Any mode other than record or attack ends at defence.
    auto init = raceMode == GameManager::RACE_CLAN_MATCH_RECORD   ? &GarageUIManager::InitClanMatchRecordRace
                : raceMode == GameManager::RACE_CLAN_MATCH_ATTACK ? &GarageUIManager::InitClanMatchAttackRace
                                                                  : &GarageUIManager::InitClanMatchDefenceRace;
    Script().StartCoroutine((this->*init)(std::move(ghost), values.teamSkillLv, values.teamSkillDur,
                                          values.teamSkillVol, std::move(values.items),
                                          std::move(values.levelStatInfo))
                                .ToManagedObject());
}

// The template bodies live in this source, so callers in other translation units can link only
// against the instantiations listed here. A new answer type needs a line of its own.
template void GarageUIManager::ClanMissionRaceStartResult(const gc_ls_player_clan_mission_race_start_ans&);
template void GarageUIManager::LeagueRaceStartResult(const gc_ls_player_league_race_start_ans&);
template void GarageUIManager::ClanMatchRaceStartResult(const gc_ls_player_clan_match_record_race_start_ans&, int32_t);
template void GarageUIManager::ClanMatchRaceStartResult(const gc_ls_player_clan_match_attack_race_start_ans&, int32_t);
template void GarageUIManager::ClanMatchRaceStartResult(const gc_ls_player_clan_match_defence_race_start_ans&,
                                                        int32_t);

// One step per resumption; the garage's destruction waits for the end of the frame, so the third
// step still hands over from a live component.
Orvex::ManagedCoroutine GarageUIManager::RaceStartSteps(int32_t raceMode, std::function<void(int16_t carNo)> handOver) {
    race_start::SendFirstStepEvent(raceMode);
    co_yield WaitForEndOfFrame();
    // The flags are raised a frame after the first step and before the gas effect and the
    // tear-down, so they stand well before the race manager is called.
    race_start::SetRaceFlags(raceMode);
    // The effect runs as a coroutine on this garage, so the tear-down has to stay behind this
    // yield; moved ahead of it, the effect would lose the object it plays on.
    co_yield Game::StartCoroutine<&GarageUIManager::StartGasConsumeEffect>(*this);
    // Only the ordinary mission mode on stage 1 sends this event. A special mission never does,
    // whatever stage number the stage manager still holds.
    if (const StageState* stage = StageManager::GetState();
        raceMode == GameManager::RACE_MISSION && stage != nullptr && stage->m_stageNo == 1)
        PartytrackPlugIn::SendEvent(Activity::MISSION_NO1_START);
    // The garage lets go of its assets and delegates first, and the race set-up follows in the
    // same resumption with no yield between them. A yield here would let the frame end and the
    // garage be destroyed before handOver ran.
    ReadyToRace();
    handOver(mSelectCarNo);
}

// Not a coroutine itself: it builds the hand-over at once and returns the one RaceStartSteps
// makes. The braced list becomes a RaceValues, so its order must follow that struct's fields. The
// same holds for the Init methods below that go through HandOver.
Orvex::ManagedCoroutine GarageUIManager::InitMissionRace(int32_t teamSkillLv, int32_t teamSkillDur,
                                                         int32_t teamSkillVol, Items items, LevelStat levelStatInfo) {
    return RaceStartSteps(
        GameManager::RACE_MISSION,
        race_start::HandOver(&RaceManager::InitializeMission, {teamSkillLv, teamSkillDur, teamSkillVol,
                                                               std::move(items), std::move(levelStatInfo)}));
}

// Takes the same arguments as the ordinary mission; the mode passed on is what makes
// RaceStartSteps raise isPlaySpecialMission instead of isPlayMission.
Orvex::ManagedCoroutine GarageUIManager::InitSpecialMissionRace(int32_t teamSkillLv, int32_t teamSkillDur,
                                                                int32_t teamSkillVol, Items items,
                                                                LevelStat levelStatInfo) {
    return RaceStartSteps(GameManager::RACE_SPECIAL_MISSION,
                          race_start::HandOver(&RaceManager::InitializeSpecialMission,
                                               {teamSkillLv, teamSkillDur, teamSkillVol, std::move(items),
                                                std::move(levelStatInfo)}));
}

// This mode also sends FIRST_CLAN_MISSION_START in the first step. The car positions aren't among
// the arguments, since the answer handler has already given them to the clan mission manager.
Orvex::ManagedCoroutine GarageUIManager::InitClanMissionRace(int32_t teamSkillLv, int32_t teamSkillDur,
                                                             int32_t teamSkillVol, Items items,
                                                             LevelStat levelStatInfo) {
    return RaceStartSteps(GameManager::RACE_CLAN_MISSION,
                          race_start::HandOver(&RaceManager::InitializeClanMission,
                                               {teamSkillLv, teamSkillDur, teamSkillVol, std::move(items),
                                                std::move(levelStatInfo)}));
}

// Follows the same three steps as a race against the server's data, but carries no ghost and sends
// no event; its only mark of its own is isPlayBlueToothRace.
Orvex::ManagedCoroutine GarageUIManager::InitBlueToothRace(int32_t teamSkillLv, int32_t teamSkillDur,
                                                           int32_t teamSkillVol, Items items, LevelStat levelStatInfo) {
    return RaceStartSteps(GameManager::RACE_BLUETOOTH,
                          race_start::HandOver(&RaceManager::InitializeBlueTooth,
                                               {teamSkillLv, teamSkillDur, teamSkillVol, std::move(items),
                                                std::move(levelStatInfo)}));
}

Orvex::ManagedCoroutine GarageUIManager::InitLeagueRace(PositionTable<player_league_position_car_info> positionTableDic,
                                                        std::shared_ptr<player_league_race_rank_table_info> rankTable,
                                                        GhostTable ghostPlayTable, int32_t teamSkillLv,
                                                        int32_t teamSkillDur, int32_t teamSkillVol, Items items,
                                                        LevelStat levelStatInfo) {
    // The league's set-up takes tables that fit none of the HandOver overloads, so it has its own
    // closure. The capture copies the arguments, which end with this call, while the league state
    // is asked only when the race is handed over.
    return RaceStartSteps(GameManager::RACE_LEAGUE, [=](int16_t carNo) {
        RaceManager* races = race_start::Races();
        const LeagueState* league = LeagueManager::GetState();
        // The rank table is passed by dereference, hence the null test. A missing league state
        // doesn't stop the race: the track number is then 0.
        if (races != nullptr && rankTable != nullptr)
            races->InitializeLeague(carNo, league != nullptr ? league->m_selectTrackNo : 0, positionTableDic,
                                    *rankTable, ghostPlayTable, teamSkillLv, teamSkillDur, teamSkillVol, items,
                                    levelStatInfo);
    });
}

Orvex::ManagedCoroutine GarageUIManager::InitCupRace(PositionTable<player_cup_position_car_info> positionTableDic,
                                                     std::shared_ptr<player_cup_class_rank_table_info> rankTable,
                                                     GhostTable ghostPlayTable, int32_t teamSkillLv,
                                                     int32_t teamSkillDur, int32_t teamSkillVol, Items items,
                                                     LevelStat levelStatInfo) {
    // Like the league's closure, but the class number has no fallback: without the cup manager,
    // InitializeCup isn't called. The class is read at the hand-over, so it is the one selected
    // then.
    return RaceStartSteps(GameManager::RACE_CHALLENGE, [=](int16_t carNo) {
        RaceManager* races = race_start::Races();
        CupManager* cups = CupManager::get_instance();
        if (races != nullptr && cups != nullptr && rankTable != nullptr)
            races->InitializeCup(carNo, cups->State().mSelectClassNo, positionTableDic, *rankTable, ghostPlayTable,
                                 teamSkillLv, teamSkillDur, teamSkillVol, items, levelStatInfo);
    });
}

Orvex::ManagedCoroutine GarageUIManager::InitExpertCupRace(
    PositionTable<player_expert_cup_position_car_info> positionTableDic,
    std::shared_ptr<player_expert_cup_class_rank_table_info> rankTable, GhostTable ghostPlayTable, int32_t teamSkillLv,
    int32_t teamSkillDur, int32_t teamSkillVol, Items items, LevelStat levelStatInfo) {
    // Same shape as the ordinary cup, with the expert manager and its record types. The two cups
    // share isPlayChallenge, but their race modes and set-up methods stay separate.
    return RaceStartSteps(GameManager::RACE_EXPERT_CHALLENGE, [=](int16_t carNo) {
        RaceManager* races = race_start::Races();
        ExpertCupManager* cups = ExpertCupManager::get_instance();
        if (races != nullptr && cups != nullptr && rankTable != nullptr)
            races->InitializeExpertCup(carNo, cups->State().mSelectClassNo, positionTableDic, *rankTable,
                                       ghostPlayTable, teamSkillLv, teamSkillDur, teamSkillVol, items, levelStatInfo);
    });
}

// The ghost is moved into the closure, which then holds this chain's reference to it until the
// hand-over. This is the one clan match mode with an event in the first step.
Orvex::ManagedCoroutine GarageUIManager::InitClanMatchRecordRace(GhostTable ghostPlayTable, int32_t teamSkillLv,
                                                                 int32_t teamSkillDur, int32_t teamSkillVol,
                                                                 Items items, LevelStat levelStatInfo) {
    return RaceStartSteps(GameManager::RACE_CLAN_MATCH_RECORD,
                          race_start::HandOver(&RaceManager::InitializeClanRecord, std::move(ghostPlayTable),
                                               {teamSkillLv, teamSkillDur, teamSkillVol, std::move(items),
                                                std::move(levelStatInfo)}));
}

// The attack takes the same arguments as the record and defence methods; ClanMatchRaceStartResult
// relies on that when it picks one of them through a single member pointer.
Orvex::ManagedCoroutine GarageUIManager::InitClanMatchAttackRace(GhostTable ghostPlayTable, int32_t teamSkillLv,
                                                                 int32_t teamSkillDur, int32_t teamSkillVol,
                                                                 Items items, LevelStat levelStatInfo) {
    return RaceStartSteps(GameManager::RACE_CLAN_MATCH_ATTACK,
                          race_start::HandOver(&RaceManager::InitializeClanMatchAttack,
                                               std::move(ghostPlayTable),
                                               {teamSkillLv, teamSkillDur, teamSkillVol, std::move(items),
                                                std::move(levelStatInfo)}));
}

// Also the fallback of ClanMatchRaceStartResult, so its signature must stay equal to the record
// and attack methods'.
Orvex::ManagedCoroutine GarageUIManager::InitClanMatchDefenceRace(GhostTable ghostPlayTable, int32_t teamSkillLv,
                                                                  int32_t teamSkillDur, int32_t teamSkillVol,
                                                                  Items items, LevelStat levelStatInfo) {
    return RaceStartSteps(GameManager::RACE_CLAN_MATCH_DEFENCE,
                          race_start::HandOver(&RaceManager::InitializeClanMatchDefence,
                                               std::move(ghostPlayTable),
                                               {teamSkillLv, teamSkillDur, teamSkillVol, std::move(items),
                                                std::move(levelStatInfo)}));
}

// Takes a ghost like the clan match races. No step sends an event for this mode; SetRaceFlags
// raises isPlayPracticeRace.
Orvex::ManagedCoroutine GarageUIManager::InitPracticeRace(GhostTable ghostPlayTable, int32_t teamSkillLv,
                                                          int32_t teamSkillDur, int32_t teamSkillVol, Items items,
                                                          LevelStat levelStatInfo) {
    return RaceStartSteps(GameManager::RACE_PRACTICE,
                          race_start::HandOver(&RaceManager::InitializePractice, std::move(ghostPlayTable),
                                               {teamSkillLv, teamSkillDur, teamSkillVol, std::move(items),
                                                std::move(levelStatInfo)}));
}

void GarageUIManager::ReadyToRace() {
    // Pending bundle work is dropped before the screen is taken apart, and isForceRace is raised
    // by the same call.
    ClearAssetList();
    RemoveAllDelegate();
    // The list is emptied through its own method and then forgotten, so a second call would skip
    // this block instead of using the list again.
    if (garageScrollList != nullptr) {
        garageScrollList->RemoveScrollList();
        garageScrollList = nullptr;
    }
    // The object is only marked here and goes at the end of the frame, which is why the members
    // used below, and mSelectCarNo back in RaceStartSteps, can still be read.
    UITools::Destroy(Script().gameObject());
    if (atlasGarageV2 == nullptr)
        return;
    // The texture is fetched once and unloaded through that handle; a material without a texture
    // skips the unload.
    if (const OrvexEngine::Texture texture = atlasGarageV2->spriteMaterial.mainTexture())
        OrvexEngine::Resources::UnloadAsset(texture);
    // Cleared after the unload, so the material no longer refers to the texture that was just
    // released. In the other order the handle would have to be saved first, as nothing else here
    // leads to the texture.
    atlasGarageV2->spriteMaterial.mainTexture(OrvexEngine::Texture());
}

void GarageUIManager::ClearAssetList() {
    // Set ahead of the early return, so the flag is raised even when there is no bundle manager or
    // nothing is pending.
    isForceRace = true;
    AssetBundleManager* bundles = AssetBundleManager::GetInstance();
    if (bundles == nullptr || bundles->numOfPendingRequest() < 1)
        return;
    // The pending count and the list are reset together, so no count remains for requests that are
    // gone. With a count below 1 neither is touched, and the list keeps whatever it holds.
    bundles->resetPendingReq();
    bundles->loadAssetList().clear();
}

} // namespace Game
