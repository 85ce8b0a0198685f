// Tools/GameServer/RacePeer.h
#pragma once
// The base of a race family's answers: the player it holds, behind the lock its answers take, and
// the setters through which a test seeds that player.
#include "Tools/GameServer/RacePlayer.h"

#include <cstdint>
#include <mutex>
#include <vector>

namespace Orvex {

class RacePeer {
public:
    // The trophy, coin, gasoline_tank, clan_badge, gacha_point and clover balances, in that order.
    void SetBalances(std::vector<int32_t> balances);
    // A held car with its car_lv (324) and car_gasoline (724).
    void SetCar(int16_t carNo, int32_t level, int32_t gasoline);
    // The player number the rows name as the player's own; the other cars of a grid, 5 unless set.
    void SetPlayer(int64_t playerNo, int32_t opponents);
    // The shortest race time, in milliseconds, that a finish may report; 1 unless set.
    void SetLeastRaceTime(int32_t milliseconds);
    // The ghost bytes a race start brings; none unless set.
    void SetGhost(std::vector<uint8_t> packed);

protected:
    std::mutex m_Mutex;
    RacePlayer m_Player;
};

} // namespace Orvex
