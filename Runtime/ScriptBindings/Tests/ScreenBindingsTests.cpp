// Scripts read the screen and the quality levels and change the sleep setting and the anti-aliasing
// through OrvexEngine.Screen and OrvexEngine.QualitySettings, over the phone's screen manager and the
// quality settings of the manager context.
#include "OrvexEngine/Interop/ScreenCalls.h"
#include "Platform/ManagedRuntime/ManagedArray.h"
#include "Platform/ManagedRuntime/ManagedDomain.h"
#include "Platform/ManagedRuntime/ManagedImage.h"
#include "Platform/ManagedRuntime/ManagedRuntime.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/Managers/QualitySettings.h"
#include "Runtime/Platform/Device/PlatformQueries.h"
#include "Runtime/Platform/Screen/ScreenManagerIPhone.h"
#include "Runtime/ScriptBindings/Tests/EngineSceneEnvironment.h"
#include "Runtime/ScriptBindings/Tests/ScriptResult.h"
#include "Runtime/Testing/FileEnvironments.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace Orvex {
namespace ScreenBindingsTests {
namespace {

// Gives each test a native screen and quality settings of its own, invokes static members of the
// managed classes by name, and compares the answers with those native objects. Both objects are
// reached through process-wide slots, so the fixture fills the slots before a test and empties
// them after it. The screen also lists the resolution requests it receives, which is how a test
// sees that a quality change has reached it.
testing::Environment* const g_Environment =
    FileEnvironments::Add(new EngineSceneEnvironment, {"ScreenBindingsTests.cpp"});

// The phone's screen, remembering every resolution asked of it.
class RequestRecordingScreen : public ScreenManagerIPhone {
public:
    // Records first and then lets the real screen manager handle the request, so a request made by
    // a test becomes pending as usual.
    void RequestResolution(int32_t width, int32_t height, int32_t fullscreen, int32_t refreshRate) override {
        requests.push_back({width, height, fullscreen, refreshRate});
        ScreenManagerIPhone::RequestResolution(width, height, fullscreen, refreshRate);
    }
    // One entry for each call, oldest first, holding width, height, fullscreen and refresh rate:
    // {960, 640, 1, 30} is 960 by 640, fullscreen, at 30.
    std::vector<std::vector<int32_t>> requests;
};

class ScreenBindingsTest : public testing::Test {
protected:
    // The connection is made last, once the screen and the quality settings are both in place.
    ScreenBindingsTest() {
        m_Screen.SetSystemResolution(1136, 640, ScreenManager::kLandscapeLeft);
        SetScreenManager(&m_Screen);
        m_Quality.Reset();
        SetManagerInContext(kQualitySettingsSlot, &m_Quality);
        ScreenManager::ConnectQualitySettings();
    }
    // The members are destroyed right after this body, so the slots are cleared here or they would
    // point at dead objects. The targets and the idle timer outlive the fixture too, and are put
    // back so that one test's changes don't carry into the next.
    ~ScreenBindingsTest() override {
        QualitySettings::GetTargets() = QualitySettings::Targets();
        SetManagerInContext(kQualitySettingsSlot, nullptr);
        SetScreenManager(nullptr);
        SetIdleTimerEnabled(true);
    }
    // The instance is null because the members are static. Each argument is the address of a
    // value, such as &samples for an int32_t, which must live until the call returns.
    static ScriptResult Call(const char* className, const char* member,
                             std::initializer_list<void*> arguments = {}) {
        const ManagedClass* klass =
            ManagedRuntime::GetDomain()->OpenAssembly("OrvexEngine.dll")->FindClass("OrvexEngine", className);
        return CallMember(*klass, nullptr, member, arguments);
    }
    static std::vector<std::string> Names(const ScriptResult& result) {
        auto* array = reinterpret_cast<ManagedArray*>(result.value);
        std::vector<std::string> names;
        // Array elements are references, so each element address is read as a pointer to a
        // ManagedString* and dereferenced once before the conversion.
        for (int32_t index = 0; index < ManagedArrayGetLength(array); ++index)
            names.push_back(ManagedStringToUTF8(*static_cast<ManagedString**>(
                ManagedArrayElementAddress(array, index, kManagedReferenceSize))));
        return names;
    }

