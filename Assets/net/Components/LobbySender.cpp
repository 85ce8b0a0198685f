// Assets/net/Components/LobbySender.cpp
#include "Assets/net/Components/LobbySender.h"

#include "Assets/kit/Waits.h"
#include "Assets/net/Common/Def.h"
#include "Assets/net/Common/NetworkErrorCounter.h"
#include "Assets/net/Components/Connector.h"
#include "Assets/net/Components/ConnectorEvents.h"
#include "Assets/net/Components/LobbyConnector.h"
#include "Assets/net/Components/LobbyLinkWait.h"
#include "Assets/net/Components/LobbySenderExchange.h"
#include "Assets/net/Components/LobbySenderScripts.h"
#include "Assets/net/Components/NetDelegates.h"
#include "Assets/net/Components/NetScriptSupport.h"
#include "Assets/net/Components/NetScripts.h"
#include "Assets/net/Components/NetSenderValues.h"
#include "Assets/net/Wave/Link.h"
#include "Assets/protocol/account/gc_compressed_ans.h"
#include "OrvexEngine/Api/Application.h"
#include "OrvexEngine/Api/EngineClass.h"
#include "OrvexEngine/GameObjectClass.h"
#include "Platform/ManagedRuntime/ManagedDelegate.h"
#include "Platform/ManagedRuntime/ManagedException.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"

#include <initializer_list>

