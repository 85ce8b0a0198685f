// Tools/GameServer/RacePlayer.h
#pragma once
// What the race families' peers share: the player they hold (balances, cars, player number, the
// race's grid, the least time a race allows and the ghost a start brings), the requests of their
// pairs read from their bytes, and the checks and records of a race start and finish.
#include "Tools/GameServer/PeerBody.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace Orvex {

// A request's body: the game-table requests hold a header alone, the player requests a money
// record after it, a race start its items and a race finish its ghost.
enum class RaceLayout { kGame, kPlayer, kRaceStart, kRaceFinish };

struct RaceRequest {
    PeerProperties header;
    PeerProperties money;
    std::vector<int16_t> gameItems;
    PeerProperties ghostProperties;
    std::vector<uint8_t> ghost;
};

// False unless the body holds exactly its layout.
bool DecodeRaceRequest(const std::vector<uint8_t>& body, RaceLayout layout, RaceRequest& request);

class RacePlayer {
public:
    // The trophy, coin, gasoline_tank, clan_badge, gacha_point and clover balances, in that order.
    void SetBalances(std::vector<int32_t> balances);
    const std::vector<int32_t>& Balances() const { return m_Balances; }
    // A held car with its car_lv (324) and car_gasoline (724).
    void SetCar(int16_t carNo, int32_t level, int32_t gasoline);
    void ClearCars() { m_Cars.clear(); }
    // The player number the rows name as the player's own; the other cars of a grid.
    void SetPlayer(int64_t playerNo, int32_t opponents);
    // The player number asked at each answer in place of the one set: the standalone peer's player
    // is known only once signed in.
    void SetSignedInNumber(std::function<int64_t()> playerNo);
    // The nickname of the player's own rows, asked at each answer.
    void SetNickname(std::function<std::string()> nickname) { m_Nickname = std::move(nickname); }
    // The shortest race time, in milliseconds, that a finish may report.
    void SetLeastRaceTime(int32_t milliseconds);
    // The ghost bytes a race start brings; none when empty.
    void SetGhost(std::vector<uint8_t> packed);

    int64_t PlayerNo() const { return m_SignedInNumber ? m_SignedInNumber() : m_PlayerNo; }
    // The player's nickname; "me" until one is set.
    std::string Nickname() const;
    // The cars on a race's grid: the player's and the others.
    int32_t GridCars() const { return 1 + m_Opponents; }

    // Empty when the money record holds the balances held in their order; the fault otherwise.
    std::string MoneyFault(const PeerProperties& money) const;
    // Empty when the player holds the car with that fuel, and at that level when one is named.
    std::string CarFault(int16_t carNo, int32_t gasoline, const int32_t* level) const;
    // Empty when a finish names the car the start did at its held level, the race's laps, a time
    // no shorter than the least and places on the grid, and, when the finish carries a ghost, the
    // ghost holds the run that time reports (GhostFault).
    std::string FinishFault(const RaceRequest& request, int16_t startedCar, int32_t laps) const;
    // Empty when the packed run unpacks into whole 37-byte samples whose timestamps rise, the last
    // within 1.1 s of the race time in milliseconds.
    static std::string GhostFault(const std::vector<uint8_t>& packed, int32_t raceTime);

    // Takes the coins from the balance held; false, nothing taken, when it holds fewer.
    bool SpendCoins(int32_t coins);
    // The same for any item of the money record (314 trophies, 315 coins, ...); false for an item
    // the record does not hold.
    bool Spend(int32_t itemNo, int32_t count);
    // Adds a count of an item of the money record to its balance; false, nothing added, for an
    // item the record does not hold or a count below 0.
    bool Credit(int32_t itemNo, int32_t count);

    void PutMoney(BodyWriter& writer, bool success) const;
    // The same with more of the player's values after the balances.
    void PutMoney(BodyWriter& writer, bool success, const PeerProperties& more) const;
    // The raced car's record under its number; none when refused or not held.
    void PutCar(BodyWriter& writer, int16_t carNo, bool success) const;
    // The raced car's level statistics at its held level, which the race drives it by; none when
    // refused or not held.
    void PutLevelStats(BodyWriter& writer, int16_t carNo, bool success) const;
    void PutGhost(BodyWriter& writer, bool success) const;
    static void PutItems(BodyWriter& writer, const std::vector<int16_t>& items, bool success);

private:
    struct Car {
        int32_t level = 0;
        int32_t gasoline = 0;
    };

    std::vector<int32_t> m_Balances = std::vector<int32_t>(6, 0);
    std::map<int16_t, Car> m_Cars;
    int64_t m_PlayerNo = 0;
    std::function<int64_t()> m_SignedInNumber;
    std::function<std::string()> m_Nickname;
    int32_t m_Opponents = 5;
    int32_t m_LeastRaceTime = 1;
    std::vector<uint8_t> m_Ghost;
};

} // namespace Orvex
