/*
 * Checks how a device turn reaches the window, its root controller and the application's status
 * bar. HeadlessBackEnd stands in for the device, and a recording controller supplies the mask and
 * autorotate answers and logs each callback. The tests compare that log with the resulting sizes
 * and orientations. DeviceRecord's current record is shared state, so a test that changes its
 * system version resets it at the end.
 */
#include "Platform/AppFramework/Application.h"
#include "Platform/AppFramework/DeviceRecord.h"
#include "Platform/AppFramework/HeadlessBackEnd.h"
#include "Platform/AppFramework/NotificationCenter.h"
#include "Platform/AppFramework/Screen.h"
#include "Platform/AppFramework/View.h"
#include "Platform/AppFramework/ViewController.h"
#include "Platform/AppFramework/Window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Orvex {
namespace {

class OrientationRecordingController : public ViewController {
public:
    OrientationRecordingController(int64_t mask, bool autorotate) : m_Mask(mask), m_Autorotate(autorotate) {}

    int64_t SupportedInterfaceOrientations() const override { return m_Mask; }
    bool ShouldAutorotate() const override { return m_Autorotate; }
    void WillRotateToInterfaceOrientation(int orientation, double) override {
        const Size size = GetView()->GetBounds().size;
        // The width shows when the callback came. A quarter turn from 375x667 logs 375 here,
        // before the resize, and 667 in the "did" entry after it.
        log.push_back("will " + std::to_string(orientation) + " at " + std::to_string(int(size.width)));
    }
    void DidRotateFromInterfaceOrientation(int from) override {
        const Size size = GetView()->GetBounds().size;
        log.push_back("did " + std::to_string(from) + " at " + std::to_string(int(size.width)));
    }
    void ViewWillAppear(bool) override { log.push_back("willAppear"); }
    void ViewDidAppear(bool) override { log.push_back("didAppear"); }
    void ViewWillDisappear(bool) override { log.push_back("willDisappear"); }
    void ViewDidDisappear(bool) override { log.push_back("didDisappear"); }

