// Assets/net/Components/NetDelegates.h
#pragma once
// The server link's managed delegate classes as typed delegates: the TCP connector's code, a link
// opening's result and every completion's (sent, result code).
#include "Assets/kit/Delegate.h"

#include <cstdint>

namespace Tovrel::Network::TCP {
struct ErrorCodeCallback : Game::Delegate<void(int16_t)> {};
} // namespace Tovrel::Network::TCP

namespace Tovrel::Wave {
struct ConnectResult : Game::Delegate<void(bool, int16_t)> {};
} // namespace Tovrel::Wave

namespace Game {
struct OnComplete : Delegate<void(bool, int16_t)> {};
} // namespace Game
