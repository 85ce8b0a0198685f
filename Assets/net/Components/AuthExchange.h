// Assets/net/Components/AuthExchange.h
#pragma once
#include <atomic>
#include <cstdint>
#include <optional>
#include <string>

namespace Tovrel::Network {
class MemStream;
}

namespace Game {

// The authentication connector's exchanges as its answer handlers see them on the socket thread.
// Each exchange takes a ticket; its answer and its time-out each try to claim that ticket once, so
// whichever comes second writes nothing: neither a late answer of a link the time-out replaced, nor
// one that arrives after the next exchange began. The values are the main thread's to read once
// IsPending is false: pendingReq is cleared last, with release ordering.
class AuthExchange {
public:
    enum class Kind { kNickname, kRegister, kLogin };

    static constexpr int16_t kLoginTimeout = 10012;
    static constexpr int16_t kUndecodable = 10013;

    explicit AuthExchange(std::atomic<int32_t>& languageCode) : m_LanguageCode(languageCode) {}

    // Main thread, as the request goes out.
    uint32_t Begin();
    bool IsPending() const { return m_PendingReq.load(std::memory_order_acquire); }
    // False when the answer came first; the time-out then waits for its release.
    bool ClaimTimeOut(uint32_t ticket);

    // Socket thread: claim, then take the answer's values from the frame body, then release.
    bool Claim(uint32_t ticket);
    void Take(Kind kind, Tovrel::Network::MemStream& body);
    void Release() { m_PendingReq.store(false, std::memory_order_release); }

    int16_t serverResult = -1;
    int32_t asSessionKey = 0;
    uint32_t accessToken = 0;
    uint32_t asSessionID = 0;
    std::optional<std::string> lobbyIp;
    int32_t lobbyPort = 0;
    std::optional<std::string> crashLog;

private:
    std::atomic<int32_t>& m_LanguageCode;
    std::atomic<bool> m_PendingReq{false};
    std::atomic<uint32_t> m_Ticket{0};
};

} // namespace Game
