/*
 * Checks which messages reach a render plugin delegate, through the app controller, through the
 * application's life cycle notifications and through an array that fans out to several delegates.
 * A recording delegate declares the selectors it answers and writes down each call, and the tests
 * compare that list, its order included, with what they sent. The controller has to exist before a
 * delegate is attached, and a delegate hears the life cycle only from its registration on.
 */
#include "Classes/PluginBase/RenderPluginDelegate.h"

#include "Classes/Orvex/OrvexDisplaySurface.h"
#include "Classes/OrvexAppController.h"
#include "Platform/AppFramework/Application.h"
#include "Platform/AppFramework/ApplicationDelegate.h"
#include "Platform/AppFramework/ApplicationDelegateRegistry.h"
#include "Platform/AppFramework/HeadlessBackEnd.h"

#include <gtest/gtest.h>

#include <memory>
#include <new>
#include <string>
#include <vector>

namespace Orvex {
namespace {

// Records every message it receives, of those it declares.
class RecordingDelegate : public RenderPluginDelegate {
public:
    // The selectors declared here decide what the senders deliver, not which overrides exist:
    // every override below records when it is called, so an undeclared name in the list means a
    // message was sent that should have been held back.
    explicit RecordingDelegate(std::initializer_list<const char*> selectors = {}) {
        DeclareResponds(selectors);
    }

    void MainDisplayInited(OrvexDisplaySurfaceBase* surface) override {
        // The base keeps the surface that GetMainDisplaySurface answers and registers the delegate
        // for the life cycle; without this call the tests on the stored surface and on activation
        // would fail.
        RenderPluginDelegate::MainDisplayInited(surface);
        m_Received.push_back("mainDisplayInited:");
    }
    void OnBeforeMainDisplaySurfaceRecreate(RenderingSurfaceParams* params) override {
        // Writes into the sender's own struct, so a count of 4 in the fixture shows that the call
        // came with the real pointer, and 0 that it never came.
        params->msaaSampleCount = 4;
        m_Received.push_back("onBeforeMainDisplaySurfaceRecreate:");
    }
    void OnAfterMainDisplaySurfaceRecreate() override {
        m_Received.push_back("onAfterMainDisplaySurfaceRecreate");
    }
    void OnOrientationChange(int32_t orientation) override {
        // The argument becomes part of the entry, so orientation 3 is recorded as
        // "onOrientationChange:3" and a wrong value shows in the comparison.
        m_Received.push_back("onOrientationChange:" + std::to_string(orientation));
    }
    void OnFrameResolved() override { m_Received.push_back("onFrameResolved"); }
    void OnWillTerminate() override { m_Received.push_back("onWillTerminate"); }
    void DidFinishLaunching(const Notification&) override { m_Received.push_back("didFinishLaunching:"); }
    void DidBecomeActive(const Notification&) override { m_Received.push_back("didBecomeActive:"); }
    void WillResignActive(const Notification&) override { m_Received.push_back("willResignActive:"); }

    std::vector<std::string> m_Received;
};

// A message target of another kind, which an array accepts as a member but cannot send render
// messages to.
class NotRenderDelegate : public MessageTarget {};

class RenderDelegateTest : public testing::Test {
protected:
    // Creating the delegate by its class name brings the controller into being, so that
    // GetInstance has one to answer in Attach.
    RenderDelegateTest() { m_BackEnd.GetApplication().CreateDelegate("OrvexAppController"); }

    void Attach(std::shared_ptr<RenderPluginDelegate> delegate) {
        OrvexAppController::GetInstance()->SetRenderDelegate(std::move(delegate));
    }

    // Every point at which the shell calls its render delegate, in order.
    void RunRenderingLifeCycle() {
        OrvexNotifyRenderDelegateWithArg("mainDisplayInited:", &m_Surface);
        OrvexNotifyRenderDelegateWithArg("onBeforeMainDisplaySurfaceRecreate:", &m_Params);
        OrvexNotifyRenderDelegate("onAfterMainDisplaySurfaceRecreate");
        OrvexNotifyRenderDelegateWithArg("onOrientationChange:", 3);
        OrvexNotifyRenderDelegate("onFrameResolved");
    }

