// Tools/GameServer/StandalonePeer.h
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace Orvex {

class LobbyListener;

// A product the standalone peer sells, with the price the store's catalogue lists it at.
struct StandaloneStoreProduct {
    std::string storeCode;
    double price;
};

// What the peer holds when it runs as a program, so that a client against it can read its mailbox,
// scout, join a clan and be refused by a role: a mailbox, two scouts priced in stars in the constant
// table with a mechanic already held and set, two clans with members of every role, store products (ten
// clovers; the gem shop's three star rows; the starter and monthly packs) listed in its store-code
// answer, the gacha's four tabs over its car table with their backgrounds at the asset host (the
// settings' asset_host_url) and three coin-shop offers, and one money record and one card table for
// every family, starting empty. The program and the test of that
// road both set the peer up here.
void SetUpStandalone(LobbyListener& lobby);
// The standalone player at a level, from its first experience, with the league (a season running),
// the cup and the clan open from the levels the peer's configuration opens them at.
void SetStandaloneLevel(LobbyListener& lobby, int32_t level);
// Every race the standalone peer holds but the mission stages' of that many laps: the practice's,
// the league's (its timed rivals at their pace a lap), the cups' and the clan's.
void SetStandaloneLaps(LobbyListener& lobby, int32_t laps);
// The standalone player a member of its public clan in that role (0 the master, 3 a plain member),
// as the lobby's polling tells it.
void SetStandaloneClanRole(LobbyListener& lobby, int32_t role);
// The mission road's stages the standalone peer holds: stages 1 to 40 and the tutorial stages 101
// and 102 with their coupons, and one stage's reward car.
void SetUpStandaloneStages(LobbyListener& lobby);
// The constant-table answer the standalone peer serves, with the stage table the peer holds; the
// second form with the properties of its header (such as the crew jobs' opening levels).
std::vector<uint8_t> StandaloneConstTable(LobbyListener& lobby);
// The crew table's level statistics: crew number to level to the level's properties.
using StandaloneCrewStats = std::map<int16_t, std::map<int16_t, std::vector<std::pair<int16_t, int32_t>>>>;
std::vector<uint8_t> StandaloneConstTable(LobbyListener& lobby, const std::vector<std::pair<int16_t, int32_t>>& header,
                                          const StandaloneCrewStats& crew = {});
// The numbers the standalone peer serves that the client shows by a text key made of them: the
// cars of its tables, cards, rankings and rewards, its scouts' crew members, its tracks and its
// special missions' difficulties.
struct StandaloneNumbers {
    std::vector<int32_t> cars;
    std::vector<int32_t> crew;
    std::vector<int32_t> tracks;
    std::vector<int32_t> difficulties;
};
StandaloneNumbers StandaloneNamedNumbers();
// Every store product the standalone peer sells, the store's catalogue of the program's runs.
const std::vector<StandaloneStoreProduct>& StandaloneStoreProducts();

} // namespace Orvex
