/*
 * Gives the core typed access to the interfaces that higher areas install, counts script
 * attachments per thread and tests methods against search flags. The getters and setters pass
 * straight to the module registry, and a getter returns null while nothing is installed. Attaching
 * and detaching share one locked table and must be paired on the same thread.
 */
#include "Runtime/Core/Utilities/ModuleInterfaces.h"

#include "Runtime/Core/Threads/Mutex.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"

#include <pthread.h>

namespace Orvex {

namespace {

struct AttachedThread {
    ThreadID thread{};
    void* runtimeThread = nullptr;
    int32_t count = 0;
};

// The limit on threads attached at the same time; one more is refused with an empty ThreadID.
constexpr int kAttachedThreadCount = 4;

struct AttachTable {
    Mutex mutex;
    AttachedThread entries[kAttachedThreadCount];
};

// Made on first use, so attaching works whatever the order of static construction.
AttachTable& GetAttachTable() {
    static AttachTable table;
    return table;
}

// A default ThreadID marks an unused entry, which is why detaching resets the whole entry.
bool IsFree(const AttachedThread& entry) {
    return pthread_equal(entry.thread, ThreadID{}) != 0;
}

AttachedThread* FindEntry(AttachTable& table, ThreadID thread) {
    for (AttachedThread& entry : table.entries) {
        if (!IsFree(entry) && pthread_equal(entry.thread, thread) != 0)
            return &entry;
    }
    return nullptr;
}

AttachedThread* FindFreeEntry(AttachTable& table) {
    for (AttachedThread& entry : table.entries) {
        if (IsFree(entry))
            return &entry;
    }
    return nullptr;
}

} // namespace

IAnimationStateNetworkProvider* GetIAnimationStateNetworkProvider() {
    return FindModuleInterface<IAnimationStateNetworkProvider>();
}

void SetIAnimationStateNetworkProvider(IAnimationStateNetworkProvider* provider) {
    InstallModuleInterface<IAnimationStateNetworkProvider>(provider);
}

IPhysics* GetIPhysics() {
    return FindModuleInterface<IPhysics>();
}

void SetIPhysics(IPhysics* physics) {
    InstallModuleInterface<IPhysics>(physics);
}

IRaycast* GetIRaycast() {
    return FindModuleInterface<IRaycast>();
}

void SetIRaycast(IRaycast* raycast) {
    InstallModuleInterface<IRaycast>(raycast);
}

ITerrainManager* GetITerrainManager() {
    return FindModuleInterface<ITerrainManager>();
}

void SetITerrainManager(ITerrainManager* terrainManager) {
    InstallModuleInterface<ITerrainManager>(terrainManager);
}

void SetIPhysics2D(IPhysics2D* physics2D) {
    InstallModuleInterface<IPhysics2D>(physics2D);
}

IAnimation* GetIAnimation() {
    return FindModuleInterface<IAnimation>();
}

void SetIAnimation(IAnimation* animation) {
    InstallModuleInterface<IAnimation>(animation);
}

ThreadID AttachCurrentThreadToScripting() {
    const ThreadID thread = Thread::GetCurrentThreadID();
    AttachTable& table = GetAttachTable();
    MutexLock lock(table.mutex);
    // Nested attaches only raise the count, so the runtime is asked once. Two attaches bring it to
    // 2; the first detach leaves 1, and the second reaches 0, detaches the thread and frees the
    // entry.
    if (AttachedThread* entry = FindEntry(table, thread)) {
        ++entry->count;
        return thread;
    }
    AttachedThread* entry = FindFreeEntry(table);
    if (entry == nullptr)
        return ThreadID{};
    entry->thread = thread;
    // Falls back on the interface's default object when no scripting services are installed, so no
    // null check is needed.
    entry->runtimeThread = GetModuleInterface<ScriptingThreadServices>().AttachCurrentThread();
    entry->count = 1;
    return thread;
}

bool DetachCurrentThreadFromScripting() {
    AttachTable& table = GetAttachTable();
    MutexLock lock(table.mutex);
    AttachedThread* entry = FindEntry(table, Thread::GetCurrentThreadID());
    if (entry == nullptr)
        return false;
    if (--entry->count == 0) {
        GetModuleInterface<ScriptingThreadServices>().DetachThread(entry->runtimeThread);
        *entry = AttachedThread();
    }
    return true;
}

// False for kMethodSearchNoParents alone, as 0x8 shares no bit with the three that
// MethodMatchesFlags tests.
bool MethodFlagsSelectAny(uint32_t flags) {
    return (flags & (kMethodSearchInstanceOnly | kMethodSearchStaticOnly | kMethodSearchNoParameters)) != 0;
}

// The set bits must all be met: 0x5 accepts only an instance method without parameters, 0x3
// accepts nothing, and 0 accepts every method.
bool MethodMatchesFlags(uint32_t flags, bool isStatic, int32_t parameterCount) {
    if ((flags & kMethodSearchInstanceOnly) != 0 && isStatic)
        return false;
    if ((flags & kMethodSearchStaticOnly) != 0 && !isStatic)
        return false;
    return (flags & kMethodSearchNoParameters) == 0 || parameterCount < 1;
}

} // namespace Orvex
