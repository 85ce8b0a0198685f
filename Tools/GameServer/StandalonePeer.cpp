// Tools/GameServer/StandalonePeer.cpp
#include "Tools/GameServer/StandalonePeer.h"

#include "Tools/GameServer/LobbyListener.h"
#include "Tools/GameServer/PeerBody.h"

#include <map>
#include <utility>

namespace Orvex {
namespace {

constexpr int32_t kServedConstTableVersion = 1;
constexpr int16_t kHeldMechanic = 12205;
// The private clan of the seeded standalone clans whose invitation waits in the mailbox.
constexpr int32_t kInvitingClan = 2;
// The store's one product: its number, its store code, and the ten clovers it credits.
constexpr int16_t kStoreProductNo = 4;
constexpr const char* kStoreProductCode = "clover_10";
constexpr int16_t kCloverKey = 730;
constexpr int32_t kStoreProductClovers = 10;
// The crew set's driver, mechanic, engineer and manager keys.
constexpr int16_t kCrewSetKeys[] = {688, 689, 690, 691};

// A new player: level 1 with no experience, some stars (trophy, 314) and coins (315).
constexpr int32_t kStartStars = 20;
constexpr int32_t kStartCoins = 5000;
constexpr int16_t kPlayerLevels = 30;
constexpr int16_t kLevelStart = 312;
// The levels at which the review prompt, the league, the cup and the clan open.
const std::vector<std::pair<int16_t, int32_t>> kOpenLevels = {{20011, 5}, {20071, 3}, {20072, 8}, {20073, 10}};
constexpr int16_t kTenThousandExp = 4998;
constexpr int16_t kBoardDays = 28;

// The two scouts, free, as the peer draws them and the constant table lists them.
const std::pair<int16_t, ItemAnswers::Scout> kScouts[] = {
    {10901, {315, 0, 1, 0, 0, {11101, 12101, 12205, 13101, 14101}}},
    {10902, {314, 0, 1, 320, 1, {11301, 12305, 13301, 14301}}},
};

// Levels from 1, level L beginning at 50 L (L - 1) experience: each asks 100 more than the last.
void PutPlayerLevelTable(BodyWriter& writer) {
    writer.Put(static_cast<uint32_t>(kPlayerLevels));
    for (int16_t level = 1; level <= kPlayerLevels; ++level)
        PutProperties(writer.Put(level), {{kLevelStart, 50 * (level - 1) * level}});
}

// The constant-table answer: result, then its twelve tables, all empty but the scout table (the
// sixth), whose entries carry scout_no, the price's key and count, the count drawn and the bonus,
// and the player's level table (the eleventh).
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
    PutEmptyTables(writer, 4);
    PutPlayerLevelTable(writer);
    PutEmptyTables(writer, 1);
    return writer.Take();
}

// The month's attendance board: coins most days, stars every third, experience every seventh.
std::map<int16_t, PeerProperties> DailyRewards() {
    std::map<int16_t, PeerProperties> rewards;
    for (int16_t day = 1; day <= kBoardDays; ++day) {
        if (day % 7 == 0)
            rewards[day] = {{kTenThousandExp, 1}};
        else if (day % 3 == 0)
            rewards[day] = {{kMoneyKeys[0], 5}};
        else
            rewards[day] = {{kMoneyKeys[1], 500}};
    }
    return rewards;
}

} // namespace

void SetUpStandalone(LobbyListener& lobby) {
    std::vector<int32_t> balances(kMoneyKeys.size(), 0);
    balances[0] = kStartStars;
    balances[1] = kStartCoins;
    lobby.ShareBalances(std::move(balances));
    lobby.SetPlayerLevel(1, 0);
    lobby.Tables().SetConfig(kOpenLevels);
    lobby.Events().SetDailyRewards(DailyRewards(), 0);
    lobby.Events().SetDailyMission({1, 3, 300, 0, false});
    lobby.Mail().SetDefaultMailbox();
    lobby.Coupons().SetDefaultCoupons();
    lobby.Achieve().SetDefaultTable();
    for (const auto& [scoutNo, scout] : kScouts)
        lobby.Items().SetScout(scoutNo, scout);
    lobby.Tables().SetConstTable(kServedConstTableVersion, ConstTable());
    lobby.Items().SetCrewLevel(kHeldMechanic, 1);
    lobby.Garage().SetCrewSet({{kCrewSetKeys[0], 0}, {kCrewSetKeys[1], kHeldMechanic}, {kCrewSetKeys[2], 0}, {kCrewSetKeys[3], 0}});
    lobby.Clan().SeedStandalone();
    lobby.Clan().SetInvitation(MailAnswers::kDefaultInvitation, kInvitingClan);
    lobby.Items().SetProduct(kStoreProductNo, kStoreProductCode, kCloverKey, kStoreProductClovers);
}

} // namespace Orvex
