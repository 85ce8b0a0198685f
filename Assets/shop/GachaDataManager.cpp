// Assets/shop/GachaDataManager.cpp
// Every request follows the data store's pattern: a failed answer leaves the store and the coin
// shop as they were and reaches the screen as errorResult, or the coin-shop caller as its code.
#include "Assets/shop/GachaDataManager.h"

#include "Assets/data/DataManager.h"
#include "Assets/data/PlayerDataManager.h"
#include "Assets/data/RequestClosure.h"
#include "Assets/garage_data/GarageDataManager.h"
#include "Assets/net/Components/NetSender.h"
#include "Assets/net/Logging/Log.h"
#include "Assets/protocol/account/player_answer_info.h"
#include "Assets/protocol/account/player_level_info.h"
#include "Assets/protocol/account/player_money_info.h"
#include "Assets/protocol/garage/GarageClasses.h"
#include "Assets/protocol/garage/GarageRequests.h"
#include "Assets/protocol/item/ItemClasses.h"
#include "Assets/protocol/item/ItemRules.h"
#include "Assets/protocol/vocabulary/prop.h"
#include "Assets/race_ui/results/CoinShopEntries.h"
#include "Assets/startup/ReceptionDoors.h"
#include "Runtime/Core/Utilities/ModuleAreaDoors.h"

