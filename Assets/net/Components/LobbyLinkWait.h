// Assets/net/Components/LobbyLinkWait.h
#pragma once
// The answer wait that the lobby connector and the lobby sender share for their exchanges on the
// lobby link; included by those two only.
#include "Assets/net/Components/AuthConnector.h"
#include "Assets/net/Components/LobbyConnector.h"
#include "Assets/net/Components/NetScriptSupport.h"
#include "Platform/ManagedRuntime/ManagedCoroutine.h"

namespace Game {

inline constexpr float kLobbyPollMilliseconds = 100.0f;
inline constexpr float kLobbyPollSeconds = 0.1f;

// The owner's WaitForComplete: sleeps a poll before it tests, and ends once the answer is in or
// once the time left is used up and the time-out claims the owner's ticket (its Exchange() and
// m_Ticket). Coroutine frames are collected without destruction: nothing here has a destructor.
template <class Owner>
Orvex::ManagedCoroutine WaitOnLobbyLink(Owner& owner, float remainTime) {
    remainTime -= kLobbyPollMilliseconds;
    co_yield Tovrel::Components::NewWaitForSeconds(kLobbyPollSeconds);
    if (!owner.Exchange().IsPending())
        co_return;
    if (remainTime <= 0.0f && owner.Exchange().ClaimTimeOut(owner.m_Ticket)) {
        // Both links that would have answered are replaced; a late answer finds the ticket taken.
        if (AuthConnector* auth = AuthConnector::m_instance)
            auth->Disconnect();
        if (LobbyConnector* lobby = LobbyConnector::GetInstance())
            lobby->Disconnect();
        owner.Exchange().Release();
        co_return;
    }
    // Time left, or the answer claimed the ticket first and is being taken: look again.
    if (Orvex::CoroutineLayout* next =
            Tovrel::Components::StartCoroutineByName(owner, "WaitForComplete", remainTime))
        co_yield next;
}

} // namespace Game
