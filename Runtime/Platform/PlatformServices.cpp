#include "Runtime/Platform/PlatformServices.h"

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

} // namespace Orvex