    RequestRecordingScreen m_Screen;
    QualitySettings m_Quality{kMemManager, kCreateObjectDefault};
};

TEST_F(ScreenBindingsTest, ScriptsReadTheScreensSizeAndResolution) {
    EXPECT_EQ(Call("Screen", "get_width").As<int32_t>(), 1136);
    EXPECT_EQ(Call("Screen", "get_height").As<int32_t>(), 640);
    const auto current = Call("Screen", "get_currentResolution").As<ResolutionLayout>();
    EXPECT_EQ(current.m_Width, 1136);
    EXPECT_EQ(current.m_Height, 640);
    EXPECT_EQ(current.m_RefreshRate, 60);
    EXPECT_EQ(Call("Screen", "get_dpi").As<float>(), m_Screen.GetDPI());
}

TEST_F(ScreenBindingsTest, OnlyASleepTimeoutOfMinusOneStopsTheIdleTimer) {
    struct Case {
        int32_t timeout;
        bool idleTimerOn;
    };
    // The order makes the timer change: off for -1, on for -2, off again, then on for 0. The -2
    // shows that the exact value counts and not the sign; without the second -1, the 0 would find
    // the timer already on.
    for (const Case& c : {Case{-1, false}, Case{-2, true}, Case{-1, false}, Case{0, true}, Case{30, true}}) {
        int32_t value = c.timeout;
        Call("Screen", "set_sleepTimeout", {&value});
        EXPECT_EQ(IsIdleTimerEnabled(), c.idleTimerOn) << c.timeout;
    }
}

TEST_F(ScreenBindingsTest, QualityNamesAreANewArrayInLevelOrderOnEveryRead) {
    const ScriptResult first = Call("QualitySettings", "get_names");
    const ScriptResult second = Call("QualitySettings", "get_names");
    EXPECT_NE(first.value, second.value);
    std::vector<std::string> expected;
    for (const EngineString& name : m_Quality.GetQualityLevelNames())
        expected.emplace_back(name.c_str());
    // Without this check two empty lists would compare equal and the test would pass without
    // showing anything.
    ASSERT_EQ(expected.size(), 6u);
    EXPECT_EQ(Names(first), expected);
    EXPECT_EQ(Names(second), expected);
    EXPECT_EQ(Call("QualitySettings", "GetQualityLevel").As<int32_t>(), m_Quality.GetCurrentIndex());
}

TEST_F(ScreenBindingsTest, ANewAntiAliasingAsksTheScreenForItsResolutionAgain) {
    int32_t samples = m_Quality.GetCurrent().antiAliasing;
    Call("QualitySettings", "set_antiAliasing", {&samples});
    EXPECT_TRUE(m_Screen.requests.empty()) << "the current value changes nothing";

    // Picks a value that differs from the current one: 4 becomes 2, anything else becomes 4.
    // Starting from 0, the test would set 4 here and 2 further down.
    samples = samples == 4 ? 2 : 4;
    Call("QualitySettings", "set_antiAliasing", {&samples});
    EXPECT_EQ(m_Quality.GetCurrent().antiAliasing, samples);
    ASSERT_EQ(m_Screen.requests.size(), 1u);
    // Nothing has been requested before this, so the values are those of the screen as the fixture
    // set it up, not fullscreen and at 60.
    EXPECT_EQ(m_Screen.requests[0], (std::vector<int32_t>{1136, 640, 0, 60}));

    // A pending request is the one asked again.
    m_Screen.RequestResolution(960, 640, 1, 30);
    samples = samples == 4 ? 2 : 4;
    Call("QualitySettings", "set_antiAliasing", {&samples});
    // Three entries: the first anti-aliasing change, the test's own direct request, and the second
    // change.
    ASSERT_EQ(m_Screen.requests.size(), 3u);
    EXPECT_EQ(m_Screen.requests[2], (std::vector<int32_t>{960, 640, 1, 30}));
}

TEST_F(ScreenBindingsTest, ScriptsWithoutQualitySettingsSeeNoLevels) {
    // Undoes only the quality half of the fixture; the screen stays installed, so a request caused
    // by the write below would still be recorded.
    SetManagerInContext(kQualitySettingsSlot, nullptr);
    EXPECT_TRUE(Names(Call("QualitySettings", "get_names")).empty());
    int32_t samples = 8;
    Call("QualitySettings", "set_antiAliasing", {&samples});
    EXPECT_TRUE(m_Screen.requests.empty());
}

} // namespace
} // namespace ScreenBindingsTests
} // namespace Orvex
