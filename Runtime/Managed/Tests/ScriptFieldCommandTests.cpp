// Runtime/Managed/Tests/ScriptFieldCommandTests.cpp
#include "Runtime/Managed/ScriptAsset.h"
#include "Runtime/Managed/ScriptAssetCache.h"
#include "Runtime/Managed/ScriptFieldCommandBuilder.h"
#include "Runtime/Managed/ScriptFieldKind.h"
#include "Runtime/Managed/ScriptFieldPass.h"
#include "Runtime/Managed/ScriptFieldTransfer.h"
#include "Runtime/Managed/ScriptingWrappers.h"
#include "Runtime/Managed/SerializationCommandCache.h"
#include "Runtime/Managed/SerializationCommandList.h"
#include "Runtime/Managed/Tests/ScriptFieldTestImage.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace Orvex {
namespace {

constexpr const char* kDepthLimitText = "Serialization depth limit exceeded at 'Game::CycleB'. There may be "
                                        "an object composition cycle in one or "
                                        "more of your serialized classes.";

// Every field, nested-class and array command names its field; callback commands their side.
std::vector<std::string> CommandNames(const SerializationCommandList& list) {
    std::vector<std::string> names;
    for (const SerializationCommand& command : list.commands) {
        const SerializationCommandArgs& args = command.args;
        if (args.method != nullptr)
            names.push_back(std::string(args.isBeforeSerialize != 0 ? "before:" : "after:") +
                            ScriptingClassGetName(args.fieldClass));
        else
            names.push_back(args.fieldName);
    }
    return names;
}

void InvokeBoth(const SerializationCommandArgs& args, CommandRunState& state) {
    InvokeSerializationCallback(args, state.target);
}

class ScriptFieldCommandTest : public testing::Test {
protected:
    // The type-tree table lists every kind and keeps callback commands.
    static ScriptFieldPass PassWithKey(SerializationPassKey key) {
        ScriptFieldPass pass = GetScriptFieldPass<TypeTreeTransfer>();
        pass.key = key;
        return pass;
    }

    std::vector<std::string> Build(ScriptingClass* klass, SerializationPassKey key = kTypeTreePassKey) {
        const ScriptFieldPass pass = PassWithKey(key);
        SerializationCommandList list;
        BuildClassCommands(MakeClassWalkContext(klass, pass), list, false);
        return CommandNames(list);
    }

    size_t CountMessagesAtLine(int32_t line) {
        size_t count = 0;
        for (const CapturedFieldLogMessage& message : m_Scripting.GetMessages())
            count += message.line == line ? 1 : 0;
        return count;
    }

