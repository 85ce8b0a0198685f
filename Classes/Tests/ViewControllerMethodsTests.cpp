/*
 * Checks how view controllers answer for orientation and status bar, how appearance notifications
 * reach listeners, and how views are turned. The orientation answers are added to a class at run
 * time and depend on the system version, so those tests set the version first, add the methods
 * next and then ask a controller. The version, the class method table and the screen manager are
 * shared by the whole process, which is why classes are removed again around the tests.
 * Orientations are the numbers 1 to 4 throughout, with 5 as the request that defers to the allowed
 * set.
 */
#include "Classes/OrvexEngineEntryPoints.h"
#include "Classes/UI/InterfaceOrientation.h"
#include "Classes/UI/OrvexViewControllerBase.h"
#include "Classes/UI/ViewControllerListeners.h"
#include "Classes/UI/ViewControllerMethods.h"
#include "Platform/AppFramework/AffineTransform.h"
#include "Platform/AppFramework/Application.h"
#include "Platform/AppFramework/Bundle.h"
#include "Platform/AppFramework/ClassMethodTable.h"
#include "Platform/AppFramework/DeviceRecord.h"
#include "Platform/AppFramework/HeadlessBackEnd.h"
#include "Platform/AppFramework/View.h"
#include "Runtime/Core/Utilities/ApplicationFolders.h"
#include "Runtime/Platform/Screen/ScreenManagerIPhone.h"
#include "Runtime/Testing/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

namespace Orvex {
namespace {

// The early init runs again after each change so that the engine works with the new version. The
// version stays in force after the test, so a test that depends on it must set its own.
void UseSystemVersion(const char* version) {
    DeviceRecord::GetCurrent().SetSystemVersion(version);
    OrvexEarlyProcessInit();
}

class AddedMethodsTest : public testing::Test {
protected:
    AddedMethodsTest() {
        SetApplicationHomeOverride(m_Home.Path());
        InitScreenManager();
        // Methods added under one system version would otherwise still be there for a test that
        // uses another on the same class.
        ClassMethodTable::RemoveClass("OrvexDefaultViewController");
    }
    ~AddedMethodsTest() override {
        CleanupScreenManager();
        ClassMethodTable::RemoveClass("OrvexDefaultViewController");
    }

    // The allowed set has bit 1 << (orientation - 1), so 15 allows all four. It matters only when
    // the request is 5; a request of 1 to 4 stands by itself.
    void Request(int32_t orientation, uint32_t allowed) {
        GetScreenManager().RequestOrientation(orientation);
        GetScreenManager().SetAllowedOrientations(allowed);
    }

