// Platform/ManagedRuntime/Tests/ManagedTestImages.cpp
#include "Platform/ManagedRuntime/Tests/ManagedTestImages.h"

#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedDomain.h"
#include "Platform/ManagedRuntime/ManagedField.h"
#include "Platform/ManagedRuntime/ManagedGCHandleTable.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Platform/ManagedRuntime/ManagedImage.h"
#include "Platform/ManagedRuntime/ManagedInvoker.h"
#include "Platform/ManagedRuntime/ManagedRuntime.h"
#include "Platform/ManagedRuntime/ManagedString.h"
#include "Platform/ManagedRuntime/ManagedThread.h"
#include "Platform/ManagedRuntime/Tests/ManagedTestFlags.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <pthread.h>
#include <sys/mman.h>

namespace Orvex {

// Builds the two test images, with a native C++ type behind most of the managed classes, and
// offers helpers to watch objects being collected. Registration hands a define function per image
// to the domain; these fill one shared table of classes, which the tests then read. Later
// definitions look up earlier ones in that table, so their order matters. The collection helpers
// do their work with object pointers on short-lived threads, so that no stale address on the
// caller's stack keeps an object alive.
ManagedObject* g_TestRegistry = nullptr;

namespace {

TestImageClasses g_Classes;
// Starts at 1, which leaves 0 free to mean that there is no object.
std::atomic<int32_t> g_NextTrackedId{1};
// Indexed by tracked id. Finalizers set the flags, and nothing here clears them, so an id is never
// used again.
std::atomic<bool> g_Finalized[4096];

constexpr uint32_t kVirtualMethod = kPublicMethod | kManagedMethodVirtual;

void DefineEngineImage(ManagedImage& image) {
    ManagedClass* object =
        image.DefineClass<TestEngineObject>("OrvexEngine", "Object", GetCoreClass(kCoreObject), kPublicClass);
    object->AddField("m_InstanceID", &TestEngineObject::m_InstanceID, GetCoreType(kCoreInt32),
                     kManagedFieldPrivate);
    object->AddField("m_CachedPtr", &TestEngineObject::m_CachedPtr, GetCoreType(kCoreIntPtr),
                     kManagedFieldPrivate);
    // The new slot begins a virtual method that Player's Describe overrides below.
    DefineManagedMethod<&TestEngineObject::Describe>(
        *object, "Describe", kVirtualMethod | kManagedMethodNewSlot, GetCoreType(kCoreInt32), {});
    g_Classes.engineObject = object;
}

void DefinePlayer(ManagedImage& image) {
    // A reference, not a copy. The engine object, the interface and the attribute class must be in
    // the table before this function runs.
    const TestImageClasses& c = g_Classes;
    ManagedClass* player = image.DefineClass<TestPlayer>("Game", "Player", c.engineObject, kPublicClass);
    player->AddInterface(c.damageable);
    player->AddField("m_Health", &TestPlayer::m_Health, GetCoreType(kCoreInt32), kManagedFieldPublic);
    ManagedField* name =
        player->AddField("m_Name", &TestPlayer::m_Name, GetCoreType(kCoreString), kManagedFieldPrivate);
    name->AddAttribute(c.serializeField);
    player->AddField("m_Target", &TestPlayer::m_Target, c.engineObject->GetType(), kManagedFieldPublic);
    player->AddField("m_Scores", &TestPlayer::m_Scores, GetCoreClass(kCoreInt32)->GetArrayClass(1)->GetType(),
                     kManagedFieldPublic);
    // Bound to the address of the native global, so managed and native code share one variable.
    player->AddStaticField("s_Registry", &g_TestRegistry, GetCoreType(kCoreObject), kManagedFieldPublic);
    DefineManagedMethod<&TestPlayer::Heal>(*player, "Heal", kPublicMethod, GetCoreType(kCoreInt32),
                                           {GetCoreType(kCoreInt32)});
    // Two C++ functions share the managed name Heal, and a lookup tells them apart by parameter
    // count: one for Heal, none for HealFully.
    DefineManagedMethod<&TestPlayer::HealFully>(*player, "Heal", kPublicMethod, GetCoreType(kCoreVoid), {});
    DefineManagedMethod<&TestPlayer::Describe>(*player, "Describe", kVirtualMethod, GetCoreType(kCoreInt32),
                                               {})
        ->SetOverridden(c.engineObject->FindMethod("Describe", 0, 0));
    // Final, so no subclass can replace it; it is tied to the interface's method, which must
    // already be defined for the lookup to find it.
    DefineManagedMethod<&TestPlayer::TakeDamage>(*player, "TakeDamage", kVirtualMethod | kManagedMethodFinal,
                                                 GetCoreType(kCoreVoid), {GetCoreType(kCoreInt32)})
        ->SetOverridden(c.damageable->FindMethod("TakeDamage", 1, 0));
    DefineManagedMethod<&TestPlayer::GetName>(*player, "GetName", kPublicMethod, GetCoreType(kCoreString), {})
        ->AddAttribute(c.serializeField);
    // A generic definition comes first, so that a search skips it for the plain overload.
    DefineManagedMethod<&TestPlayer::Count>(*player, "Count", kPublicMethod, GetCoreType(kCoreInt32), {})
        ->SetGenericDefinition(true);
    DefineManagedMethod<&TestPlayer::Count>(*player, "Count", kPublicMethod, GetCoreType(kCoreInt32), {});
    player->AddAttribute(c.serializeField);
    g_Classes.player = player;
}

void DefineScriptImage(ManagedImage& image) {
    g_Classes.serializeField = image.DefineClass<ManagedObject>(
        "Game", "SerializeField", GetCoreClass(kCoreAttribute), kPublicClass | kManagedTypeSealed);
    ManagedClass* damageable = image.DefineInterface("Game", "IDamageable", kManagedTypePublic);
    damageable->AddMethod(
        "TakeDamage", kPublicMethod | kManagedMethodVirtual | kManagedMethodAbstract | kManagedMethodNewSlot,
        GetCoreType(kCoreVoid), nullptr, {GetCoreType(kCoreInt32)});
    g_Classes.damageable = damageable;
    // Comes after the attribute and the interface, which it uses, and before Hero, which derives
    // from Player.
    DefinePlayer(image);
    ManagedClass* hero = image.DefineClass<TestHero>("Game", "Hero", g_Classes.player, kPublicClass);
    // Takes two parameters and isn't virtual, so it stands beside the inherited Heal overloads and
    // overrides neither.
    DefineManagedMethod<&TestHero::Heal>(*hero, "Heal", kPublicMethod, GetCoreType(kCoreInt32),
                                         {GetCoreType(kCoreInt32), GetCoreType(kCoreInt32)});
    g_Classes.hero = hero;
    ManagedClass* point = image.DefineValueType<TestPoint>("Game", "Point", kPublicClass);
    point->AddField("m_X", &TestPoint::m_X, GetCoreType(kCoreInt32), kManagedFieldPublic);
    // Gives this value type a reference to a managed object beside its plain integer.
    point->AddField("m_Tag", &TestPoint::m_Tag, GetCoreType(kCoreObject), kManagedFieldPublic);
    g_Classes.point = point;
    g_Classes.mode = image.DefineEnum("Game", "Mode", GetCoreClass(kCoreByte), kManagedTypePublic);
    ManagedClass* tracked =
        image.DefineClass<TestTracked>("Game", "Tracked", GetCoreClass(kCoreObject), kPublicClass);
    tracked->AddField("m_Id", &TestTracked::m_Id, GetCoreType(kCoreInt32), kManagedFieldPublic);
    // Described as a native pointer, not an object reference, because the block comes from malloc
    // and the finalizer must free it.
    tracked->AddField("m_NativeBlock", &TestTracked::m_NativeBlock, GetCoreType(kCoreIntPtr),
                      kManagedFieldPrivate);
    // Overriding the core object's finalizer connects the managed Finalize to the C++ one that
    // records the id.
    DefineManagedMethod<&TestTracked::Finalize>(
        *tracked, "Finalize", kManagedMethodFamily | kManagedMethodVirtual | kManagedMethodHideBySignature,
        GetCoreType(kCoreVoid), {})
        ->SetOverridden(GetCoreObjectFinalize());
    g_Classes.tracked = tracked;
}

// Returns a handle instead of the object, so the caller never holds its address. The native block
// belongs to the object until Finalize frees it.
uint32_t MakeTrackedObjectHandle(int32_t id) {
    auto* tracked = static_cast<TestTracked*>(ManagedHeap::NewObject(g_Classes.tracked));
    tracked->m_Id = id;
    tracked->m_NativeBlock = std::malloc(64);
    return GetManagedGCHandleTable().New(tracked);
}

} // namespace

// Uninstrumented, so that no unwritten redzone next to the scratch array keeps an old word.
__attribute__((noinline, no_sanitize("address"))) void ClearStackBelow() {
    // Volatile keeps the compiler from dropping writes that nobody reads. As the function isn't
    // inlined, the array lies in a frame of its own, over the stack that earlier, deeper calls
    // have left.
    volatile char scratch[65536];
    for (size_t index = 0; index < sizeof(scratch); ++index)
        scratch[index] = 0;
}

int32_t TestPlayer::Heal(int32_t amount) {
    m_Health += amount;
    return m_Health;
}

int32_t TestPlayer::Count() {
    return 7;
}

void TestTracked::Finalize() {
    // Keeps the id inside the flag array: 1 to 4095 are recorded, while an object whose id is
    // still 0 leaves no trace.
    if (m_Id > 0 && m_Id < 4096)
        g_Finalized[m_Id].store(true);
    std::free(m_NativeBlock);
    // Freeing null does nothing, so a second run of the finalizer would do no harm.
    m_NativeBlock = nullptr;
}

// The engine image goes first because Player, in the script image, derives from its Object class.
void RegisterTestImages() {
    ManagedDomain* domain = ManagedRuntime::GetDomain();
    g_Classes.engineImage = domain->RegisterImage("TestEngine", "TestEngine.dll", &DefineEngineImage);
    g_Classes.scriptImage = domain->RegisterImage("TestScripts", "TestScripts.dll", &DefineScriptImage);
}

const TestImageClasses& GetTestClasses() {
    return g_Classes;
}

uint32_t NewTrackedObjectHandle(int32_t* id) {
    const int32_t newId = g_NextTrackedId.fetch_add(1);
    uint32_t handle = 0;
    // The raw pointer exists only on the other thread's stack, which is gone when this returns.
    RunOnFreshThread([&] { handle = MakeTrackedObjectHandle(newId); });
    *id = newId;
    return handle;
}

int32_t GetTrackedId(uint32_t handle) {
    int32_t id = 0;
    RunOnFreshThread([&] {
        auto* tracked = static_cast<TestTracked*>(GetManagedGCHandleTable().GetTarget(handle));
        // Yields 0 when the handle has no target, a value no tracked object gets from
        // NewTrackedObjectHandle.
        id = tracked != nullptr ? tracked->m_Id : 0;
    });
    return id;
}

bool WasFinalized(int32_t id) {
    // The id is used as an index without a check, so it must lie between 0 and 4095.
    return g_Finalized[id].load();
}

void RunOnFreshThreadImpl(void (*body)(void*), void* data) {
    constexpr size_t kStackSize = 1 << 20;
    // The stack of 1 << 20 bytes, 1 MiB, is mapped here so that it can be unmapped at the end
    // together with every address left on it.
    void* stack = mmap(nullptr, kStackSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (stack == MAP_FAILED)
        std::abort();
    struct Call {
        void (*body)(void*);
        void* data;
    } call = {body, data};
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstack(&attributes, stack, kStackSize);
    pthread_t thread;
    auto routine = [](void* argument) -> void* {
        // The thread must be attached before the body touches managed objects, and is detached
        // once the body has returned.
        ManagedThread* attached = ManagedThread::Attach();
        auto* target = static_cast<Call*>(argument);
        target->body(target->data);
        ManagedThread::Detach(attached);
        return nullptr;
    };
    if (pthread_create(&thread, &attributes, routine, &call) != 0)
        std::abort();
    // The thread reads call through a pointer into this frame and runs on the mapped stack, so
    // both must stay until it has ended.
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attributes);
    munmap(stack, kStackSize);
}

bool CollectUntilFinalized(int32_t id) {
    // One pass may not be enough, since a stray word on a scanned stack can still look like a
    // reference. Each of up to 20 rounds wipes old stack words, collects, then runs the finalizers
    // that the collection made due; the flag is set only in that last step.
    for (int attempt = 0; attempt < 20 && !WasFinalized(id); ++attempt) {
        ClearStackBelow();
        ManagedHeap::Collect();
        ManagedHeap::RunPendingFinalizers();
    }
    return WasFinalized(id);
}

} // namespace Orvex
