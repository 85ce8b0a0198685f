// Assets/startup/ReceptionDoors.cpp
// The defaults of the reception's doors: the lobby pair sent; of the invitation rewards only whether
// inviting is offered is kept.
#include "Assets/startup/ReceptionDoors.h"

#include "Assets/data/RequestClosure.h"
#include "Assets/protocol/account/gc_ls_game_invite_gift_reward_table_ans.h"
#include "Assets/protocol/account/gc_ls_game_invite_gift_reward_table_req.h"
#include "Assets/protocol/account/game_answer_info.h"
#include "Assets/protocol/account/game_request_info.h"
#include "Assets/protocol/item/gc_ls_player_coin_shop_item_ans.h"
#include "Assets/protocol/item/gc_ls_player_coin_shop_item_req.h"
#include "Assets/protocol/vocabulary/prop.h"
#include "Assets/startup/GameManager.h"

namespace Game {

using namespace brask::protocol;

void CoinShopRequests::RequestCoinShopInfo(ReceptionCallback OnComplete) {
    RequestClosure<gc_ls_player_coin_shop_item_req, gc_ls_player_coin_shop_item_ans>::SendPlayer({}, {},
                                                                                                  std::move(OnComplete));
}

void InviteRewardRequests::RequestInviteRewardInfo(ReceptionCallback OnComplete) {
    // Inviting friends is offered exactly when an invitation earns a reward.
    RequestClosure<gc_ls_game_invite_gift_reward_table_req, gc_ls_game_invite_gift_reward_table_ans>::SendGameTable(
        [](const std::shared_ptr<gc_ls_game_invite_gift_reward_table_ans>& ans) {
            const std::shared_ptr<game_answer_info>& info = ans->GetAnswerInfo();
            GameManager::isEnableInviteFriend = info != nullptr && info->GetPropTable(brask::prop::item_count) != 0;
        },
        std::move(OnComplete));
}

} // namespace Game
