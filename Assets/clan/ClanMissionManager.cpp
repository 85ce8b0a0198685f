// Assets/clan/ClanMissionManager.cpp
#include "Assets/clan/ClanMissionManager.h"

#include "Assets/data/DataManager.h"
#include "Assets/data/PlayerDataManager.h"
#include "Assets/data/RecordReading.h"
#include "Assets/data/RequestClosure.h"
#include "Assets/net/Components/NetSender.h"
#include "Assets/protocol/account/gc_ls_player_push_config_ans.h"
#include "Assets/protocol/account/gc_ls_player_push_config_req.h"
#include "Assets/protocol/account/player_answer_info.h"
#include "Assets/protocol/account/player_money_info.h"
#include "Assets/protocol/account/player_request_info.h"
#include "Assets/protocol/clan/ClanClasses.h"
#include "Assets/protocol/cup/game_race_position_table_info.h"
#include "Assets/protocol/vocabulary/prop.h"
#include "Assets/race/control/RaceDoors.h"
#include "Runtime/Core/Utilities/ModuleAreaDoors.h"

#include <utility>

namespace Game {
namespace {

using namespace brask::protocol;
using brask::prop;

// Every clan-mission request: the money snapshot, a new header with the request's own keys in
// order, then compressing; the handler takes every answer, whatever its result.
template <class reqT, class ansT>
void SendMission(HeaderProperties keys, std::function<void(const ansT&)> onAnswer) {
    NetSender<reqT, ansT> sender;
    const std::shared_ptr<reqT> req = sender.GetReq();
    req->SetMoneyInfo(PlayerDataManager::MoneySnapshot());
    // A new header for each request, so keys from an earlier one cannot be carried over.
    auto header = player_request_info::New();
    for (const auto& [key, value] : keys)
        header->SetPropTable(key, value);
    header->SetPropTable(kCompressingKey, 1);
    req->SetRequestInfo(std::move(header));
    // The answer comes after this function has returned, so the closure takes ownership of the
    // handler instead of referring to the parameter.
    sender.Send([onAnswer = std::move(onAnswer)](const std::shared_ptr<ansT>& ans) { onAnswer(*ans); });
}

template <class ansT>
int32_t ResultOf(const ansT& ans) {
    // The result is read as a signed 16-bit number: 23513 stays as it is, while 65535 would become
    // -1. Comparisons with result codes must use this value.
    return static_cast<int16_t>(ans.GetResult());
}

int32_t AnswerValue(const std::shared_ptr<player_answer_info>& header, int16_t key) {
    // A missing header reads as 0, so callers cannot tell it from a 0 that was sent.
    return header != nullptr ? header->GetPropTable(key) : 0;
}

// The race's door: each call reaches the manager, made when first asked.
class ClanMissionDoor final : public IClanMissionManager {
public:
    std::shared_ptr<game_race_position_table_info> mClanMissionPositionTableInfo() override {
        // Hands out a share of the manager's record, not a copy, so a change made through it is
        // seen by every holder.
        return ClanMissionManager::get_instance()->mClanMissionPositionTableInfo;
    }
    std::shared_ptr<game_clan_mission_race_info> mRaceInfo() override {
        return ClanMissionManager::get_instance()->mRaceInfo;
    }
    int32_t mSelectMissionNo() override { return ClanMissionManager::get_instance()->mSelectMissionNo; }
    int32_t mClanLoseCount() override { return ClanMissionManager::get_instance()->mClanLoseCount; }
    void SetClanMissionPositionTableInfo(std::shared_ptr<game_race_position_table_info> table) override {
        ClanMissionManager::get_instance()->mClanMissionPositionTableInfo = std::move(table);
    }
    void mOpenBonusPopup(int32_t gotBonusTime) override {
        // Despite its name this opens nothing; it stores the value for whoever reads it from the
        // manager.
        ClanMissionManager::get_instance()->mOpenBonusPopup = gotBonusTime;
    }
};

} // namespace

// Created on the first call and not deleted here. Answer handlers capture the manager's address,
// so it has to outlive every request still waiting.
ClanMissionManager* ClanMissionManager::get_instance() {
    if (m_instance == nullptr)
        m_instance = new ClanMissionManager();
    return m_instance;
}

// Installing does not create the manager; the door's first call does. The door is static because
// its address is what gets registered.
void ClanMissionManager::InstallDoor() {
    static ClanMissionDoor door;
    Orvex::InstallAreaDoor<IClanMissionManager>("OrvexClan", "IClanMissionManager", &door);
}

// Sends no keys of its own. The callback runs for every result, after the lists are replaced, so
// it can read them from the manager. On a failure the earlier lists stay and pushEnabled is
// reported as 0.
void ClanMissionManager::RequestClanMissionTable(OnTable onComplete) {
    SendMission<gc_ls_player_clan_mission_table_req, gc_ls_player_clan_mission_table_ans>(
        {}, [this, onComplete = std::move(onComplete)](const gc_ls_player_clan_mission_table_ans& ans) {
            const int32_t result = ResultOf(ans);
            int32_t pushEnabled = 0;
            if (result == kResultSuccess) {
                mClanMissionAvailableList = CopyOf(ans.GetAvailableListInfo());
                mClanMissionDisableList = CopyOf(ans.GetDisableListInfo());
                pushEnabled = AnswerValue(ans.GetAnswerInfo(), prop::push_enabled);
            }
            onComplete(result, pushEnabled);
        });
}

void ClanMissionManager::RequestClanMissionDetail(int32_t missionNo, OnResult onComplete) {
    // Set before sending, so it names the requested mission while the answer is pending and also
    // after a failure, when mMissionInfo still holds what was loaded before.
    mSelectMissionNo = missionNo;
    SendMission<gc_ls_player_clan_mission_req, gc_ls_player_clan_mission_ans>(
        {{prop::mission_no, missionNo}},
        [this, onComplete = std::move(onComplete)](const gc_ls_player_clan_mission_ans& ans) {
            const int32_t result = ResultOf(ans);
            if (result == kResultSuccess) {
                mClanMemberCount = AnswerValue(ans.GetAnswerInfo(), prop::clan_member_count);
                mClanLoseCount = AnswerValue(ans.GetAnswerInfo(), prop::clan_mission_lose_count);
                // A copy shares its nested records; the race and its conditions are copied apart so the
                // kept mission shares nothing with the answer.
                mMissionInfo = CopyOf(ans.GetMissionInfo());
                // The answer's mission is read only when its copy exists, so a missing mission
                // skips the race as well.
                if (mMissionInfo != nullptr && ans.GetMissionInfo()->GetRaceInfo() != nullptr) {
                    std::shared_ptr<game_clan_mission_race_info> race =
                        CopyOf(ans.GetMissionInfo()->GetRaceInfo());
                    // Here race is already the copy, so replacing its condition table leaves the
                    // answer's own race untouched. Assigning a table before copying the race would
                    // change the shared record.
                    race->SetConditionTable(CopyOf(race->GetConditionTable()));
                    mMissionInfo->SetRaceInfo(std::move(race));
                }
                mMissionHistoryList = CopyOf(ans.GetHistoryListInfo());
            }
            // Called last, so a successful caller finds the counts, mission and history all from
            // the same answer.
            onComplete(result);
        });
}

// Keeps nothing in the manager, which is why the handler does not capture it: badge and target
// reach the caller through the callback alone, both 0 on a failure.
void ClanMissionManager::RequestClanMissionObtainReward(OnReward onComplete, int32_t missionNo) {
    SendMission<gc_ls_player_clan_mission_obtain_reward_req, gc_ls_player_clan_mission_obtain_reward_ans>(
        {{prop::mission_no, missionNo}},
        [onComplete = std::move(onComplete)](const gc_ls_player_clan_mission_obtain_reward_ans& ans) {
            const int32_t result = ResultOf(ans);
            int32_t rewardBadge = 0;
            int32_t rewardTarget = 0;
            if (result == kResultSuccess) {
                rewardBadge = AnswerValue(ans.GetAnswerInfo(), prop::reward_badge);
                rewardTarget = AnswerValue(ans.GetAnswerInfo(), prop::clan_mission_reward_target);
                // The player's money is updated before the callback, so a screen redrawn from
                // there shows the new amounts. If the store or the money record is missing, only
                // this update is skipped and the reward is still reported.
                if (DataStore* store = DataManager::GetStore();
                    store != nullptr && ans.GetMoneyInfo() != nullptr)
                    store->UpdatePlayerMoneyInfo(ans.GetMoneyInfo()->GetPropTable());
            }
            onComplete(result, rewardBadge, rewardTarget);
        });
}

// The setting is sent as given and not remembered here; the caller learns only the result and has
// to keep or restore its own switch accordingly.
void ClanMissionManager::RequestClanMissionPush(OnResult onComplete, int32_t pushEnabled) {
    SendMission<gc_ls_player_push_config_req, gc_ls_player_push_config_ans>(
        {{prop::push_enabled, pushEnabled}},
        [onComplete = std::move(onComplete)](const gc_ls_player_push_config_ans& ans) {
            onComplete(ResultOf(ans));
        });
}

} // namespace Game
