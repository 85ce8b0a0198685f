// Assets/net/Components/LobbyLinkWait.h
#pragma once
// The answer wait that the lobby connector and the lobby sender share for their exchanges on the
// lobby link; included by those two only.
#include "Assets/net/Components/AuthConnector.h"
#include "Assets/net/Components/LobbyConnector.h"

namespace Game {

inline constexpr float kLobbyPollMilliseconds = 100.0f;
inline constexpr float kLobbyPollSeconds = 0.1f;

// After each poll of an owner's WaitForComplete: whether the wait is over, with the answer in, or
// with the time left used up and the owner's ticket (its Exchange() and m_Ticket) claimed by the
// time-out, both links that would have answered then replaced, so a late answer finds the ticket
// taken. Not a coroutine itself: clang cannot emit a coroutine template instantiated under
// coverage instrumentation ("Cannot represent a difference across sections").
template <class Owner>
bool LobbyLinkWaitEnded(Owner& owner, float remainTime) {
    if (!owner.Exchange().IsPending())
        return true;
    // Time left, or the answer claimed the ticket first and is being taken: look again.
    if (remainTime > 0.0f || !owner.Exchange().ClaimTimeOut(owner.m_Ticket))
        return false;
    if (AuthConnector* auth = AuthConnector::GetInstance())
        auth->Disconnect();
    if (LobbyConnector* lobby = LobbyConnector::GetInstance())
        lobby->Disconnect();
    owner.Exchange().Release();
    return true;
}

} // namespace Game
