// Assets/startup/ReceptionDoors.cpp
// The defaults of the reception's doors: the lobby pair sent, nothing of the answer kept.
#include "Assets/startup/ReceptionDoors.h"

#include "Assets/data/RequestClosure.h"
#include "Assets/protocol/account/gc_ls_game_invite_gift_reward_table_ans.h"
#include "Assets/protocol/account/gc_ls_game_invite_gift_reward_table_req.h"
#include "Assets/protocol/account/game_request_info.h"
#include "Assets/protocol/cup/gc_ls_game_expert_cup_v2_ans.h"
#include "Assets/protocol/cup/gc_ls_game_expert_cup_v2_req.h"
#include "Assets/protocol/item/gc_ls_player_coin_shop_item_ans.h"
#include "Assets/protocol/item/gc_ls_player_coin_shop_item_req.h"
#include "Assets/protocol/league/gc_ls_game_league_ans.h"
#include "Assets/protocol/league/gc_ls_game_league_req.h"
#include "Assets/protocol/league/gc_ls_player_league_race_rank_summary_v2_ans.h"
#include "Assets/protocol/league/gc_ls_player_league_race_rank_summary_v2_req.h"
#include "Assets/protocol/vocabulary/prop.h"

namespace Game {

using namespace brask::protocol;

void LeagueRequests::RequestGameLeagueData(ReceptionCallback OnComplete) {
    RequestClosure<gc_ls_game_league_req, gc_ls_game_league_ans>::SendGameTable({}, std::move(OnComplete));
}

void LeagueRequests::RequestPlayerLeagueRaceRankSummary(ReceptionCallback OnComplete) {
    RequestClosure<gc_ls_player_league_race_rank_summary_v2_req, gc_ls_player_league_race_rank_summary_v2_ans>::
        SendPlayer({{brask::prop::league_no, m_LeagueProgress}}, {}, std::move(OnComplete));
}

void CupRequests::RequestGameCup(ReceptionCallback OnComplete) {
    RequestClosure<gc_ls_game_expert_cup_v2_req, gc_ls_game_expert_cup_v2_ans>::SendGameTable({}, std::move(OnComplete));
}

void CoinShopRequests::RequestCoinShopInfo(ReceptionCallback OnComplete) {
    RequestClosure<gc_ls_player_coin_shop_item_req, gc_ls_player_coin_shop_item_ans>::SendPlayer({}, {},
                                                                                                  std::move(OnComplete));
}

void InviteRewardRequests::RequestInviteRewardInfo(ReceptionCallback OnComplete) {
    RequestClosure<gc_ls_game_invite_gift_reward_table_req, gc_ls_game_invite_gift_reward_table_ans>::SendGameTable(
        {}, std::move(OnComplete));
}

} // namespace Game
