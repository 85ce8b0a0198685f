// Assets/garage/Tests/GarageActionsSeeds.cpp
#include "Assets/garage/Tests/GarageActionsSeeds.h"

#include "Assets/data/DataManager.h"
#include "Assets/data/DataStore.h"
#include "Tools/GameServer/GarageAnswers.h"

#include <vector>

namespace Game::GarageActionsSeeds {

namespace {

// The money record's keys in the peer's order: trophy, coin, gasoline tank, clan badge, gacha
// point, clover.
constexpr int16_t kMoneyKeys[] = {314, 315, 725, 321, 320, 730};

// Looked up anew on each call and not kept, so a seed goes into the store of the scene that is up
// now. The data manager must exist before the first seed.
DataStore& Store() {
    return *DataManager::GetStore();
}

} // namespace

void TableCar(int16_t carNo, Properties properties, std::initializer_list<int16_t> caps,
              std::initializer_list<LevelStats> levels) {
    GarageTables::TableCar(Store(), carNo, properties, caps, levels);
}

void TableCardBasis(int16_t cardNo, int32_t basis) {
    GarageTables::TableCardBasis(Store(), {{cardNo, basis}});
}

void LevelTable(std::initializer_list<int32_t> beginsAt) {
    GarageTables::LevelTable(Store(), beginsAt);
}

// Both sides get the same list, the peer in its own property type; seeding one side alone would
// let the peer answer for a car that differs from the one the garage shows.
void HoldCar(Orvex::GarageAnswers& peer, int16_t carNo, Properties properties) {
    GarageTables::HoldCar(Store(), carNo, properties);
    peer.SetCar(carNo, Orvex::GarageAnswers::Properties(properties));
}

void HoldCards(Orvex::GarageAnswers& peer, int16_t cardNo, int32_t count) {
    GarageTables::HoldCard(Store(), cardNo, count);
    peer.SetCardCount(cardNo, count);
}

std::vector<int32_t> StoreBalances() {
    std::vector<int32_t> balances;
    for (int16_t key : kMoneyKeys)
        balances.push_back(Store().Money(key));
    return balances;
}

// A copy of this moment: when a test changes the store's money afterwards, the peer keeps the old
// balances until this is called again.
void SameBalances(Orvex::GarageAnswers& peer) {
    peer.SetBalances(StoreBalances());
}

// Goes through the requests in the order the peer holds them and overwrites the value at each
// match, so the latest one stands: requests carrying 5 and then 7 under the key give 7.
std::optional<int32_t> LastHeader(Orvex::GarageAnswers& peer, Orvex::GarageAnswers::Kind kind, int16_t key) {
    std::optional<int32_t> value;
    for (const auto& request : peer.GetRequests())
        if (request.kind == kind)
            for (const auto& [held, number] : request.header)
                if (held == key)
                    value = number;
    return value;
}

} // namespace Game::GarageActionsSeeds
