// Assets/kit/Tests/DelegateTests.cpp
// Typed delegates filled from lambdas and member functions, invoked as scripts invoke them, and
// what the collector sees: a delegate held only by a declared field, and a managed object held only
// through native state, survive collections and are called.
#include "Assets/kit/Delegate.h"
#include "Assets/kit/Tests/KitScene.h"
#include "Assets/kit/Tests/TestScripts.h"
#include "OrvexEngine/Api/Display.h"
#include "OrvexEngine/Api/GameObject.h"
#include "Platform/ManagedRuntime/ManagedException.h"
#include "Platform/ManagedRuntime/ManagedLiveness.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

namespace Game::KitTests {
namespace DelegateTests {
namespace {

using namespace Orvex;

std::string ExceptionClassOf(ManagedObject* exception) {
    return exception != nullptr ? exception->m_Class->GetName() : "none";
}

TEST(Delegate, CallsALambdaWithItsCapturesArgumentsAndResult) {
    const int32_t factor = 7;
    Scale* scale = MakeDelegate<Scale>([factor](int32_t value) { return value * factor; });
    ASSERT_NE(scale, nullptr);
    EXPECT_EQ(scale->Invoke(6), 42);
    // Through the runtime's own invocation, as the engine and scripts call it.
    int32_t argument = 3;
    void* arguments[] = {&argument};
    ManagedObject* exception = nullptr;
    ManagedObject* boxed = scale->ManagedDelegate::Invoke(arguments, &exception);
    EXPECT_EQ(exception, nullptr);
    ASSERT_NE(boxed, nullptr);
    EXPECT_EQ(*static_cast<int32_t*>(ManagedObjectGetData(boxed)), 21);
}

TEST(Delegate, CallsAMemberFunctionOnItsObject) {
    KitScene scene;
    auto* counter = reinterpret_cast<Counter*>(scene.AddObject("Counted", {"Counter"}));
    Scale* scale = MakeDelegate<Scale>(counter, &Counter::AddAwakes);
    EXPECT_EQ(scale->Invoke(10), 11);
}

TEST(Delegate, PassesHandlesAndRaisesTheCallbacksException) {
    KitScene scene;
    scene.AddObject("Sender", {"Counter"});
    Notify* notify = MakeDelegate<Notify>([](OrvexEngine::GameObject sender, bool fail) {
        if (fail)
            RaiseManagedException(ManagedException::NewCore(kCoreArgumentException, "refused"));
        EXPECT_EQ(OrvexEngine::ToUTF8(sender.name()), "Sender");
    });
    OrvexEngine::GameObject sender = OrvexEngine::GameObject::Find("Sender");
    bool fail = false;
    void* arguments[] = {sender.GetLayout(), &fail};
    ManagedObject* exception = nullptr;
    notify->ManagedDelegate::Invoke(arguments, &exception);
    EXPECT_EQ(ExceptionClassOf(exception), "none");
    fail = true;
    notify->ManagedDelegate::Invoke(arguments, &exception);
    EXPECT_EQ(ExceptionClassOf(exception), "ArgumentException");
}

// An engine delegate class, as the kit makes delegates of it.
struct DisplaysUpdated : Delegate<void()> {
    using Layout = ManagedDelegate;
    static constexpr const char* kClassName = "DisplaysUpdatedDelegate";
};

// The façade's delegate types call their targets as a script's call does: an exception of a target
// raises on into the caller, and a null delegate raises the null dereference.
TEST(Delegate, AnEngineDelegateTypeCallsItsTargetsThroughTheFacade) {
    KitScene scene;
    OrvexEngine::ManagedClassOf<DisplaysUpdated>();
    int32_t calls = 0;
    int32_t* counted = &calls;
    auto* updated = MakeDelegate<DisplaysUpdated>([counted] { ++*counted; });
    ASSERT_NE(updated, nullptr);
    OrvexEngine::DisplaysUpdatedDelegate(updated).Invoke();
    EXPECT_EQ(calls, 1);
    auto* refusing = MakeDelegate<DisplaysUpdated>(
        [] { RaiseManagedException(ManagedException::NewCore(kCoreArgumentException, "refused")); });
    ManagedObject* raised = nullptr;
    try {
        OrvexEngine::DisplaysUpdatedDelegate(refusing).Invoke();
    } catch (...) {
        StoreCaughtException(&raised);
    }
    EXPECT_EQ(ExceptionClassOf(raised), "ArgumentException");
    raised = nullptr;
    try {
        OrvexEngine::DisplaysUpdatedDelegate().Invoke();
    } catch (...) {
        StoreCaughtException(&raised);
    }
    EXPECT_EQ(ExceptionClassOf(raised), "NullReferenceException");
}

[[gnu::noinline]] void HoldThroughFieldAndNativeState(Holder& holder) {
    Tracked* captured = NewTracked(5);
    holder.callback = MakeDelegate<Scale>([captured](int32_t value) { return value + captured->id; });
    holder.state.Get().tracked.Reset(NewTracked(9));
}

TEST(Delegate, AClosureAndNativeStateKeepWhatTheyReferToThroughCollections) {
    KitScene scene;
    auto* holder = reinterpret_cast<Holder*>(scene.AddObject("Holder", {"Holder"}));
    HoldThroughFieldAndNativeState(*holder);
    CollectFully();
    // The garbage went; the captured object and the one behind the native state stayed.
    EXPECT_GT(Tracked::s_FinalizedGarbage.load(), 0);
    EXPECT_EQ(Tracked::s_FinalizedHeld.load(), 0);
    ASSERT_NE(holder->callback, nullptr);
    EXPECT_EQ(holder->callback->Invoke(1), 6);
    Tracked* held = holder->state.Get().tracked.Get();
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->id, 9);
    EXPECT_EQ(held->m_Class, ManagedTypeArgument<Tracked>::s_Class);
}

// A lambda without captures has one byte of no set value; here it holds what would read as a
// reference's low byte. The closure keeps none of it, so the walk the unused-asset collection
// makes over references visits nothing through it.
TEST(Delegate, ALambdaWithoutCapturesLeavesTheReferenceWalkNothingToVisit) {
    auto callable = [](int32_t value) { return value + 1; };
    std::memset(static_cast<void*>(&callable), 0x88, sizeof callable);
    Scale* scale = MakeDelegate<Scale>(callable);
    ASSERT_NE(scale, nullptr);
    int32_t reached = 0;
    ManagedLiveness walk(nullptr, 4, [](ManagedObject**, int32_t count, void* total) {
        *static_cast<int32_t*>(total) += count;
    }, &reached);
    walk.FromRoot(scale);
    EXPECT_GE(reached, 1);
    EXPECT_EQ(scale->Invoke(1), 2);
}

struct Offset {
    int32_t amount;
};

[[gnu::noinline]] std::weak_ptr<Offset> HoldDelegateWithNativeState(Holder& holder) {
    auto offset = std::make_shared<Offset>(Offset{40});
    holder.callback = MakeDelegate<Scale>(offset, [](Offset& state, int32_t value) { return value + state.amount; });
    return offset;
}

// The state a closure keeps lives while the delegate is reachable and goes with its finalizer.
TEST(Delegate, NativeStateLivesWithItsDelegateAndGoesWithIt) {
    KitScene scene;
    auto* holder = reinterpret_cast<Holder*>(scene.AddObject("Holder", {"Holder"}));
    const std::weak_ptr<Offset> state = HoldDelegateWithNativeState(*holder);
    CollectFully();
    ASSERT_FALSE(state.expired());
    EXPECT_EQ(holder->callback->Invoke(2), 42);
    holder->callback = nullptr;
    for (int round = 0; round < 4 && !state.expired(); ++round)
        CollectFully();
    EXPECT_TRUE(state.expired());
    EXPECT_EQ(MakeDelegate<Scale>(std::shared_ptr<Offset>(), [](Offset&, int32_t value) { return value; }),
              nullptr);
}

[[gnu::noinline]] std::weak_ptr<int32_t> DropBoxedCount() {
    auto count = std::make_shared<int32_t>(5);
    BoxedCount* box = NewNativeBoxAs<BoxedCount>(count);
    EXPECT_EQ(box->m_Class, ManagedTypeArgument<BoxedCount>::s_Class);
    EXPECT_EQ(*box->Get(), 5);
    return count;
}

// A game class on NativeBox keeps the box's finalizer, which drops the state.
TEST(NativeBox, AGameValueOnTheBoxReleasesItsStateWhenCollected) {
    KitScene scene;
    const std::weak_ptr<int32_t> count = DropBoxedCount();
    for (int round = 0; round < 4 && !count.expired(); ++round)
        CollectFully();
    EXPECT_TRUE(count.expired());
}

} // namespace
} // namespace DelegateTests
} // namespace Game::KitTests
