// The pending platform events reach static methods of engine classes registered in a test image,
// with the script host started once for the program.
#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedDomain.h"
#include "Platform/ManagedRuntime/ManagedImage.h"
#include "Platform/ManagedRuntime/ManagedInvoker.h"
#include "Platform/ManagedRuntime/ManagedRuntime.h"
#include "Runtime/Managed/InternalCalls.h"
#include "Runtime/Managed/ScriptingWrappers.h"
#include "Runtime/Platform/Notifications/PlatformEvents.h"
#include "Runtime/Platform/Device/PlatformServices.h"
#include "Runtime/PlayerLoop/PlayerLoop.h"
#include "Runtime/Testing/ConsoleCapture.h"
#include "Runtime/Testing/FileEnvironments.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Orvex {
namespace {

std::vector<std::string> g_Calls;
bool g_BannerClickThrows = false;
ManagedImage* g_EngineImage = nullptr;

struct EventReceiver : ManagedObject {
    static void FireDisplaysUpdated() { g_Calls.push_back("displays updated"); }
    static void FireBannerWasClicked() {
        g_Calls.push_back("banner clicked");
        if (g_BannerClickThrows)
            RaiseArgumentException("%s", "banner handler failed");
    }
    static void FireBannerWasLoaded() { g_Calls.push_back("banner loaded"); }
    static void FireInterstitialWasLoaded() { g_Calls.push_back("interstitial loaded"); }
    // Same name with a parameter: the delivery must not pick it.
    static void FireDisplaysUpdatedWith(int32_t) { g_Calls.push_back("wrong overload"); }
};

constexpr uint32_t kPublic = kManagedMethodPublic | kManagedMethodHideBySignature;

ManagedClass* DefineReceiver(ManagedImage& image, const char* name) {
    return image.DefineClass<EventReceiver>("OrvexEngine", name, GetCoreClass(kCoreObject),
                                            kManagedTypePublic);
}

void DefineEngineImage(ManagedImage& image) {
    const ManagedType* voidType = GetCoreClass(kCoreVoid)->GetType();
    const ManagedType* integer = GetCoreClass(kCoreInt32)->GetType();
    ManagedClass* display = DefineReceiver(image, "Display");
    DefineManagedMethod<&EventReceiver::FireDisplaysUpdatedWith>(*display, "FireDisplaysUpdated", kPublic,
                                                                 voidType, {integer});
    DefineManagedMethod<&EventReceiver::FireDisplaysUpdated>(*display, "FireDisplaysUpdated", kPublic,
                                                             voidType, {});
    ManagedClass* banner = DefineReceiver(image, "ADBannerView");
    DefineManagedMethod<&EventReceiver::FireBannerWasClicked>(*banner, "FireBannerWasClicked", kPublic,
                                                              voidType, {});
    DefineManagedMethod<&EventReceiver::FireBannerWasLoaded>(*banner, "FireBannerWasLoaded", kPublic,
                                                             voidType, {});
    ManagedClass* interstitial = DefineReceiver(image, "ADInterstitialAd");
    DefineManagedMethod<&EventReceiver::FireInterstitialWasLoaded>(*interstitial, "FireInterstitialWasLoaded",
                                                                   kPublic, voidType, {});
}

ScriptingClass* FindEngineClass(const char* name, bool) {
    return reinterpret_cast<ScriptingClass*>(g_EngineImage->FindClass("OrvexEngine", name));
}

class PlatformEventsEnvironment : public testing::Environment {
public:
    void SetUp() override {
        StartScriptingRuntime();
        g_EngineImage =
            ManagedRuntime::GetDomain()->RegisterImage("OrvexEngine", "OrvexEngine.dll", DefineEngineImage);
        ScriptingManagerHooks hooks;
        hooks.getEngineClass = &FindEngineClass;
        SetScriptingManagerHooks(hooks);
    }
    void TearDown() override {
        SetScriptingManagerHooks(ScriptingManagerHooks{});
        RemoveScriptingRuntimeHooks();
    }
};

testing::Environment* const g_Environment =
    FileEnvironments::Add(new PlatformEventsEnvironment, {"PlatformEventsTests.cpp"});

class PlatformEventsTest : public testing::Test {
protected:
    void SetUp() override {
        DeliverPendingPlatformEvents();
        g_Calls.clear();
        g_BannerClickThrows = false;
    }
};

TEST_F(PlatformEventsTest, FlaggedEventsCallTheirScriptMethodsInFixedOrder) {
    FlagPlatformEvent(kPlatformEventInterstitialLoaded);
    OrvexNotifyBannerLoaded();
    OrvexNotifyBannerClicked();
    FlagPlatformEvent(kPlatformEventDisplaysUpdated);
    DeliverPendingPlatformEvents();
    const std::vector<std::string> expected = {"displays updated", "banner clicked", "banner loaded",
                                               "interstitial loaded"};
    EXPECT_EQ(g_Calls, expected);
}

TEST_F(PlatformEventsTest, EventFlaggedTwiceIsDeliveredOnceAndThenCleared) {
    FlagPlatformEvent(kPlatformEventDisplaysUpdated);
    FlagPlatformEvent(kPlatformEventDisplaysUpdated);
    OrvexNotifyInterstitialLoaded();
    DeliverPendingPlatformEvents();
    DeliverPendingPlatformEvents();
    const std::vector<std::string> expected = {"displays updated", "interstitial loaded"};
    EXPECT_EQ(g_Calls, expected);
    for (int event = 0; event < kPlatformEventCount; ++event)
        EXPECT_FALSE(IsPlatformEventPending(static_cast<PlatformEvent>(event))) << event;
}

TEST_F(PlatformEventsTest, ScriptExceptionIsLoggedAndLaterEventsStillArrive) {
    g_BannerClickThrows = true;
    ConsoleCapture console;
    OrvexNotifyBannerClicked();
    OrvexNotifyBannerLoaded();
    DeliverPendingPlatformEvents();
    const std::vector<std::string> expected = {"banner clicked", "banner loaded"};
    EXPECT_EQ(g_Calls, expected);
    // Each logged script exception ends with the line of a report without a source file.
    const std::string text = console.GetText();
    const size_t logged = text.find("Line: -1");
    EXPECT_NE(logged, std::string::npos) << text;
    EXPECT_EQ(text.find("Line: -1", logged + 1), std::string::npos) << text;
    EXPECT_FALSE(IsPlatformEventPending(kPlatformEventBannerClicked));
}

TEST_F(PlatformEventsTest, NothingFlaggedCallsNothing) {
    DeliverPendingPlatformEvents();
    EXPECT_TRUE(g_Calls.empty());
}

// The shell's services hand the player loop's delivery step to the pending events.
class DeliveringPlatform : public PlatformServices {
public:
    void DeliverPendingPlatformEvents() override { Orvex::DeliverPendingPlatformEvents(); }
};

TEST_F(PlatformEventsTest, PlayerLoopDeliversEventsFlaggedBeforeItsFrameOnce) {
    DeliveringPlatform platform;
    InstallModuleInterface<PlatformServices>(&platform);
    FlagPlatformEvent(kPlatformEventDisplaysUpdated);
    FlagPlatformEvent(kPlatformEventDisplaysUpdated);
    EXPECT_TRUE(PlayerLoop());
    EXPECT_TRUE(PlayerLoop());
    OrvexNotifyBannerLoaded();
    EXPECT_TRUE(PlayerLoop());
    InstallModuleInterface<PlatformServices>(nullptr);
    const std::vector<std::string> expected = {"displays updated", "banner loaded"};
    EXPECT_EQ(g_Calls, expected);
}

} // namespace
} // namespace Orvex