namespace Game {

using namespace brask::protocol;
using brask::prop;

namespace {

// Sends the requests of the card draw, card build, cap raise and coin shop, and merges their
// answers into the shared data store. Draw, build and raise report through the manager's events;
// the coin-shop requests report through the callback passed in. In both cases the store is updated
// before anyone is told, so listeners read the new balances and cards. Coin-shop offers live in
// m_State rather than in the store, and CoinShopDoor lets other modules reach them without knowing
// the manager.
constexpr int32_t kShortOfPoints = 23401;
constexpr int32_t kShortOfClovers = 23402;
constexpr const char* kGachaLibrary = "OrvexShop";

// Gives 0 both for a property of value 0 and for an answer without its info block, so callers
// cannot tell the two apart.
template <class Ans>
int32_t AnswerProp(const Ans& ans, int16_t key) {
    return ans.GetAnswerInfo() != nullptr ? ans.GetAnswerInfo()->GetPropTable(key) : 0;
}

template <class Ans>
void ReportAchievement(const Ans& ans) {
    // An achievement number of 0 means that there is none to report.
    if (const int32_t achievement = AnswerProp(ans, prop::google_achieve_no); achievement >= 1)
        GoogleAchieveManager::SendAchievement(achievement);
}

// An answer without a money block leaves the balances as they are; the level is treated the same
// way below.
template <class Ans>
void MergeMoney(DataStore& data, const Ans& ans) {
    if (ans.GetMoneyInfo() != nullptr)
        data.UpdatePlayerMoneyInfo(ans.GetMoneyInfo()->GetPropTable());
}

template <class Ans>
void MergeLevelAndMoney(DataStore& data, const Ans& ans) {
    if (ans.GetLevelInfo() != nullptr)
        data.UpdatePlayerLevelInfo(ans.GetLevelInfo()->GetPropTable());
    MergeMoney(data, ans);
}

// The answer's cars or cards merged into the player's; with replace, the player's become exactly
// the answer's: the server sends whole tables then.
template <class Held, class Table, class Update>
void MergeTable(Held& held, const std::shared_ptr<Table>& table, bool replace, Update update) {
    // Cleared before the table is looked at, so with replace an answer without a table leaves the
    // player's collection empty. Without replace such an answer changes nothing.
    if (replace)
        held.Clear();
    if (table != nullptr)
        update(*table);
}

template <class Ans>
void MergeCards(DataStore& data, const Ans& ans, bool replace) {
    MergeTable(
        data.playerCardDictionary, ans.GetCardTableInfo(), replace,
        [&data](const player_card_table_info& cards) { data.UpdatePlayerCardInfoDic(cards.GetCardTable()); });
}

template <class Ans>
void MergeCars(DataStore& data, const Ans& ans, bool replace) {
    MergeTable(
        data.playerCarDictionary, ans.GetCarTableInfo(), replace,
        [&data](const player_car_table_info& cars) { data.UpdatePlayerCarInfoDic(cars.GetCarTable()); });
}

// A new dictionary of the answer's entries, in its order; an answer without a table empties the shop.
template <class Ans>
std::shared_ptr<CoinShopInfoDic> CoinShopOf(const Ans& ans) {
    // Always a fresh dictionary, never an edit of the old one, so offers that are no longer in the
    // answer disappear.
    auto shop = std::make_shared<CoinShopInfoDic>();
    if (ans.GetCoinShopTableInfo() != nullptr)
        *shop = ans.GetCoinShopTableInfo()->GetCoinShopTable();
    return shop;
}

// The sequence draw's cards are the answer's properties keyed by card numbers.
std::shared_ptr<ValueMap> SequenceOf(const gc_ls_player_gacha_run_ans& ans) {
    auto sequence = std::make_shared<ValueMap>();
    if (ans.GetAnswerInfo() != nullptr)
        for (const auto& [cardNo, count] : ItemRules::DrawSequence(*ans.GetAnswerInfo()))
            sequence->Set(cardNo, count);
    return sequence;
}

// One matching road type is enough; an empty specList matches no car. The types 1 to 4 map to four
// consecutive properties from onroad_spec on, so type 3 reads onroad_spec + 2. Other numbers are
// skipped.
bool CarHasSpec(const game_car_info& car, const std::vector<int32_t>& specList) {
    for (int32_t spec : specList)
        if (spec >= 1 && spec <= 4 &&
            car.GetPropTable(static_cast<int16_t>(prop::onroad_spec - 1 + spec)) == 1)
            return true;
    return false;
}

// Translates the draw's tab into a car brand: 4 becomes 2, 3 stays 3, and every other tab gives 0,
// which GetCarList takes as no brand limit.
int32_t BrandOf(int32_t brandIndex) {
    if (brandIndex == 4)
        return 2;
    return brandIndex == 3 ? 3 : 0;
}

// The start-up's coin-shop step and the result screens' reads, answered by the one manager.
class CoinShopDoor final : public CoinShopRequests, public CoinShopEntries {
public:
    // While no manager exists the base class answers instead, so the call is still passed on
    // rather than dropped.
    void RequestCoinShopInfo(ReceptionCallback OnComplete) override {
        if (GachaDataManager* gacha = GachaDataManager::get_instance())
            gacha->RequestCoinShopInfo(std::move(OnComplete));
        else
            CoinShopRequests::RequestCoinShopInfo(std::move(OnComplete));
    }
    // Null means either that there is no manager or that the offers have not been loaded.
    const CoinShopInfo* coinShopInfoDic() override {
        GachaDataManager* gacha = GachaDataManager::get_instance();
        return gacha != nullptr ? gacha->coinShopInfoDic() : nullptr;
    }
    void isCoinShopNeedNewBtn(int32_t cardNo) override {
        if (GachaDataManager* gacha = GachaDataManager::get_instance())
            gacha->isCoinShopNeedNewBtn = cardNo;
    }
};

// The door keeps no state and looks the manager up on each call, so this one static object can be
// installed at both doors and stay valid when the manager changes.
CoinShopDoor g_CoinShopDoor;

} // namespace

void GachaDataManager::Construct() {
    dataMan = DataManager::get_instance();
}

// Installs the same object under two interfaces: the start-up's requests and the result screens'
// entries.
void GachaDataManager::InstallDoor() {
    Orvex::InstallAreaDoor<CoinShopRequests>(kGachaLibrary, "CoinShopRequests", &g_CoinShopDoor);
    Orvex::InstallModuleInterface<CoinShopEntries>(&g_CoinShopDoor);
}

// Taken again each time: a later scene's store replaces the one the manager was made with.
DataStore* GachaDataManager::Data() {
    dataMan = DataManager::get_instance();
    if (dataMan == nullptr)
        Tovrel::Logging::Log::Error("GachaDataManager: no data store has woken");
    return dataMan != nullptr ? &dataMan->Store() : nullptr;
}

void GachaDataManager::RequestGachaList() {
    NetSender<gc_ls_game_gacha_table_req, gc_ls_game_gacha_table_ans> sender;
    // Asks for the answer to be compressed.
    sender.GetReq()->GetRequestInfo()->SetPropTable(prop::compressing, 1);
    sender.Send([this](const std::shared_ptr<gc_ls_game_gacha_table_ans>& ans) { GachaListHandler(*ans); });
}

void GachaDataManager::GachaListHandler(const gc_ls_game_gacha_table_ans& ans) {
    const int32_t result = ans.GetResult();
    DataStore* data = Data();
    // A missing store is handled like a failed answer, though errorResult then carries the
    // answer's own code, which may be the success code.
    if (result != kResultSuccess || data == nullptr) {
        InvokeIfSet(errorResult, result);
        return;
    }
    // A successful answer without a table stores an empty list and still counts as success.
    data->UpdateGachaList(ans.GetGachaTableInfo() != nullptr ? ans.GetGachaTableInfo()->GetGachaTable()
                                                             : GachaTable{});
    InvokeIfSet(gachaListSuccess);
}

// Keeps the order of carNoArray. A car has to pass the brand, one of the grades and one of the
// road types; an empty grade filter lets nothing through.
std::vector<int16_t> GachaDataManager::GetCarList(const std::vector<int16_t>& carNoArray,
                                                  const std::vector<int32_t>& filterList,
                                                  const std::vector<int32_t>& specList, int32_t brandIndex) {
    std::vector<int16_t> result;
    GarageDataManager* garage = GarageDataManager::get_instance();
    if (filterList.empty() || garage == nullptr)
        return result;
    const int32_t brand = BrandOf(brandIndex);
    for (int16_t carNo : carNoArray) {
        const int32_t grade = GarageDataManager::GetCarGrade(carNo);
        if (brand != 0 && GarageDataManager::GetCarBrand(carNo) != brand)
            continue;
        // Compares against each entry and does not stop at a match, so a grade listed twice would
        // add the car twice. The lists built by SaveCarSorting hold each grade once.
        for (int32_t filter : filterList) {
            if (filter != grade)
                continue;
            const std::shared_ptr<game_car_info> car = garage->GetGameCarInfo(carNo);
            if (car != nullptr && CarHasSpec(*car, specList))
                result.push_back(carNo);
        }
    }
    return result;
}

// Sends the tutorial state along with the draw; the handler replaces it with the one the server
// answers. Without a data store nothing is sent and no event is raised.
void GachaDataManager::RequestStartGacha(int32_t gachaNo, int32_t gachaPoolNo, bool isWithClover,
                                         int32_t count) {
    DataStore* data = Data();
    if (data == nullptr)
        return;
    RequestClosure<gc_ls_player_gacha_run_req, gc_ls_player_gacha_run_ans>::SendOnOwnHeaderEveryResult(
        {{prop::gacha_no, gachaNo},
         {prop::gacha_tutorial, data->tutorialGacha},
         {prop::gacha_pool_no, gachaPoolNo},
         {prop::gacha_count, count},
         {prop::with_clover, isWithClover ? 1 : 0}},
        true, [this](const std::shared_ptr<gc_ls_player_gacha_run_ans>& ans) { GachaResultHandler(*ans); });
}

// Short of lucky points or clovers, the server still answers the balances and the card it offers.
void GachaDataManager::GachaResultHandler(const gc_ls_player_gacha_run_ans& ans) {
    const int32_t result = ans.GetResult();
    DataStore* data = Data();
    const bool drawn = result == kResultSuccess;
    // Only results other than success and the two shortages count as failures here. A shortage
    // goes on and reaches gachaResultSuccess with its own code, so listeners have to look at the
    // result before they treat the card as drawn.
    if ((!drawn && result != kShortOfPoints && result != kShortOfClovers) || data == nullptr) {
        InvokeIfSet(errorResult, result);
        return;
    }
    std::shared_ptr<ValueMap> sequence = SequenceOf(ans);
    // A shortage must not touch the tutorial state or report an achievement, since no draw took
    // place.
    if (drawn) {
        ReportAchievement(ans);
        data->tutorialGacha = AnswerProp(ans, prop::gacha_tutorial);
    }
    const int32_t cardNo = AnswerProp(ans, prop::card_no);
    const int32_t luckyPoint = AnswerProp(ans, prop::lucky_point);
    MergeMoney(*data, ans);
    // The balances above are merged in all three cases, the cards only after a real draw;
    // otherwise the card that was merely offered could enter the collection.
    if (drawn)
        MergeCards(*data, ans, false);
    // The sequence is moved into the box, so the local pointer must not be used after this line.
    InvokeIfSet(gachaResultSuccess, result, cardNo, luckyPoint,
                NewNativeBoxAs<SequenceDic>(std::move(sequence)));
}

void GachaDataManager::RequestBuildCard(int32_t cardNo) {
    RequestClosure<gc_ls_player_car_make_req, gc_ls_player_car_make_ans>::SendOnOwnHeaderEveryResult(
        {{prop::raw_card_no, cardNo}}, true,
        [this](const std::shared_ptr<gc_ls_player_car_make_ans>& ans) { CarBuildResult(*ans); });
}

void GachaDataManager::CarBuildResult(const gc_ls_player_car_make_ans& ans) {
    const int32_t result = ans.GetResult();
    DataStore* data = Data();
    if (result != kResultSuccess || data == nullptr) {
        InvokeIfSet(errorResult, result);
        return;
    }
    data->tutorial = AnswerProp(ans, prop::tutorial);
    MergeLevelAndMoney(*data, ans);
    // The cars are merged into the held ones, while the cards are replaced as a whole, so that
    // cards used up by the build disappear.
    MergeCars(*data, ans, false);
    MergeCards(*data, ans, true);
    InvokeIfSet(buildCardSuccess);
}

void GachaDataManager::StartOverLimiteCar(int16_t carNo, int32_t cost, bool isJokerCard, bool isUniqueCard) {
    GarageDataManager* garage = GarageDataManager::get_instance();
    if (garage == nullptr)
        return;
    const std::shared_ptr<player_car_info> car = garage->GetPlayerCarInfo(carNo);
    // Read before the request is sent, because the answer replaces the car table and the old cap
    // could not be found afterwards. A car the player does not have counts as 0.
    oldCarMaxLevel = car != nullptr ? car->GetPropTable(prop::car_max_lv) : 0;
    // Set for the caller's unique choice or for a car number ending in 2, such as 1232. It is only
    // kept for overLimitResultSuccess; the card to spend is chosen separately below.
    mIsUniqueCard = isUniqueCard || carNo % 10 == 2;
    // The card spent follows the caller's choice, not the car's own number.
    const int32_t rawCardNo = isJokerCard ? garage->GetJokerCardNo(GarageDataManager::GetCarGrade(carNo))
                                          : GarageRequests::CapRaiseCard(carNo, false, isUniqueCard);
    RequestClosure<gc_ls_player_car_limit_req, gc_ls_player_car_limit_ans>::SendOnOwnHeaderEveryResult(
        {{prop::cost_coin, cost}, {prop::car_no, carNo}, {prop::raw_card_no, rawCardNo}}, true,
        [this](const std::shared_ptr<gc_ls_player_car_limit_ans>& ans) { OverLimitCarResultHandler(*ans); });
}

void GachaDataManager::OverLimitCarResultHandler(const gc_ls_player_car_limit_ans& ans) {
    const int32_t result = ans.GetResult();
    DataStore* data = Data();
    if (result != kResultSuccess || data == nullptr) {
        InvokeIfSet(errorResult, result);
        return;
    }
    ReportAchievement(ans);
    MergeLevelAndMoney(*data, ans);
    // Both tables are replaced whole here, unlike after a build, where the cars are merged.
    MergeCars(*data, ans, true);
    MergeCards(*data, ans, true);
    // Hands on the flag stored by StartOverLimiteCar, as the answer is not asked for it. A second
    // raise started before this point would overwrite it.
    InvokeIfSet(overLimitResultSuccess, mIsUniqueCard);
}

// Takes the callback along in the closure, as the answer comes later. An empty callback is
// allowed.
void GachaDataManager::RequestCoinShopInfo(CoinShopComplete OnComplete) {
    RequestClosure<gc_ls_player_coin_shop_item_req, gc_ls_player_coin_shop_item_ans>::
        SendOnOwnHeaderEveryResult({}, true,
                                   [this, OnComplete = std::move(OnComplete)](
                                       const std::shared_ptr<gc_ls_player_coin_shop_item_ans>& ans) {
                                       const int32_t result = ans->GetResult();
                                       // Replaced before the callback runs, so that the caller can
                                       // read the new offers at once. After a failure the old ones
                                       // stay and the caller receives the code.
                                       if (result == kResultSuccess)
                                           m_State.Get().mCoinShopInfoDic = CoinShopOf(*ans);
                                       if (OnComplete)
                                           OnComplete(result);
                                   });
}

// Reports the result together with the card gained, which stays 0 unless the answer was merged.
// The answer also brings the shop's new offers, so no separate reload is needed after a purchase.
void GachaDataManager::RequestCoinShopBuyItem(int32_t index, int16_t cardNo, int32_t cost,
                                              CoinShopBuyComplete OnComplete) {
    RequestClosure<gc_ls_player_buy_coin_shop_card_req, gc_ls_player_buy_coin_shop_card_ans>::
        SendOnOwnHeaderEveryResult(
            {{prop::index_no, index}, {prop::card_no, cardNo}, {prop::cost_coin, cost}}, true,
            [this, OnComplete = std::move(OnComplete)](
                const std::shared_ptr<gc_ls_player_buy_coin_shop_card_ans>& ans) {
                const int32_t result = ans->GetResult();
                int32_t gained = 0;
                DataStore* data = Data();
                if (result == kResultSuccess && data != nullptr) {
                    gained = AnswerProp(*ans, prop::card_no);
                    MergeMoney(*data, *ans);
                    MergeCards(*data, *ans, false);
                    // Has to come before CheckCoinShopNewIcon, which reads this dictionary; the
                    // other way round the flag would describe the offers from before the purchase.
                    m_State.Get().mCoinShopInfoDic = CoinShopOf(*ans);
                    CheckCoinShopNewIcon();
                }
                if (OnComplete)
                    OnComplete(result, gained);
            });
}

// The manager keeps ownership. The next successful load or purchase replaces the dictionary, so
// callers should read from the pointer at once and not store it.
const CoinShopInfoDic* GachaDataManager::coinShopInfoDic() {
    return m_State.Get().mCoinShopInfoDic.get();
}

void GachaDataManager::CheckCoinShopNewIcon() {
    // Starts from false, so the flag is also cleared when the shop is not loaded or there is no
    // player.
    isNewCoinShop = false;
    PlayerDataManager* player = PlayerDataManager::GetInstance();
    const CoinShopInfoDic* shop = coinShopInfoDic();
    if (shop == nullptr || player == nullptr)
        return;
    const int32_t level = player->GetPlayerLevel();
    for (const auto& [key, entry] : *shop) {
        // An offer counts as new when the player's level has reached its open_lv and its gain_card
        // is still 0. At level 10, an offer with open_lv 8 and gain_card 0 sets the flag, one with
        // open_lv 12 does not. One such offer settles it, so the search ends there.
        if (entry != nullptr && entry->GetPropTable(prop::open_lv) <= level &&
            entry->GetPropTable(prop::gain_card) == 0) {
            isNewCoinShop = true;
            return;
        }
    }
}

} // namespace Game
