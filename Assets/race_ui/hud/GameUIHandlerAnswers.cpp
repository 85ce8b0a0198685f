// Assets/race_ui/hud/GameUIHandlerAnswers.cpp
// The race-finish answers of the modes other than the league: the player's level, money, cars and
// cards and the mode's records updated, then the mode's page, with the level rows the mission and
// cup pages' experience bars read.
#include "Assets/race_ui/hud/GameUIHandler.h"

#include "Assets/data/CupManager.h"
#include "Assets/data/DataManager.h"
#include "Assets/data/ExpertCupManager.h"
#include "Assets/data/PlayerDataManager.h"
#include "Assets/data/StageManager.h"
#include "Assets/garage_data/GarageDataManager.h"
#include "Assets/hub/MirvenHubPlugin.h"
#include "Assets/net/Common/RaceTime.h"
#include "Assets/net/Common/Util.h"
#include "Assets/protocol/account/game_player_level_info.h"
#include "Assets/protocol/account/game_player_level_table_info.h"
#include "Assets/protocol/clan/ClanClasses.h"
#include "Assets/protocol/cup/CupClasses.h"
#include "Assets/protocol/garage/GarageClasses.h"
#include "Assets/protocol/stage/StageClasses.h"
#include "Assets/protocol/vocabulary/prop.h"
#include "Assets/race_ui/hud/HudHelpers.h"
#include "Assets/race_ui/results/ClanAttackResultHandler.h"
#include "Assets/race_ui/results/ClanDefenceResultHandler.h"
#include "Assets/race_ui/results/ClanMissionResultHandler.h"
#include "Assets/race_ui/results/ClanRecordResultHandler.h"
#include "Assets/race_ui/results/CupResultHandler.h"
#include "Assets/race_ui/results/MissionResultHandler.h"
#include "Assets/startup/GameManager.h"

#include <array>
#include <optional>
#include <string>
#include <type_traits>

