/*
 * Checks how messages get from records to component handlers. Indexing gives the records in a list
 * their numeric IDs, registration pairs a class and a message with a handler, and finalizing
 * checks parameter types and passes handlers down to derived classes; sending then goes by the
 * receiver's class. Tests of the table itself build a local one and keep to that order: index,
 * register, finalize. The sending tests use the shared table and compare the lines that the test
 * components write to SceneEventLog.
 */
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/MessageHandlerTable.h"
#include "Runtime/ObjectModel/MessageRecordList.h"
#include "Runtime/ObjectModel/MessageRecords.h"
#include "Runtime/ObjectModel/Tests/SceneTestClasses.h"
#include "Runtime/Testing/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

namespace Orvex {
namespace {

class Messages : public testing::Test {
protected:
    void SetUp() override {
        EnsureSceneTestClasses();
        SceneEventLog().clear();
        m_Object = NewGameObject("Receiver");
    }
    void TearDown() override { DestroyGameObjectAndComponents(m_Object); }

    // Creates a component, attaches it and returns it; TearDown destroys it with the game object.
    // The label is set before attaching, so a line logged during the attachment would carry it,
    // and types not derived from RecordingComponent skip the assignment at compile time.
    template <class T>
    T& Attach(const char* label) {
        T* component = NewTestObject<T>();
        if constexpr (std::is_base_of_v<RecordingComponent, T>)
            component->m_Label = label;
        m_Object->AttachComponent(*component);
        return *component;
    }