    const ScriptFieldTestClasses& m_Classes = GetScriptFieldTestClasses();
    ScriptFieldManagerFixture m_Scripting;
};

TEST_F(ScriptFieldCommandTest, FieldDecisionSelectsFieldsInDeclarationOrderAfterBaseClasses) {
    using Names = std::vector<std::string>;
    struct Case {
        ScriptingClass* klass;
        SerializationPassKey key;
        Names expected;
    };
    const Case cases[] = {
        // Static, read-only, not-serialized, dotted, 16/64-bit and char fields and arrays of them, delegates,
        // System.Object, non-serializable, abstract and interface classes, arrays of arrays and the
        // unsupported
        // enum are left out; a List of ushort stays; the Node's field of its own class is left out, the
        // Decisions field of its own class (an engine object) stays.
        {m_Classes.decisions,
         kTypeTreePassKey,
         {"m_BaseValue", "m_Public", "m_Private", "m_UShortList", "m_Node", "m_Value", "m_Next", "m_Last"}},
        {m_Classes.privateFields, kTypeTreePassKey, {"m_Private", "m_Public"}},
        {m_Classes.simple, kTypeTreePassKey, {"a", "b", "s"}},
        {m_Classes.receiver,
         kTypeTreePassKey,
         {"before:Receiver", "m_Value", "m_Nested", "before:NestedReceiver", "m_Value",
          "after:NestedReceiver", "after:Receiver"}},
        // References only: numbers and the nested value type go, a nested class with a reference keeps only
        // the reference, a receiver without references stays for its callbacks.
        {m_Classes.references,
         kRemapPassKey,
         {"m_Texture", "m_Enemy", "m_Textures", "m_Enemies", "m_Item", "m_Icon"}},
        {m_Classes.nesting,
         kRemapPassKey,
         {"m_Item", "m_Icon", "m_Receiver", "before:NestedReceiver", "after:NestedReceiver"}},
        {m_Classes.primitives, kRemapPassKey, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Build(c.klass, c.key), c.expected) << ScriptingClassGetName(c.klass);
}

TEST_F(ScriptFieldCommandTest, CommandsCarryKindsOffsetsAndMetaFlags) {
    const ScriptFieldPass& pass = GetScriptFieldPass<TypeTreeTransfer>();
    SerializationCommandList list;
    BuildClassCommands(MakeClassWalkContext(m_Classes.simple, pass), list, false);
    ASSERT_EQ(list.size(), 3u);
    const SerializationCommandArgs& a = list.commands[0].args;
    const SerializationCommandArgs& b = list.commands[1].args;
    EXPECT_EQ(a.metaFlags, 0x800);
    EXPECT_EQ(b.metaFlags, 0x900);
    EXPECT_EQ(a.offset, 32);
    EXPECT_EQ(b.offset, 36);
    EXPECT_STREQ(a.typeName, "Int32");
    EXPECT_EQ(list.commands[0].callback, pass.fieldConverters[static_cast<size_t>(ScriptFieldKind::Int)]);
    EXPECT_EQ(list.commands[1].callback, pass.fieldConverters[static_cast<size_t>(ScriptFieldKind::UInt8)]);
    EXPECT_EQ(list.commands[2].callback, pass.fieldConverters[static_cast<size_t>(ScriptFieldKind::String)]);
}

TEST_F(ScriptFieldCommandTest, KindLookupMatchesEnumsListsAndEngineClasses) {
    const ScriptingCommonClasses& common = m_Scripting.GetManager().GetCommonClasses();
    struct Case {
        ScriptingClass* klass;
        int32_t typeCode;
        ScriptFieldKind expected;
    };
    const Case cases[] = {
        {m_Classes.intMode, 17, ScriptFieldKind::Int},
        {m_Classes.byteMode, 17, ScriptFieldKind::UInt8},
        {m_Classes.vector3, 17, ScriptFieldKind::Vector3f},
        {m_Classes.color32, 17, ScriptFieldKind::ColorRGBA32},
        {m_Classes.layerMask, 17, ScriptFieldKind::BitField},
        {m_Classes.guiStyle, 18, ScriptFieldKind::GUIStyle},
        {m_Classes.enemy, 18, ScriptFieldKind::ObjectReference},
        {m_Classes.texture2D, 18, ScriptFieldKind::ObjectReference},
        {nullptr, 3, ScriptFieldKind::UInt16},
        {nullptr, 2, ScriptFieldKind::UInt8},
    };
    for (const Case& c : cases) {
        ScriptFieldKind kind = ScriptFieldKind::Double;
        EXPECT_TRUE(FindScriptFieldKind(c.klass, c.typeCode, nullptr, common, kind)) << c.typeCode;
        EXPECT_EQ(kind, c.expected) << c.typeCode;
    }
    ScriptFieldKind kind;
    EXPECT_FALSE(FindScriptFieldKind(m_Classes.item, 18, nullptr, common, kind));
    EXPECT_TRUE(ScriptFieldKindHoldsReferences(ScriptFieldKind::GUIStyle));
    EXPECT_FALSE(ScriptFieldKindHoldsReferences(ScriptFieldKind::AnimationCurve));
}

TEST_F(ScriptFieldCommandTest, UnsupportedEnumIsReportedOncePerBuildAndLeftOut) {
    Build(m_Classes.decisions);
    const std::vector<CapturedFieldLogMessage> messages = m_Scripting.GetMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text,
              "Unsupported enum type 'Game.ShortMode' used for field 'm_ShortMode' in class "
              "'Decisions'");
    EXPECT_EQ(messages[0].line, 190);
    EXPECT_EQ(messages[0].mode, 1u);
    EXPECT_EQ(messages[0].instanceID, 0);

    // A cache's first use builds the lists of the four passes.
    ScriptAssetCache cache;
    cache.klass = m_Classes.decisions;
    uint8_t reported = 0;
    ASSERT_NE(GetSerializationCommands(&cache, kWritePassKey, reported), nullptr);
    EXPECT_EQ(CountMessagesAtLine(190), 5u);
    FreeSerializationCommandCache(cache.serializationCommands.exchange(nullptr));
}

TEST_F(ScriptFieldCommandTest, CycleUnrollsToTheDepthLimitAndReportsOnce) {
    const ScriptFieldPass pass = PassWithKey(kTypeTreePassKey);
    SerializationCommandList list;
    BuildClassCommands(MakeClassWalkContext(m_Classes.cycleHolder, pass), list, false);
    // Classes at depth 1 to 8 alternate A, B; B at depth 8 keeps its number and loses its class field.
    const std::vector<std::string> expected = {"m_A",     "m_Value", "m_B",     "m_A",     "m_Value", "m_B",
                                               "m_A",     "m_Value", "m_B",     "m_A",     "m_Value", "m_B",
                                               "m_Value", "m_Value", "m_Value", "m_Value", "m_After"};
    EXPECT_EQ(CommandNames(list), expected);
    EXPECT_EQ(list.commands[0].args.commandCount, 15);
    EXPECT_EQ(list.depthLimitReported, 1);
    const std::vector<CapturedFieldLogMessage> messages = m_Scripting.GetMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, kDepthLimitText);
    EXPECT_EQ(messages[0].line, 67);
    EXPECT_EQ(messages[0].mode, 1u);
}

