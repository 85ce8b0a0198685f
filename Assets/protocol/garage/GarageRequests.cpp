// Assets/protocol/garage/GarageRequests.cpp
#include "Assets/protocol/garage/GarageRequests.h"

#include "Assets/protocol/garage/GarageClasses.h"
#include "Assets/protocol/garage/RequestForm.h"
#include "Assets/protocol/vocabulary/prop.h"

namespace brask::protocol {
namespace {

using Keys = RequestKeys;

// The one path from this file into PlayerRequest: each builder below supplies its keys and the
// balances, directly or through BuildWithCards. Keys is a list, so the order written in a builder
// is the order handed on.
template <typename R>
std::shared_ptr<R> Build(const Keys& keys, const PlayerBalances& balances) {
    return PlayerRequest<R>(keys, balances);
}

// For the requests that spend a selection of cards: tune, sell and compound. The table attached is
// newly built for this request, so changing it later doesn't alter the table in owned.
template <typename R>
std::shared_ptr<R> BuildWithCards(const Keys& keys, const CardSelection& cards, const player_card_table_info& owned,
                                  const PlayerBalances& balances) {
    auto request = Build<R>(keys, balances);
    request->SetRawCardTableInfo(GarageRequests::RawCardTable(cards, owned));
    return request;
}

} // namespace

// All six balances are written even when they are 0, so a zero balance is an explicit entry rather
// than a missing key.
std::shared_ptr<player_money_info> GarageRequests::MoneyRecord(const PlayerBalances& balances) {
    auto money = player_money_info::New();
    money->SetPropTable(prop::trophy, balances.trophy);
    money->SetPropTable(prop::coin, balances.coin);
    money->SetPropTable(prop::gasoline_tank, balances.gasolineTank);
    money->SetPropTable(prop::clan_badge, balances.clanBadge);
    money->SetPropTable(prop::gacha_point, balances.gachaPoint);
    money->SetPropTable(prop::clover, balances.clover);
    return money;
}

// Yields one entry per selected card, and an empty table for an empty selection. The count isn't
// compared with what the player owns. Counts aren't added up either: a card number listed twice
// makes two separate copies, each with its own count.
std::shared_ptr<player_card_table_info> GarageRequests::RawCardTable(const CardSelection& selection,
                                                                     const player_card_table_info& owned) {
    auto table = player_card_table_info::New();
    for (const auto& [cardNo, count] : selection) {
        // Declared inside the loop so that each card starts with a null pointer and can't pick up
        // the record found for the card before it.
        std::shared_ptr<player_card_info> own;
        auto copy = owned.GetCardTable(cardNo, own) ? std::make_shared<player_card_info>(*own)
                                                    : player_card_info::New();
        // Must act on the copy, not on own, which is the record owned handed out. With 7 of a card
        // owned and {1011, 3} selected, the request says 3 while the owned record still says 7.
        copy->SetPropTable(prop::card_count, count);
        table->SetCardTable(cardNo, copy);
    }
    return table;
}

// Card numbers are derived from the car number by integer division, which drops the low digits
// before the new ending is added. For car 2035 the joker card is 2035 / 1000 * 1000 + 999 = 2999,
// the unique card 2032 and the car's own card 2031. Regrouping the arithmetic to multiply first
// would keep the digits that have to go.
int32_t GarageRequests::CapRaiseCard(int32_t carNo, bool isJokerCard, bool isUniqueCard) {
    // Tested first, so the joker card wins when both flags are set.
    if (isJokerCard)
        return carNo / 1000 * 1000 + 999;
    return carNo / 10 * 10 + (isUniqueCard ? 2 : 1);
}

std::shared_ptr<gc_ls_player_car_make_req> GarageRequests::CarMake(int32_t cardNo, const PlayerBalances& balances) {
    return Build<gc_ls_player_car_make_req>({{prop::raw_card_no, cardNo}}, balances);
}

// totalCost goes out as given; it isn't worked out from the cards selected.
std::shared_ptr<gc_ls_player_car_tune_req> GarageRequests::CarTune(int32_t carNo, int32_t totalCost,
                                                                   const CardSelection& cards,
                                                                   const player_card_table_info& owned,
                                                                   const PlayerBalances& balances) {
    return BuildWithCards<gc_ls_player_car_tune_req>({{prop::cost_coin, totalCost}, {prop::car_no, carNo}}, cards, owned,
                                                     balances);
}

// rawCardNo is a card number, such as CapRaiseCard returns, and is sent unchecked against carNo.
// The card travels as a plain key here, with no card table attached.
std::shared_ptr<gc_ls_player_car_limit_req> GarageRequests::CarLimit(int32_t carNo, int32_t cost, int32_t rawCardNo,
                                                                     const PlayerBalances& balances) {
    return Build<gc_ls_player_car_limit_req>(
        {{prop::cost_coin, cost}, {prop::car_no, carNo}, {prop::raw_card_no, rawCardNo}}, balances);
}

std::shared_ptr<gc_ls_player_car_split_req> GarageRequests::CarSplit(int32_t carNo, const PlayerBalances& balances) {
    return Build<gc_ls_player_car_split_req>({{prop::car_no, carNo}}, balances);
}

std::shared_ptr<gc_ls_player_card_sell_req> GarageRequests::CardSell(int32_t sellCoin, const CardSelection& cards,
                                                                     const player_card_table_info& owned,
                                                                     const PlayerBalances& balances) {
    return BuildWithCards<gc_ls_player_card_sell_req>({{prop::sell_coin, sellCoin}}, cards, owned, balances);
}

std::shared_ptr<gc_ls_player_car_gasoline_charge_req> GarageRequests::GasolineCharge(int32_t carNo, int32_t cost,
                                                                                     int32_t tankValue,
                                                                                     const PlayerBalances& balances) {
    // car_no comes before cost_coin here, the reverse of CarTune and CarLimit, so don't copy the
    // key order from one builder to another. gasoline_tank is also a key in MoneyRecord: this one
    // carries tankValue, which is independent of balances.gasolineTank.
    return Build<gc_ls_player_car_gasoline_charge_req>(
        {{prop::car_no, carNo}, {prop::cost_coin, cost}, {prop::gasoline_tank, tankValue}}, balances);
}

std::shared_ptr<gc_ls_player_crew_sell_req> GarageRequests::CrewSell(int32_t sellCoin, int32_t crewNo,
                                                                     const PlayerBalances& balances) {
    return Build<gc_ls_player_crew_sell_req>({{prop::sell_coin, sellCoin}, {prop::crew_no, crewNo}}, balances);
}

std::shared_ptr<gc_ls_player_card_compound_req> GarageRequests::CardCompound(int32_t totalCost,
                                                                             const CardSelection& cards,
                                                                             const player_card_table_info& owned,
                                                                             const PlayerBalances& balances) {
    return BuildWithCards<gc_ls_player_card_compound_req>({{prop::cost_coin, totalCost}}, cards, owned, balances);
}

std::shared_ptr<gc_ls_player_card_evolve_req> GarageRequests::CardEvolve(int32_t carNo, int32_t cost, int32_t itemCount,
                                                                         int32_t boosterNo,
                                                                         const PlayerBalances& balances) {
    // A named list rather than an inline one, because the last key is conditional. itemCount is
    // sent as a bare number, with no card table.
    Keys keys = {{prop::cost_coin, cost}, {prop::car_no, carNo}, {prop::evolve_base_count, itemCount}};
    // 0 means no booster, and the key is then left out instead of being sent as 0. Boosters go
    // last: with boosterNo 7 the list has four entries, ending in with_evolve_item_no = 7.
    if (boosterNo != 0)
        keys.push_back({prop::with_evolve_item_no, boosterNo});
    return Build<gc_ls_player_card_evolve_req>(keys, balances);
}

std::shared_ptr<gc_ls_player_title_car_set_req> GarageRequests::TitleCarSet(int32_t carNo,
                                                                           const PlayerBalances& balances) {
    // Uses title_car_no, not the car_no key of the other car requests.
    return Build<gc_ls_player_title_car_set_req>({{prop::title_car_no, carNo}}, balances);
}

std::shared_ptr<gc_ls_player_crew_set_req> GarageRequests::CrewSet(const std::array<int32_t, 4>& crew,
                                                                   const PlayerBalances& balances) {
    // The roles are told apart only by array position, so a caller that swaps two numbers still
    // compiles and assigns the wrong crew. All four keys are sent on every call, including those
    // whose number is 0.
    return Build<gc_ls_player_crew_set_req>({{prop::driver_no, crew[0]},
                                             {prop::mechanic_no, crew[1]},
                                             {prop::engineer_no, crew[2]},
                                             {prop::manager_no, crew[3]}},
                                            balances);
}

std::shared_ptr<gc_ls_player_car_collection_req> GarageRequests::CarCollection(const PlayerBalances& balances) {
    // Passes an empty key list, so the balances are the only data this builder supplies.
    return Build<gc_ls_player_car_collection_req>({}, balances);
}

} // namespace brask::protocol
