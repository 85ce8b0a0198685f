/*
 * Drives an Application through a headless back end and checks who is told of a life-cycle change,
 * in what order and with what data. The delegates and a notification observer append to one shared
 * list of strings, so the order of its entries is the order of the calls. Controllers are picked
 * by name: static initialisation registers their factories, a launch names one, and the
 * application then holds the delegate made for it. The last two tests need no fixture, since they
 * check the registry's refusals and which application counts as the shared one.
 */
#include "Platform/AppFramework/Application.h"
#include "Platform/AppFramework/ApplicationDelegate.h"
#include "Platform/AppFramework/ApplicationDelegateRegistry.h"
#include "Platform/AppFramework/HeadlessBackEnd.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Orvex {
namespace {

// The list outlives a single test, so the fixture has to empty it before each one. As a
// function-local static it is built at the first call, whatever the order in which other statics
// are initialised.
std::vector<std::string>& Events() {
    static std::vector<std::string> events;
    return events;
}

class RecordingController : public ApplicationDelegate {
public:
    bool DidFinishLaunching(Application&, const UserInfo& options) override {
        auto it = options.find(UIApplicationLaunchOptionsLocalNotificationKey);
        // Launch data becomes part of the entry: with the value "alarm" it reads
        // "didFinishLaunching alarm", without the key just "didFinishLaunching". The observer uses
        // the same form, so both can be compared as plain text.
        Events().push_back("didFinishLaunching" + (it == options.end() ? std::string() : " " + it->second));
        return true;
    }
    void DidBecomeActive(Application&) override { Events().push_back("didBecomeActive"); }
    void WillResignActive(Application&) override { Events().push_back("willResignActive"); }
    void DidEnterBackground(Application&) override { Events().push_back("didEnterBackground"); }
    void WillEnterForeground(Application&) override { Events().push_back("willEnterForeground"); }
    void DidReceiveMemoryWarning(Application&) override { Events().push_back("didReceiveMemoryWarning"); }
    void WillTerminate(Application&) override { Events().push_back("willTerminate"); }
};

// A subclass under a name of its own that calls through to its base, as an attribution tracker does.
class LaunchRecordingController : public RecordingController {
public:
    // Records before calling the base, so a launch leaves "subclass launch" ahead of the base's
    // own entry.
    bool DidFinishLaunching(Application& application, const UserInfo& options) override {
        Events().push_back("subclass launch");
        return RecordingController::DidFinishLaunching(application, options);
    }
};

// Evaluated before main runs. The && skips the second registration if the first is refused, and
// the tests assert the result, so a refused name shows up as a failure there and not as an odd
// launch.
const bool s_RecordingControllersRegistered =
    ApplicationDelegateRegistry::Register(
        "RecordingController",
        [] { return std::unique_ptr<ApplicationDelegate>(new RecordingController()); }) &&
    ApplicationDelegateRegistry::Register("LaunchRecordingController", [] {
        return std::unique_ptr<ApplicationDelegate>(new LaunchRecordingController());
    });

class ApplicationLifeCycle : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(s_RecordingControllersRegistered);
        Events().clear();
        // Added before any launch, so the launch notifications are recorded too. With null for
        // both name and object, the observer hears notifications of differing names, which the
        // expected lists below rely on.
        m_BackEnd.GetApplication().GetNotificationCenter().AddObserver(
            nullptr, nullptr, [this](const Notification& n) {
                EXPECT_EQ(n.object, &m_BackEnd.GetApplication());
                auto it = n.userInfo.find(UIApplicationLaunchOptionsLocalNotificationKey);
                Events().push_back(n.name + (it == n.userInfo.end() ? std::string() : " " + it->second));
            });
    }

    HeadlessBackEnd m_BackEnd;
};

TEST_F(ApplicationLifeCycle, LaunchSendsFinishedLaunchingThenActiveEachFollowedByItsNotification) {
    ASSERT_TRUE(
        m_BackEnd.Launch("RecordingController", {{UIApplicationLaunchOptionsLocalNotificationKey, "alarm"}}));
    const std::vector<std::string> expected = {
        "didFinishLaunching alarm",
        "UIApplicationDidFinishLaunchingNotification alarm",
        "didBecomeActive",
        "UIApplicationDidBecomeActiveNotification",
    };
    EXPECT_EQ(Events(), expected);
}

