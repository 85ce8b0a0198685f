// Tools/GameServer/RacePeer.cpp
#include "Tools/GameServer/RacePeer.h"
#include "Tools/GameServer/AnswerKeys.h"

#include <utility>

namespace Orvex {

using namespace AnswerKeys;

// Puts the held player behind one lock: each method here takes m_Mutex for its whole body, then
// works on the player, the shared cars or the item charge. The mutex is not recursive, so code
// that already holds it must use m_Player directly instead of calling these. The getters return
// copies, which later changes do not reach.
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

void RacePeer::SetCars(std::map<int16_t, PeerProperties> cars) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    // Emptied first, so a car absent from the new map is no longer held.
    m_Player.ClearCars();
    for (const auto& [carNo, car] : cars)
        m_Player.SetCar(carNo, ValueOf(car, kCarLevel), ValueOf(car, kCarGasoline));
    // Moved only after the loop has read it. The full property lists stay here for GetCars, as
    // m_Player keeps just level and fuel.
    m_SharedCars = std::move(cars);
}

std::map<int16_t, PeerProperties> RacePeer::GetCars() {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_SharedCars;
}

void RacePeer::SetPlayer(int64_t playerNo, int32_t opponents) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Player.SetPlayer(playerNo, opponents);
}

void RacePeer::SetSignedInNumber(std::function<int64_t()> playerNo) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    // Called later, whenever the number is asked, so whatever the function captures must live as
    // long as it is set.
    m_Player.SetSignedInNumber(std::move(playerNo));
}

void RacePeer::SetNickname(std::function<std::string()> nickname) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Player.SetNickname(std::move(nickname));
}

void RacePeer::SetLeastRaceTime(int32_t milliseconds) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Player.SetLeastRaceTime(milliseconds);
}

void RacePeer::SetGhost(std::vector<uint8_t> packed) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Player.SetGhost(std::move(packed));
}

void RacePeer::UseRaceItemsOf(ItemAnswers* shop) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    // Kept as a plain pointer and not owned, so the shop must outlive its use here.
    m_RaceItems.UseShop(shop);
}

} // namespace Orvex
