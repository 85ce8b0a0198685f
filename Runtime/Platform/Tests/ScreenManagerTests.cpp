/*
 * Pins down the behaviour of the base screen manager and of its phone subclass. The base is
 * observed through a subclass that logs the overridable steps, the phone one mostly through its
 * stored record. In both, a resolution request is kept until ApplyPendingRequests consumes it and
 * answers true once. On the phone the stored size also follows the orientation, whether requested
 * or reported by the system, so the order of these calls matters. The texture tests rely on the
 * class registry, which an environment fills before the tests run.
 */
#include "Runtime/Platform/Screen/ScreenManager.h"

#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/Managed/ScriptHostClassList.h"
#include "Runtime/ObjectModel/Object.h"
#include "Runtime/Platform/Screen/LowerResBlitTexture.h"
#include "Runtime/Platform/Device/PlatformQueries.h"
#include "Runtime/Platform/Screen/ScreenManagerIPhone.h"
#include "Runtime/Platform/Screen/ScreenRotation.h"
#include "Runtime/Testing/ConsoleCapture.h"
#include "Runtime/Testing/FileEnvironments.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace Orvex {
namespace {

// Google Test runs this once before the first test. Without it the class lookups in the texture
// tests would have no registered classes to find.
class ClassRegistryEnvironment : public testing::Environment {
public:
    void SetUp() override {
        RegisterScriptHostClasses();
        Object::InitializeAllClasses();
    }
};

testing::Environment* const g_Environment =
    FileEnvironments::Add(new ClassRegistryEnvironment, {"ScreenManagerTests.cpp"});

// The vtable slot a virtual member function pointer names: on this ABI it holds 1 plus the
// slot's byte offset.
template <class Function>
size_t SlotOf(Function function) {
    // Only the first word of the member function pointer is copied, and memcpy does it without an
    // invalid cast. With 8-byte pointers slot 2 is held as 17, and (17 - 1) / 8 gives 2 back. The
    // function must be virtual: for any other, the word is a code address and the result means
    // nothing.
    uintptr_t bits;
    std::memcpy(&bits, &function, sizeof(bits));
    return (bits - 1) / sizeof(void*);
}

// Adding, removing or moving a virtual function in ScreenManager shifts those declared after it
// and fails here. Slots without a row, such as 7, are not checked by name, but an insertion there
// still moves SetShowCursor from 8 to 9.
TEST(ScreenManagerSlots, VirtualOperationsKeepTheirFixedOrder) {
    struct Case {
        size_t slot;
        size_t expected;
        const char* name;
    };
    const Case cases[] = {
        {SlotOf(&ScreenManager::RequestResolution), 2, "RequestResolution"},
        {SlotOf(&ScreenManager::ApplyPendingRequests), 3, "ApplyPendingRequests"},
        {SlotOf(&ScreenManager::SetResolutionImmediate), 4, "SetResolutionImmediate"},
        {SlotOf(&ScreenManager::GetResolutions), 5, "GetResolutions"},
        {SlotOf(&ScreenManager::GetCurrentResolution), 6, "GetCurrentResolution"},
        {SlotOf(&ScreenManager::SetShowCursor), 8, "SetShowCursor"},
        {SlotOf(&ScreenManager::IsCursorLocked), 9, "IsCursorLocked"},
        {SlotOf(&ScreenManager::GetSleepTimeout), 13, "GetSleepTimeout"},
        {SlotOf(&ScreenManager::IsCursorInsideWindow), 17, "IsCursorInsideWindow"},
        {SlotOf(&ScreenManager::SetCursorInsideWindow), 18, "SetCursorInsideWindow"},
        {SlotOf(&ScreenManager::GetWidth), 19, "GetWidth"},
        {SlotOf(&ScreenManager::GetHeight), 20, "GetHeight"},
        {SlotOf(&ScreenManager::GetDPI), 21, "GetDPI"},
        {SlotOf(&ScreenManager::IsStereoscopic), 23, "IsStereoscopic"},
        {SlotOf(&ScreenManager::RequestOrientation), 25, "RequestOrientation"},
        {SlotOf(&ScreenManager::SetScreenOrientation), 27, "SetScreenOrientation"},
        {SlotOf(&ScreenManager::SetIsOrientationEnabled), 29, "SetIsOrientationEnabled"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.slot, c.expected) << c.name;
}

// Records what the base's shared steps ask of the overridable ones.
class RecordingScreen : public ScreenManager {
public:
    // Answers success without storing anything, so the manager's own size and full-screen state
    // stay as they were. The request test below depends on that.
    bool SetResolutionImmediate(int32_t width, int32_t height, bool fullscreen,
                                int32_t refreshRate) override {
        m_Calls.push_back("immediate " + std::to_string(width) + "x" + std::to_string(height) + " " +
                          (fullscreen ? "full" : "window") + " " + std::to_string(refreshRate));
        return true;
    }
    void SetShowCursor(bool show) override {
        m_Calls.push_back(std::string("show cursor ") + (show ? "1" : "0"));
    }
    void SetCursorLocked(bool locked) override {
        m_Calls.push_back(std::string("lock ") + (locked ? "1" : "0"));
    }

    std::vector<std::string> m_Calls;
};

using Calls = std::vector<std::string>;

TEST(ScreenManagerRequests, ApplyPendingRequestsAnswersTrueOncePerRequest) {
    RecordingScreen screen;
    // The second logged call shows these rounded to the nearest whole pixel, 1024 by 767.
    screen.SetWindowSize(1023.5f, 767.4f);
    EXPECT_FALSE(screen.ApplyPendingRequests());

    screen.RequestResolution(800, 600, 1, 75);
    EXPECT_TRUE(screen.ApplyPendingRequests());
    EXPECT_FALSE(screen.ApplyPendingRequests());
    // Full screen alone: applied at the current size when it changes anything.
    screen.RequestResolution(-1, -1, 1, -1);
    EXPECT_TRUE(screen.ApplyPendingRequests());
    // The recording override never switched to full screen, so a request for windowed mode changes
    // nothing: it is still consumed with true, but no third call is logged.
    screen.RequestResolution(-1, -1, 0, -1);
    EXPECT_TRUE(screen.ApplyPendingRequests());
    EXPECT_FALSE(screen.ApplyPendingRequests());
    // An unspecified refresh rate of -1 reaches the immediate step as 0.
    EXPECT_EQ(screen.m_Calls, (Calls{"immediate 800x600 full 75", "immediate 1024x767 full 0"}));
}

// Allowing the lock logs nothing; only withdrawing the permission forces an unlock, so two entries
// result from three calls.
TEST(ScreenManagerRequests, WindowFlagReappliesTheCursorAndLockPermissionUnlocks) {
    RecordingScreen screen;
    screen.SetCursorInsideWindow(true);
    EXPECT_TRUE(screen.IsCursorInsideWindow());
    screen.SetAllowCursorLock(true);
    screen.SetAllowCursorLock(false);
    EXPECT_FALSE(screen.GetAllowCursorLock());
    EXPECT_EQ(screen.m_Calls, (Calls{"show cursor 1", "lock 0"}));
}

struct CountingRotation : ScreenRotation {
    void AttemptRotation() override { ++attempts; }
    int attempts = 0;
};

// The mask goes from 1 to 1 | 8 = 9, then to 8 once the portrait bit is cleared. Two attempts for
// three calls fit one for each SetIsOrientationEnabled and none for SetAllowedOrientations.
TEST(ScreenManagerRequests, OrientationBitsChangeThenTheShellMayRotate) {
    ScreenManager screen;
    CountingRotation rotation;
    InstallModuleInterface<ScreenRotation>(&rotation);
    screen.SetAllowedOrientations(ScreenManager::kAllowPortrait);
    screen.SetIsOrientationEnabled(ScreenManager::kAllowLandscapeRight, true);
    EXPECT_EQ(screen.GetAllowedOrientations(), 9u);
    screen.SetIsOrientationEnabled(ScreenManager::kAllowPortrait, false);
    EXPECT_EQ(screen.GetAllowedOrientations(), 8u);
    EXPECT_EQ(rotation.attempts, 2);
    // The registry holds a pointer to a local object, so it must be cleared before the test
    // returns.
    InstallModuleInterface<ScreenRotation>(nullptr);
}

TEST(ScreenManagerRequests, OrientationOutsideOneToFiveKeepsTheRequestAndIsLogged) {
    ScreenManager screen;
    screen.RequestOrientation(ScreenManager::kLandscapeRight);
    for (int32_t orientation : {0, 6, -1, INT32_MIN}) {
        ConsoleCapture console;
        screen.RequestOrientation(orientation);
        const std::string line =
            "Screen orientation " + std::to_string(orientation) + " requested; it must lie between 1 and 5";
        EXPECT_NE(console.GetText().find(line), std::string::npos) << console.GetText();
        EXPECT_EQ(screen.GetRequestedOrientation(), ScreenManager::kLandscapeRight) << orientation;
    }
}

class PhoneScreen : public ::testing::Test {
protected:
    const ScreenManagerIPhone::Record& Record() const { return m_Screen.GetRecord(); }
    ScreenManagerIPhone m_Screen;
};

TEST_F(PhoneScreen, WithoutRequestTheCurrentSizeIsTheSystemSize) {
    m_Screen.SetSystemResolution(640, 1136, ScreenManager::kPortrait);
    EXPECT_EQ(m_Screen.GetWidth(), 640);
    EXPECT_EQ(m_Screen.GetHeight(), 1136);
    const ScreenManager::Resolution current = m_Screen.GetCurrentResolution();
    EXPECT_EQ(current.width, 640);
    EXPECT_EQ(current.height, 1136);
    EXPECT_EQ(current.refreshRate, 60);
}

TEST_F(PhoneScreen, RequestedSizeFollowsTheAspectOfTheOrientation) {
    struct Case {
        int32_t requestedOrientation;
        int32_t width, height;
        int32_t renderingWidth, renderingHeight;
    };
    // Orientations 1 and 2 need the height as the longer side, 3 and 4 the width: 480x320 becomes
    // 320x480 under 1, and 320x480 becomes 480x320 under 3. Sizes that already fit stay as given.
    // A width of 0 is stored and still counts as a request, unlike -1.
    const Case cases[] = {
        {1, 480, 320, 320, 480}, {2, 480, 320, 320, 480}, {1, 320, 480, 320, 480}, {3, 320, 480, 480, 320},
        {4, 480, 320, 480, 320}, {5, 320, 480, 480, 320}, {1, 0, 320, 0, 320},     {1, -1, -1, -1, -1},
    };
    // Auto-rotation follows the actual orientation: landscape here.
    m_Screen.SetSystemResolution(1024, 768, ScreenManager::kLandscapeLeft);
    for (const Case& c : cases) {
        // The orientation goes first because RequestResolution turns the size to the orientation
        // in force when it is called. The rows share one manager, so state carries over between
        // them.
        m_Screen.RequestOrientation(c.requestedOrientation);
        m_Screen.RequestResolution(c.width, c.height, -1, -1);
        EXPECT_EQ(Record().renderingWidth, c.renderingWidth) << c.requestedOrientation << " " << c.width;
        EXPECT_EQ(Record().renderingHeight, c.renderingHeight) << c.requestedOrientation << " " << c.width;
        // -1 by -1 requests nothing.
        EXPECT_EQ(m_Screen.ApplyPendingRequests(), c.width != -1);
    }
}

TEST_F(PhoneScreen, OrientationRequestSwapsAStoredSizeExceptForAutoRotation) {
    m_Screen.RequestOrientation(ScreenManager::kLandscapeRight);
    m_Screen.RequestResolution(480, 320, -1, -1);
    // The stored 480x320 does not fit portrait, so the orientation request itself swaps its sides.
    m_Screen.RequestOrientation(ScreenManager::kPortrait);
    EXPECT_EQ(Record().renderingWidth, 320);
    EXPECT_EQ(Record().renderingHeight, 480);
    // Auto-rotation names no fixed shape, so the stored size is left alone while the request is
    // recorded.
    m_Screen.RequestOrientation(ScreenManager::kAutoRotation);
    EXPECT_EQ(Record().renderingWidth, 320);
    EXPECT_EQ(Record().requestedOrientation, ScreenManager::kAutoRotation);
    EXPECT_EQ(m_Screen.GetRequestedOrientation(), ScreenManager::kAutoRotation);
}

TEST_F(PhoneScreen, SystemReportCorrectsTheOrientationToTheSize) {
    struct Case {
        int32_t width, height, orientation, actual;
    };
    // The size decides between portrait and landscape, and a reported orientation that contradicts
    // it is replaced: 1024x768 turns 1 into 3 and 2 into 4. The way back is not the mirror image,
    // as 768x1024 turns 3 into 2 and 4 into 1. A square contradicts neither and keeps 3.
    const Case cases[] = {
        {1024, 768, 1, 3}, {1024, 768, 2, 4}, {768, 1024, 3, 2}, {768, 1024, 4, 1},
        {768, 1024, 1, 1}, {1024, 768, 4, 4}, {768, 768, 3, 3},
    };
    for (const Case& c : cases) {
        m_Screen.SetSystemResolution(c.width, c.height, c.orientation);
        EXPECT_EQ(m_Screen.GetScreenOrientation(), c.actual)
            << c.width << "x" << c.height << " " << c.orientation;
    }
}

TEST_F(PhoneScreen, SystemReportTurnsARequestedSizeToItsOrientationAndRendersAtIt) {
    m_Screen.RequestOrientation(ScreenManager::kPortrait);
    m_Screen.RequestResolution(320, 480, -1, -1);
    // The landscape report overrides the shape of the portrait request: 320x480 is turned to
    // 480x320. The current size is then the requested one, not the system's 1024x768.
    m_Screen.SetSystemResolution(1024, 768, ScreenManager::kLandscapeLeft);
    EXPECT_EQ(Record().renderingWidth, 480);
    EXPECT_EQ(Record().renderingHeight, 320);
    EXPECT_EQ(m_Screen.GetWidth(), 480);
    EXPECT_EQ(m_Screen.GetHeight(), 320);
    m_Screen.SetRenderingResolution(512, 384);
    EXPECT_EQ(m_Screen.GetWidth(), 512);
    EXPECT_EQ(m_Screen.GetHeight(), 384);
    EXPECT_EQ(Record().systemWidth, 1024);
}

TEST_F(PhoneScreen, SetScreenOrientationOnlyPrintsItsReminder) {
    m_Screen.SetSystemResolution(768, 1024, ScreenManager::kPortrait);
    ConsoleCapture console;
    m_Screen.SetScreenOrientation(ScreenManager::kLandscapeLeft);
    EXPECT_EQ(console.GetText(), "DO NOT CALL ScreenManagerIPhone::SetScreenOrientation\n");
    EXPECT_EQ(m_Screen.GetScreenOrientation(), ScreenManager::kPortrait);
}

TEST_F(PhoneScreen, OrientationOutsideOneToFiveIsRefusedWithAnError) {
    m_Screen.RequestOrientation(ScreenManager::kLandscapeLeft);
    for (int32_t orientation : {0, 6, -1, 1000}) {
        ConsoleCapture console;
        m_Screen.RequestOrientation(orientation);
        EXPECT_NE(console.GetText().find("Screen orientation " + std::to_string(orientation)),
                  std::string::npos)
            << console.GetText();
        EXPECT_EQ(Record().requestedOrientation, ScreenManager::kLandscapeLeft) << orientation;
        EXPECT_EQ(m_Screen.GetRequestedOrientation(), ScreenManager::kLandscapeLeft) << orientation;
    }
}

TEST_F(PhoneScreen, SleepTimeoutSwitchesTheSystemIdleTimer) {
    m_Screen.SetSleepTimeout(-1);
    EXPECT_FALSE(IsIdleTimerEnabled());
    EXPECT_EQ(m_Screen.GetSleepTimeout(), -1);
    for (int32_t seconds : {0, 30}) {
        // Turning the timer off again in each round makes the next call responsible for turning it
        // on, instead of the round before.
        m_Screen.SetSleepTimeout(-1);
        m_Screen.SetSleepTimeout(seconds);
        EXPECT_TRUE(IsIdleTimerEnabled()) << seconds;
        // A timeout of 0 or 30 only re-enables the system timer; the length passed in is not kept,
        // and 15 is read back for both.
        EXPECT_EQ(m_Screen.GetSleepTimeout(), 15) << seconds;
    }
}

TEST_F(PhoneScreen, SetResolutionImmediateOnlyClearsTheRequest) {
    m_Screen.SetSystemResolution(640, 960, ScreenManager::kPortrait);
    m_Screen.RequestResolution(320, 480, 1, 30);
    EXPECT_TRUE(m_Screen.ApplyPendingRequests());
    EXPECT_FALSE(m_Screen.ApplyPendingRequests());
    // The phone consumes the request without switching anything: full screen was asked for with 1
    // and still reads false, while the requested rendering size stays.
    EXPECT_FALSE(m_Screen.IsFullscreen());
    EXPECT_EQ(Record().renderingWidth, 320);
}

TEST(LowerResBlitTexture, IsOneHiddenTextureForTheManagersLife) {
    const Object::RTTI* texture = Object::ClassIDToRTTI(Texture::kClassID);
    ASSERT_NE(texture, nullptr);
    EXPECT_STREQ(Object::ClassIDToString(Texture::kClassID), "Texture");
    EXPECT_TRUE(texture->isAbstract);

    // The ID is copied out because the pointer must not be used once the manager's scope ends and
    // the texture goes with it.
    int32_t instanceID = 0;
    {
        ScreenManagerIPhone screen;
        LowerResBlitTexture* blit = screen.GetLowerResBlitTexture();
        ASSERT_NE(blit, nullptr);
        EXPECT_EQ(screen.GetLowerResBlitTexture(), blit);
        EXPECT_EQ(blit->GetHideFlags(), 13u);
        EXPECT_TRUE(Object::IsDerivedFrom(blit->GetClassID(), Texture::kClassID));
        blit->SetSize(480, 320);
        EXPECT_EQ(blit->GetDimension(), Texture::kDimension2D);
        EXPECT_EQ(blit->GetDataWidth(), 480);
        EXPECT_EQ(blit->GetDataHeight(), 320);
        EXPECT_FALSE(blit->HasMipMaps());
        EXPECT_EQ(blit->GetUVScaleX(), 1.0f);
        instanceID = blit->GetInstanceID();
    }
    // The lookup by its name expects the caller to hold the map's mutex.
    LockObjectIDMapMutex();
    EXPECT_EQ(FindObjectInIDMapLocked(instanceID), nullptr);
    UnlockObjectIDMapMutex();
}

TEST(LowerResBlitTexture, SurvivesEngineCleanupDestroyingItFirst) {
    ScreenManagerIPhone screen;
    // The manager must notice that its texture is gone and make a new one instead of returning the
    // dead pointer.
    DestroySingleObject(screen.GetLowerResBlitTexture());
    LowerResBlitTexture* again = screen.GetLowerResBlitTexture();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(screen.GetLowerResBlitTexture(), again);
    // Destroying the second one too means that the manager's destructor runs with its texture
    // already gone.
    DestroySingleObject(again);
}

TEST(ScreenManagerLifetime, InitInstallsThePhoneScreenAndCleanupRestoresTheBase) {
    ScreenManager& before = GetScreenManager();
    InitScreenManager();
    ASSERT_NE(GetScreenManagerIPhone(), nullptr);
    EXPECT_EQ(&GetScreenManager(), GetScreenManagerIPhone());
    CleanupScreenManager();
    EXPECT_EQ(GetScreenManagerIPhone(), nullptr);
    EXPECT_EQ(&GetScreenManager(), &before);
}

} // namespace
} // namespace Orvex
