// Tools/GameServer/StandalonePeer.h
#pragma once
#include <string>
#include <vector>

namespace Orvex {

class LobbyListener;

// A product the standalone peer sells, with the price the store's catalogue lists it at.
struct StandaloneStoreProduct {
    std::string storeCode;
    double price;
};

// What the peer holds when it runs as a program, so that a client against it can read its mailbox,
// scout, join a clan and be refused by a role: a mailbox, two free scouts in the constant table with
// a mechanic already held and set, two clans with members of every role, store products (ten
// clovers; the gem shop's three star rows; the starter and monthly packs) listed in its store-code
// answer, and one money record for every family, starting empty. The program and the test of that
// road both set the peer up here.
void SetUpStandalone(LobbyListener& lobby);
// Every store product the standalone peer sells, the store's catalogue of the program's runs.
const std::vector<StandaloneStoreProduct>& StandaloneStoreProducts();

} // namespace Orvex
