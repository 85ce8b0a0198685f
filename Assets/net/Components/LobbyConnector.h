// Assets/net/Components/LobbyConnector.h
#pragma once
#include <cstdint>

namespace Game {

// The lobby connector's class-wide state that the authentication login reads: so far only its
// first-login flag, 1 until the run's first lobby login request has been built.
class LobbyConnector {
public:
    static inline int32_t m_isFirstLogin = 1;
};

} // namespace Game
