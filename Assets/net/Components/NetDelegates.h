// Assets/net/Components/NetDelegates.h
#pragma once
// The server link's managed delegate classes as typed delegates: the TCP connector's code, a link
// opening's result, every completion's (sent, result code) and the lobby sender's events.
#include "Assets/kit/Delegate.h"

#include <cstdint>

namespace Tovrel::Network::TCP {
struct ErrorCodeCallback : Game::Delegate<void(int16_t)> {};
} // namespace Tovrel::Network::TCP

namespace Tovrel::Wave {
struct DispatchFunctionHandle;
struct RecordHandle;
struct ConnectResult : Game::Delegate<void(bool, int16_t)> {};
} // namespace Tovrel::Wave

namespace Game {
struct OnComplete : Delegate<void(bool, int16_t)> {};

// A completion that may be unset, as a script's "onComplete?.Invoke(ret, code)".
inline void Report(const OnComplete* onComplete, bool ret, int16_t code) {
    InvokeIfSet(onComplete, ret, code);
}

// The lobby sender's events, which the game's screens subscribe to.
struct ShowRetryPopup
    : Delegate<void(Tovrel::Wave::RecordHandle*, uint32_t, Tovrel::Wave::DispatchFunctionHandle*,
                    OnComplete*, Orvex::ManagedString*)> {};
struct SetDisableScreen : Delegate<void(bool)> {};
struct IsDisabled : Delegate<bool()> {};
struct ShowMissMatchPopup : Delegate<void()> {};
struct ShowSystemErrorPopup : Delegate<void(Orvex::ManagedString*, bool)> {};
} // namespace Game
