// Assets/kit/Tests/TestScripts.cpp
#include "Assets/kit/Tests/TestScripts.h"

#include "Assets/kit/ScriptClass.h"
#include "Assets/kit/Tests/KitScene.h"
#include "Assets/kit/Tests/RegisteredScripts.h"
#include "Assets/kit/ValueDefinition.h"
#include "OrvexEngine/Api/DisallowMultipleComponent.h"
#include "OrvexEngine/Api/Light.h"
#include "OrvexEngine/Api/RequireComponent.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"

namespace Game::KitTests {

using Orvex::ManagedCoroutine;
using Orvex::ManagedImage;
using Orvex::ManagedObject;
using Orvex::ScriptBehaviourLayout;

// Defines the kit tests' classes in one image and holds the bodies of their coroutines and
// collection helpers. DefineKitTestClasses ties each C++ layout to its managed class, which has to
// happen before a test adds the script or NewTracked allocates through the recorded class. This
// coroutine polls its ready flag until it is set or timeoutMs runs out, then counts its end either
// way. NewTracked and CollectFully work together: the negative id given to filler objects keeps
// their finalizations out of the count of held ones.
ManagedCoroutine Poller::Start() {
    co_yield WaitForCoroutine(OrvexEngine::ScriptBehaviour(this), Poll([this] { return ready; }, timeoutMs));
    ++ends;
}

// Counts before it waits, so the first tick does not take the delay. The loop has no exit, so the
// coroutine ends only when it is stopped from outside.
ManagedCoroutine Ticker::Tick(float seconds) {
    for (;;) {
        ++ticks;
        co_yield WaitForSeconds(seconds);
    }
}

// Finalize sorts by the sign of id: a test passes zero or more for an object it holds, and a
// negative id marks garbage.
[[gnu::noinline]] Tracked* NewTracked(int32_t id) {
    auto* tracked =
        static_cast<Tracked*>(Orvex::ManagedHeap::NewObject(Orvex::ManagedTypeArgument<Tracked>::s_Class));
    tracked->id = id;
    return tracked;
}

void CollectFully() {
    // An object with a queued finalizer must outlive the collection that queued it, so its memory
    // can be reused only in a later round. The four rounds make 4000 filler objects in all.
    for (int round = 0; round < 4; ++round) {
        for (int index = 0; index < 1000; ++index)
            NewTracked(-1);
        Orvex::ManagedHeap::Collect();
        Orvex::ManagedHeap::RunPendingFinalizers();
    }
}

// The delegates and HeldPair are defined ahead of the classes whose fields use them.
void DefineKitTestClasses(ManagedImage& image) {
    DefineDelegate<Scale>(image, kKitTestNamespace, "Scale");
    DefineDelegate<Notify>(image, kKitTestNamespace, "Notify");
    DefineClass<Counter, ScriptBehaviourLayout>(image, kKitTestNamespace, "Counter")
        .SerializedField<&Counter::awakes>("awakes")
        .SerializedField<&Counter::starts>("starts")
        .SerializedField<&Counter::updates>("updates")
        .SerializedField<&Counter::speed>("speed")
        .SerializedField<&Counter::flag>("flag")
        .SerializedField<&Counter::label>("label")
        .Field<&Counter::target>("target")
        .Field<&Counter::offset>("offset")
        .Field<&Counter::scale>("scale")
        .Field<&Counter::values>("values")
        .Message<&Counter::Awake>(Messages::Awake)
        .Message<&Counter::Start>(Messages::Start)
        .Message<&Counter::Update>(Messages::Update)
        .Method<&Counter::AddAwakes>("AddAwakes")
        .Method<&Counter::Bump>("Bump");
    DefineClass<Tracked, ManagedObject>(image, kKitTestNamespace, "Tracked")
        .SerializedField<&Tracked::id>("id")
        .Finalizer<&Tracked::Finalize>();
    // Both members are references, and declaring them here is what lets PairHolder report
    // references of its own.
    DefineValue<HeldPair>(image, kKitTestNamespace, "HeldPair")
        .Field<&HeldPair::tracked>("tracked")
        .Field<&HeldPair::scale>("scale");
    DefineClass<PairHolder, ScriptBehaviourLayout>(image, kKitTestNamespace, "PairHolder")
        .Field<&PairHolder::count>("count")
        .Field<&PairHolder::pair>("pair");
    // Release is reached from OnDestroy and from the finalizer, so it can run twice for one
    // holder.
    DefineClass<Holder, ScriptBehaviourLayout>(image, kKitTestNamespace, "Holder")
        .Field<&Holder::callback>("callback")
        .Field<&Holder::state>("state")
        .Message<&Holder::OnDestroy>(Messages::OnDestroy)
        .Finalizer<&Holder::Finalize>();
    DefineClass<Lit, ScriptBehaviourLayout>(image, kKitTestNamespace, "Lit")
        .Attribute(OrvexEngine::RequireComponent::Of<OrvexEngine::Light>())
        .Attribute(OrvexEngine::DisallowMultipleComponent());
    DefineClass<Manager, ScriptBehaviourLayout>(image, kKitTestNamespace, "Manager")
        .Field<&Manager::claims>("claims")
        .Message<&Manager::Awake>(Messages::Awake)
        .Message<&Manager::OnDestroy>(Messages::OnDestroy);
    DefineClass<Plain, ManagedObject>(image, kKitTestNamespace, "Plain")
        .Field<&Plain::constructed>("constructed");
    DefineClass<Poller, ScriptBehaviourLayout>(image, kKitTestNamespace, "Poller")
        .SerializedField<&Poller::ready>("ready")
        .SerializedField<&Poller::timeoutMs>("timeoutMs")
        .SerializedField<&Poller::ends>("ends")
        .Message<&Poller::Start>(Messages::Start);
    DefineClass<BoxedCount, NativeBox>(image, kKitTestNamespace, "BoxedCount", Orvex::kManagedTypeSealed);
    // Tick is a named method and not a message, so the engine does not start it by itself.
    DefineClass<Ticker, ScriptBehaviourLayout>(image, kKitTestNamespace, "Ticker")
        .Field<&Ticker::ticks>("ticks")
        .Method<&Ticker::Tick>("Tick");
    // The registered classes join the same image, so tests find both forms in one assembly.
    DefineRegisteredTestClasses(image);
}

} // namespace Game::KitTests
