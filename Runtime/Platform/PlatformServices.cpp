#include "Runtime/Platform/PlatformServices.h"

#include "Runtime/Platform/PlatformEvents.h"
#include "Runtime/Platform/ScriptMessageQueue.h"

namespace Orvex {

namespace {

PlatformServices g_NoShell;
PlatformServices* g_Services = &g_NoShell;

} // namespace

void PlatformServices::DeliverPendingPlatformEvents() {
    // The free function of the same name holds the flags.
    Orvex::DeliverPendingPlatformEvents();
}

void PlatformServices::DeliverNativeMessages() {
    GetScriptMessageQueue().DeliverAll();
}

PlatformServices& GetPlatformServices() {
    return *g_Services;
}

void SetPlatformServices(PlatformServices* services) {
    g_Services = services != nullptr ? services : &g_NoShell;
}

} // namespace Orvex
