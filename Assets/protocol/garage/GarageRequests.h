// Assets/protocol/garage/GarageRequests.h
#pragma once
// The garage's request forms, for the managers that send them: each header holds the operation's
// keys in the order the server reads them with compressing = 1 last, and every request carries a
// money record of the balances the client holds, for the server to check rather than trust.
#include <array>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace brask::protocol {

class gc_ls_player_car_collection_req;
class gc_ls_player_car_gasoline_charge_req;
class gc_ls_player_car_limit_req;
class gc_ls_player_car_make_req;
class gc_ls_player_car_split_req;
class gc_ls_player_car_tune_req;
class gc_ls_player_card_compound_req;
class gc_ls_player_card_evolve_req;
class gc_ls_player_card_sell_req;
class gc_ls_player_crew_sell_req;
class gc_ls_player_crew_set_req;
class gc_ls_player_title_car_set_req;
class player_card_table_info;
class player_money_info;

// The client's balances, in the money record's order.
struct PlayerBalances {
    int32_t trophy = 0;
    int32_t coin = 0;
    int32_t gasolineTank = 0;
    int32_t clanBadge = 0;
    int32_t gachaPoint = 0;
    int32_t clover = 0;
};

// Card number to the number of that card to spend, in the player's order of choosing.
using CardSelection = std::vector<std::pair<int16_t, int32_t>>;

class GarageRequests {
public:
    static std::shared_ptr<player_money_info> MoneyRecord(const PlayerBalances& balances);
    // Copies of the owned records with card_count set to the number to spend, so the owned
    // records keep their counts; a card the player lacks goes as its count alone, for the server
    // to refuse.
    static std::shared_ptr<player_card_table_info> RawCardTable(const CardSelection& selection,
                                                                const player_card_table_info& owned);
    // The card a cap raise spends: the grade's joker card, the car's unique card or its own card.
    static int32_t CapRaiseCard(int32_t carNo, bool isJokerCard, bool isUniqueCard);

    static std::shared_ptr<gc_ls_player_car_make_req> CarMake(int32_t cardNo, const PlayerBalances& balances);
    static std::shared_ptr<gc_ls_player_car_tune_req> CarTune(int32_t carNo, int32_t totalCost, const CardSelection& cards,
                                                              const player_card_table_info& owned,
                                                              const PlayerBalances& balances);
    static std::shared_ptr<gc_ls_player_car_limit_req> CarLimit(int32_t carNo, int32_t cost, int32_t rawCardNo,
                                                                const PlayerBalances& balances);
    static std::shared_ptr<gc_ls_player_car_split_req> CarSplit(int32_t carNo, const PlayerBalances& balances);
    static std::shared_ptr<gc_ls_player_card_sell_req> CardSell(int32_t sellCoin, const CardSelection& cards,
                                                                const player_card_table_info& owned,
                                                                const PlayerBalances& balances);
    static std::shared_ptr<gc_ls_player_car_gasoline_charge_req> GasolineCharge(int32_t carNo, int32_t cost,
                                                                                int32_t tankValue,
                                                                                const PlayerBalances& balances);
    static std::shared_ptr<gc_ls_player_crew_sell_req> CrewSell(int32_t sellCoin, int32_t crewNo,
                                                                const PlayerBalances& balances);
    static std::shared_ptr<gc_ls_player_card_compound_req> CardCompound(int32_t totalCost, const CardSelection& cards,
                                                                        const player_card_table_info& owned,
                                                                        const PlayerBalances& balances);
    // with_evolve_item_no goes only with a booster (boosterNo not 0).
    static std::shared_ptr<gc_ls_player_card_evolve_req> CardEvolve(int32_t carNo, int32_t cost, int32_t itemCount,
                                                                    int32_t boosterNo, const PlayerBalances& balances);
    static std::shared_ptr<gc_ls_player_title_car_set_req> TitleCarSet(int32_t carNo, const PlayerBalances& balances);
    // Driver, mechanic, engineer and manager numbers, in that order.
    static std::shared_ptr<gc_ls_player_crew_set_req> CrewSet(const std::array<int32_t, 4>& crew,
                                                              const PlayerBalances& balances);
    static std::shared_ptr<gc_ls_player_car_collection_req> CarCollection(const PlayerBalances& balances);
};

} // namespace brask::protocol
