#include "Runtime/Platform/PlatformServices.h"

#include "Runtime/Platform/GameCenterCallbackQueue.h"
#include "Runtime/Platform/GameCenterScriptCalls.h"
#include "Runtime/Platform/PlatformEvents.h"
#include "Runtime/Platform/ScriptMessageQueue.h"

namespace Orvex {

void PlatformServices::DeliverPendingPlatformEvents() {
    // The free function of the same name holds the flags.
    Orvex::DeliverPendingPlatformEvents();
}

void PlatformServices::DeliverNativeMessages() {
    GetScriptMessageQueue().DeliverAll();
}

void PlatformServices::DeliverQueuedGameCenterCallback() {
    GetGameCenterCallbackQueue().Deliver([](const char* method, int32_t argument) {
        if (argument == GameCenterCallbackQueue::kNoArgument)
            CallPlatformMethod(method);
        else
            CallPlatformMethodInt(method, argument);
    });
}

} // namespace Orvex
