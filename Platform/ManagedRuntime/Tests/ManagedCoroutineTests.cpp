// Platform/ManagedRuntime/Tests/ManagedCoroutineTests.cpp
#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedCoroutineEnumerator.h"
#include "Platform/ManagedRuntime/ManagedException.h"
#include "Platform/ManagedRuntime/ManagedGCHandleTable.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Platform/ManagedRuntime/ManagedScriptFrame.h"
#include "Platform/ManagedRuntime/Tests/ManagedFlowTestImage.h"
#include "Platform/ManagedRuntime/Tests/ManagedTestImages.h"

#include <gtest/gtest.h>

namespace Orvex {
namespace {

// Steps an enumerator as the engine does: through the IEnumerator methods its class implements.
class EnumeratorSteps {
public:
    // Finds the interface's methods first and then the enumerator class's implementations of them,
    // so the steps go through the same dispatch as a call on IEnumerator. The class keeps a plain
    // pointer to the enumerator.
    explicit EnumeratorSteps(ManagedObject* enumerator) : m_Enumerator(enumerator) {
        ManagedClass* interface = GetCoreClass(kCoreEnumerator);
        m_MoveNext = enumerator->m_Class->GetVirtualMethod(interface->FindMethod("MoveNext", 0, 0));
        m_Current = enumerator->m_Class->GetVirtualMethod(interface->FindMethod("get_Current", 0, 0));
    }

