// Tools/GameServer/RacePeer.cpp
#include "Tools/GameServer/RacePeer.h"
#include "Tools/GameServer/AnswerKeys.h"

#include <utility>

namespace Orvex {

void RacePeer::SetBalances(std::vector<int32_t> balances) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Player.SetBalances(std::move(balances));
}

std::vector<int32_t> RacePeer::GetBalances() {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Player.Balances();
}

void RacePeer::SetCar(int16_t carNo, int32_t level, int32_t gasoline) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Player.SetCar(carNo, level, gasoline);
}

void RacePeer::HoldCars(const std::map<int16_t, PeerProperties>& cars) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    for (const auto& [carNo, car] : cars)
        m_Player.SetCar(carNo, ValueOf(car, AnswerKeys::kCarLevel), ValueOf(car, AnswerKeys::kCarGasoline));
}

void RacePeer::SetSignedInNumber(std::function<int64_t()> playerNo) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_SignedIn = std::move(playerNo);
}

void RacePeer::FollowSignedIn() {
    if (!m_SignedIn)
        return;
    // Before anyone has signed in the number stays the one set.
    if (const int64_t playerNo = m_SignedIn(); playerNo != 0)
        m_Player.SetPlayer(playerNo, m_Player.GridCars() - 1);
}

void RacePeer::SetPlayer(int64_t playerNo, int32_t opponents) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Player.SetPlayer(playerNo, opponents);
}

void RacePeer::SetLeastRaceTime(int32_t milliseconds) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Player.SetLeastRaceTime(milliseconds);
}

void RacePeer::SetGhost(std::vector<uint8_t> packed) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Player.SetGhost(std::move(packed));
}

} // namespace Orvex
