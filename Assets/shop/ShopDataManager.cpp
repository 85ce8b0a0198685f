#include "Assets/shop/ShopDataManager.h"

#include "Assets/data/DataManager.h"
#include "Assets/net/Components/AuthConnector.h"
#include "Assets/net/Components/NetSender.h"
#include "Assets/net/Components/ProtocolText.h"
#include "Assets/protocol/account/player_answer_info.h"
#include "Assets/protocol/account/player_money_info.h"
#include "Assets/protocol/garage/GarageClasses.h"
#include "Assets/protocol/item/ItemClasses.h"
#include "Assets/protocol/item/ItemRequests.h"
#include "Assets/protocol/vocabulary/prop.h"

namespace Game {

using namespace brask::protocol;
using brask::prop;

namespace {

constexpr int16_t kSuccess = 1;

PlayerBalances Balances(const DataStore* data) {
    if (data == nullptr)
        return {};
    return {data->playerStar(),      data->playerCoin(),       data->playerGasolineTank(),
            data->playerClanBadge(), data->playerGachaPoint(), data->playerClover()};
}

// The delivered money and cards go into the store before the caller hears the status.
void Deliver(const gc_ls_player_shop_product_buy_ans& ans) {
    DataStore* data = DataManager::GetStore();
    if (data == nullptr)
        return;
    if (ans.GetMoneyInfo() != nullptr)
        data->UpdatePlayerMoneyInfo(ans.GetMoneyInfo()->GetPropTable());
    if (ans.GetCardTableInfo() != nullptr)
        data->UpdatePlayerCardInfoDic(ans.GetCardTableInfo()->GetCardTable());
}

} // namespace

void ShopDataManager::RequestBuyProductItem(int16_t productNo, const std::string& productId,
                                            const std::string& signature, const std::string& receipt,
                                            BuyProductComplete OnComplete) {
    const StorePurchase purchase{productNo, ToUTF16(productId), ToUTF16(signature), ToUTF16(receipt)};
    NetSender<gc_ls_player_shop_product_buy_req, gc_ls_player_shop_product_buy_ans> sender;
    sender.GetReq()->CopyFrom(*ItemRequests::ShopProductBuy(purchase, AuthConnector::platformNo,
                                                            Balances(DataManager::GetStore())));
    sender.Send(
        [OnComplete = std::move(OnComplete)](const std::shared_ptr<gc_ls_player_shop_product_buy_ans>& ans) {
            const int16_t result = static_cast<int16_t>(ans->GetResult());
            if (result != kSuccess) {
                OnComplete(false, result);
                return;
            }
            const player_answer_info* info = ans->GetAnswerInfo().get();
            const int32_t buyStatus = info != nullptr ? info->GetPropTable(prop::buy_status) : 0;
            Deliver(*ans);
            OnComplete(true, buyStatus);
        });
}

} // namespace Game
