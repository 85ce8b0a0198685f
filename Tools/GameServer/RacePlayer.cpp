// Tools/GameServer/RacePlayer.cpp
#include "Tools/GameServer/RacePlayer.h"
#include "Tools/GameServer/AnswerKeys.h"
#include "Tools/GameServer/CarModels.h"

#include "Assets/net/Common/GhostCodec.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <utility>

namespace Orvex {
namespace {

using namespace AnswerKeys;

// A sample: its timestamp (seconds, a double), position and rotation (seven floats) and nitro.
constexpr size_t kSampleBytes = 37;
// How far the last sample may stand from the race time the finish reports, and how far past it a
// race's own recording ends: its clock starts half a second before the race's, and it records a
// second past the finish.
constexpr int64_t kGhostTimeSlack = 1100;
constexpr int64_t kGhostLeadAndTail = 1500;

} // namespace

// Reads the parts in the order they lie in the body, since each read moves the reader on: the
// header, then the money for every layout but kGame, then the items or the ghost. On false, the
// request may already hold the parts read before the failure.
bool DecodeRaceRequest(const std::vector<uint8_t>& body, RaceLayout layout, RaceRequest& request) {
    BodyReader reader(body);
    if (!ReadProperties(reader, request.header))
        return false;
    if (layout != RaceLayout::kGame && !ReadProperties(reader, request.money))
        return false;
    if (layout == RaceLayout::kRaceStart && !ReadInt16List(reader, request.gameItems))
        return false;
    if (layout == RaceLayout::kRaceFinish && !ReadGhost(reader, request.ghostProperties, request.ghost))
        return false;
    // Bytes left over fail the request too, so a longer body is not taken for a shorter layout.
    return reader.AtEnd();
}

void RacePlayer::SetBalances(std::vector<int32_t> balances) {
    // Cut or filled with zeros to one balance per money key, because MoneyFault and PutMoney index
    // the balances by the keys' count.
    balances.resize(kMoneyKeys.size());
    m_Balances = std::move(balances);
}

void RacePlayer::SetCar(int16_t carNo, int32_t level, int32_t gasoline) {
    m_Cars[carNo] = {level, gasoline};
}

void RacePlayer::SetPlayer(int64_t playerNo, int32_t opponents) {
    m_PlayerNo = playerNo;
    m_Opponents = opponents;
}

void RacePlayer::SetSignedInNumber(std::function<int64_t()> playerNo) {
    // Once set, this function wins over m_PlayerNo, and a later SetPlayer changes only the size of
    // the grid.
    m_SignedInNumber = std::move(playerNo);
}

std::string RacePlayer::Nickname() const {
    const std::string nickname = m_Nickname ? m_Nickname() : std::string();
    return nickname.empty() ? "me" : nickname;
}

void RacePlayer::SetLeastRaceTime(int32_t milliseconds) {
    m_LeastRaceTime = milliseconds;
}

void RacePlayer::SetGhost(std::vector<uint8_t> packed) {
    m_Ghost = std::move(packed);
}

std::string RacePlayer::MoneyFault(const PeerProperties& money) const {
    // Comparing the whole key list first also proves that the record has as many entries as
    // kMoneyKeys, which the indexing below relies on.
    if (KeysOf(money) != kMoneyKeys)
        return "money record out of order";
    for (size_t i = 0; i < kMoneyKeys.size(); ++i) {
        if (money[i].second != m_Balances[i])
            return "the money record differs from the balances held";
    }
    return "";
}

std::string RacePlayer::CarFault(int16_t carNo, int32_t gasoline, const int32_t* level) const {
    const auto car = m_Cars.find(carNo);
    // Fuel must match exactly, not merely suffice. A null level skips the level test, for requests
    // that name none.
    if (car == m_Cars.end() || car->second.gasoline != gasoline ||
        (level != nullptr && *level != car->second.level))
        return "a car, level or fuel the player does not hold";
    return "";
}

std::string RacePlayer::FinishFault(const RaceRequest& request, int16_t startedCar, int32_t laps) const {
    const PeerProperties& header = request.header;
    // Looked up by the car of the start, so a finish cannot switch to another held car. The level
    // is compared with the one held now, not one kept from the start.
    const auto car = m_Cars.find(startedCar);
    if (ValueOf(header, kCarNo) != startedCar || car == m_Cars.end() ||
        ValueOf(header, kCarLevel) != car->second.level)
        return "another car than the one raced";
    // A time below the least the race allows, or the saturated one of a clock that ran wrong.
    const int32_t time = ValueOf(header, kRaceTime);
    if (time < m_LeastRaceTime || time == INT32_MAX || ValueOf(header, kRaceLap) != laps)
        return "a time or laps the race does not allow";
    const int32_t position = ValueOf(header, kRacePosition);
    const int32_t startPlace = ValueOf(request.ghostProperties, kRacePosition);
    // Places count from 1: with the 5 opponents held by default the grid has 6 cars, so 1 to 6
    // pass and 0 or 7 is refused.
    if (position < 1 || position > GridCars() || startPlace < 1 || startPlace > GridCars())
        return "a place the race's grid does not have";
    // Either part alone counts as a ghost, so properties that come without a run are still put to
    // GhostFault.
    if (!request.ghost.empty() || !request.ghostProperties.empty())
        return GhostFault(request.ghost, time);
    return "";
}

std::string RacePlayer::GhostFault(const std::vector<uint8_t>& packed, int32_t raceTime) {
    std::vector<uint8_t> samples;
    // An empty run is refused here as well, so the loop below reads at least one whole sample and
    // last is a real stamp.
    if (!Game::Common::GhostCodec::Unpack(packed, samples) || samples.empty() || samples.size() % kSampleBytes != 0)
        return "a ghost that does not unpack into whole samples";
    double last = 0.0;
    for (size_t at = 0; at < samples.size(); at += kSampleBytes) {
        double stamp = 0.0;
        // Copied out rather than read through a pointer, since samples 37 bytes apart leave most
        // of the doubles unaligned.
        std::memcpy(&stamp, samples.data() + at, sizeof stamp);
        // The tests are negated so that a NaN stamp, for which every comparison is false, is
        // refused too. The first sample may stand at 0; each later one must be strictly greater
        // than the one before, so equal stamps fail.
        if (!(stamp >= 0.0) || (at > 0 && !(stamp > last)))
            return "a ghost whose timestamps do not rise";
        last = stamp;
    }
    // Compared in whole milliseconds, so a stamp too large for them is refused as well.
    if (!(last * 1000.0 < static_cast<double>(INT32_MAX)))
        return "a ghost that ends away from the race time";
    // The limit test above has to come first, as converting a double beyond the integer's range is
    // undefined. The difference is taken in 64 bits, so it cannot overflow.
    const int64_t past = static_cast<int64_t>(last * 1000.0) - raceTime;
    // The window is uneven: a run may end 1100 ms before the reported time or 2600 ms after it.
    // For a race time of 60000, a last stamp of 62.0 s gives 2000 and passes, while 58.0 s gives
    // -2000 and is refused.
    if (past < -kGhostTimeSlack || past > kGhostLeadAndTail + kGhostTimeSlack)
        return "a ghost that ends away from the race time";
    return "";
}

bool RacePlayer::SpendCoins(int32_t coins) {
    return Spend(315, coins);
}

bool RacePlayer::Spend(int32_t itemNo, int32_t count) {
    for (size_t i = 0; i < kMoneyKeys.size() && i < m_Balances.size(); ++i) {
        if (kMoneyKeys[i] != itemNo)
            continue;
        int32_t& held = m_Balances[i];
        // A negative count would raise the balance, so it is refused like one too large. With 50
        // held, 60 returns false and leaves 50, while 50 leaves 0.
        if (count < 0 || held < count)
            return false;
        held -= count;
        return true;
    }
    return false;
}

bool RacePlayer::Credit(int32_t itemNo, int32_t count) {
    const auto at = std::find(kMoneyKeys.begin(), kMoneyKeys.end(), itemNo);
    const auto place = static_cast<size_t>(at - kMoneyKeys.begin());
    // For an unknown item the search ends at the keys' end, so these tests must precede the
    // indexing below.
    if (at == kMoneyKeys.end() || place >= m_Balances.size() || count < 0)
        return false;
    m_Balances[place] += count;
    return true;
}

void RacePlayer::PutMoney(BodyWriter& writer, bool success) const {
    PutMoney(writer, success, {});
}

void RacePlayer::PutMoney(BodyWriter& writer, bool success, const PeerProperties& more) const {
    PeerProperties money;
    // On a refusal the loop does not run and more is left out, yet the table is still put, with no
    // entries, so the answer keeps its layout.
    for (size_t i = 0; success && i < kMoneyKeys.size(); ++i)
        money.emplace_back(kMoneyKeys[i], m_Balances[i]);
    if (success)
        money.insert(money.end(), more.begin(), more.end());
    PutProperties(writer, money);
}

void RacePlayer::PutCar(BodyWriter& writer, int16_t carNo, bool success) const {
    const auto car = m_Cars.find(carNo);
    if (!success || car == m_Cars.end()) {
        // This number counts the records that follow: 0 stands alone, while 1 is followed by the
        // car's number and its properties.
        writer.Put(uint32_t{0});
        return;
    }
    writer.Put(uint32_t{1}).Put(carNo);
    PutProperties(writer, {{kCarLevel, car->second.level}, {kCarGasoline, car->second.gasoline}});
}

void RacePlayer::PutLevelStats(BodyWriter& writer, int16_t carNo, bool success) const {
    const auto car = m_Cars.find(carNo);
    // The car is tested before its level is read, so a car not held gives an empty table.
    PutProperties(writer, success && car != m_Cars.end() ? CarModels::LevelStats(carNo, car->second.level)
                                                         : PeerProperties{});
}

void RacePlayer::PutGhost(BodyWriter& writer, bool success) const {
    if (!success || m_Ghost.empty()) {
        // Three empty tables stand where the other branch puts the properties, a zero count and
        // the ghost's bytes.
        PutEmptyTables(writer, 3);
        return;
    }
    PutProperties(writer, {{kCarNo, 1011}});
    writer.Put(uint32_t{0}).PutBytes(m_Ghost);
}

void RacePlayer::PutItems(BodyWriter& writer, const std::vector<int16_t>& items, bool success) {
    writer.Put(static_cast<uint32_t>(success ? items.size() : 0));
    // The loop tests success again because the items may be present on a refusal, and none may
    // follow the count of 0 written above.
    for (size_t i = 0; success && i < items.size(); ++i)
        writer.Put(items[i]);
}

} // namespace Orvex
