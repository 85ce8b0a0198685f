// Assets/kit/Tests/TestScripts.h
#pragma once
// The kit tests' game classes, declared with the kit in their own assembly: a counter of its
// messages with a field of every kind, a manager, a poller, a ticker, a holder of a delegate and
// native state, a tracked object whose finalizations are counted and a class with attributes.
#include "Assets/kit/Delegate.h"
#include "Assets/kit/ManagedRef.h"
#include "Assets/kit/NativeHandle.h"
#include "Assets/kit/PersistentSingleton.h"
#include "Assets/kit/Waits.h"
#include "OrvexEngine/Api/Transform.h"

#include <atomic>
#include <cstdint>

namespace Orvex {
class ManagedImage;
}

namespace Game::KitTests {

struct Scale : Delegate<int32_t(int32_t)> {};
struct Notify : Delegate<void(OrvexEngine::GameObject, bool)> {};

struct Counter : Orvex::ScriptBehaviourLayout {
    int32_t awakes;
    int32_t starts;
    int32_t updates;
    float speed;
    bool flag;
    Orvex::ManagedString* label;
    OrvexEngine::Transform target;
    Orvex::Vector3Layout offset;
    Scale* scale;
    ArrayOf<int32_t>* values;

    void Awake() { ++awakes; }
    void Start() { ++starts; }
    void Update() { ++updates; }
    int32_t AddAwakes(int32_t amount) { return awakes + amount; }
    void Bump() { ++updates; }
};

// Finalizations are counted, those of garbage (a negative id) apart, so a test can tell whether
// the collector ran and whether it took an object that was still held.
struct Tracked : Orvex::ManagedObject {
    static inline std::atomic<int32_t> s_FinalizedGarbage{0};
    static inline std::atomic<int32_t> s_FinalizedHeld{0};
    int32_t id;

    void Finalize() { ++(id < 0 ? s_FinalizedGarbage : s_FinalizedHeld); }
};

// Made in a frame of its own, so that no word of the caller's frame refers to it.
Tracked* NewTracked(int32_t id);
// Collections with garbage of a closure's size between them, so that freed memory would be handed
// out again, each followed by the finalizers it queued.
void CollectFully();

// Held inline by a layout, as a screen holds its pop-up subscription: the collector finds the
// references inside only because the value declares them.
struct HeldPair {
    Tracked* tracked;
    Scale* scale;
};

// Whose only references are those inside its value.
struct PairHolder : Orvex::ScriptBehaviourLayout {
    int32_t count;
    HeldPair pair;
};

struct HeldState {
    ManagedRef<Tracked*> tracked;
};

struct Holder : Orvex::ScriptBehaviourLayout {
    Scale* callback;
    NativeHandle<HeldState> state;

    void OnDestroy() { state.Release(); }
    void Finalize() { state.Release(); }
};

struct Manager : PersistentSingleton<Manager> {
    int32_t claims;

    void Awake() {
        if (ClaimInstance())
            ++claims;
    }
    void OnDestroy() { ReleaseInstance(); }
};

// A plain manager, made on first access.
struct Plain : Singleton<Plain> {
    int32_t constructed;
    void Construct() { ++constructed; }
};

// Polls for its flag with the time-out in its field, then counts its end.
struct Poller : Orvex::ScriptBehaviourLayout {
    bool ready;
    int32_t timeoutMs;
    int32_t ends;

    Orvex::ManagedCoroutine Start();
};

// A game value that boxes native state, defined on the kit's NativeBox.
struct BoxedCount : NativeBoxOf<int32_t> {};

// Counts a tick, then waits the seconds, for ever: started and stopped by the kit's typed calls.
struct Ticker : Orvex::ScriptBehaviourLayout {
    int32_t ticks;

    Orvex::ManagedCoroutine Tick(float seconds);
};

// Needs a light beside it and is held once by a game object, as its attributes say.
struct Lit : Orvex::ScriptBehaviourLayout {};

void DefineKitTestClasses(Orvex::ManagedImage& image);

} // namespace Game::KitTests
