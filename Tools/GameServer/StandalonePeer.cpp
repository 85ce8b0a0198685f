// Tools/GameServer/StandalonePeer.cpp
#include "Tools/GameServer/StandalonePeer.h"

#include "Tools/GameServer/LobbyListener.h"
#include "Tools/GameServer/PeerBody.h"

#include <utility>

namespace Orvex {
namespace {

constexpr int32_t kServedConstTableVersion = 1;
constexpr int16_t kHeldMechanic = 12205;
// The store's one product: its number, its store code, and the ten clovers it credits.
constexpr int16_t kStoreProductNo = 4;
constexpr const char* kStoreProductCode = "clover_10";
constexpr int16_t kCloverKey = 730;
constexpr int32_t kStoreProductClovers = 10;
// The crew set's driver, mechanic, engineer and manager keys.
constexpr int16_t kCrewSetKeys[] = {688, 689, 690, 691};

// The two scouts, free while the player starts with no money, as the peer draws them and the
// constant table lists them.
const std::pair<int16_t, ItemAnswers::Scout> kScouts[] = {
    {10901, {315, 0, 1, 0, 0, {11101, 12101, 12205, 13101, 14101}}},
    {10902, {314, 0, 1, 320, 1, {11301, 12305, 13301, 14301}}},
};

// The constant-table answer: result, then its twelve tables, all empty but the scout table (the
// sixth), whose entries carry scout_no, the price's key and count, the count drawn and the bonus.
std::vector<uint8_t> ConstTable() {
    BodyWriter writer;
    writer.Put(kSuccess);
    PutEmptyTables(writer, 5);
    writer.Put(static_cast<uint32_t>(std::size(kScouts)));
    for (const auto& [scoutNo, scout] : kScouts) {
        writer.Put(scoutNo);
        PutProperties(writer, {{683, scoutNo},
                               {512, scout.costKey},
                               {513, scout.costCount},
                               {693, scout.count},
                               {694, scout.bonusKey},
                               {695, scout.bonusCount}});
    }
    PutEmptyTables(writer, 6);
    return writer.Take();
}

} // namespace

void SetUpStandalone(LobbyListener& lobby) {
    lobby.ShareBalances(std::vector<int32_t>(kMoneyKeys.size(), 0));
    lobby.Mail().SetDefaultMailbox();
    lobby.Coupons().SetDefaultCoupons();
    lobby.Achieve().SetDefaultTable();
    for (const auto& [scoutNo, scout] : kScouts)
        lobby.Items().SetScout(scoutNo, scout);
    lobby.Tables().SetConstTable(kServedConstTableVersion, ConstTable());
    lobby.Items().SetCrewLevel(kHeldMechanic, 1);
    lobby.Garage().SetCrewSet({{kCrewSetKeys[0], 0}, {kCrewSetKeys[1], kHeldMechanic}, {kCrewSetKeys[2], 0}, {kCrewSetKeys[3], 0}});
    lobby.Clan().SeedStandalone();
    lobby.Items().SetProduct(kStoreProductNo, kStoreProductCode, kCloverKey, kStoreProductClovers);
}

} // namespace Orvex
