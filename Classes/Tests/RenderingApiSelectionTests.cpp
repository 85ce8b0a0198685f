/*
 * Checks which rendering API is chosen from the system version, the player setting and what the
 * hardware grants, and that the matching context or Metal objects are then on record. The
 * selection, the refusal of version 3 contexts, the device record, the command line and the
 * settings slot are shared by the whole process, so each test poses them first and puts them back
 * afterwards. A selection may be made only once until it is reset, which is why posing a case
 * starts with a reset.
 */
#include "Classes/RenderingApiSelection.h"

#include "Platform/AppFramework/DeviceRecord.h"
#include "Platform/AppFramework/EglContext.h"
#include "Runtime/Core/Utilities/CommandLine.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/Managers/PlayerSettings.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

namespace Orvex {
namespace {

class RenderingApiSelectionTest : public testing::Test {
protected:
    // The engine finds the player settings through this slot, so a test changes what the selection
    // sees just by writing to the fixture's member.
    void SetUp() override { SetManagerInContext(kPlayerSettingsSlot, &m_Settings); }
    void TearDown() override {
        RenderingApiSelection::Reset();
        EglContext::SetClientVersion3Refused(false);
        DeviceRecord::GetCurrent().Reset();
        // The slot is emptied before the fixture and its settings are destroyed, so it does not
        // point at a dead object in the next test.
        SetManagerInContext(kPlayerSettingsSlot, nullptr);
    }

    void Pose(const char* systemVersion, int32_t targetGraphics, bool refuseVersion3) {
        // Selecting twice without a reset ends the program, so a loop over several cases depends
        // on this line.
        RenderingApiSelection::Reset();
        DeviceRecord::GetCurrent().SetSystemVersion(systemVersion);
        m_Settings.m_TargetIOSGraphics = targetGraphics;
        EglContext::SetClientVersion3Refused(refuseVersion3);
    }

