#include "Runtime/Platform/Notifications/PlatformEvents.h"

#include "Runtime/Managed/ScriptingInvocation.h"
#include "Runtime/Managed/ScriptingWrappers.h"

#include <cstdint>

namespace Orvex {

namespace {

struct EventMethod {
    const char* className;
    const char* methodName;
};

// In the order of PlatformEvent.
constexpr EventMethod kEventMethods[kPlatformEventCount] = {
    {"Display", "FireDisplaysUpdated"},
    {"ADBannerView", "FireBannerWasClicked"},
    {"ADBannerView", "FireBannerWasLoaded"},
    {"ADInterstitialAd", "FireInterstitialWasLoaded"},
};

constexpr int32_t kStaticParameterless = 2 | 4;

uint8_t g_Pending[kPlatformEventCount] = {};

// An engine assembly without the class has nothing to tell.
void InvokeEventMethod(const EventMethod& method) {
    ScriptingClass* klass = ScriptingGetEngineClass(method.className, true);
    ScriptingInvocationNoArgs invocation(FindMethod(klass, method.methodName, kStaticParameterless));
    if (invocation.GetMethod() != nullptr)
        invocation.InvokeDefault();
}

} // namespace

void FlagPlatformEvent(PlatformEvent event) {
    if (event >= 0 && event < kPlatformEventCount)
        g_Pending[event] = 1;
}

bool IsPlatformEventPending(PlatformEvent event) {
    return event >= 0 && event < kPlatformEventCount && g_Pending[event] != 0;
}

void DeliverPendingPlatformEvents() {
    for (int event = 0; event < kPlatformEventCount; ++event) {
        if (g_Pending[event] != 0)
            InvokeEventMethod(kEventMethods[event]);
        g_Pending[event] = 0;
    }
}

} // namespace Orvex

extern "C" {

void OrvexNotifyBannerClicked() {
    Orvex::FlagPlatformEvent(Orvex::kPlatformEventBannerClicked);
}

void OrvexNotifyBannerLoaded() {
    Orvex::FlagPlatformEvent(Orvex::kPlatformEventBannerLoaded);
}

void OrvexNotifyInterstitialLoaded() {
    Orvex::FlagPlatformEvent(Orvex::kPlatformEventInterstitialLoaded);
}
}