TEST_F(ScriptFieldCommandTest, DepthLimitIsReportedOnceForTheFourCachedBuildsAndOnEveryUncachedTransfer) {
    ScriptAssetCache cache;
    cache.klass = m_Classes.cycleHolder;
    uint8_t reported = 0;
    const SerializationCommandList* list = GetSerializationCommands(&cache, kTypeTreePassKey, reported);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(reported, 1);
    EXPECT_EQ(CountMessagesAtLine(67), 1u);
    EXPECT_EQ(GetSerializationCommands(&cache, kReadPassKey, reported),
              cache.serializationCommands.load()->Find(kReadPassKey));
    EXPECT_EQ(CountMessagesAtLine(67), 1u);
    FreeSerializationCommandCache(cache.serializationCommands.exchange(nullptr));

    ScriptingObject* instance = NewConstructedObject(m_Classes.cycleHolder);
    for (int i = 0; i < 2; ++i) {
        TypeTree tree;
        TypeTreeTransfer transfer(tree, 0, nullptr, 0);
        transfer.BeginField("Base", "CycleHolder", nullptr, 0);
        TransferScriptFields(transfer, instance, m_Classes.cycleHolder, nullptr);
        transfer.EndField();
    }
    EXPECT_EQ(CountMessagesAtLine(67), 3u);
}

TEST_F(ScriptFieldCommandTest, DepthLimitNamesTheScriptAssetOnlyOnTheMainThread) {
    ScriptAsset* script = m_Scripting.AddScriptAsset("CycleB");
    ASSERT_EQ(script->GetScriptClass(), m_Classes.cycleB);
    Build(m_Classes.cycleHolder);
    std::thread other([&] {
        ScriptingThread* thread = ScriptingThreadAttach();
        Build(m_Classes.cycleHolder);
        ScriptingThreadDetach(thread);
    });
    other.join();
    const std::vector<CapturedFieldLogMessage> messages = m_Scripting.GetMessages();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].instanceID, script->GetInstanceID());
    EXPECT_EQ(messages[1].instanceID, 0);
}

TEST_F(ScriptFieldCommandTest, CallbacksWrapTheirOwnFieldsOuterFirst) {
    ScriptFieldPass pass = PassWithKey(kWritePassKey);
    pass.serializationCallback = &InvokeBoth;
    SerializationCommandList list;
    BuildClassCommands(MakeClassWalkContext(m_Classes.receiver, pass), list, false);
    auto* receiver = reinterpret_cast<FieldTestReceiver*>(NewConstructedObject(m_Classes.receiver));
    receiver->m_Value = 5;
    ClearCallbackEvents();
    TypeTree tree;
    TypeTreeTransfer transfer(tree, 0, nullptr, 0);
    transfer.BeginField("Base", "Receiver", nullptr, 0);
    RunSerializationCommands(list, &transfer, ScriptDataTarget{1, receiver, m_Classes.receiver});
    transfer.EndField();
    // The null nested receiver was created (constructor run) before its callbacks ran on it.
    ASSERT_NE(receiver->m_Nested, nullptr);
    const std::vector<std::string> expected = {
        "Receiver.OnBeforeSerialize:5", "NestedReceiver.OnBeforeSerialize:0",
        "NestedReceiver.OnAfterDeserialize:0", "Receiver.OnAfterDeserialize:5"};
    EXPECT_EQ(GetCallbackEvents(), expected);
}

TEST_F(ScriptFieldCommandTest, TypeTreeTransferRunsNoCallback) {
    ScriptingObject* receiver = NewConstructedObject(m_Classes.receiver);
    ClearCallbackEvents();
    TypeTree tree;
    TypeTreeTransfer transfer(tree, 0, nullptr, 0);
    transfer.BeginField("Base", "Receiver", nullptr, 0);
    TransferScriptFields(transfer, receiver, m_Classes.receiver, nullptr);
    transfer.EndField();
    EXPECT_TRUE(GetCallbackEvents().empty());
    EXPECT_EQ(tree.m_Children.size(), 2u);
}

