/*
 * Passes the frame's delivery requests on to the queues that hold the work, keeping no state of
 * its own.
 */
#include "Runtime/Platform/Device/PlatformServices.h"

#include "Runtime/Platform/GameCenter/GameCenterCallbackQueue.h"
#include "Runtime/Platform/GameCenter/GameCenterScriptCalls.h"
#include "Runtime/Platform/Notifications/PlatformEvents.h"
#include "Runtime/Platform/Notifications/ScriptMessageQueue.h"

namespace Orvex {

void PlatformServices::DeliverPendingPlatformEvents() {
    // The free function of the same name holds the flags.
    Orvex::DeliverPendingPlatformEvents();
}

void PlatformServices::DeliverNativeMessages() {
    GetScriptMessageQueue().DeliverAll();
}

void PlatformServices::DeliverQueuedGameCenterCallback() {
    // The kNoArgument marker selects the script call without a parameter; every other value is
    // handed over as an integer, so a result must not use the marker's value.
    GetGameCenterCallbackQueue().Deliver([](const char* method, int32_t argument) {
        if (argument == GameCenterCallbackQueue::kNoArgument)
            CallPlatformMethod(method);
        else
            CallPlatformMethodInt(method, argument);
    });
}

} // namespace Orvex