    std::vector<std::string> log;

private:
    int64_t m_Mask;
    bool m_Autorotate;
};

TEST(Orientation, DeviceTurnsRotateTheKeyWindowWhenTheControllerAllows) {
    struct Case {
        int64_t mask;
        bool autorotate;
        int to;
        std::vector<std::string> log;
        Size size;
    };
    // An empty log means the turn was refused: by the mask, by autorotate, or because 0 and 5 are
    // device orientations with no interface orientation to match. The "did" entries carry 1
    // because that is the orientation being left.
    const Case cases[] = {
        {ViewController::MaskAll, true, 3, {"will 3 at 375", "did 1 at 667"}, {667, 375}},
        {ViewController::MaskAll, true, 4, {"will 4 at 375", "did 1 at 667"}, {667, 375}},
        // A half turn keeps the size.
        {ViewController::MaskAll, true, 2, {"will 2 at 375", "did 1 at 375"}, {375, 667}},
        {ViewController::MaskPortrait, true, 3, {}, {375, 667}},
        {ViewController::MaskAll, false, 3, {}, {375, 667}},
        {ViewController::MaskAll, true, 0, {}, {375, 667}},
        {ViewController::MaskAll, true, 5, {}, {375, 667}},
    };
    for (const Case& c : cases) {
        // A new back end and window for each row put the interface back to orientation 1, from
        // which every row starts.
        HeadlessBackEnd backEnd;
        Window window(Screen::GetMainScreen().GetBounds());
        OrientationRecordingController controller(c.mask, c.autorotate);
        window.SetRootViewController(&controller);
        window.MakeKeyAndVisible();
        // Showing the window has logged the appearance callbacks, which would otherwise precede
        // the rotation entries.
        controller.log.clear();

        backEnd.SetDeviceOrientation(c.to);
        EXPECT_EQ(controller.log, c.log) << c.to;
        EXPECT_EQ(window.GetBounds().size, c.size) << c.to;
        EXPECT_EQ(controller.GetView()->GetFrame(), (Rect{{0, 0}, c.size})) << c.to;
        // After a refused turn the controller and status bar must still say 1; otherwise both
        // follow the device.
        const int expected = c.log.empty() ? 1 : c.to;
        EXPECT_EQ(controller.GetInterfaceOrientation(), expected) << c.to;
        EXPECT_EQ(backEnd.GetApplication().GetStatusBarOrientation(), expected) << c.to;
    }
}

TEST(Orientation, ChangePostsNotificationOnlyWhileGenerating) {
    HeadlessBackEnd backEnd;
    DeviceRecord& device = DeviceRecord::GetCurrent();
    int posts = 0;
    // Naming the device as sender means that only posts coming from this record are counted.
    backEnd.GetApplication().GetNotificationCenter().AddObserver(
        UIDeviceOrientationDidChangeNotification, &device, [&posts](const Notification&) { ++posts; });
    device.SetOrientation(3);
    EXPECT_EQ(posts, 0);
    // Begin and End calls nest: after two begins and one end the record is still generating, and
    // the second end stops it.
    device.BeginGeneratingDeviceOrientationNotifications();
    device.BeginGeneratingDeviceOrientationNotifications();
    device.EndGeneratingDeviceOrientationNotifications();
    EXPECT_TRUE(device.IsGeneratingDeviceOrientationNotifications());
    device.SetOrientation(4);
    // Setting the value it already has posts nothing, so the two calls give one post.
    device.SetOrientation(4);
    EXPECT_EQ(posts, 1);
    device.EndGeneratingDeviceOrientationNotifications();
    // An end without a matching begin must leave the record not generating.
    device.EndGeneratingDeviceOrientationNotifications();
    EXPECT_FALSE(device.IsGeneratingDeviceOrientationNotifications());
    device.SetOrientation(1);
    EXPECT_EQ(posts, 1);
}

TEST(Orientation, RootThatCannotShowTheWindowsOrientationTurnsTheWindow) {
    HeadlessBackEnd backEnd;
    Window window(Screen::GetMainScreen().GetBounds());
    OrientationRecordingController portrait(ViewController::MaskAll, true);
    OrientationRecordingController landscape(ViewController::MaskLandscapeRight, true);
    window.SetRootViewController(&portrait);
    window.MakeKeyAndVisible();
    EXPECT_EQ(portrait.log, (std::vector<std::string>{"willAppear", "didAppear"}));

    // The old root gets both disappearance callbacks and its view leaves the window. The new root
    // allows only orientation 4, so the window turns from 1 to 4 and its view becomes 667x375. The
    // turn logs no rotation callbacks, as the new root's log holds just its appearance.
    window.SetRootViewController(&landscape);
    EXPECT_EQ(portrait.log,
              (std::vector<std::string>{"willAppear", "didAppear", "willDisappear", "didDisappear"}));
    EXPECT_EQ(landscape.log, (std::vector<std::string>{"willAppear", "didAppear"}));
    EXPECT_EQ(window.GetInterfaceOrientation(), 4);
    EXPECT_EQ(landscape.GetView()->GetBounds().size, (Size{667, 375}));
    EXPECT_EQ(portrait.GetView()->GetSuperview(), nullptr);
}

TEST(Orientation, OlderSystemsAskThePerOrientationAnswer) {
    HeadlessBackEnd backEnd;
    // This has to come before the window is shown and the device turned, since the version decides
    // which question the controller is asked.
    DeviceRecord::GetCurrent().SetSystemVersion("5.1");
    Window window(Screen::GetMainScreen().GetBounds());
    // The mask would allow it, but before 6.0 only the per-orientation answer counts (portrait).
    OrientationRecordingController controller(ViewController::MaskAll, true);
    window.SetRootViewController(&controller);
    window.MakeKeyAndVisible();
    backEnd.SetDeviceOrientation(3);
    // The controller does not override the per-orientation method, so the default answer applies
    // and the turn to 3 is refused.
    EXPECT_EQ(window.GetInterfaceOrientation(), 1);
    // The checks above are EXPECTs, which do not leave the test on failure, so the version is put
    // back in either case.
    DeviceRecord::GetCurrent().Reset();
}

} // namespace
} // namespace Orvex
