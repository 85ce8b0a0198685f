#include "Runtime/Core/Utilities/ModuleInterfaces.h"

#include "Runtime/Core/Threads/Mutex.h"

namespace Orvex {

namespace {

IAnimationStateNetworkProvider* g_AnimationStateNetworkProvider = nullptr;
IPhysics* g_Physics = nullptr;
IRaycast* g_Raycast = nullptr;
ITerrainManager* g_TerrainManager = nullptr;
IPhysics2D* g_Physics2D = nullptr;
IAnimation* g_Animation = nullptr;

struct AttachedThread {
    ThreadID thread{};
    void* runtimeThread = nullptr;
    int32_t count = 0;
};

constexpr int kAttachedThreadCount = 4;

struct AttachTable {
    Mutex mutex;
    ScriptingThreadHooks hooks;
    AttachedThread entries[kAttachedThreadCount];
};

// Made on first use, so attaching works whatever the order of static construction.
AttachTable& GetAttachTable() {
    static AttachTable table;
    return table;
}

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
    return g_AnimationStateNetworkProvider;
}

void SetIAnimationStateNetworkProvider(IAnimationStateNetworkProvider* provider) {
    g_AnimationStateNetworkProvider = provider;
}

IPhysics* GetIPhysics() {
    return g_Physics;
}

void SetIPhysics(IPhysics* physics) {
    g_Physics = physics;
}

IRaycast* GetIRaycast() {
    return g_Raycast;
}

void SetIRaycast(IRaycast* raycast) {
    g_Raycast = raycast;
}

ITerrainManager* GetITerrainManager() {
    return g_TerrainManager;
}

void SetITerrainManager(ITerrainManager* terrainManager) {
    g_TerrainManager = terrainManager;
}

void SetIPhysics2D(IPhysics2D* physics2D) {
    g_Physics2D = physics2D;
}

IAnimation* GetIAnimation() {
    return g_Animation;
}

void SetIAnimation(IAnimation* animation) {
    g_Animation = animation;
}

void SetScriptingThreadHooks(const ScriptingThreadHooks& hooks) {
    AttachTable& table = GetAttachTable();
    MutexLock lock(table.mutex);
    table.hooks = hooks;
}

ThreadID AttachCurrentThreadToScripting() {
    const ThreadID thread = Thread::GetCurrentThreadID();
    AttachTable& table = GetAttachTable();
    MutexLock lock(table.mutex);
    if (AttachedThread* entry = FindEntry(table, thread)) {
        ++entry->count;
        return thread;
    }
    AttachedThread* entry = FindFreeEntry(table);
    if (entry == nullptr)
        return ThreadID{};
    entry->thread = thread;
    entry->runtimeThread =
        table.hooks.attachCurrentThread != nullptr ? table.hooks.attachCurrentThread() : nullptr;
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
        if (table.hooks.detachThread != nullptr)
            table.hooks.detachThread(entry->runtimeThread);
        *entry = AttachedThread();
    }
    return true;
}

bool MethodFlagsSelectAny(uint32_t flags) {
    return (flags & (kMethodSearchStatic | kMethodSearchInstance | kMethodSearchNoParameters)) != 0;
}

bool MethodMatchesFlags(uint32_t flags, bool isStatic, int32_t parameterCount) {
    if ((flags & kMethodSearchInstance) != 0 && isStatic)
        return false;
    if ((flags & kMethodSearchStatic) != 0 && !isStatic)
        return false;
    return (flags & kMethodSearchNoParameters) == 0 || parameterCount < 1;
}

} // namespace Orvex
