// Assets/net/Components/LobbyExchange.h
#pragma once
#include "Assets/net/Components/PendingAnswer.h"

#include <cstdint>

namespace Tovrel::Network {
class MemStream;
}

namespace Game {

// The lobby connector's login and unregister exchanges as their answer handlers see them on the
// socket thread, handed over as a PendingAnswer says.
class LobbyExchange : public PendingAnswer {
public:
    enum class Kind { kLogin, kUnregister };

    static constexpr int16_t kLoginTimeout = 10022;
    static constexpr int16_t kLoginUndecodable = 10023;
    static constexpr int16_t kUnregisterUndecodable = 10025;

    // False when the answer came first; the time-out then waits for its release.
    bool ClaimTimeOut(uint32_t ticket);
    // Socket thread, between Claim and Release. An answer that cannot be unwrapped, inflated or
    // decoded sets the exchange's own code at once and keeps lsSessionID.
    void Take(Kind kind, Tovrel::Network::MemStream& body);

    int16_t serverResult = -1;
    uint32_t lsSessionID = 0;
};

} // namespace Game
