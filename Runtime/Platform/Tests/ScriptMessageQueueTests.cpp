/*
 * Exercises the queue that carries messages from native code into scripts: messages enter through
 * OrvexSendMessage or Push, and a DeliverAll pass finds each named game object and calls the named
 * method on its script components. Scripts append their calls to the list behind
 * ReceivedScriptCalls, while failed deliveries leave lines in a console capture, so a test sends,
 * runs a pass and compares the two. The queue and the call list outlive a single test, which is
 * why the test class empties them before the test body runs.
 */
#include "Runtime/Platform/Notifications/ScriptMessageQueue.h"

#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/Platform/Device/PlatformServices.h"
#include "Runtime/Platform/Tests/ScriptMessageTestImage.h"
#include "Runtime/Testing/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace Orvex {
namespace {

using Calls = std::vector<std::string>;

class ScriptMessages : public ::testing::Test {
protected:
    // The members are built before this body runs, so the drain below already has a scripting
    // manager and behaviour managers in place.
    ScriptMessages() {
        // Whatever an earlier test left queued must not reach this one's objects.
        GetScriptMessageQueue().DeliverAll();
        // The drain can print lines of its own, such as "not found" for a target of an earlier
        // test, so the capture is cleared after it and not before.
        m_Console.Clear();
        ReceivedScriptCalls().clear();
    }

    // m_Fixture keeps track of the object and destroys it at the end if a script has not done so
    // earlier. The reference is usable only while the object lives.
    GameObject& NewTarget(const char* name, ScriptingClass* klass) {
        GameObject& gameObject = *m_Fixture.NewGameObject(name, true);
        m_Fixture.AddScript(klass, gameObject);
        return gameObject;
    }

