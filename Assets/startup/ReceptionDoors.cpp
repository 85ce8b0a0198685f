// Assets/startup/ReceptionDoors.cpp
// The defaults of the reception's doors: the lobby pair sent, nothing of the answer kept.
#include "Assets/startup/ReceptionDoors.h"

#include "Assets/data/RequestClosure.h"
#include "Assets/protocol/account/gc_ls_game_invite_gift_reward_table_ans.h"
#include "Assets/protocol/account/gc_ls_game_invite_gift_reward_table_req.h"
#include "Assets/protocol/account/game_request_info.h"
#include "Assets/protocol/item/gc_ls_player_coin_shop_item_ans.h"
#include "Assets/protocol/item/gc_ls_player_coin_shop_item_req.h"

namespace Game {

using namespace brask::protocol;

void CoinShopRequests::RequestCoinShopInfo(ReceptionCallback OnComplete) {
    RequestClosure<gc_ls_player_coin_shop_item_req, gc_ls_player_coin_shop_item_ans>::SendPlayer({}, {},
                                                                                                  std::move(OnComplete));
}

void InviteRewardRequests::RequestInviteRewardInfo(ReceptionCallback OnComplete) {
    RequestClosure<gc_ls_game_invite_gift_reward_table_req, gc_ls_game_invite_gift_reward_table_ans>::SendGameTable(
        {}, std::move(OnComplete));
}

} // namespace Game