    PlayerSettings m_Settings{kMemManager, kCreateObjectDefault};
};

TEST_F(RenderingApiSelectionTest, TakesTheNewestApiTheSystemSettingAndHardwareAllow) {
    struct Case {
        const char* systemVersion;
        int32_t targetGraphics;
        bool refuseVersion3;
        int32_t expected;
    };
    // The lowest of the three limits wins: 8.2 with setting 2 gives ES 2, 6.1 with setting 3 gives
    // ES 2 as well, and -1 sets no limit of its own. Metal is never expected here, as this run did
    // not ask for it.
    const Case cases[] = {
        {"8.2", -1, false, apiOpenGLES3}, {"8.2", -1, true, apiOpenGLES2},  {"8.2", 4, false, apiOpenGLES3},
        {"8.2", 3, false, apiOpenGLES3},  {"8.2", 2, false, apiOpenGLES2},  {"7.1", -1, false, apiOpenGLES3},
        {"7.0", -1, true, apiOpenGLES2},  {"6.1", -1, false, apiOpenGLES2}, {"6.1", 3, false, apiOpenGLES2},
    };
    for (const Case& c : cases) {
        Pose(c.systemVersion, c.targetGraphics, c.refuseVersion3);
        RenderingApiSelection::SelectRenderingAPI();
        EXPECT_EQ(RenderingApiSelection::GetRenderingAPI(), c.expected)
            << c.systemVersion << " " << c.targetGraphics;
        EXPECT_EQ(OrvexSelectedRenderingAPI(), c.expected);
        EXPECT_EQ(OrvexSelectedRenderingAPIForEngine(), c.expected);
        ASSERT_NE(OrvexGetGLESContext(), nullptr);
        // The API's constant can be compared with the context's major version because the two
        // share their numbers for ES 2 and ES 3.
        EXPECT_EQ(OrvexGetGLESContext()->GetClientMajorVersion(), c.expected);
    }
}

TEST_F(RenderingApiSelectionTest, LaunchContextRendersARealPixel) {
    // Version 3 is refused, so the pixel is drawn through the ES 2 fallback.
    Pose("8.2", -1, true);
    RenderingApiSelection::SelectRenderingAPI();
    EglContext* context = OrvexGetGLESContext();
    ASSERT_NE(context, nullptr);
    // GL calls act on the thread's current context, so this must succeed before the clear and the
    // read.
    ASSERT_TRUE(context->MakeCurrent());
    glClearColor(1.0f, 0.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    std::array<uint8_t, 4> pixel{};
    glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel.data());
    // Clear channels of 1.0 and 0.0 read back as exactly 255 and 0 in bytes, so no tolerance is
    // needed.
    EXPECT_EQ(pixel, (std::array<uint8_t, 4>{255, 0, 255, 255}));
    EglContext::ClearCurrent();
}

TEST_F(RenderingApiSelectionTest, GlesProbeRecordsItsContextOrNone) {
    ASSERT_TRUE(ProbeGLES(apiOpenGLES2));
    ASSERT_NE(OrvexGetGLESContext(), nullptr);
    EXPECT_EQ(OrvexGetGLESContext()->GetClientMajorVersion(), 2);
    EglContext::SetClientVersion3Refused(true);
    EXPECT_FALSE(ProbeGLES(apiOpenGLES3));
    // A failed probe also drops the ES 2 context recorded by the earlier one, so a stale context
    // cannot pass for the result.
    EXPECT_EQ(OrvexGetGLESContext(), nullptr);
    EglContext::SetClientVersion3Refused(false);
    EXPECT_TRUE(ProbeGLES(apiOpenGLES3));
    EXPECT_EQ(OrvexGetGLESContext()->GetClientMajorVersion(), 3);
}

TEST_F(RenderingApiSelectionTest, MetalIsAvailableOnlyToARunThatAsksForItsStandIn) {
    EXPECT_FALSE(ProbeMetal());
    EXPECT_EQ(OrvexGetMetalBundle(), nullptr);
    EXPECT_EQ(OrvexGetMetalDevice(), nullptr);

    // The command line outlives the test, so the old one is kept and stored again at the end. The
    // checks in between are EXPECTs, which carry on after a failure, so the restoring line is
    // still reached.
    const int savedCount = GetArgumentCount();
    const char* const* savedArguments = GetArguments();
    const char* const arguments[] = {"app", "-batchmode", "-metal"};
    StoreCommandLine(3, arguments);
    struct Case {
        const char* systemVersion;
        int32_t targetGraphics;
        int32_t expected;
    };
    const Case cases[] = {
        {"8.2", -1, apiMetal}, {"8.0", 4, apiMetal}, {"8.2", 3, apiOpenGLES3}, {"7.1", -1, apiOpenGLES3},
    };
    for (const Case& c : cases) {
        Pose(c.systemVersion, c.targetGraphics, false);
        RenderingApiSelection::SelectRenderingAPI();
        EXPECT_EQ(OrvexSelectedRenderingAPIForEngine(), c.expected) << c.systemVersion << " " << c.targetGraphics;
        EXPECT_EQ(OrvexGetMetalDevice() != nullptr, c.expected == apiMetal) << c.systemVersion;
        EXPECT_EQ(OrvexGetMetalBundle() != nullptr, c.expected == apiMetal) << c.systemVersion;
    }
    StoreCommandLine(savedCount, savedArguments);
}

TEST_F(RenderingApiSelectionTest, AllowedApisFollowTheNewestAllowedSetting) {
    struct Case {
        int32_t targetGraphics;
        bool es2, es3, metal;
    };
    // A setting allows its own API and the older ones: 3 allows ES 2 and ES 3 but not Metal, -1
    // allows all three and 0 none.
    const Case cases[] = {
        {-1, true, true, true},  {4, true, true, true},    {3, true, true, false},
        {2, true, false, false}, {0, false, false, false},
    };
    for (const Case& c : cases) {
        // No reset is needed between cases, as the question reads the setting afresh and selects
        // nothing.
        m_Settings.m_TargetIOSGraphics = c.targetGraphics;
        EXPECT_EQ(IsRenderingAPIAllowed(apiOpenGLES2), c.es2) << c.targetGraphics;
        EXPECT_EQ(IsRenderingAPIAllowed(apiOpenGLES3), c.es3) << c.targetGraphics;
        EXPECT_EQ(IsRenderingAPIAllowed(apiMetal), c.metal) << c.targetGraphics;
    }
    // With no settings to consult, nothing is forbidden.
    SetManagerInContext(kPlayerSettingsSlot, nullptr);
    EXPECT_TRUE(IsRenderingAPIAllowed(apiMetal));
}

// The probes leave the renderer's threads running, so the dying child starts afresh.
class RenderingApiSelectionDeathTest : public RenderingApiSelectionTest {
protected:
    void SetUp() override {
        // In this style the child runs the test program again from its start up to the dying
        // statement, instead of forking with only the calling thread.
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        RenderingApiSelectionTest::SetUp();
    }
};

TEST_F(RenderingApiSelectionDeathTest, SelectingTwiceStops) {
    Pose("8.2", -1, false);
    // The child repeats this first selection too, so the one inside EXPECT_DEATH is the second in
    // either process.
    RenderingApiSelection::SelectRenderingAPI();
    EXPECT_DEATH(RenderingApiSelection::SelectRenderingAPI(),
                 "\\[OrvexAppController selectRenderingApi\\] called twice");
}

TEST_F(RenderingApiSelectionDeathTest, AskingWithNothingSelectedStops) {
    // The expected text is matched as a regular expression, so its square brackets are escaped.
    const char* text = "\\[OrvexAppController renderingAPI\\] called before \\[OrvexAppController "
                       "selectRenderingApi\\]";
    EXPECT_DEATH(RenderingApiSelection::GetRenderingAPI(), text);
    // Setting 0 allows no API, so the selection runs to its end with nothing chosen. The plain
    // getter then answers apiNone, while the strict one stops just as it did before any selection.
    Pose("8.2", 0, false);
    RenderingApiSelection::SelectRenderingAPI();
    EXPECT_EQ(OrvexSelectedRenderingAPI(), apiNone);
    EXPECT_EQ(OrvexGetGLESContext(), nullptr);
    EXPECT_DEATH(RenderingApiSelection::GetRenderingAPI(), text);
}

} // namespace
} // namespace Orvex