    HeadlessBackEnd m_BackEnd;
    OrvexDisplaySurfaceBase m_Surface{};
    // Starts with a sample count of 0, the value the tests take as proof that no delegate was
    // asked to change it.
    RenderingSurfaceParams m_Params{};
};

TEST_F(RenderDelegateTest, DelegateAnsweringOnlyMainDisplayInitedReceivesNothingElse) {
    auto delegate = std::make_shared<RecordingDelegate>();
    Attach(delegate);
    RunRenderingLifeCycle();
    // Adds a life cycle message to the rendering ones: the delegate is registered by now, yet must
    // not hear an activation it has not declared.
    m_BackEnd.GetApplication().BecomeActive();

    // The main display message arrives although the delegate declared nothing, as the base class
    // answers it for every render delegate.
    EXPECT_EQ(delegate->m_Received, std::vector<std::string>{"mainDisplayInited:"});
    EXPECT_EQ(delegate->GetMainDisplaySurface(), &m_Surface);
    EXPECT_EQ(m_Params.msaaSampleCount, 0);
}

TEST_F(RenderDelegateTest, DeclaredMessagesArriveWithTheirArguments) {
    // The list's type is spelled out because make_shared cannot deduce a constructor argument from
    // bare braces.
    auto delegate = std::make_shared<RecordingDelegate>(std::initializer_list<const char*>{
        "onBeforeMainDisplaySurfaceRecreate:", "onAfterMainDisplaySurfaceRecreate",
        "onOrientationChange:", "onFrameResolved"});
    Attach(delegate);
    RunRenderingLifeCycle();

    const std::vector<std::string> expected = {
        "mainDisplayInited:", "onBeforeMainDisplaySurfaceRecreate:", "onAfterMainDisplaySurfaceRecreate",
        "onOrientationChange:3", "onFrameResolved"};
    EXPECT_EQ(delegate->m_Received, expected);
    EXPECT_EQ(m_Params.msaaSampleCount, 4);
}

TEST_F(RenderDelegateTest, ArgumentOfTheWrongKindSendsNothing) {
    auto delegate =
        std::make_shared<RecordingDelegate>(std::initializer_list<const char*>{"onOrientationChange:"});
    Attach(delegate);
    // Three mismatches in turn: a pointer where an integer is due, no argument where one is due,
    // and the same for a message that every render delegate answers.
    OrvexNotifyRenderDelegateWithArg("onOrientationChange:", &m_Params);
    OrvexNotifyRenderDelegate("onOrientationChange:");
    OrvexNotifyRenderDelegate("mainDisplayInited:");
    EXPECT_TRUE(delegate->m_Received.empty());
}

TEST_F(RenderDelegateTest, WithoutDelegateNothingIsSent) {
    RunRenderingLifeCycle();
    EXPECT_EQ(m_Params.msaaSampleCount, 0);
}

// A controller that launches nothing, so the life cycle runs without the engine.
[[maybe_unused]] const bool s_PlainControllerRegistered = ApplicationDelegateRegistry::Register(
    "LifeCycleTestController", [] { return std::make_unique<ApplicationDelegate>(); });

TEST(RenderDelegateLifeCycle, ListenerHearsActivationAfterRegistrationButNeverTheLaunch) {
    HeadlessBackEnd backEnd;
    Application& application = backEnd.GetApplication();
    ASSERT_TRUE(application.CreateDelegate("LifeCycleTestController"));
    OrvexDisplaySurfaceBase surface{};
    // Built after the back end, so it is destroyed first, while the notification centre it
    // registered with still stands.
    RecordingDelegate delegate({"didFinishLaunching:", "didBecomeActive:"});
    // The launch comes before the registration on the next line, so it goes unheard although its
    // selector is declared.
    application.FinishLaunching({});
    delegate.MainDisplayInited(&surface);
    application.BecomeActive();
    // Resigning lies between two activations and is not declared, so the expected list holds two
    // activations and nothing from here.
    application.ResignActive();
    application.BecomeActive();

    const std::vector<std::string> expected = {"mainDisplayInited:", "didBecomeActive:", "didBecomeActive:"};
    EXPECT_EQ(delegate.m_Received, expected);
}

TEST_F(RenderDelegateTest, ListenerGoneBeforeItsNotificationIsNotReached) {
    // The witness proves that the notification was really sent; without it, an empty successor
    // could also mean that nothing was posted.
    RecordingDelegate witness({"didBecomeActive:"});
    RegisterLifeCycleListener(&witness);
    // A listener made afresh in the storage of the gone one hears whatever registration the gone one
    // left behind, where reaching freed memory would go unseen without the address sanitizer.
    alignas(RecordingDelegate) unsigned char storage[sizeof(RecordingDelegate)];
    RecordingDelegate* gone = new (storage) RecordingDelegate({"didBecomeActive:"});
    RegisterLifeCycleListener(gone);
    // The destructor is called by hand, which ends the object but leaves its storage in place for
    // the successor at the same address.
    gone->~RecordingDelegate();
    // The successor declares and registers nothing, so any entry it records can only come through
    // the gone listener's registration.
    RecordingDelegate* successor = new (storage) RecordingDelegate();
    m_BackEnd.GetApplication().BecomeActive();

    EXPECT_EQ(witness.m_Received, std::vector<std::string>{"didBecomeActive:"});
    EXPECT_EQ(successor->m_Received, std::vector<std::string>{});
    // Placement new has no matching automatic destruction, so the successor must be ended by hand
    // before the storage goes.
    successor->~RecordingDelegate();
}

TEST_F(RenderDelegateTest, ArrayForwardsToEachMemberWhatItAnswers) {
    auto first = std::make_shared<RecordingDelegate>(
        std::initializer_list<const char*>{"onFrameResolved", "onOrientationChange:", "onWillTerminate"});
    // Declares nothing, to show that the array asks each member separately: it gets the main
    // display message and none of those the first member answers.
    auto second = std::make_shared<RecordingDelegate>();
    auto array = std::make_shared<RenderPluginArrayDelegate>();
    array->SetDelegateArray({first, second});
    Attach(array);
    RunRenderingLifeCycle();
    // The rendering life cycle does not include termination, so it is sent to the array directly.
    array->OnWillTerminate();

    EXPECT_EQ(array->GetMainDisplaySurface(), &m_Surface);
    const std::vector<std::string> expectedFirst = {"mainDisplayInited:", "onOrientationChange:3",
                                                    "onFrameResolved", "onWillTerminate"};
    EXPECT_EQ(first->m_Received, expectedFirst);
    EXPECT_EQ(second->m_Received, std::vector<std::string>{"mainDisplayInited:"});
    EXPECT_EQ(first->GetMainDisplaySurface(), &m_Surface);
}

TEST_F(RenderDelegateTest, ArrayMemberThatIsNotARenderDelegateStopsTheFanOut) {
    auto first = std::make_shared<RecordingDelegate>(std::initializer_list<const char*>{"onFrameResolved"});
    RenderPluginArrayDelegate array;
    // The array takes the foreign member without complaint; the kind is checked only when a
    // message is fanned out.
    array.SetDelegateArray({first, std::make_shared<NotRenderDelegate>()});
    // The call runs in a child process, so the death and anything the first member recorded there
    // stay out of this one.
    EXPECT_DEATH(array.OnFrameResolved(), "only render delegates can be added to RenderPluginArrayDelegate");
}

TEST_F(RenderDelegateTest, MainViewNotificationCarriesTheRootControllerOrNothing) {
    // Starts at an address that is neither null nor a controller, so that even an expected null
    // shows the observer ran and overwrote it.
    const void* sender = &m_Surface;
    m_BackEnd.GetApplication().GetNotificationCenter().AddObserver(
        "kOrvexMainViewDidAppear", nullptr, [&sender](const Notification& n) { sender = n.object; });
    PostMainViewNotification("kOrvexMainViewDidAppear");
    EXPECT_EQ(sender, OrvexAppController::GetInstance()->GetRootViewController());
}

} // namespace
} // namespace Orvex
