// Assets/startup/PlayerDataRequests.cpp
#include "Assets/startup/PlayerDataRequests.h"

#include "Assets/data/CupManager.h"
#include "Assets/data/DataManager.h"
#include "Assets/data/LeagueManager.h"
#include "Assets/data/PlayerDataManager.h"
#include "Assets/data/RankData.h"
#include "Assets/data/StageManager.h"
#include "Assets/net/Components/AuthConnector.h"
#include "Assets/net/Components/NetSender.h"
#include "Assets/protocol/account/gc_ls_player_info_ans.h"
#include "Assets/protocol/account/gc_ls_player_info_req.h"
#include "Assets/protocol/account/player_request_info.h"
#include "Assets/protocol/garage/player_crew_table_info.h"
#include "Assets/protocol/vocabulary/prop.h"
#include "Assets/startup/GameManager.h"
#include "Assets/startup/PlayerInfoMapping.h"
#include "Assets/startup/ReceptionDoors.h"
#include "Assets/startup/RequiredObject.h"
#include "Assets/hub/VUXMirvenHubListener.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"

namespace Game {

using namespace brask::protocol;

namespace {

using Done = PlayerDataReception::Completion;

// The managers each request reaches when it goes out, so that none is held across the wait.
DataStore& Data() { return RequiredObject(DataManager::GetStore()); }
StageState& Stages() { return RequiredObject(StageManager::GetState()); }
LeagueState& League() { return RequiredObject(LeagueManager::GetState()); }
CupManagerState& Cups() { return RequiredObject(CupManager::get_instance()).State(); }

} // namespace

// A missing manager fails here, before anything is sent.
void PlayerDataRequests::AddTo(PlayerDataReception& reception, PlayerDataReception::Operation playerInfo) {
    Data();
    Stages();
    League();
    Cups();
    using Store = void (DataStore::*)(ResultCallback);
    const auto fromStore = [&reception](const char* name, Store request) {
        reception.Add(name, [request](Done done) { (Data().*request)(std::move(done)); });
    };
    reception.Add("RequestPlayerInfoForMain", std::move(playerInfo));
    fromStore("RequestGameConfigData", &DataStore::RequestGameConfigData);
    reception.Add("RequestGameCup", [](Done done) { Cups().RequestGameCup(std::move(done)); });
    fromStore("RequestGachaTableData", &DataStore::RequestGachaTableData);
    reception.Add("RequestGameLeagueData", [](Done done) { League().RequestGameLeagueData(std::move(done)); });
    reception.Add("RequestPlayerLeagueRaceRankSummary",
                  [](Done done) { League().RequestPlayerLeagueRaceRankSummary(std::move(done)); });
    fromStore("RequestGameConstData", &DataStore::RequestGameConstData);
    fromStore("RequestGamePlayerLevelData", &DataStore::RequestGamePlayerLevelData);
    fromStore("RequestCardTableData", &DataStore::RequestCardTableData);
    fromStore("RequestCarTableData", &DataStore::RequestCarTableData);
    fromStore("RequestCarLevelTableData", &DataStore::RequestCarLevelTableData);
    reception.Add("RequestStage", [](Done done) { Stages().RequestStage(std::move(done)); });
    reception.Add("RequestStageReward", [](Done done) { Stages().RequestStageReward(std::move(done)); });
    fromStore("RequestTrackTableData", &DataStore::RequestTrackTableData);
    fromStore("RequestGameCrewLevelTable", &DataStore::RequestGameCrewLevelTable);
    fromStore("RequestGameCrewTable", &DataStore::RequestGameCrewTable);
    fromStore("RequestGameScoutTableInfo", &DataStore::RequestGameScoutTableInfo);
    fromStore("RequestGasolineTableData", &DataStore::RequestGasolineTableData);
    fromStore("RequestTrackPoolData", &DataStore::RequestTrackPoolData);
    reception.Add("RequestCoinShopInfo", [](Done done) {
        Orvex::GetModuleInterface<CoinShopRequests>().RequestCoinShopInfo(std::move(done));
    });
    reception.Add("RequestInviteRewardInfo", [](Done done) {
        Orvex::GetModuleInterface<InviteRewardRequests>().RequestInviteRewardInfo(std::move(done));
    });
}

void PlayerDataRequests::RequestPlayerInfoForMain(PlayerDataReception::Completion OnComplete) {
    NetSender<gc_ls_player_info_req, gc_ls_player_info_ans> sender;
    player_request_info& header = *sender.GetReq()->GetRequestInfo();
    header.SetPropTable(brask::prop::invited_user, AuthConnector::isInvitedUser ? 1 : 0);
    header.SetPropTable(brask::prop::compressing, 1);
    sender.Send([OnComplete = std::move(OnComplete)](const std::shared_ptr<gc_ls_player_info_ans>& ans) {
        const PlayerInfoMapping::Progress progress = PlayerInfoMapping::Apply(*ans, Data(), Stages());
        League().UpdateLeagueProgress(progress.league);
        PlayerDataManager& player = RequiredObject(PlayerDataManager::GetInstance());
        player.game_league_progress = progress.gameLeague;
        player.game_cup_progress = progress.gameCup;
        player.game_clan_progress = progress.gameClan;
        if (PlayerInfoMapping::ShouldRenameHubUser(progress.nickName, GameManager::mirvenHubNickName))
            VUXMirvenHubListener::SetMirvenHubNickName(*progress.nickName);
        std::vector<int16_t> crewKeys;
        for (const auto& entry : ans->GetCrewTableInfo()->GetCrewTable())
            crewKeys.push_back(entry.first);
        RequiredObject(RankData::get_instance()).SetOldPlayerALLCrewInfo(crewKeys);
        OnComplete(static_cast<int16_t>(ans->GetResult()));
    });
}

} // namespace Game
