// Assets/garage/GarageRaceRequests.cpp
// From the start button to the mode's race-start coroutine: the button's guards, the lobby ping
// test, the mode's start operation with its request and answer, and the practice race's local
// start from the saved record of its track.
#include "Assets/garage/GarageUIManager.h"

#include "Assets/data/ClanManager.h"
#include "Assets/data/CrewDataManager.h"
#include "Assets/data/CupManager.h"
#include "Assets/data/DataManager.h"
#include "Assets/data/ExpertCupManager.h"
#include "Assets/data/LeagueManager.h"
#include "Assets/data/PracticeManager.h"
#include "Assets/data/RankData.h"
#include "Assets/data/StageManager.h"
#include "Assets/hub/PartytrackPlugIn.h"
#include "Assets/kit/GameRandom.h"
#include "Assets/kit/Delegate.h"
#include "Assets/kit/ManagedRef.h"
#include "Assets/kit/ScriptCalls.h"
#include "Assets/net/Common/PopupType.h"
#include "Assets/net/Components/NetSender.h"
#include "Assets/net/Logging/Log.h"
#include "Assets/protocol/clan/ClanRequests.h"
#include "Assets/protocol/clan/gc_ls_player_clan_match_attack_race_start_ans.h"
#include "Assets/protocol/clan/gc_ls_player_clan_match_attack_race_start_req.h"
#include "Assets/protocol/clan/gc_ls_player_clan_match_defence_race_start_ans.h"
#include "Assets/protocol/clan/gc_ls_player_clan_match_defence_race_start_req.h"
#include "Assets/protocol/clan/gc_ls_player_clan_match_record_race_start_ans.h"
#include "Assets/protocol/clan/gc_ls_player_clan_match_record_race_start_req.h"
#include "Assets/protocol/clan/gc_ls_player_clan_mission_race_start_ans.h"
#include "Assets/protocol/clan/gc_ls_player_clan_mission_race_start_req.h"
#include "Assets/protocol/clan/player_clan_rent_car_info.h"
#include "Assets/protocol/cup/CupRequests.h"
#include "Assets/protocol/cup/gc_ls_player_cup_race_start_ans.h"
#include "Assets/protocol/cup/gc_ls_player_cup_race_start_req.h"
#include "Assets/protocol/cup/gc_ls_player_expert_cup_race_start_ans.h"
#include "Assets/protocol/cup/gc_ls_player_expert_cup_race_start_req.h"
#include "Assets/protocol/league/LeagueRequests.h"
#include "Assets/protocol/league/game_league_info.h"
#include "Assets/protocol/league/gc_ls_player_league_race_start_ans.h"
#include "Assets/protocol/league/gc_ls_player_league_race_start_req.h"
#include "Assets/protocol/garage/game_car_info.h"
#include "Assets/protocol/garage/game_car_level_stat_info.h"
#include "Assets/protocol/garage/game_car_level_stat_table_info.h"
#include "Assets/protocol/garage/player_car_info.h"
#include "Assets/protocol/league/player_ghost_play_table_info.h"
#include "Assets/protocol/stage/StageRequests.h"
#include "Assets/protocol/stage/game_mission_race_info.h"
#include "Assets/protocol/stage/game_stage_race_info.h"
#include "Assets/protocol/stage/gc_ls_player_mission_race_start_ans.h"
#include "Assets/protocol/stage/gc_ls_player_mission_race_start_req.h"
#include "Assets/protocol/stage/gc_ls_player_stage_race_start_ans.h"
#include "Assets/protocol/stage/gc_ls_player_stage_race_start_req.h"
#include "Assets/protocol/stage/player_stage_current_table_info.h"
#include "Assets/protocol/vocabulary/prop.h"
#include "Assets/race/control/RaceDoors.h"
#include "Assets/race/control/RaceManager.h"
#include "Assets/startup/EffectName.h"
#include "Assets/startup/GameManager.h"
#include "Assets/startup/RequestErrorHandler.h"
#include "Assets/startup/TransitionManager.h"
#include "Assets/startup/UISoundEffectPlayer.h"
#include "Assets/ui/Localization.h"
#include "Assets/ui/UIPanel.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"

#include <algorithm>
#include <array>

