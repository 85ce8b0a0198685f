// Platform/ManagedRuntime/Tests/ManagedDelegateTests.cpp
#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedDelegate.h"
#include "Platform/ManagedRuntime/ManagedException.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Platform/ManagedRuntime/Tests/ManagedFlowTestImage.h"
#include "Platform/ManagedRuntime/Tests/ManagedTestImages.h"

#include <gtest/gtest.h>

#include <vector>

namespace Orvex {
namespace {

// Exercises delegates made of (target, method) pairs: how they are created, combined and invoked,
// and when creation or combining is refused. The two helpers build a script with a chosen id and a
// one-pair delegate on its recording method. Invoked recorders append to the list behind
// GetRecordedCalls, which outlives a single test, so the tests that compare it clear it just
// before invoking. Exceptions come back through the slot passed to Invoke, and the tests read
// success or failure from that slot.
TestFlowScript* NewScript(int32_t id) {
    auto* script = static_cast<TestFlowScript*>(ManagedHeap::NewObject(GetTestFlowClasses().script));
    script->m_Id = id;
    return script;
}

ManagedDelegate* NewRecorder(int32_t id) {
    return ManagedDelegate::New(GetTestFlowClasses().callback, NewScript(id), GetTestFlowClasses().record);
}

TEST(ManagedDelegate, InvokesItsPairsInOrder) {
    const TestFlowClasses& flow = GetTestFlowClasses();
    ManagedDelegate* first = NewRecorder(1);
    ManagedDelegate* second = NewRecorder(2);
    ManagedDelegate* staticPair = ManagedDelegate::New(flow.callback, nullptr, flow.recordStatic);
    ASSERT_NE(staticPair, nullptr);
    // The inner calls give {first, second} and {staticPair, first}; joining them yields four flat
    // pairs, not a delegate of two delegates. A pair that occurs twice is kept twice.
    ManagedDelegate* combined = ManagedDelegate::Combine(ManagedDelegate::Combine(first, second),
                                                         ManagedDelegate::Combine(staticPair, first));
    ASSERT_NE(combined, nullptr);
    ASSERT_EQ(combined->GetInvocationCount(), 4);
    EXPECT_EQ(combined->GetTarget(0), first->m_Target);
    EXPECT_EQ(combined->GetTarget(1), second->m_Target);
    EXPECT_EQ(combined->GetTarget(2), nullptr);
    EXPECT_EQ(combined->GetMethod(2), flow.recordStatic);
    // A combined delegate names its last pair in place.
    EXPECT_EQ(combined->m_Target, first->m_Target);

    GetRecordedCalls().clear();
    int32_t value = 5;
    void* arguments[] = {&value};
    // Starting from a non-null slot makes the null check below meaningful: Invoke has to clear it,
    // not merely leave it alone.
    ManagedObject* slot = combined;
    EXPECT_EQ(combined->Invoke(arguments, &slot), nullptr);
    EXPECT_EQ(slot, nullptr);
    // Instance pairs record id * 100 + value, so ids 1 and 2 with value 5 give 105 and 205. The
    // static pair has no id and records the bare 5.
    EXPECT_EQ(GetRecordedCalls(), (std::vector<int32_t>{105, 205, 5, 105}));
    // The parts are unchanged.
    EXPECT_EQ(first->GetInvocationCount(), 1);
    // With one side null, the other operand itself comes back, not a copy: the comparison is of
    // pointers.
    EXPECT_EQ(ManagedDelegate::Combine(nullptr, second), second);
    EXPECT_EQ(ManagedDelegate::Combine(first, nullptr), first);
}

TEST(ManagedDelegate, BindsTheOverrideOfTheTargetsClass) {
    const TestImageClasses& c = GetTestClasses();
    ManagedObject* player = ManagedHeap::NewObject(c.player);
    // The method is looked up on the base class while the target is a player, so the boxed 2 below
    // has to come from the method that New selects for the target's class.
    ManagedDelegate* describe = ManagedDelegate::New(GetTestFlowClasses().callback, player,
                                                     c.engineObject->FindMethod("Describe", 0, 0));
    ASSERT_NE(describe, nullptr);
    ManagedObject* slot = nullptr;
    ManagedObject* result = describe->Invoke(nullptr, &slot);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(*static_cast<int32_t*>(ManagedObjectGetData(result)), 2);
}

TEST(ManagedDelegate, FirstExceptionEndsTheInvocation) {
    const TestFlowClasses& flow = GetTestFlowClasses();
    ManagedDelegate* failing = ManagedDelegate::New(flow.callback, NewScript(3), flow.fail);
    // The failing pair stands between two recorders, so the list shows both that the earlier pair
    // ran and that the later one did not.
    ManagedDelegate* combined =
        ManagedDelegate::Combine(ManagedDelegate::Combine(NewRecorder(1), failing), NewRecorder(2));
    ASSERT_NE(combined, nullptr);
    GetRecordedCalls().clear();
    int32_t value = 7;
    void* arguments[] = {&value};
    ManagedObject* slot = nullptr;
    EXPECT_EQ(combined->Invoke(arguments, &slot), nullptr);
    ASSERT_TRUE(ManagedException::IsException(slot));
    EXPECT_EQ(slot->m_Class, GetCoreClass(kCoreArgumentException));
    // Had the invocation gone on after the exception, 207 from the second recorder would follow.
    EXPECT_EQ(GetRecordedCalls(), (std::vector<int32_t>{107}));
}

TEST(ManagedDelegate, RefusesPairsThatDoNotFit) {
    const TestFlowClasses& flow = GetTestFlowClasses();
    const TestImageClasses& c = GetTestClasses();
    ManagedObject* script = NewScript(1);
    ManagedObject* player = ManagedHeap::NewObject(c.player);
    // Not a delegate class, an abstract one, an instance method without a target or on an object
    // of another class, a static method with a target.
    EXPECT_EQ(ManagedDelegate::New(c.player, script, flow.record), nullptr);
    EXPECT_EQ(ManagedDelegate::New(GetCoreClass(kCoreMulticastDelegate), script, flow.record), nullptr);
    EXPECT_EQ(ManagedDelegate::New(flow.callback, nullptr, flow.record), nullptr);
    EXPECT_EQ(ManagedDelegate::New(flow.callback, player, flow.record), nullptr);
    EXPECT_EQ(ManagedDelegate::New(flow.callback, script, flow.recordStatic), nullptr);
    EXPECT_EQ(ManagedDelegate::New(flow.callback, script, nullptr), nullptr);
    // The same target and method are accepted here, so the refusal below can come only from the
    // two delegates having different classes.
    ManagedDelegate* other = ManagedDelegate::New(flow.otherCallback, script, flow.record);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(ManagedDelegate::Combine(NewRecorder(2), other), nullptr);
}

} // namespace
} // namespace Orvex