TEST_F(ApplicationLifeCycle, EachLifeCycleEventSendsItsMessageThenPostsItsNotification) {
    struct Case {
        // A pointer to the member function that delivers the event, so one loop can call them all
        // on the same application.
        void (Application::*deliver)();
        const char* message;
        const char* notification;
    };
    // The rows are a sequence, not independent cases: one application goes through them from top
    // to bottom. It starts active after the launch, leaves and returns to the foreground, and is
    // terminated last.
    const Case cases[] = {
        {&Application::ResignActive, "willResignActive", "UIApplicationWillResignActiveNotification"},
        {&Application::EnterBackground, "didEnterBackground", "UIApplicationDidEnterBackgroundNotification"},
        {&Application::EnterForeground, "willEnterForeground",
         "UIApplicationWillEnterForegroundNotification"},
        {&Application::BecomeActive, "didBecomeActive", "UIApplicationDidBecomeActiveNotification"},
        {&Application::ReceiveMemoryWarning, "didReceiveMemoryWarning",
         "UIApplicationDidReceiveMemoryWarningNotification"},
        {&Application::Terminate, "willTerminate", "UIApplicationWillTerminateNotification"},
    };
    ASSERT_TRUE(m_BackEnd.Launch("RecordingController"));
    Application& application = m_BackEnd.GetApplication();
    for (const Case& c : cases) {
        // Drops the four entries of the launch, and later those of the row before, so that just
        // this row's message and notification are compared.
        Events().clear();
        (application.*c.deliver)();
        const std::vector<std::string> expected = {c.message, c.notification};
        EXPECT_EQ(Events(), expected) << c.message;
    }
    EXPECT_TRUE(application.IsTerminated());
}

TEST_F(ApplicationLifeCycle, SubclassRegisteredUnderItsOwnNameIsTheController) {
    ASSERT_TRUE(m_BackEnd.Launch("LaunchRecordingController"));
    // Guards the two index accesses below, which would read past the end of a shorter list.
    ASSERT_GE(Events().size(), 2u);
    EXPECT_EQ(Events()[0], "subclass launch");
    EXPECT_EQ(Events()[1], "didFinishLaunching");
    EXPECT_NE(dynamic_cast<LaunchRecordingController*>(m_BackEnd.GetApplication().GetDelegate()), nullptr);
}

// An empty list shows that neither a delegate message nor a notification went out, since both
// write to it.
TEST_F(ApplicationLifeCycle, UnknownControllerNameLaunchesNothing) {
    EXPECT_FALSE(m_BackEnd.Launch("NoSuchController"));
    EXPECT_TRUE(Events().empty());
    EXPECT_EQ(m_BackEnd.GetApplication().GetDelegate(), nullptr);
}

TEST(ApplicationDelegateRegistry, RefusesASecondClassUnderATakenNameAndEmptyNames) {
    ASSERT_TRUE(s_RecordingControllersRegistered);
    auto factory = [] { return std::unique_ptr<ApplicationDelegate>(new ApplicationDelegate()); };
    EXPECT_FALSE(ApplicationDelegateRegistry::Register("RecordingController", factory));
    EXPECT_FALSE(ApplicationDelegateRegistry::Register("", factory));
    EXPECT_FALSE(ApplicationDelegateRegistry::Register(nullptr, factory));
    // The refused factory would make a plain ApplicationDelegate, so a successful cast shows that
    // the first registration still holds. A null result from Create would fail here too, as
    // casting null gives null.
    auto made = ApplicationDelegateRegistry::Create("RecordingController");
    EXPECT_NE(dynamic_cast<RecordingController*>(made.get()), nullptr);
}

TEST(Application, SharedApplicationIsTheFirstAliveOne) {
    // Holds only while no back end is left over from another test; the fixture's is destroyed
    // along with the fixture.
    EXPECT_EQ(Application::GetShared(), nullptr);
    {
        HeadlessBackEnd first;
        HeadlessBackEnd second;
        // Creating the second back end must not take over the shared place. Leaving the block
        // destroys second before first, and then nothing is shared.
        EXPECT_EQ(Application::GetShared(), &first.GetApplication());
    }
    EXPECT_EQ(Application::GetShared(), nullptr);
}

} // namespace
} // namespace Orvex