    // First, so the scripting manager's start-up lines stay out of the test's output.
    ConsoleCapture m_Console;
    const ScriptMessageTestClasses& m_Classes = GetScriptMessageTestClasses();
    // Declared last, so it is torn down first, while the console capture still exists.
    ScriptMessageFixture m_Fixture;
};

TEST_F(ScriptMessages, MessagesFromAnotherThreadArriveInOrderInTheNextPass) {
    NewTarget("Target", m_Classes.receiver);
    std::thread sender([] {
        for (const char* text : {"A", "B", "C"})
            OrvexSendMessage("Target", "OnMessage", text);
    });
    // The join puts all three sends before the check below, so an empty list shows that sending
    // only queues, not that the thread was late.
    sender.join();
    EXPECT_TRUE(ReceivedScriptCalls().empty());

    GetScriptMessageQueue().DeliverAll();
    EXPECT_EQ(ReceivedScriptCalls(),
              (Calls{"Target:OnMessage \"A\"", "Target:OnMessage \"B\"", "Target:OnMessage \"C\""}));
    ReceivedScriptCalls().clear();
    // A second pass with nothing new must stay silent, which shows that delivered messages have
    // left the queue.
    GetScriptMessageQueue().DeliverAll();
    EXPECT_TRUE(ReceivedScriptCalls().empty());
}

TEST_F(ScriptMessages, PlayerLoopSlotDeliversTheQueue) {
    NewTarget("Target", m_Classes.receiver);
    OrvexSendMessage("Target", "OnMessage", "frame");
    // Goes through the module interface instead of the queue, so the test fails if that entry
    // point stops reaching the queue.
    GetModuleInterface<PlatformServices>().DeliverNativeMessages();
    EXPECT_EQ(ReceivedScriptCalls(), (Calls{"Target:OnMessage \"frame\""}));
}

TEST_F(ScriptMessages, MessageFromAnotherThreadDuringThePassArrivesInTheNextPass) {
    NewTarget("Spawner", m_Classes.spawner);
    NewTarget("Target", m_Classes.receiver);
    OrvexSendMessage("Spawner", "OnMessage", "start");
    GetScriptMessageQueue().DeliverAll();
    // The sender blocks until the pass has ended, so it can be joined only after DeliverAll.
    // Joining before the second pass makes sure "Later" is queued by then.
    JoinSpawnedSender();
    EXPECT_EQ(ReceivedScriptCalls(), (Calls{"Spawner:OnMessage \"start\""}));
    GetScriptMessageQueue().DeliverAll();
    EXPECT_EQ(ReceivedScriptCalls(), (Calls{"Spawner:OnMessage \"start\"", "Target:OnMessage \"Later\""}));
}

TEST_F(ScriptMessages, TargetsNotFoundPrintTheirLineAndLaterMessagesStillArrive) {
    NewTarget("Target", m_Classes.receiver);
    // Sleeper has a script with OnMessage, so only its inactive state can explain the "not found"
    // line.
    m_Fixture.AddScript(m_Classes.receiver, *m_Fixture.NewGameObject("Sleeper", false));
    OrvexSendMessage("Nobody", "OnMessage", "lost");
    OrvexSendMessage("Sleeper", "OnMessage", "lost");
    // A null object name is reported like an empty one, which leaves two spaces in the expected
    // line.
    OrvexSendMessage(nullptr, "OnMessage", "lost");
    OrvexSendMessage("Target", "OnMessage", "kept");
    GetScriptMessageQueue().DeliverAll();
    EXPECT_EQ(m_Console.GetText(), "SendMessage: object Nobody not found!\n"
                                   "SendMessage: object Sleeper not found!\n"
                                   "SendMessage: object  not found!\n");
    EXPECT_EQ(ReceivedScriptCalls(), (Calls{"Target:OnMessage \"kept\""}));
}

TEST_F(ScriptMessages, TargetWithoutTheMethodPrintsNoReceiver) {
    NewTarget("Target", m_Classes.receiver);
    // Bare has a transform but no script, while Target has a script without the method; both end
    // in the same kind of line.
    m_Fixture.NewGameObject("Bare", true);
    OrvexSendMessage("Target", "Missing", "x");
    OrvexSendMessage("Bare", "OnMessage", "x");
    GetScriptMessageQueue().DeliverAll();
    EXPECT_EQ(m_Console.GetText(),
              "SendMessage: object Target does not have receiver for function Missing!\n"
              "SendMessage: object Bare does not have receiver for function OnMessage!\n");
    EXPECT_TRUE(ReceivedScriptCalls().empty());
}

TEST_F(ScriptMessages, EveryComponentWithTheMethodIsCalledUntilOneDestroysTheGameObject) {
    GameObject& shared = NewTarget("Shared", m_Classes.receiver);
    m_Fixture.AddScript(m_Classes.receiver, shared);
    // The destroyer is attached before the receiver. It records "once" and destroys the object, so
    // the receiver behind it stays silent, and "gone" then finds no object by that name.
    GameObject& doomed = NewTarget("Doomed", m_Classes.destroyer);
    m_Fixture.AddScript(m_Classes.receiver, doomed);
    OrvexSendMessage("Shared", "OnMessage", "both");
    OrvexSendMessage("Doomed", "OnMessage", "once");
    OrvexSendMessage("Doomed", "OnMessage", "gone");
    GetScriptMessageQueue().DeliverAll();
    EXPECT_EQ(ReceivedScriptCalls(),
              (Calls{"Shared:OnMessage \"both\"", "Shared:OnMessage \"both\"", "Doomed:OnMessage \"once\""}));
    EXPECT_EQ(m_Console.GetText(), "SendMessage: object Doomed not found!\n");
}

TEST_F(ScriptMessages, ParameterlessMethodDropsTheTextAndEmptyTextsArriveAsEmptyStrings) {
    NewTarget("Target", m_Classes.receiver);
    OrvexSendMessage("Target", "Ping", "dropped");
    OrvexSendMessage("Target", "OnMessage", "");
    // A null text reaches the script as an empty string; a null string would have been recorded as
    // (null).
    OrvexSendMessage("Target", "OnMessage", nullptr);
    GetScriptMessageQueue().DeliverAll();
    EXPECT_EQ(ReceivedScriptCalls(),
              (Calls{"Target:Ping", "Target:OnMessage \"\"", "Target:OnMessage \"\""}));
}

TEST_F(ScriptMessages, MessageSentDuringThePassArrivesInTheSamePassAfterTheRest) {
    NewTarget("Sender", m_Classes.resender);
    NewTarget("Target", m_Classes.receiver);
    OrvexSendMessage("Sender", "OnMessage", "first");
    OrvexSendMessage("Target", "OnMessage", "second");
    GetScriptMessageQueue().DeliverAll();
    // No Echo exists yet, so this line can only come from "Late", sent by the resender and handled
    // within the single pass above.
    EXPECT_EQ(m_Console.GetText(), "SendMessage: object Echo not found!\n");
    ReceivedScriptCalls().clear();

    // With Echo present, the order becomes visible: "Late" is sent while "first" is handled, yet
    // comes after "second", which was queued before it.
    NewTarget("Echo", m_Classes.receiver);
    OrvexSendMessage("Sender", "OnMessage", "first");
    OrvexSendMessage("Target", "OnMessage", "second");
    GetScriptMessageQueue().DeliverAll();
    EXPECT_EQ(ReceivedScriptCalls(), (Calls{"Sender:OnMessage \"first\"", "Target:OnMessage \"second\"",
                                            "Echo:OnMessage \"Late\""}));
}

// Each logged report ends with its file and line, which a script exception has none of.
size_t CountReports(const std::string& text) {
    size_t count = 0;
    // Each search starts one character past the previous hit, so the same marker is not counted
    // twice.
    for (size_t at = text.find("(Filename:"); at != std::string::npos; at = text.find("(Filename:", at + 1))
        ++count;
    return count;
}

TEST_F(ScriptMessages, ScriptExceptionIsLoggedAndThePassGoesOn) {
    // The thrower runs before the receiver on the same object, so "one" and "two" in the list show
    // that an exception stops neither the next component nor the next message.
    GameObject& target = NewTarget("Target", m_Classes.thrower);
    m_Fixture.AddScript(m_Classes.receiver, target);
    OrvexSendMessage("Target", "OnMessage", "one");
    OrvexSendMessage("Target", "OnMessage", "two");
    GetScriptMessageQueue().DeliverAll();
    EXPECT_EQ(ReceivedScriptCalls(), (Calls{"Target:Throw", "Target:OnMessage \"one\"", "Target:Throw",
                                            "Target:OnMessage \"two\""}));
    EXPECT_EQ(CountReports(m_Console.GetText()), 2u) << m_Console.GetText();
}

ScriptMessage NumberMessage(const char* method, int32_t kind) {
    ScriptMessage message;
    message.objectName = "Target";
    message.methodName = method;
    // Both values are filled in whatever the kind, so the kind alone decides whether 7 or 1.5
    // arrives.
    message.parameter.kind = kind;
    message.parameter.intValue = 7;
    message.parameter.floatValue = 1.5f;
    return message;
}

TEST_F(ScriptMessages, NumbersArriveBoxedAndListsAreRefused) {
    NewTarget("Target", m_Classes.receiver);
    const ScriptMessage messages[] = {
        NumberMessage("Count", ScriptMessageParameter::kInteger),
        NumberMessage("Count", ScriptMessageParameter::kList),
        NumberMessage("Scale", ScriptMessageParameter::kFloat),
    };
    GetScriptMessageQueue().Push(messages, std::size(messages));
    // Checked before the pass: the list is refused while being pushed, and the two messages around
    // it are still queued.
    EXPECT_NE(m_Console.GetText().find("refused"), std::string::npos) << m_Console.GetText();
    GetScriptMessageQueue().DeliverAll();
    EXPECT_EQ(ReceivedScriptCalls(), (Calls{"Target:Count 7", "Target:Scale 1.5"}));
}

} // namespace
} // namespace Orvex
