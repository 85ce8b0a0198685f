// Assets/startup/PlayerDataReception.h
#pragma once
// The reception's list of requests after the game-server login and its progress: the requests go
// out one at a time in the order they were added, each only once the one before reported success
// (1); a request answered otherwise stays pending until a later answer of it reports 1.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Game {

// Made shared: an answer arriving after a fresh reception replaced this one finds it gone.
class PlayerDataReception : public std::enable_shared_from_this<PlayerDataReception> {
public:
    using Completion = std::function<void(int32_t result)>;
    using Operation = std::function<void(Completion)>;
    // Every answer, success or not; then, after a success, the share of the list done.
    struct Reports {
        std::function<void()> onAnswer;
        std::function<void(float)> onProgress;
    };

    explicit PlayerDataReception(Reports reports) : m_Reports(std::move(reports)) {}

    void Add(std::string name, Operation operation);
    // Sends the next request when none is pending; true when one went out.
    bool Poll();
    bool IsPending() const { return m_Pending; }
    // Every request has reported success.
    bool IsFinished() const { return !m_Pending && m_Next == m_Requests.size(); }
    int32_t GetNumOfRequest() const { return int32_t(m_Requests.size()); }
    int32_t GetSuccessReqCount() const { return m_SuccessReqCount; }
    const std::string& NameAt(size_t index) const { return m_Requests[index].first; }

private:
    void OnAnswer(int32_t result);

    Reports m_Reports;
    std::vector<std::pair<std::string, Operation>> m_Requests;
    size_t m_Next = 0;
    int32_t m_SuccessReqCount = 0;
    bool m_Pending = false;
};

} // namespace Game