    GameObject* m_Object = nullptr;
};

TEST_F(Messages, IndexesSixtyMessagesInByteOrderOfTheirNames) {
    std::vector<std::string> names;
    std::set<int32_t> ids;
    GetMessageRecordList().ForEach([&](const MessageRecord& record) {
        // These records get no index and their ID stays -1, so counting them would spoil the
        // totals and the lowest ID below.
        if (record.HasOption(kMessageOutsideHandlerTable))
            return;
        names.push_back(record.GetName());
        ids.insert(record.GetMessageID());
    });
    ASSERT_EQ(names.size(), 60u);
    // Sixty different IDs with a lowest of 0 and a highest of 59 leave no gap, so ID i must belong
    // to the i-th name of the sorted list.
    EXPECT_EQ(ids.size(), 60u) << "no two records share an ID";
    EXPECT_EQ(*ids.begin(), 0);
    EXPECT_EQ(*ids.rbegin(), 59);
    std::sort(names.begin(), names.end());
    for (size_t i = 0; i < names.size(); ++i)
        EXPECT_STREQ(GetMessageName(static_cast<int32_t>(i)), names[i].c_str());

    EXPECT_EQ(GetMessageHandlerTable()->GetMessageCount(), 60);
    EXPECT_EQ(kOnDestroyedComponent.GetMessageID(), -1);
    EXPECT_EQ(kForceRecreateCollider.GetMessageID(), 0);
    EXPECT_EQ(kShiftLightmapIndex.GetMessageID(), 59);
    // Names compare byte by byte and a prefix sorts first, so the 2D variant comes directly after
    // the plain name.
    EXPECT_EQ(kOnCollisionEnter.GetMessageID() + 1, kOnCollisionEnter2D.GetMessageID());
    EXPECT_EQ(GetMessageParameterClass(kOnApplicationPause.GetMessageID()), kMessageParameterBool);
    EXPECT_STREQ(GetMessageRecord(kOnFailedToConnect.GetMessageID())->GetParameterTypeName(),
                 "NetworkConnectionError");
}

TEST(MessageIndexing, ReportsConflictingDefinitionsAndKeepsTheFirst) {
    EnsureSceneTestClasses();
    MessageRecordList list;
    // Records join the list as they are constructed, and that order decides which definition
    // counts as the first.
    MessageRecord equalA(list, "OnEqual", nullptr, kMessageParameterInt, kMessageSendToScripts);
    MessageRecord equalB(list, "OnEqual", nullptr, kMessageParameterInt, kMessageSendToScripts);
    MessageRecord options(list, "OnOptions", nullptr, kMessageParameterNone, kMessageSendToScripts);
    MessageRecord optionsLater(list, "OnOptions", nullptr, kMessageParameterNone, 0);
    MessageRecord typed(list, "OnTyped", "NetworkPlayer", kMessageParameterInt, kMessageSendToScripts);
    MessageRecord typedLater(list, "OnTyped", nullptr, kMessageParameterBool, kMessageSendToScripts);
    MessageRecord outside(list, "OnOutside", nullptr, kMessageParameterNone, kMessageOutsideHandlerTable);

    // Capturing starts before IndexMessages because the conflicts are logged while it runs.
    ConsoleCapture console;
    MessageHandlerTable table;
    table.IndexMessages(list);
    const std::string text = console.GetText();

    const std::string definition =
        "There are conflicting definitions of the message: OnTyped. The parameter of "
        "one message has to be the same across all definitions of that message.";
    size_t definitions = 0;
    // Restarting one character past the last hit counts repeated reports. OnTyped gives two: Int
    // against Bool, and "NetworkPlayer" against null.
    for (size_t at = text.find(definition); at != std::string::npos; at = text.find(definition, at + 1))
        ++definitions;
    EXPECT_EQ(definitions, 2u) << "parameter class and type name differ";
    EXPECT_NE(text.find("There are conflicting options of the message: OnOptions"), std::string::npos);
    EXPECT_EQ(text.find("OnEqual"), std::string::npos);

    // Seven records make three messages: equal names share one ID, and sorting gives OnEqual 0,
    // OnOptions 1 and OnTyped 2. The record outside the table keeps -1.
    EXPECT_EQ(table.GetMessageCount(), 3);
    EXPECT_EQ(equalA.GetMessageID(), 0);
    EXPECT_EQ(equalB.GetMessageID(), 0);
    EXPECT_EQ(typedLater.GetMessageID(), 2);
    EXPECT_EQ(table.GetMessageRecord(2)->GetParameterClass(), kMessageParameterInt) << "first definition";
    EXPECT_EQ(outside.GetMessageID(), -1);
}

TEST_F(Messages, DerivedClassesInheritHandlersUnlessTheyHaveTheirOwn) {
    Attach<RecordingComponent>("base");
    Attach<InheritingComponent>("inheriting");
    Attach<OverridingComponent>("overriding");
    Attach<SilentComponent>("silent");
    // Drops whatever attaching logged, so the comparison covers just the two sends.
    SceneEventLog().clear();

    m_Object->SendMessage(kOnLayersChanged, MessagePayload());
    m_Object->SendMessage(kOnTransformChanged, MessagePayload::Int(0x23));
    // Receivers answer in the order they were attached. Each line ends in the payload as a decimal
    // number: 0 for the empty payload, 35 for 0x23. The overriding class replaces one handler and
    // still inherits the other; the silent class contributes nothing.
    const std::vector<std::string> expected = {
        "base:OnLayersChanged:0",     "inheriting:OnLayersChanged:0",     "overriding:own OnLayersChanged:0",
        "base:OnTransformChanged:35", "inheriting:OnTransformChanged:35", "overriding:OnTransformChanged:35",
    };
    EXPECT_EQ(SceneEventLog(), expected);
}

TEST_F(Messages, RefusesAHandlerWhoseParameterDiffersFromTheMessage) {
    MessageHandlerTable table;
    table.IndexMessages(GetMessageRecordList());
    const auto handler = [](Object*, int32_t, const MessagePayload&) {};
    table.RegisterMessageHandler(RecordingComponent::kClassID, kOnTransformChanged, handler,
                                 kMessageParameterRootMotion);
    table.RegisterMessageHandler(RecordingComponent::kClassID, kOnLayersChanged, handler,
                                 kMessageParameterNone);
    // The mismatch is reported by finalizing, not by registering, so capturing can start this
    // late.
    ConsoleCapture console;
    table.FinalizeMessageHandlers();

    EXPECT_NE(console.GetText().find("The message: OnTransformChanged in the class with classID: 31 uses a "
                                     "parameter type that is different from the message's parameter type: "
                                     "100006 != 100000."),
              std::string::npos);
    // A refused handler leaves no bit in the derived class either, and the valid handler
    // registered beside it is unaffected.
    EXPECT_FALSE(table.HasBit(RecordingComponent::kClassID, kOnTransformChanged.GetMessageID()));
    EXPECT_FALSE(table.HasBit(InheritingComponent::kClassID, kOnTransformChanged.GetMessageID()));
    EXPECT_TRUE(table.HasBit(RecordingComponent::kClassID, kOnLayersChanged.GetMessageID()));
}

TEST_F(Messages, ALaterRegistrationKeepsTheHandlersFinalizedBeforeIt) {
    MessageHandlerTable table;
    table.IndexMessages(GetMessageRecordList());
    const auto handler = [](Object*, int32_t, const MessagePayload&) {};
    table.RegisterMessageHandler(RecordingComponent::kClassID, kOnLayersChanged, handler, kMessageParameterNone);
    table.FinalizeMessageHandlers();
    // The second finalize runs over a table that already holds results. It must add
    // SilentComponent's bit without dropping the first handler or the one InheritingComponent got
    // from its base.
    table.RegisterMessageHandler(SilentComponent::kClassID, kOnLayersChanged, handler, kMessageParameterNone);
    table.FinalizeMessageHandlers();

    EXPECT_TRUE(table.HasBit(RecordingComponent::kClassID, kOnLayersChanged.GetMessageID()));
    EXPECT_TRUE(table.HasBit(InheritingComponent::kClassID, kOnLayersChanged.GetMessageID()));
    EXPECT_TRUE(table.HasBit(SilentComponent::kClassID, kOnLayersChanged.GetMessageID()));
}

TEST_F(Messages, RefusesHandlersForMessagesOutsideTheTable) {
    MessageHandlerTable table;
    table.IndexMessages(GetMessageRecordList());
    // Capturing covers both steps, so the test does not depend on which of them logs the refusal.
    ConsoleCapture console;
    table.RegisterMessageHandler(
        RecordingComponent::kClassID, kOnDestroyedComponent, [](Object*, int32_t, const MessagePayload&) {},
        0);
    table.FinalizeMessageHandlers();
    EXPECT_NE(console.GetText().find("OnDestroyedComponent"), std::string::npos);
    // Nothing is checked after this: the send merely has to return, although the message's ID of
    // -1 is no usable table index.
    m_Object->SendMessage(kOnDestroyedComponent, MessagePayload());
}

TEST_F(Messages, CatchAllHandlesOnlyScriptMessagesAndAsksItsCheck) {
    CatchAllComponent& script = Attach<CatchAllComponent>("script");
    SceneEventLog().clear();
    m_Object->SendMessage(kOnApplicationPause, MessagePayload::Bool(true));
    // This is not a script message, so the catch-all leaves no line for it.
    m_Object->SendMessage(kOnTransformChanged, MessagePayload::Int(1));
    EXPECT_EQ(SceneEventLog(), std::vector<std::string>{"script:OnApplicationPause:1"});

    EXPECT_TRUE(m_Object->WillHandleMessage(kOnApplicationPause));
    EXPECT_FALSE(m_Object->WillHandleMessage(kOnTransformChanged));
    // The answer follows m_Handles at the time of the call; a result cached from the first query
    // would still be true.
    script.m_Handles = false;
    EXPECT_FALSE(m_Object->WillHandleMessage(kOnApplicationPause));
}

TEST_F(Messages, SetMessageHandledSwitchesOneClassOnly) {
    Attach<RecordingComponent>("base");
    Attach<InheritingComponent>("inheriting");
    SceneEventLog().clear();
    const int32_t messageID = kOnTransformChanged.GetMessageID();
    // The switch acts on a class, not on this object, so it must be turned back on or later tests
    // would lose the handler. InheritingComponent has its own bit and still receives payload 1
    // while the base class misses it.
    SetMessageHandled(RecordingComponent::kClassID, messageID, false);
    m_Object->SendMessage(kOnTransformChanged, MessagePayload::Int(1));
    SetMessageHandled(RecordingComponent::kClassID, messageID, true);
    m_Object->SendMessage(kOnTransformChanged, MessagePayload::Int(2));
    const std::vector<std::string> expected = {"inheriting:OnTransformChanged:1", "base:OnTransformChanged:2",
                                               "inheriting:OnTransformChanged:2"};
    EXPECT_EQ(SceneEventLog(), expected);
}

TEST_F(Messages, AClassWithNoHandlerIsSkippedEvenWhenItsBitIsSet) {
    SilentComponent& silent = Attach<SilentComponent>("silent");
    const int32_t messageID = kOnLayersChanged.GetMessageID();
    // Sets the bit by hand without registering a handler. Both ways of sending have to notice that
    // there is no handler to call, and the bit is cleared afterwards because it would outlast this
    // test.
    SetMessageHandled(SilentComponent::kClassID, messageID, true);
    m_Object->SendMessage(kOnLayersChanged, MessagePayload());
    SendMessageToObject(silent, kOnLayersChanged, MessagePayload());
    SetMessageHandled(SilentComponent::kClassID, messageID, false);
    EXPECT_TRUE(SceneEventLog().empty());
}

TEST_F(Messages, SendMessageToObjectReachesOnlyClassesThatHandleIt) {
    RecordingComponent& recording = Attach<RecordingComponent>("one");
    SilentComponent& silent = Attach<SilentComponent>("silent");
    SceneEventLog().clear();
    // Sent straight to a component, past its game object, so the class's bit has to be respected
    // on this path as well.
    SendMessageToObject(silent, kOnLayersChanged, MessagePayload());
    SendMessageToObject(recording, kOnLayersChanged, MessagePayload());
    EXPECT_EQ(SceneEventLog(), std::vector<std::string>{"one:OnLayersChanged:0"});
}

TEST(MessagePayload, KeepsAddressesAndNumbersWhole) {
    int64_t target = 0;
    const MessagePayload address = MessagePayload::Address(kMessageParameterVelocity, &target);
    EXPECT_EQ(address.GetAddress<int64_t>(), &target);
    EXPECT_EQ(MessagePayload::Int(-7).GetInt(), -7);
    // The float is stored by its IEEE 754 bit pattern, not converted to an integer: 0.5 has sign
    // 0, biased exponent 126 and a zero fraction, giving 0x3F000000. The -2.25 below is exact in
    // binary, so comparing it with equality works.
    EXPECT_EQ(MessagePayload::Float(0.5f).value, 0x3F000000);
    EXPECT_EQ(MessagePayload::Float(-2.25f).GetFloat(), -2.25f);
    EXPECT_TRUE(MessagePayload::Bool(true).GetBool());
}

} // namespace
} // namespace Orvex