TEST_F(ScriptFieldCommandTest, NestedTargetsCreateMissingObjects) {
    auto* nesting = reinterpret_cast<FieldTestNesting*>(NewConstructedObject(m_Classes.nesting));
    const ScriptDataTarget target{1, nesting, m_Classes.nesting};
    SerializationCommandArgs item;
    item.fieldClass = m_Classes.item;
    item.typeCode = 18;
    item.offset =
        static_cast<int32_t>(ScriptingFieldGetOffset(ScriptingClassGetField(m_Classes.nesting, "m_Item")));
    const ScriptDataTarget itemTarget = NestedFieldTarget(item, target);
    ASSERT_NE(nesting->m_Item, nullptr);
    EXPECT_EQ(itemTarget.m_Data, nesting->m_Item);
    EXPECT_EQ(itemTarget.m_HasObjectHeader, 1);

    SerializationCommandArgs point = item;
    point.fieldClass = m_Classes.point;
    point.typeCode = 17;
    point.offset =
        static_cast<int32_t>(ScriptingFieldGetOffset(ScriptingClassGetField(m_Classes.nesting, "m_Point")));
    const ScriptDataTarget pointTarget = NestedFieldTarget(point, target);
    EXPECT_EQ(pointTarget.m_Data, &nesting->m_Point);
    EXPECT_EQ(pointTarget.m_HasObjectHeader, 0);

    const ScriptDataTarget noData{1, nullptr, nullptr};
    EXPECT_EQ(NestedFieldTarget(point, noData).m_Data, nullptr);
    EXPECT_NE(NestedFieldTarget(item, noData).m_Data, nullptr);
}

TEST_F(ScriptFieldCommandTest, ArrayElementTargetsReplaceNullElementsAndRewindTheElementCommands) {
    ScriptingArray* items = ScriptingArrayNew(m_Classes.item, 2);
    ScriptingArray* points = ScriptingArrayNew(m_Classes.point, 3);
    SerializationCommand commands[2];
    CommandRange range{commands, commands + 2, commands + 2, 0};
    ArrayElementTarget itemTarget(items, m_Classes.item, range);
    const ScriptDataTarget second = itemTarget(1);
    EXPECT_EQ(range.current, commands);
    EXPECT_EQ(range.remaining, 2u);
    auto* stored = *static_cast<ScriptingObject**>(ScriptingArrayWordAddress(items, 1));
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(second.m_Data, stored);
    EXPECT_EQ(*static_cast<ScriptingObject**>(ScriptingArrayWordAddress(items, 0)), nullptr);

    ArrayElementTarget pointTarget(points, m_Classes.point, range);
    const ScriptDataTarget third = pointTarget(2);
    EXPECT_EQ(third.m_HasObjectHeader, 0);
    EXPECT_EQ(third.m_Data, ScriptingArrayElementAddress(points, 2, sizeof(FieldTestPoint)));
}

TEST(ScriptFieldNames, PPtrTypeNameHoldsClassNamesOfAnyLength) {
    TempString name;
    MakeScriptPPtrTypeName("Enemy", name);
    EXPECT_EQ(name, "PPtr<$Enemy>");
    MakeScriptPPtrTypeName(kLongScriptClassName, name);
    EXPECT_EQ(name.size(), 150u + 7u);
    EXPECT_EQ(name.substr(0, 21), "PPtr<$LongNamedTarget");
    EXPECT_EQ(name.back(), '>');
}

TEST(ScriptFieldNames, ScriptStringStopsAtItsFirstZero) {
    TempString text("stale");
    ScriptStringToTempString(nullptr, text);
    EXPECT_TRUE(text.empty());
    ScriptStringToTempString(ScriptingStringNewLength("ab\0cd", 5), text);
    EXPECT_EQ(text, "ab");
    ScriptStringToTempString(ScriptingStringNew("h\xC3\xA9llo"), text);
    EXPECT_EQ(text, "h\xC3\xA9llo");
}

TEST(ScriptFieldCommandList, AppendDoublesCapacityAndCopiesBorrowedMemory) {
    SerializationCommandList list;
    std::vector<size_t> capacities;
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(list.Append(SerializationCommand{}));
        capacities.push_back(list.commands.capacity());
    }
    EXPECT_EQ(capacities, (std::vector<size_t>{1, 2, 4, 4, 8}));
    SerializationCommand borrowed[2];
    borrowed[0].args.offset = 7;
    SerializationCommandList external;
    external.commands.assign_external(borrowed, borrowed + 2);
    ASSERT_TRUE(external.Append(SerializationCommand{}));
    EXPECT_TRUE(external.commands.owns_data());
    EXPECT_EQ(external.commands[0].args.offset, 7);
    EXPECT_EQ(external.size(), 3u);
}

} // namespace
} // namespace Orvex
