// Planted into the main program for its store test: once the main menu has loaded after the login,
// the store lists the game server's one product (as the store's own catalogue would), the game asks
// for its product data and buys it through the hub's store path, and hands the transaction the
// store gave to the game server, then the same transaction again, as a retried hand-over would;
// what the server answered and the clovers it holds then are printed, the transaction is finished
// through the hub, and once the store has let it go the program quits.
#include "Assets/data/PlayerDataManager.h"
#include "Assets/hub/MirvenHubBridge.h"
#include "Assets/hub/MirvenHubIABHelper.h"
#include "Assets/net/Components/AuthConnector.h"
#include "Assets/net/Components/NetSender.h"
#include "Assets/protocol/account/player_answer_info.h"
#include "Assets/protocol/account/player_money_info.h"
#include "Assets/protocol/item/ItemRequests.h"
#include "Assets/protocol/item/gc_ls_player_shop_product_buy_ans.h"
#include "Assets/protocol/item/gc_ls_player_shop_product_buy_req.h"
#include "MirvenHub/store/MVDizuIAPHelper.h"
#include "OrvexEngine/Api/Application.h"
#include "Platform/StoreKit/PaymentQueue.h"
#include "Runtime/Core/Utilities/GlobalCallbacks.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Loading/LevelLoading.h"
#include "Runtime/ObjectModel/Managers/DelayedCallManager.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"

#include <string>

namespace Game {
namespace {

using brask::protocol::gc_ls_player_shop_product_buy_ans;
using brask::protocol::gc_ls_player_shop_product_buy_req;
using brask::protocol::ItemRequests;
using brask::protocol::StorePurchase;

constexpr const char* kMainMenu = "MainMenu";
// The standalone game-server peer's store product.
constexpr int16_t kProductNo = 4;
constexpr const char* kProductCode = "clover_10";
constexpr int16_t kCloverKey = 730;
constexpr int16_t kBuyStatusKey = 524;
constexpr float kStoreWatchSeconds = 0.001f;

enum class Step { ListTheProduct, AwaitTheList, AwaitTheTransaction, AwaitTheAnswer, AwaitTheFinish, Done };
Step g_Step = Step::ListTheProduct;
int g_HandOvers = 0;
Orvex::PaymentTransaction g_Bought;

Orvex::PaymentQueue* Store() {
    return Orvex::PaymentQueue::defaultQueue();
}

bool Listed() {
    for (const auto& product : Mirven::MVDizuIAPHelper::sharedInstance(true).skProducts()) {
        if (product.value("productIdentifier", "") == kProductCode)
            return true;
    }
    return false;
}

bool FindTheTransaction() {
    for (const Orvex::PaymentTransaction& transaction : Store()->unfinishedTransactions()) {
        if (transaction.productIdentifier == kProductCode &&
            transaction.state == Orvex::PaymentTransaction::State::Purchased) {
            g_Bought = transaction;
            return true;
        }
    }
    return false;
}

bool TheTransactionWaits() {
    for (const Orvex::PaymentTransaction& transaction : Store()->unfinishedTransactions()) {
        if (transaction.transactionIdentifier == g_Bought.transactionIdentifier)
            return true;
    }
    return false;
}

void Finish() {
    MirvenHubIABHelper::iOS::finishTransaction(g_Bought.transactionIdentifier, true);
    g_Step = Step::AwaitTheFinish;
}

// The hand-over as the shop's request manager sends it: the receipt the store gave, in the text the
// hub's bridge hands the scripts, and the player's money record.
void HandOver() {
    const std::string text = MirvenHubBridge::receiptText(MirvenHubBridge::Json(g_Bought.receipt));
    const std::u16string receipt(text.begin(), text.end());
    const StorePurchase purchase{kProductNo, u"clover_10", u"", receipt};
    NetSender<gc_ls_player_shop_product_buy_req, gc_ls_player_shop_product_buy_ans> sender;
    sender.GetReq()->CopyFrom(*ItemRequests::ShopProductBuy(purchase, AuthConnector::platformNo, {}));
    sender.GetReq()->SetMoneyInfo(PlayerDataManager::MoneySnapshot());
    g_Step = Step::AwaitTheAnswer;
    sender.Send([](const std::shared_ptr<gc_ls_player_shop_product_buy_ans>& answer) {
        const int clovers = answer->GetMoneyInfo() ? answer->GetMoneyInfo()->GetPropTable(kCloverKey) : -1;
        const int status = answer->GetAnswerInfo() ? answer->GetAnswerInfo()->GetPropTable(kBuyStatusKey) : -1;
        Orvex::PrintfConsole("Store: hand-over %d answered %d, status %d, clovers %d\n", ++g_HandOvers,
                             static_cast<int16_t>(answer->GetResult()), status, clovers);
        if (g_HandOvers < 2)
            HandOver();
        else
            Finish();
    });
}

void WatchTheStore(Orvex::Object*, void*) {
    switch (g_Step) {
    case Step::ListTheProduct:
        if (Store() == nullptr) {
            Orvex::PrintfConsole("Store: the running game has no store\n");
            g_Step = Step::Done;
            OrvexEngine::Application::Quit();
            return;
        }
        Store()->addProduct({kProductCode, "10 clovers", "Ten clovers", 0.99, "en_US", "USD"});
        MirvenHubIABHelper::iOS::requestProductData({kProductCode}, false);
        g_Step = Step::AwaitTheList;
        return;
    case Step::AwaitTheList:
        if (!Listed())
            return;
        Orvex::PrintfConsole("Store: buying %s\n", kProductCode);
        MirvenHubIABHelper::iOS::purchaseProduct(kProductCode, 1);
        g_Step = Step::AwaitTheTransaction;
        return;
    case Step::AwaitTheTransaction:
        if (FindTheTransaction()) {
            Orvex::PrintfConsole("Store: bought %s\n", kProductCode);
            HandOver();
        }
        return;
    case Step::AwaitTheFinish:
        if (!TheTransactionWaits()) {
            Orvex::PrintfConsole("Store: transaction finished\n");
            g_Step = Step::Done;
            OrvexEngine::Application::Quit();
        }
        return;
    case Step::AwaitTheAnswer:
    case Step::Done:
        return;
    }
}

void BuyOnTheMainMenu() {
    Orvex::EngineString level;
    Orvex::GetLoadedLevelName(level);
    Orvex::DelayedCallManager* calls = Orvex::GetDelayedCallManager();
    if (level != kMainMenu || calls == nullptr)
        return;
    calls->CallDelayed(&WatchTheStore, Orvex::PPtr<Orvex::Object>(calls->GetInstanceID()), kStoreWatchSeconds, nullptr,
                       kStoreWatchSeconds, nullptr, Orvex::DelayedCallManager::kRunAfterUpdate);
}

// The install entry, run before the program's own.
const bool g_Installed = [] {
    Orvex::GetGlobalCallbacks().levelLoaded.Register(&BuyOnTheMainMenu);
    return true;
}();

} // namespace
} // namespace Game
