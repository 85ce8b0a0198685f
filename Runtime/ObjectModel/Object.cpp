#include "Runtime/ObjectModel/Object.h"

#include "Runtime/Core/Memory/Allocation.h"
#include "Runtime/Core/Memory/BlockPool.h"
#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/Core/Threads/Mutex.h"
#include "Runtime/Core/Threads/Thread.h"
#include "Runtime/Core/Utilities/Format.h"
#include "Runtime/Core/Utilities/InitCallbacks.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/ObjectModel/ClassCallbackTable.h"
#include "Runtime/ObjectModel/ClassRegistration.h"
#include "Runtime/ObjectModel/ClassRegistry.h"
#include "Runtime/ObjectModel/LoadedObjectMap.h"
#include "Runtime/ObjectModel/ScriptingObjectInterface.h"
#include "Runtime/ObjectModel/Serialize/PersistentManager.h"

#include <algorithm>
#include <atomic>
#include <iterator>
#include <new>
#include <string>

namespace Orvex {

// Three pointers: 24 bytes a node in the "EventManager" pool.
struct ObjectEventNode {
    void* userData;
    ObjectEventNode* next;
    ObjectEventCallback callback;
};

namespace {

constexpr size_t kEventPoolBubbleSize = 4096;
constexpr int32_t kInstanceIDClashLine = 1214;
constexpr uint32_t kInstanceIDClashMode = kLogFatal | kLogError;

// The loaded-object map lock also guards the run-time ID counter inside the map.
Mutex g_ObjectIDMapMutex;
// How deep the calling thread holds the map lock, so destructors that must give it up around a
// wait know whether they run under it.
thread_local int32_t t_ObjectIDMapDepth = 0;

class ObjectIDMapLock {
public:
    ObjectIDMapLock() { LockObjectIDMapMutex(); }
    ~ObjectIDMapLock() { UnlockObjectIDMapMutex(); }
    ObjectIDMapLock(const ObjectIDMapLock&) = delete;
    ObjectIDMapLock& operator=(const ObjectIDMapLock&) = delete;
};
LoadedObjectMap* g_LoadedObjects = nullptr;
ClassRegistry* g_ClassRegistry = nullptr;
ClassCallbackTable* g_ClassCallbacks = nullptr;
uint32_t g_ClassRegistryGeneration = 1;
BlockPool* g_EventNodePool = nullptr;
bool g_DisableImmediateDestruction = false;
DestroyObjectDelayedHook g_DestroyObjectDelayedHook = nullptr;

void CreateObjectModelState() {
    g_ClassRegistry = ORVEX_NEW(ClassRegistry, kMemBaseObject);
    g_LoadedObjects = ORVEX_NEW(LoadedObjectMap, kMemBaseObject);
}

void DestroyObjectModelState() {
    ORVEX_DELETE(g_LoadedObjects, kMemBaseObject);
    g_LoadedObjects = nullptr;
    ORVEX_DELETE(g_ClassRegistry, kMemBaseObject);
    g_ClassRegistry = nullptr;
}

void CreateEventNodePool() {
    g_EventNodePool = ORVEX_NEW(BlockPool, kMemPoolAlloc, false, "EventManager", sizeof(ObjectEventNode),
                                kEventPoolBubbleSize, kMemPoolAlloc);
}

void DestroyEventNodePool() {
    ORVEX_DELETE(g_EventNodePool, kMemPoolAlloc);
    g_EventNodePool = nullptr;
}

RegisterRuntimeInitializeAndCleanup s_ObjectModelCallbacks(CreateObjectModelState, DestroyObjectModelState);
RegisterRuntimeInitializeAndCleanup s_EventNodePoolCallbacks(CreateEventNodePool, DestroyEventNodePool);

ClassCallbackTable& GetClassCallbacks() {
    if (g_ClassCallbacks == nullptr)
        g_ClassCallbacks = ORVEX_NEW(ClassCallbackTable, kMemBaseObject, kMemBaseObject);
    return *g_ClassCallbacks;
}

// The caller holds the loaded-object map lock.
bool EnterInIDMap(Object* object) {
    if (g_LoadedObjects->Insert(object->GetInstanceID(), object))
        return true;
    const std::string message =
        Format("Instance ID %d is already in use or reserved; the %s is not registered",
               object->GetInstanceID(), object->GetClassName());
    ReportLogMessage(message.c_str(), 0, "", kInstanceIDClashLine, kInstanceIDClashMode,
                     object->GetInstanceID(), 0);
    return false;
}

Object* FindInIDMap(int32_t instanceID) {
    ObjectIDMapLock lock;
    return g_LoadedObjects->Find(instanceID);
}

// Visits the loaded objects whose class derives from the class; under the lock.
template <class Visitor>
int32_t ForEachObjectOfType(int32_t classID, Visitor&& visit) {
    ObjectIDMapLock lock;
    int32_t count = 0;
    g_LoadedObjects->ForEach([&](int32_t instanceID, Object* object) {
        if (object != nullptr && Object::IsDerivedFrom(object->GetClassIDFromFlags(), classID)) {
            visit(instanceID, object);
            ++count;
        }
    });
    return count;
}

void RegisterObjectClass() {
    Object::RegisterClass(Object::kObjectClassID, -1, "Object", sizeof(Object), nullptr, true);
}

} // namespace

std::atomic<uint64_t> g_ObjectRemovalCount{0};

const uint32_t* Object::s_DerivedFromMatrix = nullptr;
uint32_t Object::s_DerivedClassRows[kClassCount][kClassRowWordCount] = {};
uint32_t Object::s_LeafClasses[kClassRowWordCount] = {};

Object::Object(MemLabelId label, ObjectCreationMode)
    : m_Flags(static_cast<uint32_t>(label) & kMemoryLabelMask) {}

Object::~Object() {
    if (m_CachedScriptingObject != nullptr)
        SetCachedScriptingObject(nullptr);
}

bool Object::MainThreadCleanup() {
    return false;
}

void Object::OnLoaded(int32_t) {}
void Object::OnLoadedThreaded() {}
void Object::CheckConsistency() {}
void Object::Reset() {}
void Object::ResetAfterAdd() {}

const char* Object::GetName() const {
    return "";
}

void Object::SetName(const char*) {}

bool Object::IsSpecialDependencyClass() const {
    return false;
}

void Object::SetHideFlags(uint32_t flags) {
    m_Flags =
        (m_Flags & ~(kHideFlagsMask << kHideFlagsShift)) | ((flags & kHideFlagsMask) << kHideFlagsShift);
}

uint32_t Object::GetRuntimeMemorySize() const {
    return 0;
}

int32_t Object::GetClassID() const {
    return kObjectClassID;
}

bool Object::IsScriptComponent() const {
    return false;
}

void Object::TransferWrite(BinaryTransferWriter&) {}
void Object::TransferRead(BinaryTransferReader&) {}
void Object::TransferRemap(RemapPPtrTransfer&) {}
void Object::TransferTypeTree(TypeTreeTransfer&) {}

void Object::SetIsPersistent(bool persistent) {
    m_Flags = persistent ? (m_Flags | kPersistentBit) : (m_Flags & ~kPersistentBit);
}

const char* Object::GetClassName() const {
    return ClassIDToString(GetClassIDFromFlags());
}

void Object::SetCachedScriptingObject(ScriptingObject* wrapper) {
    if (wrapper == m_CachedScriptingObject)
        return;
    // A replaced wrapper must not keep pointing at this object.
    if (m_CachedScriptingObject != nullptr) {
        ScriptingObjectSetCachedPtr(m_CachedScriptingObject, nullptr);
        ScriptingGCHandleFree(m_ScriptingGCHandle);
        m_ScriptingGCHandle = 0;
        m_CachedScriptingObject = nullptr;
    }
    if (wrapper != nullptr) {
        m_ScriptingGCHandle = ScriptingGCHandleNew(wrapper, kScriptingGCHandleStrong);
        m_CachedScriptingObject = wrapper;
    }
}

void Object::AddEvent(ObjectEventCallback callback, void* userData) {
    void* memory = g_EventNodePool->Allocate();
    if (memory == nullptr)
        return;
    m_EventList = new (memory) ObjectEventNode{userData, m_EventList, callback};
}

void Object::RemoveEvent(ObjectEventCallback callback, void* userData) {
    for (ObjectEventNode** link = &m_EventList; *link != nullptr; link = &(*link)->next) {
        ObjectEventNode* node = *link;
        if (node->callback == callback && node->userData == userData) {
            *link = node->next;
            g_EventNodePool->Deallocate(node);
            return;
        }
    }
}

bool Object::HasEvent(ObjectEventCallback callback, void* userData) const {
    for (const ObjectEventNode* node = m_EventList; node != nullptr; node = node->next) {
        if (node->callback == callback && node->userData == userData)
            return true;
    }
    return false;
}

void Object::InvokeEvent(int32_t eventCode) {
    // The successor is read first: a callback may remove its own node.
    for (ObjectEventNode* node = m_EventList; node != nullptr;) {
        ObjectEventNode* next = node->next;
        node->callback(node->userData, this, eventCode);
        node = next;
    }
}

void Object::ClearEvents() {
    while (m_EventList != nullptr) {
        ObjectEventNode* next = m_EventList->next;
        g_EventNodePool->Deallocate(m_EventList);
        m_EventList = next;
    }
}

void Object::AssignInstanceID(int32_t instanceID) {
    m_InstanceID = instanceID;
    m_Flags =
        (m_Flags & ((1u << kClassIDShift) - 1)) | (static_cast<uint32_t>(GetClassID()) << kClassIDShift);
}

Object* Object::AllocateNextInstanceID(Object* object) {
    ObjectIDMapLock lock;
    object->AssignInstanceID(g_LoadedObjects->NextRuntimeInstanceID());
    EnterInIDMap(object);
    return object;
}

bool Object::RegisterInstanceID(Object* object) {
    ObjectIDMapLock lock;
    return EnterInIDMap(object);
}

bool Object::SetClassIDAndRegister(Object* object) {
    object->AssignInstanceID(object->m_InstanceID);
    return EnterInIDMap(object);
}

Object* Object::Produce(int32_t classID, int32_t instanceID, MemLabelId label, ObjectCreationMode mode) {
    const RTTI* record = ClassIDToRTTI(classID);
    if (record == nullptr || record->factory == nullptr)
        return nullptr;
    Object* object = record->factory(label, mode);
    if (object == nullptr)
        return nullptr;
    if (instanceID == 0) {
        if (mode != kCreateObjectDefaultNoLock)
            return AllocateNextInstanceID(object);
        object->AssignInstanceID(g_LoadedObjects->NextRuntimeInstanceID());
        EnterInIDMap(object);
        return object;
    }
    object->AssignInstanceID(instanceID);
    bool entered = true;
    if (mode == kCreateObjectDefault)
        entered = RegisterInstanceID(object);
    else if (mode == kCreateObjectDefaultNoLock)
        entered = EnterInIDMap(object);
    if (entered)
        return object;
    DeleteUnregistered(object);
    return nullptr;
}

void Object::DeleteUnregistered(Object* object) {
    object->m_InstanceID = 0;
    DeleteObjectMemory(object);
}

void Object::RegisterClass(int32_t classID, int32_t baseClassID, const char* name, uint32_t size,
                           ObjectFactory factory, bool isAbstract) {
    g_ClassRegistry->RegisterClass(classID, baseClassID, name, size, factory, isAbstract);
}

const Object::RTTI* Object::ClassIDToRTTI(int32_t classID) {
    return g_ClassRegistry->FindClass(classID);
}

const char* Object::ClassIDToString(int32_t classID) {
    const RTTI* record = ClassIDToRTTI(classID);
    return record != nullptr ? record->className.c_str() : "";
}

int32_t Object::StringToClassID(const char* name) {
    return name != nullptr ? g_ClassRegistry->FindClassID(name) : -1;
}

int32_t Object::StringToClassID(const EngineString& name) {
    return g_ClassRegistry->FindClassID(std::string_view(name.data(), name.size()));
}

int32_t Object::GetSuperClassID(int32_t classID) {
    const RTTI* record = ClassIDToRTTI(classID);
    return record != nullptr && record->base != nullptr ? record->base->classID : 0;
}

void Object::FindAllDerivedClasses(int32_t classID, DynamicArray<int32_t>& result, bool onlyNonAbstract) {
    for (int32_t candidate = 0; candidate < kClassCount; ++candidate) {
        const RTTI* record = ClassIDToRTTI(candidate);
        if (record == nullptr || !IsDerivedFrom(candidate, classID) ||
            (onlyNonAbstract && record->isAbstract))
            continue;
        result.push_back(candidate);
    }
}

int32_t Object::FindAllObjectIDsOfType(int32_t classID, DynamicArray<int32_t>* result, bool sort) {
    const size_t first = result != nullptr ? result->size() : 0;
    const int32_t count = ForEachObjectOfType(classID, [result](int32_t instanceID, Object*) {
        if (result != nullptr)
            result->push_back(instanceID);
    });
    if (sort && result != nullptr)
        std::sort(result->begin() + first, result->end());
    return count;
}

int32_t Object::FindAllObjectsOfType(int32_t classID, DynamicArray<Object*>* result, bool sort) {
    const size_t first = result != nullptr ? result->size() : 0;
    const int32_t count = ForEachObjectOfType(classID, [result](int32_t, Object* object) {
        if (result != nullptr)
            result->push_back(object);
    });
    if (sort && result != nullptr)
        std::sort(result->begin() + first, result->end(),
                  [](const Object* a, const Object* b) { return a->GetInstanceID() < b->GetInstanceID(); });
    return count;
}

void Object::InitializeAllClasses() {
    GetClassCallbacks().CallRegisterCallbacks();
    g_ClassRegistry->BuildDerivedMatrix();
    s_DerivedFromMatrix = g_ClassRegistry->GetDerivedMatrix();
    BuildDerivedClassRows();
}

void Object::BuildDerivedClassRows() {
    std::fill(&s_DerivedClassRows[0][0], &s_DerivedClassRows[0][0] + kClassCount * kClassRowWordCount, 0u);
    std::fill(std::begin(s_LeafClasses), std::end(s_LeafClasses), 0u);
    int32_t derivedCount[kClassCount] = {};
    for (int32_t classID = 0; classID < kClassCount; ++classID) {
        for (int32_t baseClassID = 0; baseClassID < kClassCount; ++baseClassID) {
            if (!IsDerivedFrom(classID, baseClassID))
                continue;
            s_DerivedClassRows[baseClassID][classID >> 5] |= 1u << (classID & 31);
            ++derivedCount[baseClassID];
        }
    }
    for (int32_t classID = 0; classID < kClassCount; ++classID) {
        if (derivedCount[classID] == 1 && IsDerivedFrom(classID, classID))
            s_LeafClasses[classID >> 5] |= 1u << (classID & 31);
    }
}

void Object::CallInitializeClassCallbacks() {
    GetClassCallbacks().CallInitializeCallbacks();
}

void Object::CallPostInitializeClassCallbacks() {
    GetClassCallbacks().CallPostInitializeCallbacks();
}

void Object::CleanupAllClasses() {
    GetClassCallbacks().CallCleanupCallbacks();
    ORVEX_DELETE(g_ClassCallbacks, kMemBaseObject);
    g_ClassCallbacks = nullptr;
}

void Object::ResetClassesForTests() {
    ++g_ClassRegistryGeneration;
    ORVEX_DELETE(g_ClassCallbacks, kMemBaseObject);
    g_ClassCallbacks = nullptr;
    ORVEX_DELETE(g_ClassRegistry, kMemBaseObject);
    g_ClassRegistry = ORVEX_NEW(ClassRegistry, kMemBaseObject);
    s_DerivedFromMatrix = nullptr;
}

uint32_t Object::GetClassRegistryGeneration() {
    return g_ClassRegistryGeneration;
}

void RegisterClassCallbacks(int32_t classID, ClassCallback registerClass, ClassCallback initialize,
                            ClassCallback postInitialize, ClassCallback cleanup) {
    GetClassCallbacks().Register(classID,
                                 ClassCallbackRecord{registerClass, initialize, postInitialize, cleanup});
}

ClassCallback GetRegisteredClassCallback(int32_t classID) {
    return GetClassCallbacks().GetRegisterCallback(classID);
}

void RegisterClassAfterBase(int32_t classID, int32_t baseClassID, const char* name, uint32_t size,
                            ObjectFactory factory, bool isAbstract) {
    if (baseClassID >= 0 && Object::ClassIDToRTTI(baseClassID) == nullptr) {
        if (baseClassID == Object::kObjectClassID) {
            RegisterObjectClass();
        } else if (const ClassCallback registerBase = GetClassCallbacks().GetRegisterCallback(baseClassID)) {
            registerBase();
        }
    }
    Object::RegisterClass(classID, baseClassID, name, size, factory, isAbstract);
}

void ReserveRuntimeInstanceIDs() {
    ObjectIDMapLock lock;
    g_LoadedObjects->ReserveRuntimeInstanceIDs();
}

void LockObjectIDMapMutex() {
    g_ObjectIDMapMutex.Lock();
    ++t_ObjectIDMapDepth;
}

void UnlockObjectIDMapMutex() {
    --t_ObjectIDMapDepth;
    g_ObjectIDMapMutex.Unlock();
}

bool IsObjectIDMapMutexHeldByCurrentThread() {
    return t_ObjectIDMapDepth > 0;
}

int32_t UnlockObjectIDMapMutexFully() {
    const int32_t depth = t_ObjectIDMapDepth;
    for (int32_t level = 0; level < depth; ++level)
        UnlockObjectIDMapMutex();
    return depth;
}

void RelockObjectIDMapMutex(int32_t depth) {
    for (int32_t level = 0; level < depth; ++level)
        LockObjectIDMapMutex();
}

// Other threads insert under the lock, so a lookup without it could meet a rehash: every lookup takes it.
Object* ResolvePPtr(int32_t instanceID) {
    if (instanceID == 0)
        return nullptr;
    if (Object* object = FindInIDMap(instanceID))
        return object;
    return LoadObjectByInstanceID(instanceID);
}

Object* FindObjectInIDMapLocked(int32_t instanceID) {
    return FindInIDMap(instanceID);
}

Object* InstanceIDToObjectThreadSafe(int32_t instanceID) {
    if (Thread::IsMainThread())
        return ResolvePPtr(instanceID);
    if (Object* object = FindInIDMap(instanceID))
        return object;
    PersistentManager* manager = GetPersistentManagerPtr();
    return manager != nullptr ? manager->LoadObject(instanceID) : nullptr;
}

Object* LoadObjectByInstanceID(int32_t instanceID) {
    PersistentManager* manager = GetPersistentManagerPtr();
    if (instanceID <= 0 || manager == nullptr)
        return nullptr;
    return Thread::IsMainThread() ? manager->LoadObjectImmediately(instanceID) : manager->LoadObject(instanceID);
}

bool IsObjectAvailable(int32_t instanceID) {
    if (FindInIDMap(instanceID) != nullptr)
        return true;
    PersistentManager* manager = GetPersistentManagerPtr();
    return manager != nullptr && manager->IsObjectAvailable(instanceID);
}

void FilterOutLoadedInstanceIDs(int32_t* instanceIDs, size_t count) {
    ObjectIDMapLock lock;
    for (size_t i = 0; i < count; ++i) {
        if (g_LoadedObjects->Find(instanceIDs[i]) != nullptr)
            instanceIDs[i] = 0;
    }
}

LocalFileReference InstanceIDToLocalFileReference(int32_t instanceID) {
    PersistentManager* manager = GetPersistentManagerPtr();
    return manager != nullptr ? manager->InstanceIDToLocalReference(instanceID) : LocalFileReference();
}

int32_t LocalFileReferenceToInstanceID(const LocalFileReference& reference) {
    PersistentManager* manager = GetPersistentManagerPtr();
    return manager != nullptr ? manager->ActiveLocalReferenceToInstanceID(reference) : 0;
}

void DestroySingleObject(Object* object) {
    if (object == nullptr)
        return;
    // The persistent manager takes its own lock: called before the map lock so the two are never held
    // together.
    PersistentManager* manager = GetPersistentManagerPtr();
    if (object->IsPersistent() && manager != nullptr)
        manager->MakeObjectUnpersistent(object->GetInstanceID(), kUnpersistDestroy);
    DeleteObjectUnderLock(object);
}

void DeleteObjectUnderLock(Object* object) {
    if (object == nullptr)
        return;
    ObjectIDMapLock lock;
    ReleaseObjectIdentity(object);
    DeleteObjectMemory(object);
}

void UnloadObjectByInstanceID(int32_t instanceID) {
    if (PersistentManager* manager = GetPersistentManagerPtr())
        manager->MakeObjectUnpersistent(instanceID, kUnpersistUnload);
    ObjectIDMapLock lock;
    DeleteObjectUnderLock(g_LoadedObjects->Find(instanceID));
}

void ReleaseObjectIdentity(Object* object) {
    if (object->m_EventList != nullptr) {
        object->InvokeEvent(kWillDestroyEvent);
        object->ClearEvents();
    }
    g_LoadedObjects->Erase(object->m_InstanceID, object);
    g_ObjectRemovalCount.fetch_add(1, std::memory_order_relaxed);
    object->m_InstanceID = 0;
}

void DeleteObjectMemory(Object* object) {
    const MemLabelId label = object->GetMemoryLabel();
    // The allocation starts at the most derived object.
    void* memory = dynamic_cast<void*>(object);
    object->~Object();
    FreeWithLabel(memory, label);
}

void SetDisableImmediateDestruction(bool disable) {
    g_DisableImmediateDestruction = disable;
}

bool GetDisableImmediateDestruction() {
    return g_DisableImmediateDestruction;
}

void SetDestroyObjectDelayedHook(DestroyObjectDelayedHook hook) {
    g_DestroyObjectDelayedHook = hook;
}

void DestroyObjectDelayed(Object* object, float delaySeconds) {
    if (g_DestroyObjectDelayedHook != nullptr)
        g_DestroyObjectDelayedHook(object != nullptr ? object->GetInstanceID() : 0, delaySeconds);
}

bool IsNativeObjectAlive(ScriptingObject* wrapper) {
    if (wrapper == nullptr)
        return false;
    if (ScriptingObjectGetCachedPtr(wrapper) != nullptr)
        return true;
    const Object* object = ResolvePPtr(ScriptingObjectGetInstanceID(wrapper));
    if (object == nullptr)
        return false;
    // A script component the wrapper no longer points at counts as gone.
    const int32_t classID = object->GetClassIDFromFlags();
    return Object::IsDerivedFrom(classID, Object::kObjectClassID) &&
           classID != Object::kScriptBehaviourClassID;
}

bool CompareBaseObjects(ScriptingObject* a, ScriptingObject* b) {
    const bool aIsNull = !IsNativeObjectAlive(a);
    const bool bIsNull = !IsNativeObjectAlive(b);
    if (aIsNull || bIsNull)
        return aIsNull && bIsNull;
    return ScriptingObjectGetInstanceID(a) == ScriptingObjectGetInstanceID(b);
}

} // namespace Orvex