namespace Game {
namespace {

using namespace brask::protocol;
using brask::prop;

// Both codes are tested before AnswerSucceeded, which would send them to ShowRaceErrorResult like
// any other failure. The branch that catches one therefore has to switch the disable screen off
// itself.
constexpr int16_t kExpiredMission = 23201;
constexpr int16_t kExpiredCup = 23204;

// A missing record reads as 0, so callers can't tell it from a stored 0. The code built on it
// treats 0 as nothing there: ShownLevel keeps the old level, LevelRows takes no experience gained,
// SendAchievement sends nothing.
template <typename Record>
int32_t PropOf(const std::shared_ptr<Record>& record, int16_t key) {
    return record != nullptr ? record->GetPropTable(key) : 0;
}

// What a finish's answer changes of the player, read before the store takes it.
struct PlayerGains {
    // Absolute amounts, not differences: the old ones come from the store, the new ones from the
    // answer. The pages are handed newCoin - oldCoin.
    int32_t oldLv, oldExp, newLv, newExp, oldCoin, newCoin, oldCoupon, newCoupon;
};

// Has to run before the store is updated, or old and new would be equal and the gain would vanish.
// With 500 coins in the store and 620 in the answer, the page gets 120; read after the update it
// would get 0.
template <typename Answer>
PlayerGains ReadGains(const DataStore* store, const Answer& ans) {
    // Calls one of the store's getters through a member pointer, giving 0 without a store, so the
    // null test is written once for the four old values.
    const auto held = [store](int32_t (DataStore::*value)() const) {
        return store != nullptr ? (store->*value)() : 0;
    };
    // The values fill PlayerGains by position, so their order must follow the order of its fields.
    // All eight are int32_t, and a swap would compile unnoticed.
    return {held(&DataStore::playerLv),
            held(&DataStore::playerExp),
            PropOf(ans.GetLevelInfo(), prop::player_lv),
            PropOf(ans.GetLevelInfo(), prop::player_exp),
            held(&DataStore::playerCoin),
            PropOf(ans.GetMoneyInfo(), prop::coin),
            held(&DataStore::playerCoupon),
            PropOf(ans.GetMoneyInfo(), prop::gacha_point)};
}

// The level, money, cars and cards of the answer into the store.
template <typename Answer>
void ApplyPlayer(DataStore* store, const Answer& ans) {
    // Each record of the answer is optional. One that is absent leaves the stored values as they
    // are instead of overwriting them with zeros.
    if (store == nullptr)
        return;
    if (ans.GetLevelInfo() != nullptr)
        store->UpdatePlayerLevelInfo(ans.GetLevelInfo()->GetPropTable());
    if (ans.GetMoneyInfo() != nullptr)
        store->UpdatePlayerMoneyInfo(ans.GetMoneyInfo()->GetPropTable());
    if (ans.GetCarTableInfo() != nullptr)
        store->UpdatePlayerCarInfoDic(ans.GetCarTableInfo()->GetCarTable());
    if (ans.GetCardTableInfo() != nullptr)
        store->UpdatePlayerCardInfoDic(ans.GetCardTableInfo()->GetCardTable());
}

template <typename Answer>
void SendAchievement(const Answer& ans) {
    // Numbers start at 1; 0 stands for no achievement, which is also what PropOf gives when the
    // answer has no info record.
    if (const int32_t achievement = PropOf(ans.GetAnswerInfo(), prop::google_achieve_no); achievement >= 1)
        GoogleAchieveManager::SendAchievement(achievement);
}

// The mission answers' progress values and coin bonus, which the level-up pop-up shows.
template <typename Answer>
void TakeProgress(const Answer& ans) {
    if (PlayerDataManager* player = PlayerDataManager::get_instance()) {
        player->TakeGameProgress(PropOf(ans.GetAnswerInfo(), prop::game_league_progress),
                                 PropOf(ans.GetAnswerInfo(), prop::game_cup_progress),
                                 PropOf(ans.GetAnswerInfo(), prop::game_clan_progress));
        player->bonusCoinPercentage = PropOf(ans.GetAnswerInfo(), prop::coin_bonus_perc);
    }
}

// A cup answer carries no progress, so its race opened no mode: the old values become the current
// ones, or a session's first level-up on the cup page would announce the modes already open.
template <typename Answer>
void KeepProgress(const Answer& ans) {
    if (PlayerDataManager* player = PlayerDataManager::get_instance()) {
        // Handing the held values back as the new ones makes old and new equal, so no mode looks
        // freshly opened. Only the coin bonus below is taken from the answer.
        player->TakeGameProgress(player->game_league_progress, player->game_cup_progress,
                                 player->game_clan_progress);
        player->bonusCoinPercentage = PropOf(ans.GetAnswerInfo(), prop::coin_bonus_perc);
    }
}

// race_complete of the race's record in a current-stage table; 0 without one.
int32_t Completion(const std::shared_ptr<player_stage_current_table_info>& table, int32_t raceNo,
                   bool* found) {
    // A missing record and a record whose race_complete is 0 both return 0; the optional found
    // flag is what tells them apart. The table is tested before the lookup, and the record it
    // yields is tested again before use.
    std::shared_ptr<player_stage_current_info> record;
    const bool held = table != nullptr && table->GetStageCurrentTable(static_cast<int16_t>(raceNo), record) &&
                      record != nullptr;
    if (found != nullptr)
        *found = held;
    return held ? record->GetPropTable(prop::race_complete) : 0;
}

// The level the page shows: a new level below 1 (no level record) is the old one; a higher one is
// reported to the hub.
int32_t ShownLevel(int32_t oldLv, int32_t newLv) {
    // From 7 to 8 the event carries 8 and 8 is returned. From 7 to 0 there is no event and 7 is
    // returned. An equal level is returned without an event, so the hub hears of a level only when
    // it rises.
    if (newLv >= 1 && newLv > oldLv)
        MirvenHubPlugin::CreateEvent("", "level_up", "user_level", newLv);
    return newLv < 1 ? oldLv : newLv;
}

// player_exp of the old level's, the new level's and the next level's rows of the level table, the
// old level's thrice without new experience; none when a row is missing.
std::optional<std::array<int32_t, 3>> LevelRows(int32_t oldLv, int32_t newLv, int32_t newExp) {
    const DataStore* store = DataManager::GetStore();
    // Gives the player_exp of one level's row, or nothing when the store, the table or the row is
    // absent. The empty optional keeps a missing row apart from a row whose experience is 0.
    const auto levelExp = [store](int32_t level) -> std::optional<int32_t> {
        std::shared_ptr<game_player_level_info> row;
        if (store == nullptr || store->gamePlayerLevelInfo == nullptr ||
            !store->gamePlayerLevelInfo->GetLevelTable(static_cast<int16_t>(level), row) || row == nullptr)
            return std::nullopt;
        return row->GetPropTable(prop::player_exp);
    };
    // With old level 4, new level 5 and new experience 120, the rows of levels 4, 5 and 6 are
    // read. With new experience 0 only level 4 is looked up and its value is used three times, so
    // newLv isn't used at all in that case.
    const std::optional<int32_t> e0 = levelExp(oldLv);
    const std::optional<int32_t> e1 = newExp != 0 ? levelExp(newLv) : e0;
    const std::optional<int32_t> e2 = newExp != 0 ? levelExp(newLv + 1) : e0;
    if (!e0 || !e1 || !e2)
        return std::nullopt;
    return std::array<int32_t, 3>{*e0, *e1, *e2};
}

// The page of the mode made active; none when the frame does not hold it.
OrvexEngine::GameObject ActivePage(const GameUIHandler& display, const char* name) {
    const OrvexEngine::GameObject screen = display.ResultScreen(name);
    if (screen)
        screen.SetActive(true);
    return screen;
}

// The level rows of the page made active; none without the race, the page or a row.
std::optional<std::array<int32_t, 3>> PageRows(GameUIHandler& display, const char* page, int32_t oldLv,
                                               int32_t newLv, int32_t newExp) {
    // The order of the tests matters: ActivePage switches the page on as a side effect, so it
    // comes last and runs only when the rows and the race are there. A caller that gets rows back
    // may use RaceRecord() without testing it again.
    const std::optional<std::array<int32_t, 3>> rows = LevelRows(oldLv, newLv, newExp);
    if (!rows || RaceRecord() == nullptr || !ActivePage(display, page))
        return std::nullopt;
    return rows;
}

// The experience the answer's experience cards give. With carReward, the stage's card reward is
// cleared and becomes a copy of the table when a car card is among them.
int32_t CardExpSum(const std::shared_ptr<player_card_table_info>& cards, StageState* stage, bool carReward) {
    // Cleared before the test for missing cards, so that an answer without cards doesn't leave the
    // reward of an earlier race in place.
    if (carReward && stage != nullptr)
        stage->m_stageRewardCardTableInfo = nullptr;
    if (cards == nullptr)
        return 0;
    GarageDataManager* garage = GarageDataManager::get_instance();
    int32_t sum = 0;
    for (const auto& [cardNo, card] : cards->GetCardTable()) {
        // Experience cards add to the sum and are not considered as car cards. One valid car card
        // is enough to store the whole table, experience cards included. With experience cards
        // worth 100 and 250 and one car card, the sum is 350 and the stored table has all three
        // entries.
        if (GarageDataManager::IsExpCard(cardNo))
            sum += GarageDataManager::GetExpValue(cardNo);
        else if (carReward && stage != nullptr && garage != nullptr && garage->IsValidCarCard(cardNo))
            stage->m_stageRewardCardTableInfo = std::make_shared<player_card_table_info>(*cards);
    }
    return sum;
}

// The special mission's trophy plays when the answer raises the held count of today's clears and
// the new count is within the mission's bonus; the answer's progress then replaces the held one.
void TakeMissionProgress(StageState& stage, const std::shared_ptr<player_mission_progress_info>& answered) {
    // The held record must be looked up before the answer's replaces it at the end, since the
    // trophy depends on comparing the two.
    const auto missionNo = static_cast<int16_t>(stage.m_selectedSpecialMissionNo);
    std::shared_ptr<player_mission_progress_info> held;
    const bool found = stage.m_specialMissionProgressTable != nullptr &&
                       stage.m_specialMissionProgressTable->GetProgressTable(missionNo, held) && held != nullptr;
    const std::shared_ptr<game_mission_info> mission = stage.get_selectedSpecialMissionInfo();
    const int32_t count = PropOf(answered, prop::today_count);
    // With a bonus limit of 3, going from 1 to 2 or from 2 to 3 plays the trophy; 3 to 4 is past
    // the limit and 3 to 3 is no rise. A mission without held progress doesn't play it either. The
    // flag is assigned before the early return below, so an answer without progress resets it to
    // false.
    stage.needSPMTrophyAnimation = found && answered != nullptr && mission != nullptr &&
                                   held->GetPropTable(prop::today_count) < count &&
                                   count <= mission->GetPropTable(prop::bonus_max_count);
    if (answered == nullptr)
        return;
    // The table is made on first need, so a player without earlier progress still gets this
    // mission's record.
    if (stage.m_specialMissionProgressTable == nullptr)
        stage.m_specialMissionProgressTable = player_mission_progress_table_info::New();
    // A new record is built from the answer's, so the table doesn't share the answer's object.
    stage.m_specialMissionProgressTable->SetProgressTable(missionNo,
                                                          std::make_shared<player_mission_progress_info>(*answered));
}

// 83450 becomes 83.45. The empty-time value is tested before dividing, or it would be shown as if
// it were a real time.
float SecondsOf(int32_t milliseconds) {
    return Common::Util::IsEmptyRaceTime(milliseconds) ? 0.0f : static_cast<float>(milliseconds) / 1000.0f;
}

} // namespace

// Switches the disable screen off whatever the result is, then shows the error itself when the
// answer failed. Callers only have to return on false, and must call this before they read the
// rest of the answer.
bool GameUIHandler::AnswerSucceeded(int16_t result) {
    ShowDisableScreen(false);
    if (result == kResultSuccess)
        return true;
    ShowRaceErrorResult(result);
    return false;
}

// The work runs in a fixed order: read the old values, update the stores, then show the page. The
// page gets the old and new values as arguments because by then the stores hold only the new ones.
void GameUIHandler::OnMissionRaceResult(const gc_ls_player_stage_race_finish_ans& ans, int32_t raceNo) {
    if (!AnswerSucceeded(ans.GetResult()))
        return;
    SendAchievement(ans);
    DataStore* store = DataManager::GetStore();
    StageState* stage = StageManager::GetState();
    if (store != nullptr)
        store->tutorial = PropOf(ans.GetAnswerInfo(), prop::tutorial);
    if (stage != nullptr) {
        stage->curStageRank = PropOf(ans.GetAnswerInfo(), prop::achieve_no);
        stage->clanMissionKey = PropOf(ans.GetAnswerInfo(), prop::clan_mission_key);
        // Replaced on each successful answer, with null when there is no reward car, so that a
        // reward from an earlier race can't be shown again.
        stage->m_stageRewardCarTableInfo =
            ans.GetRewardCarTableInfo() != nullptr
                ? std::make_shared<player_car_table_info>(*ans.GetRewardCarTableInfo())
                : nullptr;
    }
    TakeProgress(ans);
    // A race the stored stage does not hold counts as never completed: the answer is applied and
    // shown all the same.
    bool held = false;
    // Read before UpdatePlayerStageCurrentTable below, which would make the old and the new
    // completion the same. The page's success flag is the rise between them: 0 to 1 is true, 1 to
    // 1 is false.
    const int32_t oldCompletion =
        Completion(stage != nullptr ? stage->m_player_stage_current_table : nullptr, raceNo, &held);
    const int32_t newCompletion = Completion(ans.GetStageCurTableInfo(), raceNo, nullptr);
    PlayerGains gains = ReadGains(store, ans);
    // The coupon difference is kept in the stage state, because ShowMissionRaceResult has no
    // argument for it.
    if (stage != nullptr)
        stage->m_stageClearRewardCouponDiff = gains.newCoupon - gains.oldCoupon;
    // Besides summing the experience, the true argument makes this call set or clear the stage's
    // reward cards.
    const int32_t cardExp = CardExpSum(ans.GetCardTableInfo(), stage, true);
    ApplyPlayer(store, ans);
    // The reward cars come in a table of their own, apart from the car table ApplyPlayer has just
    // taken, and go into the same car dictionary of the store.
    if (store != nullptr && ans.GetRewardCarTableInfo() != nullptr)
        store->UpdatePlayerCarInfoDic(ans.GetRewardCarTableInfo()->GetCarTable());
    if (stage != nullptr) {
        if (ans.GetStageCurTableInfo() != nullptr)
            stage->UpdatePlayerStageCurrentTable(*ans.GetStageCurTableInfo());
        if (ans.GetStageTableInfo() != nullptr)
            stage->UpdatePlayerStageTable(*ans.GetStageTableInfo());
    }
    // Done before the page is shown, because the page and its level rows need a usable level even
    // when the answer brought no level record.
    gains.newLv = ShownLevel(gains.oldLv, gains.newLv);
    ShowMissionRaceResult(newCompletion > oldCompletion, gains.oldLv, gains.newLv, gains.oldExp, gains.newExp,
                          gains.oldCoin, gains.newCoin, PropOf(ans.GetAnswerInfo(), prop::lack_of_sec), cardExp);
}

// Unlike the stage mission, success is read straight from the answer's race_complete instead of
// being worked out from a stored record. The old player values still have to be read before
// ApplyPlayer.
void GameUIHandler::OnSpecialMissionRaceResult(const gc_ls_player_mission_race_finish_ans& ans) {
    // The mission is over: nothing of the answer is applied and no result page opens, only the end
    // pop-up.
    if (ans.GetResult() == kExpiredMission) {
        ShowDisableScreen(false);
        OpenSpecialMissionEnd();
        return;
    }
    if (!AnswerSucceeded(ans.GetResult()))
        return;
    SendAchievement(ans);
    StageState* stage = StageManager::GetState();
    DataStore* store = DataManager::GetStore();
    const PlayerGains gains = ReadGains(store, ans);
    const int32_t bonusItem = PropOf(ans.GetAnswerInfo(), prop::bonus_item_no);
    const int32_t bonusCount = PropOf(ans.GetAnswerInfo(), prop::bonus_item_count);
    if (stage != nullptr) {
        stage->clanMissionKey = PropOf(ans.GetAnswerInfo(), prop::clan_mission_key);
        stage->curStageRank = PropOf(ans.GetAnswerInfo(), prop::achieve_no);
        // Coupons that came as the mission's bonus item are not the clear's reward.
        stage->m_stageClearRewardCouponDiff =
            gains.newCoupon - gains.oldCoupon - (bonusItem == prop::gacha_point ? bonusCount : 0);
        stage->m_spMissionBonusItemType = bonusItem;
        stage->m_spMissionBonusItemCount = bonusCount;
    }
    // The false argument leaves the stage's reward cards untouched, so only the experience sum is
    // taken here.
    const int32_t cardExp = CardExpSum(ans.GetCardTableInfo(), stage, false);
    ApplyPlayer(store, ans);
    if (stage != nullptr)
        TakeMissionProgress(*stage, ans.GetProgressInfo());
    TakeProgress(ans);
    ShowMissionRaceResult(PropOf(ans.GetAnswerInfo(), prop::race_complete) > 0, gains.oldLv, gains.newLv,
                          gains.oldExp, gains.newExp, gains.oldCoin, gains.newCoin,
                          PropOf(ans.GetAnswerInfo(), prop::lack_of_sec), cardExp);
}

// Shared by the stage mission and the special mission. It shows nothing when a level row, the race
// or the page is missing; the stores have been updated by then, so only the display is lost.
void GameUIHandler::ShowMissionRaceResult(bool success, int32_t oldLv, int32_t newLv, int32_t oldExp,
                                          int32_t newExp, int32_t oldCoin, int32_t newCoin, int32_t lackOfSec,
                                          int32_t expCard) {
    const std::optional<std::array<int32_t, 3>> rows = PageRows(*this, "Mission", oldLv, newLv, newExp);
    if (!rows)
        return;
    // Not null here, since PageRows gives rows only when there is a race record.
    const std::shared_ptr<RaceData> race = RaceRecord();
    const auto mode = race->raceMode;
    // Only in the Normal and Boss modes is the first mission parameter a required rank. In other
    // modes it is not passed on as one and the page gets 0, as it does when there are no
    // parameters.
    const int32_t requiredRank =
        (mode == RaceMode::Normal || mode == RaceMode::Boss) && !race->missionParams.empty()
            ? race->missionParams[0]
            : 0;
    if (MissionResultHandler* page = ResultScreen("Mission").GetComponent<MissionResultHandler>())
        // The limited offer and the tuning tutorial's pop-up are the shop's and the lobby's, not built.
        page->SetResult(mode, success, racePosition, race->racedLap, oldLv, newLv, oldExp, newExp, (*rows)[0],
                        (*rows)[1], (*rows)[2], newCoin - oldCoin, race->numOfLap, requiredRank, nullptr, nullptr,
                        lackOfSec, expCard);
}

void GameUIHandler::OpenSpecialMissionEnd() {
    // The flags are set before the pop-up opens, so they already hold when the player closes it.
    GameManager::needSpecialMissionAnimation = false;
    GameManager::isPlaySpecialMission = false;
    GameManager::goToSpecialMissionMain = true;
    OpenEndPopup("SUI_TITLE", "SUI_POPUP_INVALID_MISSION_NO");
}

// One body for both cups, which differ in the answer type, the manager and the rank table. The
// expert flag must agree with the answer type: it picks the page method, and that method reads
// only its own pointer in CupRankTables.
template <typename Answer, typename Manager>
void GameUIHandler::OnCupAnswer(const Answer& ans, Manager* manager, bool expert) {
    // An ended cup also resets the selected class to -1 and stops the challenge before the pop-up
    // opens. The manager is used only here and may be null.
    if (ans.GetResult() == kExpiredCup) {
        ShowDisableScreen(false);
        GameManager::isPlayChallenge = false;
        if (manager != nullptr)
            manager->State().mSelectClassNo = -1;
        OpenCupEnd();
        return;
    }
    if (!AnswerSucceeded(ans.GetResult()))
        return;
    KeepProgress(ans);
    DataStore* store = DataManager::GetStore();
    // Taken before the three store updates below, so that the old level, experience and coins are
    // those from before the race.
    PlayerGains gains = ReadGains(store, ans);
    const int32_t raceTime = PropOf(ans.GetAnswerInfo(), prop::last_race_time);
    const int32_t condition = PropOf(ans.GetAnswerInfo(), prop::change_rank_condition);
    if (store != nullptr) {
        if (ans.GetLevelInfo() != nullptr)
            store->UpdatePlayerLevelInfo(ans.GetLevelInfo()->GetPropTable());
        if (ans.GetCarTableInfo() != nullptr)
            store->UpdatePlayerCarInfoDic(ans.GetCarTableInfo()->GetCarTable());
        if (ans.GetMoneyInfo() != nullptr)
            store->UpdatePlayerMoneyInfo(ans.GetMoneyInfo()->GetPropTable());
    }
    gains.newLv = ShownLevel(gains.oldLv, gains.newLv);
    const auto* table = ans.GetRankTable().get();
    // Both pointers start as null and just one is set. They are raw and keep nothing alive, so the
    // answer has to last until ShowCupRaceResult returns, which the caller's reference ensures.
    CupRankTables tables{};
    // Decided at compile time, because the two rank tables are different types and the branch not
    // taken need not compile. remove_cvref_t is needed since decltype(*table) is a const
    // reference, which would never equal the plain type.
    if constexpr (std::is_same_v<std::remove_cvref_t<decltype(*table)>, player_expert_cup_class_rank_table_info>)
        tables.expert = table;
    else
        tables.normal = table;
    ShowCupRaceResult(expert, gains.oldCoin, gains.newCoin, SecondsOf(raceTime), gains.oldLv, gains.newLv,
                      gains.oldExp, gains.newExp, condition, tables);
}

void GameUIHandler::OnCupRaceFinishAnswer(const gc_ls_player_cup_race_finish_v2_ans& ans) {
    OnCupAnswer(ans, CupManager::get_instance(), false);
}

void GameUIHandler::OnExpertCupRaceFinishAnswer(const gc_ls_player_expert_cup_race_finish_ans& ans) {
    OnCupAnswer(ans, ExpertCupManager::get_instance(), true);
}

// Both race times are in seconds here: lastRaceTime was converted by SecondsOf, and the race keeps
// its own time in seconds.
void GameUIHandler::ShowCupRaceResult(bool expert, int32_t oldCoin, int32_t newCoin, float lastRaceTime,
                                      int32_t oldLv, int32_t newLv, int32_t oldExp, int32_t newExp,
                                      int32_t changeRankCondition, const CupRankTables& tables) {
    const std::optional<std::array<int32_t, 3>> rows = PageRows(*this, "Cup", oldLv, newLv, newExp);
    if (!rows)
        return;
    const std::shared_ptr<RaceData> race = RaceRecord();
    // The first entry is the time of the player's race; without an entry the page gets 0.
    const float raceTime = race->raceTime.empty() ? 0.0f : race->raceTime[0];
    CupResultHandler* page = ResultScreen("Cup").GetComponent<CupResultHandler>();
    if (page == nullptr)
        return;
    // The limited offer comes with the mission answers only.
    if (expert)
        page->SetExpertResult(racePosition, raceTime, lastRaceTime, oldLv, newLv, oldExp, newExp, (*rows)[0],
                              (*rows)[1], (*rows)[2], newCoin - oldCoin, tables.expert, changeRankCondition,
                              nullptr, nullptr);
    else
        page->SetResult(racePosition, raceTime, lastRaceTime, oldLv, newLv, oldExp, newExp, (*rows)[0], (*rows)[1],
                        (*rows)[2], newCoin - oldCoin, tables.normal, changeRankCondition, nullptr, nullptr);
}

void GameUIHandler::OpenCupEnd() {
    OpenEndPopup("CUI_POPUP_TITLE", "CUI_POPUP_INVALID_CUP_NO");
}

// The common start of the clan answers: checks the result, reports the coins and stores the money.
// The two outputs are written only on success, which is why callers set them to 0 first.
template <typename Answer>
bool GameUIHandler::ClanAnswerSucceeded(const Answer& ans, int32_t& oldCoin, int32_t& newCoin) {
    if (!AnswerSucceeded(ans.GetResult()))
        return false;
    DataStore* store = DataManager::GetStore();
    // Read before UpdatePlayerMoneyInfo. With 300 held and 450 in the answer the outputs are 300
    // and 450, and the page shows 150.
    oldCoin = store != nullptr ? store->playerCoin() : 0;
    newCoin = PropOf(ans.GetMoneyInfo(), prop::coin);
    if (store != nullptr && ans.GetMoneyInfo() != nullptr)
        store->UpdatePlayerMoneyInfo(ans.GetMoneyInfo()->GetPropTable());
    return true;
}

void GameUIHandler::OnClanDefenceFinishAnswer(const gc_ls_player_clan_match_defence_race_finish_ans& ans) {
    int32_t oldCoin = 0, newCoin = 0;
    if (ClanAnswerSucceeded(ans, oldCoin, newCoin))
        ShowClanDefenceResult(oldCoin, newCoin, PropOf(ans.GetAnswerInfo(), prop::clan_match_result));
}

void GameUIHandler::OnClanAttackFinishAnswer(const gc_ls_player_clan_match_attack_race_finish_ans& ans) {
    int32_t oldCoin = 0, newCoin = 0;
    if (ClanAnswerSucceeded(ans, oldCoin, newCoin))
        ShowClanAttackResult(oldCoin, newCoin, PropOf(ans.GetAnswerInfo(), prop::clan_match_result),
                             PropOf(ans.GetAnswerInfo(), prop::remain_chance));
}

void GameUIHandler::OnClanRecordFinishAnswer(const gc_ls_player_clan_match_record_race_finish_ans& ans) {
    int32_t oldCoin = 0, newCoin = 0;
    if (!ClanAnswerSucceeded(ans, oldCoin, newCoin))
        return;
    // The clan record page works in milliseconds.
    const int32_t last = PropOf(ans.GetAnswerInfo(), prop::last_race_time);
    // The value goes on without dividing, unlike the cup's: 83450 stays 83450, in the same unit as
    // RaceMilliseconds, so the page can compare the two. An empty time becomes 0.
    ShowClanRecordResult(oldCoin, newCoin, Common::Util::IsEmptyRaceTime(last) ? 0.0f : float(last));
}

// The race keeps seconds, so 83.45 becomes 83450. Without a race or a recorded time it gives 0,
// and the clan pages still open.
float GameUIHandler::RaceMilliseconds() const {
    const std::shared_ptr<RaceData> race = RaceRecord();
    return race != nullptr && !race->raceTime.empty() ? race->raceTime[0] * 1000.0f : 0.0f;
}

// Switches the page on and returns its handler, or null when the frame has no such page. Callers
// test the pointer, since a page without the handler component also gives null.
template <typename Page>
Page* GameUIHandler::ClanPage(const char* name) {
    const OrvexEngine::GameObject screen = ActivePage(*this, name);
    return screen ? screen.GetComponent<Page>() : nullptr;
}

void GameUIHandler::ShowClanAttackResult(int32_t oldCoin, int32_t newCoin, int32_t matchResult,
                                         int32_t remainChance) {
    const float raceTime = RaceMilliseconds();
    if (auto* page = ClanPage<ClanAttackResultHandler>("ClanAttack"))
        page->SetResult(matchResult, raceTime, newCoin - oldCoin, remainChance);
}

void GameUIHandler::ShowClanDefenceResult(int32_t oldCoin, int32_t newCoin, int32_t matchResult) {
    const float raceTime = RaceMilliseconds();
    if (auto* page = ClanPage<ClanDefenceResultHandler>("ClanDefence"))
        page->SetResult(matchResult, raceTime, newCoin - oldCoin);
}

void GameUIHandler::ShowClanRecordResult(int32_t oldCoin, int32_t newCoin, float lastRecord) {
    const float raceTime = RaceMilliseconds();
    if (auto* page = ClanPage<ClanRecordResultHandler>("ClanRecord"))
        page->SetResult(newCoin - oldCoin, raceTime, lastRecord);
}

// Both times are handed on as they come, as integers, so the caller must supply them in the same
// unit.
void GameUIHandler::ShowClanMissionRaceResult(bool complete, int32_t rewardCoin, int32_t targetTime,
                                              int32_t racedTime) {
    if (auto* page = ClanPage<ClanMissionResultHandler>("ClanMission"))
        page->SetResult(complete, rewardCoin, targetTime, racedTime);
}

// racedTime comes from the caller, as the target time comes from the race control; the answer only
// says whether the mission was completed and what it paid.
void GameUIHandler::OnClanMissionRaceResult(const gc_ls_player_clan_mission_race_finish_ans& ans,
                                            int32_t racedTime) {
    int32_t oldCoin = 0, newCoin = 0;
    if (!ClanAnswerSucceeded(ans, oldCoin, newCoin))
        return;
    IRaceControl& race = RaceControl();
    race.SetClanMissionBonusPopup(PropOf(ans.GetAnswerInfo(), prop::clan_mission_got_bonus_time));
    // The reward is the answer's own reward_coin and not the coin difference, so oldCoin and
    // newCoin serve only the call above. Completion must be exactly 1 here, where the special
    // mission accepts any value above 0.
    ShowClanMissionRaceResult(PropOf(ans.GetAnswerInfo(), prop::race_complete) == 1,
                              PropOf(ans.GetAnswerInfo(), prop::reward_coin), race.clanMissionTargetTime(), racedTime);
}

} // namespace Game
