// Assets/net/Components/AuthExchange.h
#pragma once
#include "Assets/net/Components/PendingAnswer.h"

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>

namespace Tovrel::Network {
class MemStream;
}

namespace Game {

// The authentication connector's exchanges as its answer handlers see them on the socket thread,
// handed over as a PendingAnswer says.
class AuthExchange : public PendingAnswer {
public:
    enum class Kind { kNickname, kRegister, kLogin };

    static constexpr int16_t kLoginTimeout = 10012;
    static constexpr int16_t kUndecodable = 10013;

    explicit AuthExchange(std::atomic<int32_t>& languageCode) : m_LanguageCode(languageCode) {}

    // False when the answer came first; the time-out then waits for its release.
    bool ClaimTimeOut(uint32_t ticket);
    // Socket thread, between Claim and Release: the answer's values from the frame body.
    void Take(Kind kind, Tovrel::Network::MemStream& body);

    int16_t serverResult = -1;
    int32_t asSessionKey = 0;
    uint32_t accessToken = 0;
    uint32_t asSessionID = 0;
    std::optional<std::string> lobbyIp;
    int32_t lobbyPort = 0;
    std::optional<std::string> crashLog;

private:
    std::atomic<int32_t>& m_LanguageCode;
};

} // namespace Game