    // 1 for true, 0 for false, -1 when it threw (the exception is kept).
    int MoveNext() {
        // The same slot serves each step and is not cleared here, so the 0 that tests expect after
        // a throw also depends on Invoke resetting it.
        ManagedObject* result = m_MoveNext->Invoke(m_Enumerator, nullptr, &m_Exception);
        if (m_Exception != nullptr)
            return -1;
        // Invoke returns the bool boxed, so the value is read from the object's data.
        return *static_cast<bool*>(ManagedObjectGetData(result)) ? 1 : 0;
    }
    ManagedObject* Current() {
        // A slot of its own, so that reading Current leaves the exception kept from MoveNext as it
        // was.
        ManagedObject* exception = nullptr;
        ManagedObject* current = m_Current->Invoke(m_Enumerator, nullptr, &exception);
        EXPECT_EQ(exception, nullptr);
        return current;
    }
    // The boxed int Current holds; -1 for null.
    int32_t CurrentInt() {
        ManagedObject* current = Current();
        // The counting bodies yield from 0 upwards, so -1 cannot be mistaken for a yielded value.
        return current != nullptr ? *static_cast<int32_t*>(ManagedObjectGetData(current)) : -1;
    }
    ManagedObject* GetException() const { return m_Exception; }

private:
    ManagedObject* m_Enumerator;
    const ManagedMethod* m_MoveNext;
    const ManagedMethod* m_Current;
    ManagedObject* m_Exception = nullptr;
};

// Calls the flow class's counting method on a new script with the count boxed as its one argument.
// The call makes the enumerator and leaves the body unstarted; a count of n then yields 0 to n -
// 1.
ManagedObject* StartCount(int32_t count) {
    const TestFlowClasses& flow = GetTestFlowClasses();
    ManagedObject* script = ManagedHeap::NewObject(flow.script);
    ManagedObject* boxed = ManagedHeap::BoxPrimitive(kManagedElementI4, &count);
    ManagedObject* slot = nullptr;
    ManagedObject* enumerator = flow.count->InvokeWithObjects(script, &boxed, 1, &slot);
    EXPECT_EQ(slot, nullptr);
    return enumerator;
}

TEST(ManagedCoroutine, MoveNextRunsToEachYieldAndCurrentShowsTheLast) {
    // The counter is shared with other tests, so the checks compare against its value at the start
    // rather than against a fixed number.
    const int32_t destroyedBefore = GetDestroyedBodyCount().load();
    ManagedObject* enumerator = StartCount(2);
    ASSERT_NE(enumerator, nullptr);
    EXPECT_TRUE(enumerator->m_Class->IsSubclassOf(GetCoreClass(kCoreEnumerator)));
    EnumeratorSteps steps(enumerator);
    // The body has not run: Current is null before the first step.
    EXPECT_EQ(steps.Current(), nullptr);
    EXPECT_EQ(steps.MoveNext(), 1);
    EXPECT_EQ(steps.CurrentInt(), 0);
    // A second read gives the same value, as only MoveNext advances the body.
    EXPECT_EQ(steps.CurrentInt(), 0);
    EXPECT_EQ(steps.MoveNext(), 1);
    EXPECT_EQ(steps.CurrentInt(), 1);
    // Both values are out, yet the body is still suspended at its last yield. It ends in the next
    // step, which returns false.
    EXPECT_EQ(GetDestroyedBodyCount().load(), destroyedBefore);
    EXPECT_EQ(steps.MoveNext(), 0);
    // The ended body's frame is gone at once; Current keeps the last yield.
    EXPECT_EQ(GetDestroyedBodyCount().load(), destroyedBefore + 1);
    EXPECT_EQ(steps.CurrentInt(), 1);
    // Stepping an ended coroutine stays false and must not touch the frame that is already
    // destroyed.
    EXPECT_EQ(steps.MoveNext(), 0);

    // With a count of 0 the body ends in its first step without a yield, so Current stays null.
    EnumeratorSteps empty(StartCount(0));
    EXPECT_EQ(empty.MoveNext(), 0);
    EXPECT_EQ(empty.Current(), nullptr);
}

// Each case yields once and throws in the second step. The exception must come out of MoveNext
// with its class and script frames intact, and the coroutine must count as ended afterwards.
TEST(ManagedCoroutine, ExceptionInAStepEndsTheCoroutine) {
    const TestFlowClasses& flow = GetTestFlowClasses();
    struct Case {
        const ManagedMethod* method;
        ManagedCoreClass exceptionClass;
        // The script line expected in the body's frame, which also labels the case when the
        // exception check fails.
        int32_t line;
    };
    const Case cases[] = {
        {flow.failAfterYield, kCoreArgumentException, 30},
        {flow.throwAfterYield, kCoreException, 40},
    };
    for (const Case& c : cases) {
        const int32_t destroyedBefore = GetDestroyedBodyCount().load();
        ManagedObject* script = ManagedHeap::NewObject(flow.script);
        ManagedObject* slot = nullptr;
        EnumeratorSteps steps(c.method->Invoke(script, nullptr, &slot));
        EXPECT_EQ(steps.MoveNext(), 1);
        EXPECT_EQ(steps.MoveNext(), -1);
        // An assertion that stops the test, because the cast below is valid only for an exception
        // object.
        ASSERT_TRUE(ManagedException::IsException(steps.GetException())) << c.line;
        auto* exception = static_cast<ManagedException*>(steps.GetException());
        EXPECT_EQ(exception->m_Class, GetCoreClass(c.exceptionClass));
        // The body runs in the frame of the call that made it, inside the step's own.
        ASSERT_EQ(exception->GetScriptFrameCount(), 2);
        EXPECT_EQ(exception->GetScriptFrame(0)->m_Method, c.method);
        EXPECT_STREQ(exception->GetScriptFrame(0)->m_File, "Later.cs");
        EXPECT_EQ(exception->GetScriptFrame(0)->m_Line, c.line);
        EXPECT_STREQ(exception->GetScriptFrame(1)->m_Method->GetName(), "MoveNext");
        // The throw destroys the body's frame once, and the step after it returns false instead of
        // raising again.
        EXPECT_EQ(GetDestroyedBodyCount().load(), destroyedBefore + 1);
        EXPECT_EQ(steps.MoveNext(), 0);
    }
}

// Runs in two halves. First a GC handle keeps the suspended enumerator alive, and the tracked
// object in its frame must survive collections; then the handle is freed, and both the object and
// the frame must go.
TEST(ManagedCoroutine, SuspendedCoroutineKeepsWhatItHoldsAlive) {
    const TestFlowClasses& flow = GetTestFlowClasses();
    int32_t id = 0;
    const uint32_t trackedHandle = NewTrackedObjectHandle(&id);
    const int32_t destroyedBefore = GetDestroyedBodyCount().load();
    uint32_t enumeratorHandle = 0;
    // Managed objects are touched on fresh stacks only, so this thread's stack holds none.
    RunOnFreshThread([&] {
        auto* script = static_cast<TestFlowScript*>(ManagedHeap::NewObject(flow.script));
        // The body reads the tracked object through this handle and frees it in its first step,
        // which is why that step is taken before any collection.
        script->m_HeldHandle = trackedHandle;
        ManagedObject* slot = nullptr;
        ManagedObject* enumerator =
            flow.script->FindMethod("HoldAcrossYield", 0, 0)->Invoke(script, nullptr, &slot);
        // The first step frees the handle: the body's local is then the only reference.
        EXPECT_TRUE(static_cast<ManagedCoroutineEnumerator*>(enumerator)->MoveNext());
        // From here the handle is what holds the enumerator, as the fresh thread's stack goes away
        // with its pointers.
        enumeratorHandle = GetManagedGCHandleTable().New(enumerator);
    });
    // ClearStackBelow comes before each collection so that stale pointers left in unused stack do
    // not keep objects alive. Finalizers run after it, since a collection only finds the objects
    // that are due.
    for (int round = 0; round < 3; ++round) {
        ClearStackBelow();
        ManagedHeap::Collect();
        ManagedHeap::RunPendingFinalizers();
    }
    EXPECT_FALSE(WasFinalized(id));

    // Just the number leaves the fresh thread. Carrying the object's pointer out would put a
    // reference on this stack and spoil the second half.
    int32_t yieldedId = 0;
    RunOnFreshThread([&] {
        auto* enumerator =
            static_cast<ManagedCoroutineEnumerator*>(GetManagedGCHandleTable().GetTarget(enumeratorHandle));
        // The second step resumes the body after the collections, and it yields the local it held
        // across the first yield.
        EXPECT_TRUE(enumerator->MoveNext());
        auto* tracked = static_cast<TestTracked*>(enumerator->GetCurrent());
        yieldedId = tracked != nullptr ? tracked->m_Id : 0;
    });
    EXPECT_EQ(yieldedId, id);

    // A suspended coroutine that nothing references any more is finalized with its frame, and
    // what the frame held goes too.
    GetManagedGCHandleTable().Free(enumeratorHandle);
    EXPECT_TRUE(CollectUntilFinalized(id));
    // The tracked object's finalizer may run in an earlier round than the destruction of the
    // frame, so the frame gets its own wait. Twenty rounds bound it, and the check below fails if
    // the frame is still there.
    for (int attempt = 0; attempt < 20 && GetDestroyedBodyCount().load() == destroyedBefore; ++attempt) {
        ClearStackBelow();
        ManagedHeap::Collect();
        ManagedHeap::RunPendingFinalizers();
    }
    EXPECT_EQ(GetDestroyedBodyCount().load(), destroyedBefore + 1);
}

} // namespace
} // namespace Orvex
