// Assets/net/Components/LobbyLinkWait.h
#pragma once
// The answer wait that the lobby connector and the lobby sender share for their exchanges on the
// lobby link; included by those two only.
#include "Assets/kit/Waits.h"
#include "Assets/net/Components/AuthConnector.h"
#include "Assets/net/Components/LobbyConnector.h"
#include "Assets/net/Components/NetScriptSupport.h"

namespace Game {

// Once an owner's poll has ended: whether the wait is over, with the answer in, or with the
// owner's ticket (its Exchange() and m_Ticket) claimed by the time-out, both links that would have
// answered then replaced, so a late answer finds the ticket taken. False when the answer claimed
// the ticket first and is being taken: look again a poll later. Not a coroutine itself: clang
// cannot emit a coroutine template instantiated under coverage instrumentation ("Cannot represent
// a difference across sections").
template <class Owner>
bool LobbyLinkWaitEnded(Owner& owner) {
    if (!owner.Exchange().IsPending())
        return true;
    if (!owner.Exchange().ClaimTimeOut(owner.m_Ticket))
        return false;
    if (AuthConnector* auth = AuthConnector::GetInstance())
        auth->Disconnect();
    if (LobbyConnector* lobby = LobbyConnector::GetInstance())
        lobby->Disconnect();
    owner.Exchange().Release();
    return true;
}

// An owner's WaitForComplete: it sleeps a poll before it first looks, polls until answered holds or
// the milliseconds pass, then looks a poll apart until ended (LobbyLinkWaitEnded) holds.
Orvex::ManagedCoroutine LobbyLinkWait(Orvex::ScriptBehaviourLayout* owner, PollCondition answered,
                                      PollCondition ended, int64_t timeoutMilliseconds);

template <class Owner>
Orvex::ManagedCoroutine LobbyLinkWaitOf(Owner* owner, float remainTime) {
    return LobbyLinkWait(owner, Until<&Tovrel::Components::IsAnswered<Owner>>(owner),
                         Until<&LobbyLinkWaitEnded<Owner>>(owner), Tovrel::Components::PollTimeOut(remainTime));
}

} // namespace Game
