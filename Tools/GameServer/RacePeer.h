// Tools/GameServer/RacePeer.h
#pragma once
// The base of a race family's answers: the player it holds, behind the lock its answers take, and
// the setters through which a test seeds that player; and, per family, the requests it received,
// the bodies a test hands in place of its own answers and the races it keeps open.
#include "Tools/GameServer/PeerBody.h"
#include "Tools/GameServer/RaceItemCharge.h"
#include "Tools/GameServer/RacePlayer.h"

#include <cstdint>
#include <ctime>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Orvex {

class RacePeer {
public:
    static constexpr int16_t kMismatch = 20002;

    // The trophy, coin, gasoline_tank, clan_badge, gacha_point and clover balances, in that order.
    void SetBalances(std::vector<int32_t> balances);
    std::vector<int32_t> GetBalances();
    // A held car with its car_lv (324) and car_gasoline (724).
    void SetCar(int16_t carNo, int32_t level, int32_t gasoline);
    // The cars the lobby shares, each held at its car_lv and car_gasoline in place of those set; the
    // races change none of them.
    void SetCars(std::map<int16_t, PeerProperties> cars);
    std::map<int16_t, PeerProperties> GetCars();
    // The player number the rows name as the player's own; the other cars of a grid, 5 unless set.
    void SetPlayer(int64_t playerNo, int32_t opponents);
    // The player number asked at each answer in place of the one set.
    void SetSignedInNumber(std::function<int64_t()> playerNo);
    // The nickname the player's own rows carry, asked at each answer; "me" until set or while empty.
    void SetNickname(std::function<std::string()> nickname);
    // The shortest race time, in milliseconds, that a finish may report; 1 unless set.
    void SetLeastRaceTime(int32_t milliseconds);
    // The ghost bytes a race start brings; none unless set.
    void SetGhost(std::vector<uint8_t> packed);
    // The item shop whose offers, slots and stock a race start's items are taken by, their cost
    // paid in coins; without one the items cost nothing.
    void UseRaceItemsOf(ItemAnswers* shop);

protected:
    // The definitions' server_side_time: the peer's clock in whole seconds since 1970.
    static int32_t ServerNow() { return static_cast<int32_t>(std::time(nullptr)); }
    // The close_time of the definitions the peer holds.
    static constexpr int32_t kDefinitionsClose = 2000000000;

    std::mutex m_Mutex;
    RacePlayer m_Player;
    std::map<int16_t, PeerProperties> m_SharedCars;
    RaceItemCharge m_RaceItems;
};

// A family's request as received: its kind, the fault found ("" when it passed) and the result
// answered.
template <typename Kind>
struct RaceRecord : RaceRequest {
    Kind kind{};
    std::string fault;
    int16_t answered = 0;
    // A finish under a key whose race was closed, answered with that race's first answer.
    bool repeated = false;
};

// Started is what a family keeps of an open race under its server key.
template <typename Kind, typename Started>
class RaceAnswers : public RacePeer {
public:
    using Request = RaceRecord<Kind>;

    // The body that answers a pair in place of the peer's own, when the request passes.
    void SetAnswer(Kind kind, std::vector<uint8_t> body) {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Answers[kind] = std::move(body);
    }
    std::vector<Request> GetRequests() {
        std::lock_guard<std::mutex> lock(m_Mutex);
        return m_Requests;
    }
    // The server keys of the races started and not yet finished.
    std::vector<int32_t> GetOpenRaces() {
        std::lock_guard<std::mutex> lock(m_Mutex);
        std::vector<int32_t> keys;
        for (const auto& entry : m_Open)
            keys.push_back(entry.first);
        return keys;
    }

protected:
    // Reads a body of this layout, with m_Mutex held: kMismatch with the fault that check (or the
    // layout) finds, else ended (the result that reports the end; 0 for none), else kSuccess.
    template <typename Check>
    Request Receive(Kind kind, RaceLayout layout, const std::vector<uint8_t>& body, int16_t ended,
                    Check check) {
        Request request;
        request.kind = kind;
        request.fault = DecodeRaceRequest(body, layout, request) ? check(request)
                                                                 : "the body does not hold its layout";
        if (!request.fault.empty())
            request.answered = kMismatch;
        else if (ended != 0)
            request.answered = ended;
        else
            request.answered = Orvex::kSuccess;
        return request;
    }
    // Records the request and answers it: with the body a test handed for its kind when it passed,
    // else with the peer's own.
    std::vector<uint8_t> Hand(const Request& request, std::vector<uint8_t> answer) {
        m_Requests.push_back(request);
        if (request.answered == Orvex::kSuccess) {
            const auto handed = m_Answers.find(request.kind);
            if (handed != m_Answers.end())
                return handed->second;
        }
        return answer;
    }

    // With m_Mutex held: the first answer of the race closed under the finish's server key, again,
    // so a finish resent after a lost answer is safe; nullopt when that key closed no race.
    std::optional<std::vector<uint8_t>> Repeat(Kind kind, RaceLayout layout, const std::vector<uint8_t>& body) {
        Request request;
        request.kind = kind;
        if (!DecodeRaceRequest(body, layout, request))
            return std::nullopt;
        const auto closed = m_Closed.find(ValueOf(request.header, kRaceKey));
        if (closed == m_Closed.end())
            return std::nullopt;
        request.answered = Orvex::kSuccess;
        request.repeated = true;
        m_Requests.push_back(request);
        return closed->second;
    }
    // With m_Mutex held: a start that passed takes its race items of that game mode, their cost
    // paid from the coins held; one whose items the shop refuses is refused and takes nothing.
    void TakeRaceItems(Request& request, int32_t gameMode) {
        if (request.answered != Orvex::kSuccess)
            return;
        const int32_t cost = m_RaceItems.Take(gameMode, request.gameItems, m_Player.Balances()[kCoinBalance]);
        if (cost < 0) {
            request.answered = kMismatch;
            request.fault = "race items the shop does not give";
            return;
        }
        m_Player.SpendCoins(cost);
    }
    // With m_Mutex held: closes the race open under the key, keeping the answer a repeat gets.
    void Close(int32_t serverKey, const std::vector<uint8_t>& answer) {
        m_Open.erase(serverKey);
        m_Closed[serverKey] = answer;
    }

    std::map<int32_t, Started> m_Open;

private:
    // The header's server_key.
    static constexpr int16_t kRaceKey = 732;

    std::map<int32_t, std::vector<uint8_t>> m_Closed;
    std::map<Kind, std::vector<uint8_t>> m_Answers;
    std::vector<Request> m_Requests;
};

} // namespace Orvex