namespace Game {

using namespace brask::protocol;
using brask::prop;

// Named apart from its neighbours' helpers, which share its unity source.
namespace race_requests {

// The activity StartRace reports at tutorial step 3; the one below goes with step 1.
constexpr int32_t kTutorialFirstStart = 31692;
constexpr int32_t kTutorialThirdStart = 31697;
// The practice race's team skill applies on draws below this, or with the cheer item taken.
constexpr int32_t kTeamSkillDraws = 4;
// Duration and volume by team-skill level 1 to 5.
constexpr std::array<int32_t, 5> kPracticeSkillDur = {5, 6, 7, 8, 9};
// Shares its index with the durations above, so both arrays must keep the same length and order:
// level 3 gives duration 7 and volume 40.
constexpr std::array<int32_t, 5> kPracticeSkillVol = {30, 35, 40, 45, 50};

// Filled by position, so the order here has to follow the fields of PlayerBalances. The values are
// those held at the moment the request is built.
PlayerBalances Balances(const DataStore& data) {
    return {data.playerStar(),      data.playerCoin(),       data.playerGasolineTank(),
            data.playerClanBadge(), data.playerGachaPoint(), data.playerClover()};
}

// Null both without a store and for a car the player does not hold. The shared pointer is copied,
// so the car's record outlives a later change of the dictionary.
std::shared_ptr<player_car_info> OwnCar(int16_t carNo) {
    const DataStore* store = DataManager::GetStore();
    const std::shared_ptr<player_car_info>* car = store != nullptr ? store->playerCarDictionary.Find(carNo) : nullptr;
    return car != nullptr ? *car : nullptr;
}

// A callback that reaches the garage only while its component is alive; the answer may come after
// the garage has gone.
template <typename... Arguments>
auto WhileAlive(GarageUIManager* garage, void (GarageUIManager::*handler)(Arguments...)) {
    // The reference sits behind a shared pointer, so copies of the callback share one reference to
    // the garage.
    auto kept = std::make_shared<ManagedRef<GarageUIManager*>>(garage);
    return [kept, handler](Arguments... arguments) {
        GarageUIManager* alive = kept->Get();
        // A pointer that is not null is not enough: the component may have been destroyed while
        // the reference still holds its object, and the second test catches that.
        if (alive != nullptr && OrvexEngine::ScriptBehaviour(alive))
            (alive->*handler)(arguments...);
    };
}

// The duration and volume of the practice race's team skill of a level, drawn from 1 to 9.
std::pair<int32_t, int32_t> PracticeTeamSkill(int32_t teamSkillLv, const std::vector<int16_t>& items) {
    const bool cheer = std::find(items.begin(), items.end(), RaceManager::kCheerItem) != items.end();
    // Draws 1, 2 and 3 pass and 4 to 9 fail, unless the cheer item is among the chosen ones. The
    // draw stands first in the condition, so it is made even when the cheer item decides. The
    // level test keeps the index below within 0 to 4; level 0 or 6 gives no skill.
    if ((RandomRange(1, 10) >= kTeamSkillDraws && !cheer) || teamSkillLv < 1 || teamSkillLv > 5)
        return {0, 0};
    return {kPracticeSkillDur[teamSkillLv - 1], kPracticeSkillVol[teamSkillLv - 1]};
}

// The statistics of the car model at the held car's level; none without either.
GarageUIManager::LevelStat LevelStatsOf(int16_t carNo, const std::shared_ptr<player_car_info>& car) {
    const std::shared_ptr<game_car_info> model = GarageUIManager::garageDataManager != nullptr
                                                     ? GarageUIManager::garageDataManager->GetGameCarInfo(carNo)
                                                     : nullptr;
    GarageUIManager::LevelStat stats;
    if (model != nullptr && car != nullptr && model->GetLevelStatTableInfo() != nullptr)
        model->GetLevelStatTableInfo()->GetLevelStatTable(static_cast<int16_t>(car->GetPropTable(prop::car_lv)), stats);
    return stats;
}

// The selected car as the start sends it: the player's own, or in a mode that takes one, the lent
// car, whose level the race keeps. False when the player's data lacks the car or the lender.
bool ReadRaceEntry(GarageUIManager& garage, bool acceptsRent, RaceEntry& entry) {
    // The fields between the car and the items start at 0. A lent car therefore keeps gasoline 0,
    // and the player's own car keeps lender number 0.
    entry = RaceEntry{garage.mSelectCarNo, 0, 0, 0, garage.mRaceItemList.Get()};
    // A mode that takes no lent car goes on to the player's own car with the selected number, even
    // while rent mode is on.
    if (acceptsRent && garage.mIsRentMode) {
        const std::shared_ptr<player_clan_rent_car_info> rented =
            GarageUIManager::garageDataManager != nullptr
                ? GarageUIManager::garageDataManager->GetRentCarInfo(garage.mSelectRentUserNo)
                : nullptr;
        // Lender number 0 counts as no lender chosen, even if the lookup returned a record.
        if (rented == nullptr || garage.mSelectRentUserNo == 0)
            return false;
        entry.carLevel = rented->GetPropTable(prop::car_lv);
        entry.rentPlayerNo = garage.mSelectRentUserNo;
        // Kept in a static member because the entry is a local of the start method and ends with
        // it.
        GarageDataManager::rentCarLevel = entry.carLevel;
        return true;
    }
    const std::shared_ptr<player_car_info> car = OwnCar(garage.mSelectCarNo);
    if (car == nullptr)
        return false;
    entry.carLevel = car->GetPropTable(prop::car_lv);
    entry.carGasoline = car->GetPropTable(prop::car_gasoline);
    return true;
}

// The selected class's chances; a class the table never named has none.
template <typename Cups>
int32_t RemainChance(const Cups& cups) {
    // The template serves both the cup and the expert cup, whose states are fetched from different
    // managers. The class is the one selected at the time of the call, so the number is read anew
    // for the check and for the request.
    const int32_t* chance = cups.dicRemainChance.Find(cups.mSelectClassNo);
    return chance != nullptr ? *chance : 0;
}

// Common sending path of the start operations. The request and answer types are named by the
// caller, while the handler's type is deduced. The request is dereferenced at once, so it must not
// be null; the two cup starts test theirs beforehand.
template <typename Req, typename Ans, typename Handler>
void SendRaceStart(GarageUIManager* garage, const std::shared_ptr<Req>& request, Handler handler) {
    NetSender<Req, Ans> sender;
    // The builders return a finished request, while the sender holds one of its own, so the
    // content is copied over.
    sender.GetReq()->CopyFrom(*request);
    auto alive = std::make_shared<ManagedRef<GarageUIManager*>>(garage);
    // An answer that comes after the garage has gone is dropped. Otherwise the handler receives
    // the live garage as an argument, which is why the callers' handlers need not capture it.
    sender.Send([alive, handler](const std::shared_ptr<Ans>& ans) {
        GarageUIManager* live = alive->Get();
        if (live != nullptr && OrvexEngine::ScriptBehaviour(live))
            handler(*live, *ans);
    });
}

// Title and text are both localization keys here, and the button reads OK. Without a pop-up
// manager nothing is shown.
void OpenStartPopup(GarageUIManager& garage, const char* title, const char* text, int32_t type) {
    if (GarageUIManager::popupUIManager != nullptr)
        GarageUIManager::popupUIManager->OpenSinglePopup(Localization::Localize(title),
                                                         Localization::Localize(text),
                                                         Localization::Localize("OK"), type, &garage);
}

constexpr int32_t kReloadSuccess = 1;
constexpr int32_t kLeagueReloadTries = 3;
constexpr float kLeagueReloadSeconds = 1.0f;

// The first, second and third failures raise the count from 0 to 3 and each schedule another try.
// The fourth finds 3, resets the count to 0 and opens the error pop-up. The count lives in the
// garage because each try ends in a later callback.
void RetryLeagueReload(GarageUIManager& garage) {
    if (garage.mLeagueReloadCount >= kLeagueReloadTries) {
        garage.mLeagueReloadCount = 0;
        OpenStartPopup(garage, "ERROR_POPUP_TITLE", "ERROR_SYSTEM_ERROR", Common::PopupType::POPUP_ERROR);
        return;
    }
    ++garage.mLeagueReloadCount;
    // Only schedules the next try; ReloadLeagueAgain then picks the completion handler from the
    // flag the failed handler has set.
    Game::Invoke<&GarageUIManager::ReloadLeagueAgain>(garage, kLeagueReloadSeconds);
}

// A clan match race of the current season over the track or entry chosen on the clan screen.
template <typename Ans, typename Req>
void StartClanMatchOf(GarageUIManager& garage,
                      std::shared_ptr<Req> (*build)(int32_t, int32_t, const RaceEntry&, const PlayerBalances&),
                      int32_t chosenNo, int32_t raceMode) {
    DataStore* store = DataManager::GetStore();
    const ClanState* clan = ClanManager::GetState();
    RaceEntry entry;
    // The clan state is tested here on behalf of the three callers, which pass 0 as the chosen
    // number when it is null; that 0 is therefore not sent. ReadRaceEntry gets false, so these
    // races take only the player's own car.
    if (store == nullptr || clan == nullptr || !ReadRaceEntry(garage, false, entry)) {
        garage.RefuseRaceStart();
        return;
    }
    // The request type follows from the builder's signature. The mode is captured because one
    // result handler serves the record, attack and defence races and has to be told which of them
    // was started.
    SendRaceStart<Req, Ans>(&garage, build(clan->mClanMatchSeason, chosenNo, entry, Balances(*store)),
                            [raceMode](GarageUIManager& live, const Ans& ans) {
                                live.ClanMatchRaceStartResult(ans, raceMode);
                            });
}

} // namespace race_requests

// The item shop comes before the start, which its start groups' buttons make.
void GarageUIManager::RaceStartButtonClicked() {
    OpenItemShop();
}

// Runs its guards from the cheapest state test on and takes the input only after the last of them,
// so the refusals before that point have no key or screen to restore. The race itself starts
// later, in PingTestComplete.
void GarageUIManager::StartRace() {
    if (!mIsEnableKey)
        return;
    if (isForceRace) {
        // The start was handed over already; the press quits the game, as its pop-up says.
        Tovrel::Logging::Log::Error("GarageUIManager: a race start pressed after the hand-over");
        if (popupUIManager != nullptr)
            popupUIManager->OpenSinglePopup(Localization::Localize("ERROR_POPUP_TITLE"),
                                            Localization::Localize("ERROR_SYSTEM_ERROR"), Localization::Localize("OK"),
                                            Common::PopupType::POPUP_FORCE_QUIT);
        return;
    }
    const int32_t step = TutorialStep();
    // These two tutorial steps have a key of their own. It is cleared before the event is
    // reported, so a second press returns early and does not report the start twice.
    if (step == 3 || step == 1) {
        if (!mIsTutorialEnableKey)
            return;
        mIsTutorialEnableKey = false;
        if (panelTutorial != nullptr)
            OrvexEngine::ScriptBehaviour(panelTutorial).gameObject().SetActive(false);
        PartytrackPlugIn::SendEvent(static_cast<Activity>(step == 3 ? race_requests::kTutorialFirstStart
                                                                    : race_requests::kTutorialThirdStart));
    }
    // Rent mode with no rentals left is refused before the screen is disabled.
    if (mIsRentMode && mEnableRentCount == 0) {
        if (popupUIManager != nullptr)
            popupUIManager->OpenSinglePopup("", Localization::Localize("POPUP_SELECT_CAR_RENTAL_ERROR"),
                                            Localization::Localize("OK"), Common::PopupType::POPUP_ERROR,
                                            this);
        return;
    }
    // From here on a second press ends at the first test of this method. The screen stays disabled
    // through the ping test, until a later step such as RefuseRaceStart or ReturnRaceStartKey
    // enables it.
    mIsEnableKey = false;
    Orvex::GetModuleInterface<RequestErrorHandler>().SetDisableScreen(true);
    // The ping test answers later, so its callback goes through WhileAlive and does nothing once
    // the garage has gone.
    if (garageDataManager != nullptr)
        garageDataManager->RequestPingTest(
            race_requests::WhileAlive(this, &GarageUIManager::PingTestComplete));
}

// Second half of StartRace, run when the ping test reports back. It picks the start method by the
// race mode as it stands now, and a mode without a case, such as the Bluetooth race, starts
// nothing here. Both cup modes are also checked for remaining chances before a request is built.
void GarageUIManager::PingTestComplete() {
    VuxSoundEffect::UISoundEffectPlayer::PlayClip(VuxSoundEffect::EffectName::RACE_START);
    switch (GameManager::mRaceMode) {
    case GameManager::RACE_MISSION: StartMissionRace(); break;
    case GameManager::RACE_LEAGUE: StartLeagueRace(); break;
    case GameManager::RACE_CHALLENGE: {
        CupManager* cups = CupManager::get_instance();
        // The car's grade is its number divided by 1000 without remainder: car 3012 has grade 3,
        // so a limit of 2 refuses it and a limit of 3 lets it pass. The grade is tested before the
        // chances, so a car over the limit gets the grade message even when no chance is left.
        if (mChallengeLimitCarGrade < mSelectCarNo / 1000)
            race_requests::OpenStartPopup(*this, "POPUP_SELECT_CAR_ERROR_TITLE",
                                          "POPUP_SELECT_CAR_ERROR_CUP_LIMIT_DESC",
                                          Common::PopupType::POPUP_ERROR);
        else if (cups != nullptr && race_requests::RemainChance(cups->State()) > 0)
            StartCupRace();
        else
            race_requests::OpenStartPopup(*this, "CUI_POPUP_TITLE", "CUI_POPUP_NO_MORE_CHANCE",
                                          Common::PopupType::POPUP_CUP_NO_MORE_CHANCE);
        break;
    }
    case GameManager::RACE_SPECIAL_MISSION: StartSpecialMissionRace(); break;
    case GameManager::RACE_CLAN_MISSION: StartClanMissionRace(); break;
    case GameManager::RACE_CLAN_MATCH_RECORD: StartClanMatchRace(); break;
    case GameManager::RACE_CLAN_MATCH_ATTACK: StartClanMatchAttack(); break;
    case GameManager::RACE_CLAN_MATCH_DEFENCE: StartClanMatchDefence(); break;
    case GameManager::RACE_EXPERT_CHALLENGE: {
        // The expert cup has no grade limit here; only the chances of the selected class decide. A
        // missing manager counts as no chance left.
        ExpertCupManager* cups = ExpertCupManager::get_instance();
        if (cups != nullptr && race_requests::RemainChance(cups->State()) > 0)
            StartExpertCupRace();
        else
            race_requests::OpenStartPopup(*this, "CUI_TYPE_EXPERT", "CUI_POPUP_NO_MORE_CHANCE",
                                          Common::PopupType::POPUP_CUP_NO_MORE_CHANCE);
        break;
    }
    case GameManager::RACE_PRACTICE: StartPracticeRace(); break;
    default: break;
    }
}

// Common refusal of the start methods when data they need is absent. It comes before any request
// is sent, so no answer will follow to enable the screen again; that is done here, ahead of the
// pop-up.
void GarageUIManager::RefuseRaceStart() {
    Tovrel::Logging::Log::Error("GarageUIManager: a race start without its car, lender or race record");
    Orvex::GetModuleInterface<RequestErrorHandler>().SetDisableScreen(false);
    race_requests::OpenStartPopup(*this, "ERROR_POPUP_TITLE", "ERROR_SYSTEM_ERROR",
                                  Common::PopupType::POPUP_ERROR);
}

// Undoes both steps StartRace took before the ping test, the key and the disabled screen, without
// telling the player anything.
void GarageUIManager::ReturnRaceStartKey() {
    mIsEnableKey = true;
    Orvex::GetModuleInterface<RequestErrorHandler>().SetDisableScreen(false);
}

// Accepts a lent car. The numbers of the request come from three places: the stage from the
// player's current table, the race from the stage state and the mode from the race record.
void GarageUIManager::StartMissionRace() {
    DataStore* store = DataManager::GetStore();
    const StageState* stage = StageManager::GetState();
    const std::shared_ptr<game_stage_race_info>& race = mRaceInfo.Get();
    RaceEntry entry;
    // ReadRaceEntry stands last on purpose of order: it can write the lent car's level into a
    // static member, and the short circuit skips it when other data is missing. The tests before
    // it cover the pointers dereferenced below.
    if (store == nullptr || stage == nullptr || race == nullptr ||
        stage->m_player_stage_current_table == nullptr || !race_requests::ReadRaceEntry(*this, true, entry)) {
        RefuseRaceStart();
        return;
    }
    race_requests::SendRaceStart<gc_ls_player_stage_race_start_req, gc_ls_player_stage_race_start_ans>(
        this,
        StageRequests::StageRaceStart(stage->m_player_stage_current_table->GetPropTable(prop::current_stage),
                                      stage->m_raceNo, race->GetPropTable(prop::mode_no),
                                      GameManager::isAutoDrive, entry, race_requests::Balances(*store)),
        [](GarageUIManager& garage, const gc_ls_player_stage_race_start_ans& ans) {
            garage.MissionRaceStartResult(ans);
        });
}

// Nothing is sent in this mode, so the values an answer would bring are gathered here and handed
// to the coroutine. A missing car, crew, track or record does not refuse the start; it leaves
// zeros, default statistics or an empty ghost.
void GarageUIManager::StartPracticeRace() {
    const std::shared_ptr<player_car_info> car = race_requests::OwnCar(mSelectCarNo);
    const CrewDataManager* crew = CrewDataManager::get_instance();
    const int32_t teamSkillLv = crew != nullptr ? crew->GetCurrentTeamSkillLv() : 0;
    const Items& items = mRaceItemList.Get();
    // The draw is made once, here, and the coroutine receives its result, so the skill is settled
    // before the race begins.
    const auto [teamSkillDur, teamSkillVol] = race_requests::PracticeTeamSkill(teamSkillLv, items);
    const PracticeManager* practice = PracticeManager::get_instance();
    const RankData* records = RankData::get_instance();
    const std::string key = practice != nullptr ? practice->GetTrackKeyString() : std::string();
    // LoadRaceData receives these to fill in. Without the record store they stay 0, and the
    // ghost's table carries those zeros.
    int32_t raceTime = 0, carNo = 0, carLv = 0, driverNo = 0;
    std::vector<uint8_t> ghost;
    if (records != nullptr) {
        records->LoadRaceData(key, raceTime, carNo, carLv, driverNo);
        ghost = records->LoadGhostData(key);
    }
    // The saved record is put into the table type that describes a ghost opponent, with position
    // 1, so the coroutine receives it as a ghost like any other of that type.
    auto ghostPlayTable = std::make_shared<player_ghost_play_table_info>();
    ghostPlayTable->SetPropTable(prop::race_position, 1);
    ghostPlayTable->SetPropTable(prop::car_no, carNo);
    ghostPlayTable->SetPropTable(prop::car_lv, carLv);
    ghostPlayTable->SetPropTable(prop::driver_no, driverNo);
    // The ghost is stored compressed. An empty one is not handed to Decompress, and a failed
    // decompression leaves an empty list, so the table gets either samples or nothing.
    if (!ghost.empty()) {
        const std::shared_ptr<std::vector<uint8_t>> samples = Decompress(ghost);
        ghost = samples != nullptr ? std::move(*samples) : std::vector<uint8_t>();
    }
    // The samples are moved into the table, so ghost must not be read after this line.
    ghostPlayTable->SetGhostInfo(std::move(ghost));
    // The table is moved as well. The statistics are looked up with the selected car's number and
    // the level of the player's own car of that number, both taken from the same selection.
    Script().StartCoroutine(InitPracticeRace(std::move(ghostPlayTable), teamSkillLv, teamSkillDur,
                                             teamSkillVol, items,
                                             race_requests::LevelStatsOf(mSelectCarNo, car))
                                .ToManagedObject());
}

// Accepts a lent car, as the stage and special missions do.
void GarageUIManager::StartClanMissionRace() {
    DataStore* store = DataManager::GetStore();
    IClanMissionManager& clanMission = Orvex::GetModuleInterface<IClanMissionManager>();
    RaceEntry entry;
    // The race record is not part of the request, but the start still requires it to be there. As
    // in the stage race, ReadRaceEntry is evaluated last.
    if (store == nullptr || mClanMissionRaceInfo.Get() == nullptr ||
        !race_requests::ReadRaceEntry(*this, true, entry)) {
        RefuseRaceStart();
        return;
    }
    // The mission number and the clan's lose count come from the clan mission module and are read
    // as the request is built, not when the garage was opened.
    race_requests::SendRaceStart<gc_ls_player_clan_mission_race_start_req,
                                 gc_ls_player_clan_mission_race_start_ans>(
        this,
        ClanRequests::ClanMissionRaceStart(clanMission.mSelectMissionNo(), clanMission.mClanLoseCount(),
                                           entry, race_requests::Balances(*store)),
        [](GarageUIManager& garage, const gc_ls_player_clan_mission_race_start_ans& ans) {
            garage.ClanMissionRaceStartResult(ans);
        });
}

// Same course as the stage race, with its own race record and result handler. Here the mission and
// difficulty numbers from the stage state take the place of the player's current stage, and a lent
// car is accepted.
void GarageUIManager::StartSpecialMissionRace() {
    DataStore* store = DataManager::GetStore();
    const StageState* stage = StageManager::GetState();
    const std::shared_ptr<game_mission_race_info>& race = mSpecialMissionRaceInfo.Get();
    RaceEntry entry;
    if (store == nullptr || stage == nullptr || race == nullptr ||
        !race_requests::ReadRaceEntry(*this, true, entry)) {
        RefuseRaceStart();
        return;
    }
    race_requests::SendRaceStart<gc_ls_player_mission_race_start_req, gc_ls_player_mission_race_start_ans>(
        this,
        StageRequests::MissionRaceStart(
            stage->m_selectedSpecialMissionNo, stage->m_raceNo, race->GetPropTable(prop::mode_no),
            stage->get_selectedSpecialMissionDifficultyNo(), entry, race_requests::Balances(*store)),
        [](GarageUIManager& garage, const gc_ls_player_mission_race_start_ans& ans) {
            garage.SpecialMissionRaceStartResult(ans);
        });
}

// A class the table lacks, or one without cups, sends nothing and gives the input back.
void GarageUIManager::StartCupRace() {
    DataStore* store = DataManager::GetStore();
    CupManager* cups = CupManager::get_instance();
    RaceEntry entry;
    // Missing player data or a missing car is reported with the error pop-up, unlike the case of
    // an absent class below.
    if (store == nullptr || !race_requests::ReadRaceEntry(*this, false, entry)) {
        RefuseRaceStart();
        return;
    }
    // The request stays null without a cup manager or its class table, and the builder may return
    // null as well. The table is tested before it is dereferenced. The chances are read again here
    // and sent along with the class.
    const std::shared_ptr<gc_ls_player_cup_race_start_req> request =
        cups != nullptr && cups->State().m_CupClassInfo != nullptr
            ? CupRequests::RaceStart(*cups->State().m_CupClassInfo, cups->State().mSelectClassNo, entry,
                                     race_requests::RemainChance(cups->State()), GameManager::isAutoDrive,
                                     race_requests::Balances(*store))
            : nullptr;
    // Has to come before SendRaceStart, which dereferences the request without a test.
    if (request == nullptr) {
        ReturnRaceStartKey();
        return;
    }
    race_requests::SendRaceStart<gc_ls_player_cup_race_start_req, gc_ls_player_cup_race_start_ans>(
        this, request, [](GarageUIManager& garage, const gc_ls_player_cup_race_start_ans& ans) {
            garage.CupRaceStartResult(ans);
        });
}

// Follows the cup race step by step with the expert cup's manager, request and answer. The
// difference in the request is that it carries no automatic driving flag.
void GarageUIManager::StartExpertCupRace() {
    DataStore* store = DataManager::GetStore();
    ExpertCupManager* cups = ExpertCupManager::get_instance();
    RaceEntry entry;
    if (store == nullptr || !race_requests::ReadRaceEntry(*this, false, entry)) {
        RefuseRaceStart();
        return;
    }
    const std::shared_ptr<gc_ls_player_expert_cup_race_start_req> request =
        cups != nullptr && cups->State().m_CupClassInfo != nullptr
            ? CupRequests::ExpertRaceStart(*cups->State().m_CupClassInfo, cups->State().mSelectClassNo, entry,
                                           race_requests::RemainChance(cups->State()),
                                           race_requests::Balances(*store))
            : nullptr;
    // As in the cup race, nothing is sent and the player may press again.
    if (request == nullptr) {
        ReturnRaceStartKey();
        return;
    }
    race_requests::SendRaceStart<gc_ls_player_expert_cup_race_start_req,
                                 gc_ls_player_expert_cup_race_start_ans>(
        this, request, [](GarageUIManager& garage, const gc_ls_player_expert_cup_race_start_ans& ans) {
            garage.ExpertCupRaceStartResult(ans);
        });
}

// Only the player's own car can start a league race, so rent mode is ignored here.
void GarageUIManager::StartLeagueRace() {
    DataStore* store = DataManager::GetStore();
    const LeagueState* league = LeagueManager::GetState();
    RaceEntry entry;
    if (store == nullptr || league == nullptr || !race_requests::ReadRaceEntry(*this, false, entry)) {
        RefuseRaceStart();
        return;
    }
    // A missing league record does not stop the start: the league number is then sent as 0, while
    // the progress and the track still come from the league state.
    race_requests::SendRaceStart<gc_ls_player_league_race_start_req, gc_ls_player_league_race_start_ans>(
        this,
        LeagueRequests::RaceStart(
            {0, league->m_leagueProgress,
             league->m_leagueInfo != nullptr ? league->m_leagueInfo->GetPropTable(prop::league_no) : 0},
            league->m_selectTrackNo, entry, race_requests::Balances(*store)),
        [](GarageUIManager& garage, const gc_ls_player_league_race_start_ans& ans) {
            garage.LeagueRaceStartResult(ans);
        });
}

// The answer type has to be named because the builder's signature reveals only the request type.
// This race is identified by the unique number of the selected track.
void GarageUIManager::StartClanMatchRace() {
    const ClanState* clan = ClanManager::GetState();
    race_requests::StartClanMatchOf<gc_ls_player_clan_match_record_race_start_ans>(
        *this, &ClanRequests::RecordRaceStart, clan != nullptr ? clan->mSelectTrackUniqueNo : 0,
        GameManager::RACE_CLAN_MATCH_RECORD);
}

// Identified by the number of the match entry instead of a track. The number is read here, while
// StartClanMatchOf fetches the clan state again for the season and refuses the start if there is
// none.
void GarageUIManager::StartClanMatchAttack() {
    const ClanState* clan = ClanManager::GetState();
    race_requests::StartClanMatchOf<gc_ls_player_clan_match_attack_race_start_ans>(
        *this, &ClanRequests::AttackRaceStart, clan != nullptr ? clan->mMatchUniqNo : 0,
        GameManager::RACE_CLAN_MATCH_ATTACK);
}

// Sends the same match entry number as the attack; the builder, the answer type and the mode
// passed on set the two apart.
void GarageUIManager::StartClanMatchDefence() {
    const ClanState* clan = ClanManager::GetState();
    race_requests::StartClanMatchOf<gc_ls_player_clan_match_defence_race_start_ans>(
        *this, &ClanRequests::DefenceRaceStart, clan != nullptr ? clan->mMatchUniqNo : 0,
        GameManager::RACE_CLAN_MATCH_DEFENCE);
}

// A failed reload is tried again a second later, three times at most, then reported: the server
// that refuses it at once would otherwise be asked without end.
void GarageUIManager::OnReloadLeagueData(int32_t result) {
    // Records which of the two reloads is under way, so that a retry a second later reports back
    // to this handler and not to the one for the cup's chances.
    mIsReloadForRemainChance = false;
    if (result == race_requests::kReloadSuccess) {
        // A success clears the count, so the next reload that fails has its full number of tries
        // again. The change to the main scene happens only on this path.
        mLeagueReloadCount = 0;
        if (TransitionManager* transition = TransitionManager::GetInstance())
            transition->TransitionRaceToMain();
        return;
    }
    race_requests::RetryLeagueReload(*this);
}

// Completion of the reload made for the remaining chances. It sets the flag so that retries return
// here, and on success it stays in the garage where OnReloadLeagueData would leave for the main
// scene. Both handlers share one retry count.
void GarageUIManager::OnReloadCupDataForRemainChance(int32_t result) {
    mIsReloadForRemainChance = true;
    if (result == race_requests::kReloadSuccess) {
        mLeagueReloadCount = 0;
        return;
    }
    race_requests::RetryLeagueReload(*this);
}

// Runs from the timer set by RetryLeagueReload. Without a league manager the chain of tries ends
// here, with no further call scheduled.
void GarageUIManager::ReloadLeagueAgain() {
    LeagueManager* league = LeagueManager::GetInstance();
    if (league == nullptr)
        return;
    // Both kinds of retry run the same league reload and differ only in the handler told of its
    // result. The flag must therefore have been set by the failed handler before this point, as
    // both handlers do on their first line.
    ReloadComplete* complete = MakeDelegate<ReloadComplete>(
        this, mIsReloadForRemainChance ? &GarageUIManager::OnReloadCupDataForRemainChance
                                       : &GarageUIManager::OnReloadLeagueData);
    Script().StartCoroutine(league->ReloadLeagueData(complete).ToManagedObject());
}

} // namespace Game
