// Assets/race_ui/hud/GameUIHandlerMissionResults.cpp
// The mission and special mission finishes' answers: the player's level, money, cars and cards and
// the stage records updated, then the mission page with the level rows its experience bar reads.
#include "Assets/race_ui/hud/GameUIHandler.h"

#include "Assets/data/DataManager.h"
#include "Assets/data/PlayerDataManager.h"
#include "Assets/data/StageManager.h"
#include "Assets/hub/MirvenHubPlugin.h"
#include "Assets/protocol/account/game_player_level_info.h"
#include "Assets/protocol/account/game_player_level_table_info.h"
#include "Assets/protocol/garage/GarageClasses.h"
#include "Assets/protocol/stage/StageClasses.h"
#include "Assets/protocol/vocabulary/prop.h"
#include "Assets/race_ui/hud/HudHelpers.h"
#include "Assets/startup/GameManager.h"

#include <string>

namespace Game {
namespace {

using namespace brask::protocol;
using brask::prop;

// Takes the server's answer to a finished mission or special mission into the player's store, the
// stage state and the progress counters, then opens the mission result page. Both handlers lift
// the disable screen, turn failures away, and read the old values before the store is updated,
// since the page shows the change between old and new. They meet in ShowMissionRaceResult, which
// looks up the level rows and logs the values for the page. This constant is the one failure that
// leads to the mission-ended popup instead of the error display.
constexpr int16_t kExpiredMission = 23201;

template <typename Record>
int32_t PropOf(const std::shared_ptr<Record>& record, int16_t key) {
    // A missing record reads as 0, so callers cannot tell it from a stored 0. OnMissionRaceResult
    // relies on this when it takes a new level below 1 to mean that no level came.
    return record != nullptr ? record->GetPropTable(key) : 0;
}

// What a finish's answer changes of the player, read before the store takes it.
struct PlayerGains {
    // ReadGains fills these by position, so a change of order here needs the same change there.
    int32_t oldLv, oldExp, newLv, newExp, oldCoin, newCoin, oldCoupon, newCoupon;
};

template <typename Answer>
PlayerGains ReadGains(const DataStore* store, const Answer& ans) {
    // Reads one value through a pointer to a DataStore getter, with 0 when there is no store.
    const auto held = [store](int32_t (DataStore::*value)() const) { return store != nullptr ? (store->*value)() : 0; };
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
    // Each part of the answer is optional, and one that did not come leaves the stored values
    // untouched. ReadGains has to run before this, or old and new would be equal and every gain 0.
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
    // Numbers below 1, and an answer without its info record, mean that no achievement was earned.
    if (const int32_t achievement = PropOf(ans.GetAnswerInfo(), prop::google_achieve_no); achievement >= 1)
        GoogleAchieveManager::SendAchievement(achievement);
}

template <typename Answer>
void TakeProgress(const Answer& ans) {
    if (PlayerDataManager* player = PlayerDataManager::get_instance()) {
        player->game_league_progress = PropOf(ans.GetAnswerInfo(), prop::game_league_progress);
        player->game_cup_progress = PropOf(ans.GetAnswerInfo(), prop::game_cup_progress);
        player->game_clan_progress = PropOf(ans.GetAnswerInfo(), prop::game_clan_progress);
    }
}

// race_complete of the race's record in a current-stage table; 0 without one.
int32_t Completion(const std::shared_ptr<player_stage_current_table_info>& table, int32_t raceNo, bool* found) {
    std::shared_ptr<player_stage_current_info> record;
    // The record counts as held only if the table, its entry and the entry's pointer are all
    // there. The found flag tells a race stored with 0 from one not stored, which the returned
    // number alone cannot do; callers that do not care pass null.
    const bool held = table != nullptr && table->GetStageCurrentTable(static_cast<int16_t>(raceNo), record) &&
                      record != nullptr;
    if (found != nullptr)
        *found = held;
    return held ? record->GetPropTable(prop::race_complete) : 0;
}

} // namespace

void GameUIHandler::OnMissionRaceResult(const gc_ls_player_stage_race_finish_ans& ans, int32_t raceNo) {
    // Lifted before the result is looked at, so the error path drops it too.
    ShowDisableScreen(false);
    if (ans.GetResult() != kResultSuccess) {
        ShowRaceErrorResult(ans.GetResult());
        return;
    }
    SendAchievement(ans);
    DataStore* store = DataManager::GetStore();
    StageState* stage = StageManager::GetState();
    if (store != nullptr)
        store->tutorial = PropOf(ans.GetAnswerInfo(), prop::tutorial);
    if (stage != nullptr) {
        stage->curStageRank = PropOf(ans.GetAnswerInfo(), prop::achieve_no);
        stage->clanMissionKey = PropOf(ans.GetAnswerInfo(), prop::clan_mission_key);
        // The stage state gets a copy of its own, which outlives the answer. An answer without
        // reward cars sets null, so the cars of an earlier race do not linger.
        stage->m_stageRewardCarTableInfo = ans.GetRewardCarTableInfo() != nullptr
                                               ? std::make_shared<player_car_table_info>(*ans.GetRewardCarTableInfo())
                                               : nullptr;
    }
    TakeProgress(ans);
    // A race the stored stage does not hold counts as never completed: the answer is applied and
    // shown all the same.
    bool held = false;
    // Has to be read before UpdatePlayerStageCurrentTable below, which brings in the answer's
    // records; read later, the old number could already be the new one and the finish would not
    // count as a success.
    const int32_t oldCompletion = Completion(stage != nullptr ? stage->m_player_stage_current_table : nullptr, raceNo, &held);
    if (!held)
        Calls().Add("MissionRaceResult no stored record of race " + std::to_string(raceNo));
    const int32_t newCompletion = Completion(ans.GetStageCurTableInfo(), raceNo, nullptr);
    PlayerGains gains = ReadGains(store, ans);
    // The money in the answer is a total, not an increase: 10 coupons held and 25 in the answer
    // give a reward of 15.
    if (stage != nullptr)
        stage->m_stageClearRewardCouponDiff = gains.newCoupon - gains.oldCoupon;
    ApplyPlayer(store, ans);
    // The reward cars come in a table apart from the one ApplyPlayer takes, so they are added
    // here.
    if (store != nullptr && ans.GetRewardCarTableInfo() != nullptr)
        store->UpdatePlayerCarInfoDic(ans.GetRewardCarTableInfo()->GetCarTable());
    if (stage != nullptr) {
        if (ans.GetStageCurTableInfo() != nullptr)
            stage->UpdatePlayerStageCurrentTable(*ans.GetStageCurTableInfo());
        if (ans.GetStageTableInfo() != nullptr)
            stage->UpdatePlayerStageTable(*ans.GetStageTableInfo());
    }
    // The event goes out only on a real rise: from level 4 to 5 it is sent with 5, while an answer
    // without a level reads 0 and sends nothing.
    if (gains.newLv >= 1 && gains.newLv > gains.oldLv) {
        MirvenHubPlugin::CreateEvent("", "level_up", "user_level", gains.newLv);
        Calls().Add("CreateEvent level_up user_level " + std::to_string(gains.newLv));
    }
    // Without a level in the answer the page shows the old one as unchanged.
    if (gains.newLv < 1)
        gains.newLv = gains.oldLv;
    // Success means that the race's completion went up: from 2 to 3 is a success, from 2 to 2 is
    // not, even though the race was finished and its answer applied.
    ShowMissionRaceResult(newCompletion > oldCompletion, gains.oldLv, gains.newLv, gains.oldExp, gains.newExp,
                          gains.oldCoin, gains.newCoin, PropOf(ans.GetAnswerInfo(), prop::lack_of_sec), 0);
}

void GameUIHandler::OnSpecialMissionRaceResult(const gc_ls_player_mission_race_finish_ans& ans) {
    ShowDisableScreen(false);
    // Tested ahead of the general failure below, which would otherwise catch this code and show
    // the ordinary error.
    if (ans.GetResult() == kExpiredMission) {
        OpenSpecialMissionEnd();
        return;
    }
    if (ans.GetResult() != kResultSuccess) {
        ShowRaceErrorResult(ans.GetResult());
        return;
    }
    SendAchievement(ans);
    DataStore* store = DataManager::GetStore();
    StageState* stage = StageManager::GetState();
    // Taken before ApplyPlayer overwrites the old values in the store.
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
    ApplyPlayer(store, ans);
    TakeProgress(ans);
    // Here the answer itself says whether the mission was completed; no stored record is compared.
    ShowMissionRaceResult(PropOf(ans.GetAnswerInfo(), prop::race_complete) > 0, gains.oldLv, gains.newLv, gains.oldExp,
                          gains.newExp, gains.oldCoin, gains.newCoin, PropOf(ans.GetAnswerInfo(), prop::lack_of_sec),
                          0);
}

void GameUIHandler::ShowMissionRaceResult(bool success, int32_t oldLv, int32_t newLv, int32_t oldExp, int32_t newExp,
                                          int32_t oldCoin, int32_t newCoin, int32_t lackOfSec, int32_t expCard) {
    const OrvexEngine::GameObject screen = ResultScreen("Mission");
    const DataStore* store = DataManager::GetStore();
    // The flag gathers over the calls: once a row is missing it stays false, and later lookups
    // return 0 without asking the table. One test after the three calls therefore covers them all.
    const auto levelExp = [store](int32_t level, bool* found) {
        std::shared_ptr<game_player_level_info> row;
        *found = *found && store != nullptr && store->gamePlayerLevelInfo != nullptr &&
                 store->gamePlayerLevelInfo->GetLevelTable(static_cast<int16_t>(level), row) && row != nullptr;
        return *found ? row->GetPropTable(prop::player_exp) : 0;
    };
    bool rows = true;
    const int32_t e0 = levelExp(oldLv, &rows);
    // A new experience of 0 skips both lookups and repeats the old level's row. Otherwise the rows
    // of the new level and of the one after it are needed: going from 4 to 5 reads rows 4, 5 and
    // 6.
    const int32_t e1 = newExp != 0 ? levelExp(newLv, &rows) : e0;
    const int32_t e2 = newExp != 0 ? levelExp(newLv + 1, &rows) : e0;
    const std::shared_ptr<RaceData> race = RaceRecord();
    // Left before the screen is switched on, so the page does not open half filled.
    if (!screen || !rows || race == nullptr) {
        Calls().Add("ShowMissionRaceResult without its screen or level rows");
        return;
    }
    screen.SetActive(true);
    const auto mode = race->raceMode;
    // Only these two modes carry a required rank, in the first mission parameter; other modes, or
    // an empty list, give 0.
    const int32_t requiredRank = (mode == RaceMode::Normal || mode == RaceMode::Boss) && !race->missionParams.empty()
                                     ? race->missionParams[0]
                                     : 0;
    // The mission page takes these once it is built; the display keeps them in its log meanwhile.
    Calls().Add(HudCalls::Joined("ShowMissionRaceResult",
                       {double(static_cast<int32_t>(mode)), double(success), double(racePosition),
                        double(race->racedLap), double(oldLv), double(newLv), double(oldExp), double(newExp),
                        double(e0), double(e1), double(e2), double(newCoin - oldCoin), double(race->numOfLap),
                        double(requiredRank), double(lackOfSec), double(expCard)}));
}

void GameUIHandler::OpenSpecialMissionEnd() {
    // The flags are static and set before the popup opens, so they already hold when the player
    // closes it.
    GameManager::needSpecialMissionAnimation = false;
    GameManager::isPlaySpecialMission = false;
    GameManager::goToSpecialMissionMain = true;
    OpenEndPopup("SUI_TITLE", "SUI_POPUP_INVALID_MISSION_NO");
}

} // namespace Game
