// Runtime/Platform/Device/UserAuthorizationState.h
#pragma once
#include <cstdint>

namespace Orvex {

class AsyncOperation;
class Component;

// The scripts' request for the camera or the microphone: the kinds granted and asked for, one bit
// each (1 camera, 2 microphone), the operation the script waits on until the user answers, and the
// hidden game object that carries the dialog. Main thread only.
struct UserAuthorizationState {
    static constexpr int32_t kAllKinds = 3;

    // Only grows; both kinds are granted from the start.
    int32_t granted = kAllKinds;
    // Asked for and not yet answered.
    int32_t requested = 0;
    // Holds one reference until the reply completes it.
    AsyncOperation* pending = nullptr;
    // Instance ID of the dialog's game object; 0 when there is none.
    int32_t dialog = 0;

    // The user's answer: a yes grants what was asked for; any answer ends the request and completes
    // the pending operation once. Whether to remember the answer has no effect.
    void ReplyToRequest(bool reply, bool remember);
    // Once per GUI pass: keeps the hidden dialog game object while a request is open, destroys it
    // once answered. The dialog's script component, or null.
    Component* UpdateDialog();
};

UserAuthorizationState& GetUserAuthorizationDialog();
// The GUI pass reaches the dialog through the registry once this is installed at start-up.
void InstallUserAuthorizationDialog();

} // namespace Orvex