namespace Game {
namespace {

using namespace Tovrel::Components;
using Orvex::ManagedDelegate;
using Request = LobbySender::Request;
using Function = LobbySender::Function;

// Each request's handler is registered under this one id, whatever its ansTypeId, so the link
// holds a single answer registration for the sender and the one-request-at-a-time rule matters.
constexpr uint32_t kAnswerId = brask::protocol::gc_compressed_ans::kMessageId;

bool IsOneOf(int16_t code, std::initializer_list<int16_t> codes) {
    for (const int16_t listed : codes) {
        if (code == listed)
            return true;
    }
    return false;
}

// The terminating pop-up's key of a login refused by the authentication server; null for others.
const char* LoginRefusalKey(int16_t code) {
    switch (code) {
    case 21001:
        return "ERROR_UNDER_MAINTENANCE";
    case 21002:
        return "ERROR_CLIENT_VERSION_MISMATCH";
    case 21004:
        return "ERROR_BLOCKED_PLAYER";
    case 21006:
        return "ERROR_LOST_SESSION";
    }
    return nullptr;
}

bool InternetReachable() {
    return OrvexEngine::Application::internetReachability() != 0;
}

// Asks the event; an unbound one reads false.
bool Ask(const IsDisabled* event) {
    return event != nullptr && event->Invoke();
}

// The event without the last run of the value's handlers, as an event's remove accessor leaves it.
ManagedDelegate* Without(ManagedDelegate* event, const ManagedDelegate* value) {
    if (event == nullptr || value == nullptr)
        return event;
    const int32_t total = event->GetInvocationCount();
    const int32_t count = value->GetInvocationCount();
    // Searches from the back, so the last matching run goes: removing A from A, B, A starts at 3 -
    // 1 = 2, matches there and leaves A, B. A value with more handlers than the event starts below
    // zero and matches nothing.
    for (int32_t start = total - count; start >= 0; --start) {
        bool same = true;
        // The run must match without gaps, in target and method alike: removing A, C from A, B, C
        // finds no run and the event comes back unchanged.
        for (int32_t i = 0; i < count && same; ++i)
            same = event->GetTarget(start + i) == value->GetTarget(i) &&
                   event->GetMethod(start + i) == value->GetMethod(i);
        if (!same)
            continue;
        // Stays null when the run covers the whole event, which leaves the event unbound, and the
        // null checks before raising it then skip it.
        ManagedDelegate* rest = nullptr;
        for (int32_t i = 0; i < total; ++i) {
            if (i < start || i >= start + count)
                rest = ManagedDelegate::Combine(rest, const_cast<ManagedDelegate*>(event->GetPair(i)));
        }
        return rest;
    }
    return event;
}

template <class Event>
void Add(Event*& event, Event* value) {
    // A handler of another delegate class combines to nothing; the event keeps its handlers.
    if (ManagedDelegate* combined = ManagedDelegate::Combine(event, value))
        event = static_cast<Event*>(combined);
}

template <class Event>
void Remove(Event*& event, const Event* value) {
    // The cast holds because Without returns the event itself, null, or a combination of the
    // event's own pairs.
    event = static_cast<Event*>(Without(event, value));
}

OnComplete* NewConnectRelay(LobbySender& owner, Request* msg, uint32_t ansTypeId, Function* func,
                            OnComplete* onComplete) {
    // Carries the request across the connect, which knows nothing of it; OnLobbyConnected then
    // resumes the request with the same four values.
    return MakeDelegate<OnComplete>(
        [owner = &owner, msg, ansTypeId, func, onComplete](bool ret, int16_t code) {
            owner->OnLobbyConnected(ret, code, msg, ansTypeId, func, onComplete);
        });
}

// The lobby connector's link, or null.
Tovrel::Wave::Connector* LobbyLink() {
    LobbyConnector* lobby = LobbyConnector::GetInstance();
    return lobby != nullptr ? lobby->connector : nullptr;
}

// Runs the pair's dispatch function only while the request's ticket is open, so that neither a late
// answer after the time-out nor one of an earlier send of the same pair writes into its answer.
Tovrel::Wave::DispatchFunction AnswerHandler(std::shared_ptr<LobbySenderExchange> exchange,
                                             std::weak_ptr<Tovrel::Wave::ConnectorEvents> events,
                                             uint32_t ticket, Tovrel::Wave::DispatchFunction func) {
    // The events are held weakly, so a handler waiting for its answer does not keep them alive;
    // once they are gone there is no registration left to remove.
    return [exchange = std::move(exchange), events = std::move(events), ticket, func = std::move(func)](
               const std::shared_ptr<Tovrel::Wave::Link>& link, Tovrel::Network::MemStream& stream) {
        // A refused pass returns before the removal below: the id is shared, so removing here
        // could drop the registration of a newer send.
        if (!exchange->RunPass(ticket, [&] { func(link, stream); }))
            return;
        if (const auto owner = events.lock())
            owner->GetPacketHandler().RemoveDispatcher(kAnswerId);
    };
}

} // namespace

void LobbySender::Send(Request* msg, uint32_t ansTypeId, Function* func, OnComplete* onComplete) {
    StartCoroutine(ConnectionCheck(msg, ansTypeId, func, onComplete).ToManagedObject());
}

// Coroutine frames are collected without destruction: native values with destructors never live
// across a yield here.
Orvex::ManagedCoroutine LobbySender::ConnectionCheck(Request* msg, uint32_t ansTypeId, Function* func,
                                                     OnComplete* onComplete) {
    co_yield WaitForFixedUpdate();
    co_yield WaitForEndOfFrame();
    const bool isErrorPopupOn = Ask(isDisabled);
    // The exchange is tested besides isBusy, and an error pop-up on screen holds back new requests
    // as well.
    if (Exchange().IsPending() || isBusy || isErrorPopupOn) {
        // Not queued: every waiting check tries again on its own.
        co_yield WaitForSeconds(kPollIntervalSeconds);
        // Starts over as a new coroutine, so the frame waits and all three conditions are gone
        // through again.
        StartCoroutine(ConnectionCheck(msg, ansTypeId, func, onComplete).ToManagedObject());
        co_return;
    }
    // No yield lies between the test above and this line, so two checks on the main thread cannot
    // both get through. From here each path must end in clearing isBusy, or later requests wait
    // on.
    isBusy = true;
    m_Ticket = Exchange().Begin();
    LobbyConnector* lobby = LobbyConnector::GetInstance();
    if (lobby == nullptr) {
        // Takes the ordinary failure path, which raises the pop-up or reports, then clears isBusy
        // and releases the exchange opened just above.
        OnLobbyConnected(false, kNetworkDisabled, msg, ansTypeId, func, onComplete);
        co_return;
    }
    if (lobby->IsConnected()) {
        StartCoroutine(SendToLobbyServer(msg, ansTypeId, func, onComplete).ToManagedObject());
        co_return;
    }
    Orvex::ManagedObject* connecting =
        lobby->Connect(NewConnectRelay(*this, msg, ansTypeId, func, onComplete)).ToManagedObject();
    // Only waits for the connect to end; the request itself goes on from the relay's call to
    // OnLobbyConnected.
    if (Orvex::CoroutineLayout* running = StartCoroutine(connecting))
        co_yield running;
}

void LobbySender::OnLobbyConnected(bool ret, int16_t code, Request* msg, uint32_t ansTypeId, Function* func,
                                   OnComplete* onComplete) {
    // Both are needed, the flag and the code. On success isBusy and the ticket stay as they are,
    // since the send still needs them.
    if (ret && code == kSuccess) {
        StartCoroutine(SendToLobbyServer(msg, ansTypeId, func, onComplete).ToManagedObject());
        return;
    }
    // When an event was raised, onComplete is not called here; a retry offer carries it along to
    // be used by the repeated send.
    if (!RaiseConnectFailure(code, msg, ansTypeId, func, onComplete))
        Report(onComplete, ret, code);
    // Cleared after the callback, yet a Send made from inside it is not turned away: its check
    // first waits for a fixed update and the end of the frame.
    isBusy = false;
    Exchange().Release();
}

bool LobbySender::RaiseConnectFailure(int16_t code, Request* msg, uint32_t ansTypeId, Function* func,
                                      OnComplete* onComplete) {
    // The rules run in order and each needs its event bound. With no handler bound the code falls
    // through, and in the end false makes the caller report it through onComplete.
    if (showRetryPopup != nullptr && code == kNetworkDisabled) {
        Orvex::GetModuleInterface<Game::INetworkErrorCounter>().CountNetworkError(code, "", "");
        // Reachability is asked at the moment of failure: the same code 10002 gives the unstable
        // key with internet access and the disabled key without it.
        RaiseRetry(InternetReachable() ? "ERROR_NETWORK_UNSTABLE" : "ERROR_NETWORK_DISABLED", msg, ansTypeId,
                   func, onComplete);
        return true;
    }
    if (const char* key = LoginRefusalKey(code); key != nullptr && showSystemErrorPopup != nullptr) {
        RaiseSystemError(key, true);
        return true;
    }
    // Covers the time-outs and undecodable answers of the connect steps: 10021, the lobby connect
    // time-out, gives ERROR_TIMEOUT, and 10023, an undecodable lobby login, gives
    // ERROR_DESERIALIZE_FAIL. Other codes get null and skip the retry rule.
    const char* retryKey = IsOneOf(code, {10011, 10012, 10021, 10022}) ? "ERROR_TIMEOUT"
                           : IsOneOf(code, {10013, 10023})             ? "ERROR_DESERIALIZE_FAIL"
                                                                       : nullptr;
    if (showRetryPopup != nullptr && retryKey != nullptr) {
        Orvex::GetModuleInterface<Game::INetworkErrorCounter>().CountNetworkError(code, "", "");
        RaiseRetry(retryKey, msg, ansTypeId, func, onComplete);
        return true;
    }
    if (showMissMatchPopup != nullptr && code == kMismatchServerData) {
        InvokeIfSet(showMissMatchPopup);
        return true;
    }
    return false;
}

Orvex::ManagedCoroutine LobbySender::SendToLobbyServer(Request* msg, uint32_t ansTypeId, Function* func,
                                                       OnComplete* onComplete) {
    // The result is not tested before the wait: a request that could not be sent still goes
    // through it, and ret reaches the caller only through Report.
    const bool ret = Dispatch(msg, func);
    TIMEOUT = static_cast<float>(Common::Def::TIME_OUT);
    co_yield WaitForSeconds(kPollIntervalSeconds);
    // Ends a wait left from an earlier send, so that only one looks at the exchange and its
    // ticket.
    Game::StopCoroutine<&LobbySender::WaitForComplete>(*this);
    if (Orvex::CoroutineLayout* wait = Game::StartCoroutine<&LobbySender::WaitForComplete>(*this, TIMEOUT))
        co_yield wait;
    // Needed after a time-out, when no pass has removed the handler. The link is looked up afresh
    // because the connector may have changed during the yields.
    if (Tovrel::Wave::Connector* connector = LobbyLink())
        connector->RemoveDispatcher(kAnswerId);
    // Read only after the wait, once the answer has been taken or the time-out has claimed the
    // ticket.
    const int16_t result = Exchange().serverResult;
    if (!RaiseResult(result, msg, ansTypeId, func, onComplete)) {
        InvokeIfSet(setDisableScreen, false);
        Report(onComplete, ret, result);
    }
    // A raised pop-up keeps the request open for the retry offer: no callback.
    isBusy = false;
}

// Same scheme as RaiseConnectFailure, but of the login refusal codes only 21001 has a rule here:
// 21002 raises a pop-up when connecting, while as an answer's result it goes to onComplete.
bool LobbySender::RaiseResult(int16_t code, Request* msg, uint32_t ansTypeId, Function* func,
                              OnComplete* onComplete) {
    if (showRetryPopup != nullptr && code == LobbySenderExchange::kRequestTimeout) {
        Orvex::GetModuleInterface<Game::INetworkErrorCounter>().CountNetworkError(code, "", "");
        RaiseRetry("ERROR_TIMEOUT", msg, ansTypeId, func, onComplete);
        return true;
    }
    if (showMissMatchPopup != nullptr && code == kMismatchServerData) {
        InvokeIfSet(showMissMatchPopup);
        return true;
    }
    if (showSystemErrorPopup != nullptr && code == kSystemError) {
        RaiseSystemError("", true);
        return true;
    }
    if (showRetryPopup != nullptr && code == LobbySenderExchange::kRequestUndecodable) {
        Orvex::GetModuleInterface<Game::INetworkErrorCounter>().CountNetworkError(code, "", "");
        RaiseRetry("ERROR_DESERIALIZE_FAIL", msg, ansTypeId, func, onComplete);
        return true;
    }
    if (showSystemErrorPopup != nullptr && code == kUnderMaintenance) {
        RaiseSystemError("ERROR_UNDER_MAINTENANCE", true);
        return true;
    }
    return false;
}

void LobbySender::RaiseRetry(const char* key, Request* msg, uint32_t ansTypeId, Function* func,
                             OnComplete* onComplete) {
    // Hands over all that Send takes, so the handler can repeat the request unchanged; the key
    // names the text to show.
    InvokeIfSet(showRetryPopup, msg, ansTypeId, func, onComplete, Orvex::ManagedStringFromUTF8(key));
}

void LobbySender::RaiseSystemError(const char* key, bool needTerminate) {
    InvokeIfSet(showSystemErrorPopup, Orvex::ManagedStringFromUTF8(key), needTerminate);
}

bool LobbySender::Dispatch(Request* msg, Function* func) {
    Tovrel::Wave::Connector* connector = LobbyLink();
    // Leaves before registering anything, so a missing link or function adds no handler.
    if (connector == nullptr || func == nullptr || func->Get() == nullptr)
        return false;
    // Registered before the send, because the answer may arrive on the socket thread as soon as
    // the request is out. The handler gets its own copy of the function and a share of the
    // exchange, and so depends on neither func nor this component's handle.
    connector->AddDispatcher(kAnswerId, AnswerHandler(m_Exchange.Share(), connector->m_Events.Share(),
                                                      m_Ticket, *func->Get()));
    const std::shared_ptr<Tovrel::Wave::Link> link = connector->GetLink();
    // A null link or message, or a refused send, gives false with the handler already registered;
    // SendToLobbyServer removes it after the wait.
    return link != nullptr && msg != nullptr && msg->Get() != nullptr && link->Send(msg->Get());
}

Orvex::ManagedCoroutine LobbySender::WaitForComplete(float remainTime) {
    // When the time runs out, this wait also disconnects the authentication and lobby links, not
    // just the request.
    return LobbyLinkWaitOf(this, remainTime);
}

void LobbySender::OnReceived(uint32_t, int16_t code) {
    // Reached from the pair's dispatch function inside the pass that AnswerHandler opened, so the
    // ticket has been checked by then and the type id is not needed.
    Exchange().Answer(code);
}

void LobbySender::Awake() {
    // A duplicate stops here, without creating an exchange or touching the slot of the instance
    // that holds it.
    if (DestroyIfDuplicate())
        return;
    // Made before the slot is taken: the socket threads reach it through the slot.
    Exchange();
    TakeInstance();
}

void LobbySender::OnDestroy() {
    // A duplicate being destroyed must not clear the live instance's slot. ReleaseSelf also comes
    // before the handle's release, since it still uses the exchange.
    if (GetInstance() == this)
        ReleaseSelf();
    m_Exchange.Release();
}

void LobbySender::ReleaseSelf() {
    // Coroutines stop first, so no check or wait of this sender resumes after its slot is cleared.
    StopAllCoroutines();
    {
        // A receive pass in progress ends first; every later one finds its ticket taken, so a
        // released sender is never called.
        LobbySenderExchange& exchange = Exchange();
        const std::lock_guard<std::mutex> pass(exchange.PassLock());
        ClearInstance();
        // Claimed under the pass lock, so no pass can begin between clearing the slot and taking
        // the ticket.
        exchange.Claim(m_Ticket);
    }
    // Outside the block, so the collection does not run with the pass lock held.
    Orvex::ManagedHeap::Collect();
}

void LobbySender::add_showSystemErrorPopup(ShowSystemErrorPopup* value) {
    // A handler added twice is kept twice, and one removal takes away only the later entry. The
    // other four events work alike.
    Add(showSystemErrorPopup, value);
}
void LobbySender::remove_showSystemErrorPopup(ShowSystemErrorPopup* value) {
    Remove(showSystemErrorPopup, value);
}
void LobbySender::add_showMissMatchPopup(ShowMissMatchPopup* value) {
    Add(showMissMatchPopup, value);
}
void LobbySender::remove_showMissMatchPopup(ShowMissMatchPopup* value) {
    Remove(showMissMatchPopup, value);
}
void LobbySender::add_showRetryPopup(ShowRetryPopup* value) {
    Add(showRetryPopup, value);
}
void LobbySender::remove_showRetryPopup(ShowRetryPopup* value) {
    Remove(showRetryPopup, value);
}
void LobbySender::add_setDisableScreen(SetDisableScreen* value) {
    Add(setDisableScreen, value);
}
void LobbySender::remove_setDisableScreen(SetDisableScreen* value) {
    Remove(setDisableScreen, value);
}
void LobbySender::add_isDisabled(IsDisabled* value) {
    Add(isDisabled, value);
}
void LobbySender::remove_isDisabled(IsDisabled* value) {
    // With its last handler gone the event is null, Ask reads false and requests are no longer
    // held back by it.
    Remove(isDisabled, value);
}

LobbySenderExchange& LobbySender::Exchange() {
    // The handle creates the exchange on first use; Awake calls this early so that it exists
    // before other threads can find the sender.
    return m_Exchange.Get();
}

} // namespace Game
