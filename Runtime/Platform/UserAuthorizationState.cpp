#include "Runtime/Platform/UserAuthorizationState.h"

#include "Runtime/ObjectModel/Serialize/AsyncOperation.h"

namespace Orvex {

void UserAuthorizationState::ReplyToRequest(bool reply, bool /*remember*/) {
    if (reply)
        granted |= requested;
    requested = 0;
    if (AsyncOperation* operation = pending) {
        // Forgotten before the callbacks run, so a callback that asks again starts a new request.
        pending = nullptr;
        operation->InvokeCompletionCallback();
        operation->Release();
    }
}

UserAuthorizationState& GetUserAuthorizationDialog() {
    static UserAuthorizationState s_State;
    return s_State;
}

} // namespace Orvex