    // As a member it is destroyed after the destructor's body, so the folder is still there while
    // the screen manager is cleaned up.
    TemporaryFolder m_Home;
};

TEST_F(AddedMethodsTest, TheAutoRotatingControllerSupportsTheRequestOrTheAllowedOrientations) {
    UseSystemVersion("8.2");
    AddOrientationSupportDefaultImpl("OrvexDefaultViewController");
    OrvexDefaultViewController controller;
    struct Case {
        int32_t requested;
        uint32_t allowed;
        int64_t expectedMask;
    };
    // The answer has bit 1 << orientation, one place higher than the allowed set: allowed 1 | 8
    // gives 2 | 16 = 18, and 15 gives 30. Request 4 gives 16 even with nothing allowed, while
    // request 5 with nothing allowed gives 0.
    const Case cases[] = {
        {1, 15, 2}, {2, 15, 4}, {3, 15, 8}, {4, 0, 16},     {5, 15, 30}, {5, 1, 2},
        {5, 2, 4},  {5, 4, 8},  {5, 8, 16}, {5, 1 | 8, 18}, {5, 0, 0},
    };
    for (const Case& c : cases) {
        Request(c.requested, c.allowed);
        EXPECT_EQ(controller.SupportedInterfaceOrientations(), c.expectedMask)
            << c.requested << " allowed " << c.allowed;
        // Holds for a fixed request too; the mask alone restricts the rotation.
        EXPECT_TRUE(controller.ShouldAutorotate());
    }
}

TEST_F(AddedMethodsTest, BeforeOS6TheControllerAsksPerOrientation) {
    UseSystemVersion("5.1");
    AddOrientationSupportDefaultImpl("OrvexDefaultViewController");
    OrvexDefaultViewController controller;
    struct Case {
        int32_t requested;
        uint32_t allowed;
        int asked;
        bool expected;
    };
    // Request 3 accepts just 3. Request 5 looks up the asked orientation's bit: allowed 4 is the
    // bit of 3, so 3 passes and 4, whose bit is 8, does not. Asking for 0 fails even with all four
    // allowed.
    const Case cases[] = {
        {3, 15, 3, true}, {3, 15, 4, false}, {5, 4, 3, true}, {5, 4, 4, false}, {5, 15, 0, false},
    };
    for (const Case& c : cases) {
        Request(c.requested, c.allowed);
        EXPECT_EQ(controller.ShouldAutorotateToInterfaceOrientation(c.asked), c.expected)
            << c.requested << " asked " << c.asked;
    }
}

TEST_F(AddedMethodsTest, AClassesOwnAnswerWinsOverTheAddedOne) {
    UseSystemVersion("8.2");
    AddOrientationSupportDefaultImpl("OrvexViewControllerBase");
    Request(5, 15);
    // The added answer would be 30 for this request; 16 is the bit of orientation 4, the class's
    // own answer.
    EXPECT_EQ(OrvexLandscapeRightOnlyViewController().SupportedInterfaceOrientations(), 16);
    // The fixture removes only OrvexDefaultViewController, so this test has to clear the base
    // class itself.
    ClassMethodTable::RemoveClass("OrvexViewControllerBase");
}

TEST(StatusBarAnswers, ComeFromThePropertyListWithHiddenWhenAbsent) {
    struct Case {
        const char* entries;
        bool hidden;
        int64_t style;
    };
    // The two keys are independent: a style given alone leaves the bar hidden. Both black styles
    // give 1, and an absent style gives 0 like the default one.
    const Case cases[] = {
        {"", true, 0},
        {"<key>UIStatusBarHidden</key><false/>", false, 0},
        {"<key>UIStatusBarHidden</key><true/><key>UIStatusBarStyle</key><string>UIStatusBarStyleBlackOpaque</"
         "string>",
         true, 1},
        {"<key>UIStatusBarStyle</key><string>UIStatusBarStyleBlackTranslucent</string>", true, 1},
        {"<key>UIStatusBarStyle</key><string>UIStatusBarStyleDefault</string>", true, 0},
    };
    for (const Case& c : cases) {
        TemporaryFolder folder;
        WriteTestFile(folder.Path("Info.plist"),
                      std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict>") +
                          c.entries + "</dict></plist>");
        Bundle info;
        ASSERT_TRUE(info.Open(folder.Path())) << c.entries;
        EXPECT_EQ(StatusBarHiddenFromInfo(info), c.hidden) << c.entries;
        EXPECT_EQ(StatusBarStyleFromInfo(info), c.style) << c.entries;
    }
}

// Counts what reaches each listener message.
class AppearanceListener : public MainViewControllerListener {
public:
    // The class overrides all four messages but declares only the given selectors, so a message
    // delivered without being declared would show in the counts.
    explicit AppearanceListener(std::initializer_list<const char*> selectors) { DeclareResponds(selectors); }
    void ViewDidDisappear(const Notification&) override { ++m_Counts[0]; }
    void ViewWillDisappear(const Notification&) override { ++m_Counts[1]; }
    void ViewDidAppear(const Notification& notification) override {
        ++m_Counts[2];
        m_LastObject = notification.object;
    }
    void ViewWillAppear(const Notification&) override { ++m_Counts[3]; }

