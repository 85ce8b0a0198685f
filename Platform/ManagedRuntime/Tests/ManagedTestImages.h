// Platform/ManagedRuntime/Tests/ManagedTestImages.h
#pragma once
#include "Platform/ManagedRuntime/ManagedObject.h"

#include <cstdint>

namespace Orvex {

class ManagedClass;
class ManagedImage;
struct ManagedArray;
struct ManagedString;

// Two small compiled-in images for the runtime's tests: an engine image with the engine's object
// wrapper, and a script image whose classes derive from it.

struct TestEngineObject : ManagedObject {
    int32_t m_InstanceID;
    void* m_CachedPtr;

    int32_t Describe() { return 1; }
};

struct TestPlayer : TestEngineObject {
    int32_t m_Health;
    ManagedString* m_Name;
    TestEngineObject* m_Target;
    ManagedArray* m_Scores;

    int32_t Heal(int32_t amount);
    void HealFully() { m_Health = 100; }
    int32_t Describe() { return 2; }
    void TakeDamage(int32_t amount) { m_Health -= amount; }
    ManagedString* GetName() { return m_Name; }
    static int32_t Count();
};

struct TestHero : TestPlayer {
    int32_t Heal(int32_t first, int32_t second) { return first + second; }
};

struct TestPoint {
    int32_t m_X;
    ManagedObject* m_Tag;
};

// Records its id when finalized and frees the native block it owns.
struct TestTracked : ManagedObject {
    int32_t m_Id;
    void* m_NativeBlock;
    // A size no other test object has, so that a stale stack word left by another object never
    // points into the memory of a tracked one.
    char m_Padding[376];

    void Finalize();
};

struct TestImageClasses {
    ManagedImage* engineImage;
    ManagedImage* scriptImage;
    ManagedClass* engineObject;
    ManagedClass* player;
    ManagedClass* hero;
    ManagedClass* point;
    ManagedClass* mode;
    ManagedClass* damageable;
    ManagedClass* serializeField;
    ManagedClass* tracked;
};

// The test program registers the images once, after the runtime started.
void RegisterTestImages();
const TestImageClasses& GetTestClasses();

// A tracked object with a fresh id (ids below 4096 are observed). The collector treats any stack
// word as a possible reference, so these helpers touch tracked objects only on a fresh thread's
// stack, which is gone when they return: the calling thread's stack never holds one.
uint32_t NewTrackedObjectHandle(int32_t* id);
// The id of a handle's tracked object, 0 for none.
int32_t GetTrackedId(uint32_t handle);
bool WasFinalized(int32_t id);
// Overwrites the stack below the caller, where earlier frames may have left object addresses.
void ClearStackBelow();
// On the main thread: collects and runs finalizers until the object with the id is finalized or
// the attempts run out.
bool CollectUntilFinalized(int32_t id);

// Runs the body on a new thread, attached to the runtime, whose stack is fresh zeroed memory and
// is unmapped again when the body returns.
void RunOnFreshThreadImpl(void (*body)(void*), void* data);
template <typename Body>
void RunOnFreshThread(Body body) {
    RunOnFreshThreadImpl([](void* data) { (*static_cast<Body*>(data))(); }, &body);
}

// The static reference field of the player class.
extern ManagedObject* g_TestRegistry;

} // namespace Orvex
