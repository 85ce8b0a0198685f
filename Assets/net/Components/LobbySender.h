// Assets/net/Components/LobbySender.h
#pragma once
#include "Assets/kit/NativeHandle.h"
#include "Assets/kit/PersistentSingleton.h"
#include "Assets/net/Components/NetDelegates.h"
#include "OrvexEngine/BehaviourClasses.h"
#include "Platform/ManagedRuntime/ManagedCoroutine.h"

#include <atomic>
#include <cstdint>
#include <memory>


namespace Game {

class LobbySenderExchange;

// The one component that sends lobby requests, kept across scene loads: it accepts one request at a
// time, opens the authentication and lobby links on demand through the lobby connector, frames the
// request onto the lobby link, waits for the answer with the time-out and turns failure codes into
// its five events, which the game's request-error handler binds; the retry offer carries the four
// values that send the request again. All of it runs on the main thread as coroutines but
// OnReceived, which the request pair calls on the socket thread that decoded the answer.
struct LobbySender : PersistentSingleton<LobbySender> {
    using Request = Tovrel::Wave::RecordHandle;
    using Function = Tovrel::Wave::DispatchFunctionHandle;

    static constexpr int16_t kSuccess = 1;
    static constexpr int16_t kNetworkDisabled = 10002;
    static constexpr int16_t kSystemError = 20001;
    static constexpr int16_t kMismatchServerData = 20002;
    static constexpr int16_t kUnderMaintenance = 21001;

    // Read on socket threads as the answer is handed over.

    // A request has been accepted and its send has not ended.
    bool isBusy;
    float TIMEOUT;
    ShowSystemErrorPopup* showSystemErrorPopup;
    ShowMissMatchPopup* showMissMatchPopup;
    ShowRetryPopup* showRetryPopup;
    SetDisableScreen* setDisableScreen;
    IsDisabled* isDisabled;
    // The request in flight.
    uint32_t m_Ticket;
    // Native, created on first use; the answer handlers hold it too.
    NativeHandle<LobbySenderExchange> m_Exchange;

    void Send(Request* msg, uint32_t ansTypeId, Function* func, OnComplete* onComplete);
    Orvex::ManagedCoroutine ConnectionCheck(Request* msg, uint32_t ansTypeId, Function* func,
                                            OnComplete* onComplete);
    Orvex::ManagedCoroutine SendToLobbyServer(Request* msg, uint32_t ansTypeId, Function* func,
                                              OnComplete* onComplete);
    // Sleeps a poll before it looks, then polls until the answer is in or the time is used up.
    Orvex::ManagedCoroutine WaitForComplete(float remainTime);
    // Socket thread: the answer's code, then pendingReq cleared.
    void OnReceived(uint32_t ansTypeId, int16_t code);
    // The lobby connect's completion, with the request's four values its delegate holds.
    void OnLobbyConnected(bool ret, int16_t code, Request* msg, uint32_t ansTypeId, Function* func,
                          OnComplete* onComplete);

    void Awake();
    void OnDestroy();
    void ReleaseSelf();

    void add_showSystemErrorPopup(ShowSystemErrorPopup* value);
    void remove_showSystemErrorPopup(ShowSystemErrorPopup* value);
    void add_showMissMatchPopup(ShowMissMatchPopup* value);
    void remove_showMissMatchPopup(ShowMissMatchPopup* value);
    void add_showRetryPopup(ShowRetryPopup* value);
    void remove_showRetryPopup(ShowRetryPopup* value);
    void add_setDisableScreen(SetDisableScreen* value);
    void remove_setDisableScreen(SetDisableScreen* value);
    void add_isDisabled(IsDisabled* value);
    void remove_isDisabled(IsDisabled* value);

    // The answer handler's side: pendingReq and serverResult.
    LobbySenderExchange& Exchange();

private:
    // The first rule of the lobby connect's failure that applies; false when none raised an event.
    bool RaiseConnectFailure(int16_t code, Request* msg, uint32_t ansTypeId, Function* func,
                             OnComplete* onComplete);
    // The first rule of the answer's result that applies; false when none raised an event.
    bool RaiseResult(int16_t code, Request* msg, uint32_t ansTypeId, Function* func,
                     OnComplete* onComplete);
    void RaiseRetry(const char* key, Request* msg, uint32_t ansTypeId, Function* func,
                    OnComplete* onComplete);
    void RaiseSystemError(const char* key, bool needTerminate);
    // Registers the answer handler under the request's ticket and frames the request; false when
    // the link is gone.
    bool Dispatch(Request* msg, Function* func);
};

} // namespace Game