    // In the order did disappear, will disappear, did appear, will appear.
    int m_Counts[4] = {};
    // Starts as a non-null marker, so that a null sender can be told from no message at all.
    const void* m_LastObject = reinterpret_cast<const void*>(1);
};

void PostAllFour(NotificationCenter& center) {
    for (const char* name : {kOrvexMainViewDidDisappear, kOrvexMainViewWillDisappear, kOrvexMainViewDidAppear,
                             kOrvexMainViewWillAppear})
        center.Post(name, nullptr);
}

TEST(ViewControllerListeners, GetOnlyTheMessagesTheyImplementUntilRemoved) {
    HeadlessBackEnd backEnd;
    NotificationCenter& center = backEnd.GetApplication().GetNotificationCenter();
    AppearanceListener onlyDidAppear({"viewDidAppear:"});
    AppearanceListener both({"viewWillDisappear:", "viewWillAppear:"});
    AddViewControllerListener(&onlyDidAppear);
    AddViewControllerListener(&both);

    PostAllFour(center);
    EXPECT_EQ(onlyDidAppear.m_Counts[0], 0);
    EXPECT_EQ(onlyDidAppear.m_Counts[1], 0);
    EXPECT_EQ(onlyDidAppear.m_Counts[2], 1);
    EXPECT_EQ(onlyDidAppear.m_Counts[3], 0);
    EXPECT_EQ(both.m_Counts[0] + both.m_Counts[2], 0);
    EXPECT_EQ(both.m_Counts[1] + both.m_Counts[3], 2);

    AppearanceListener neverAdded({"viewDidAppear:"});
    // Removing a listener that was never added must leave the registered ones as they are.
    RemoveViewControllerListener(&neverAdded);
    RemoveViewControllerListener(&onlyDidAppear);
    PostAllFour(center);
    EXPECT_EQ(onlyDidAppear.m_Counts[2], 1);
    EXPECT_EQ(neverAdded.m_Counts[2], 0);
    // Two more than after the first round: the other listener's removal does not affect this one.
    EXPECT_EQ(both.m_Counts[1] + both.m_Counts[3], 4);
}

TEST(ViewControllerListeners, HearTheBaseControllersAppearanceWithTheRootControllerAsSender) {
    HeadlessBackEnd backEnd;
    AppearanceListener listener({"viewDidAppear:"});
    AddViewControllerListener(&listener);
    OrvexPortraitOnlyViewController controller;
    controller.ViewDidAppear(false);
    // The listener does not declare this message, so the count below must stay at 1.
    controller.ViewWillAppear(false);
    EXPECT_EQ(listener.m_Counts[2], 1);
    // No application controller here, so no root controller either.
    EXPECT_EQ(listener.m_LastObject, nullptr);
}

TEST(InterfaceOrientation, IsTheEngineOrientationWithItsAllowedBit) {
    struct Case {
        int32_t interface;
        int32_t expected;
        uint32_t expectedBit;
    };
    // The bit is 1 << (orientation - 1), so 4 gives 8. Values outside 1 to 4, negative ones
    // included, fall back to 1 with its bit.
    const Case cases[] = {{1, 1, 1}, {2, 2, 2}, {3, 3, 4}, {4, 4, 8}, {0, 1, 1}, {5, 1, 1}, {-2, 1, 1}};
    for (const Case& c : cases) {
        // Cleared for each case, so that a bit left from the previous one cannot pass.
        uint32_t bit = 0;
        EXPECT_EQ(OrientationFromInterfaceWithBit(c.interface, &bit), c.expected) << c.interface;
        EXPECT_EQ(bit, c.expectedBit) << c.interface;
        EXPECT_EQ(OrientationFromInterface(c.interface), c.expected) << c.interface;
    }
    // The bit is optional: null asks for the orientation alone.
    EXPECT_EQ(OrientationFromInterfaceWithBit(4, nullptr), 4);
}

// Compares with a tolerance because the sine and cosine of multiples of pi/2 do not all come out
// as exact zeros and ones.
void ExpectTransform(const AffineTransform& actual, double a, double b, double c, double d,
                     const char* what) {
    EXPECT_NEAR(actual.a, a, 1e-12) << what;
    EXPECT_NEAR(actual.b, b, 1e-12) << what;
    EXPECT_NEAR(actual.c, c, 1e-12) << what;
    EXPECT_NEAR(actual.d, d, 1e-12) << what;
}

TEST(InterfaceOrientation, RotatesByTheOrientationsAngle) {
    struct Case {
        int32_t orientation;
        double a, b, c, d;
    };
    // x' = a*x + c*y: a quarter turn by +pi/2 takes (1, 0) to (0, 1).
    const Case cases[] = {
        {1, 1, 0, 0, 1}, {2, -1, 0, 0, -1}, {3, 0, 1, -1, 0}, {4, 0, -1, 1, 0}, {7, 1, 0, 0, 1},
    };
    for (const Case& c : cases) {
        // Starts from a scale by 3 to show that the transform is replaced, not multiplied: a
        // leftover factor would give 3 where 1 is expected.
        AffineTransform transform = AffineTransform::Scale(3.0, 3.0);
        RotationTransformForOrientation(&transform, c.orientation);
        ExpectTransform(transform, c.a, c.b, c.c, c.d, std::to_string(c.orientation).c_str());
    }
    AffineTransform relative;
    // Orientation 3 stands at +pi/2 and 4 at -pi/2, so going from one to the other is a half turn;
    // from 4 to 1, at 0, is a quarter turn by +pi/2.
    RelativeRotationTransform(&relative, 3, 4);
    ExpectTransform(relative, -1, 0, 0, -1, "landscape left to landscape right");
    RelativeRotationTransform(&relative, 4, 1);
    ExpectTransform(relative, 0, 1, -1, 0, "landscape right to portrait");
}

TEST(InterfaceOrientation, OrientingAViewTurnsItsBoundsWithIt) {
    UseSystemVersion("8.2");
    ViewController controller;
    // The interface stays at 1 for the first two turns, so there the relative angle equals the
    // absolute one.
    controller.SetInterfaceOrientation(1);
    View view(Rect{{0.0f, 0.0f}, {375.0f, 667.0f}});
    OrientSplashView(controller, view, 3);
    ExpectTransform(view.GetTransform(), 0, 1, -1, 0, "landscape");
    // A quarter turn swaps width and height, so the turned view still covers the same upright
    // area.
    EXPECT_EQ(view.GetBounds(), (Rect{{0.0f, 0.0f}, {667.0f, 375.0f}}));
    // Back to portrait undoes the present transform.
    OrientSplashView(controller, view, 1);
    EXPECT_TRUE(view.GetTransform().IsIdentity());
    EXPECT_EQ(view.GetBounds(), (Rect{{0.0f, 0.0f}, {375.0f, 667.0f}}));

    // On OS 8 the rotation is relative to the interface; before, absolute.
    controller.SetInterfaceOrientation(3);
    // Interface and target are both 3, which leaves a relative turn of zero.
    OrientSplashView(controller, view, 3);
    EXPECT_TRUE(view.GetTransform().IsIdentity());
    UseSystemVersion("7.1");
    // The same call with the same interface as above; only the system version differs, and the
    // full quarter turn comes back.
    OrientSplashView(controller, view, 3);
    ExpectTransform(view.GetTransform(), 0, 1, -1, 0, "absolute landscape");
}

} // namespace
} // namespace Orvex
