// Runtime/ObjectModel/Object.h
#pragma once
#include "Runtime/Core/Memory/MemoryLabels.h"
#include "Runtime/Core/Utilities/EngineString.h"

#include <atomic>
#include <cstddef>
#include <cstdint>

namespace Orvex {

class BinaryTransferReader;
class BinaryTransferWriter;
class RemapPPtrTransfer;
class TypeTreeTransfer;
struct LocalFileReference;
struct ObjectEventNode;
struct ScriptingObject;
template <typename T>
class DynamicArray;

class Object;

enum ObjectCreationMode : int32_t {
    kCreateObjectDefault = 0,
    // Made on the loading thread: kept out of the loaded-object map until RegisterInstanceID.
    kCreateObjectFromNonMainThread = 1,
    // The caller holds the loaded-object map lock.
    kCreateObjectDefaultNoLock = 2,
};

enum ObjectEventCode : int32_t {
    kBecameVisibleEvent = 0,
    kBecameInvisibleEvent = 1,
    kWillDestroyEvent = 2,
    kAnimatorEvent = 3,
};

using ObjectFactory = Object* (*)(MemLabelId label, ObjectCreationMode mode);
using ObjectEventCallback = void (*)(void* userData, Object* sender, int32_t eventCode);
// Register, initialize, post-initialize and clean-up callbacks of a class.
using ClassCallback = void (*)();

// The root of every engine object: identity (instance ID, class ID, memory label and flags in one
// word), event listeners and the managed wrapper link; plus the loaded-object map and the class registry.
class Object {
public:
    // The registry's record of one class.
    struct RTTI {
        RTTI* base = nullptr;
        ObjectFactory factory = nullptr;
        int32_t classID = 0;
        EngineString className;
        uint32_t size = 0;
        bool isAbstract = false;
    };

    // Class IDs are 0 to kClassCount - 1; IDs read from files may be anything.
    static constexpr int32_t kClassCount = 236;
    static constexpr int32_t kObjectClassID = 0;
    // The scripts' component class; it lives above the object model, which still treats it apart
    // when querying, loading and adding components.
    static constexpr int32_t kScriptBehaviourClassID = 114;
    // The canvas's transform class, above the object model too, which treats it as a transform.
    static constexpr int32_t kRectTransformClassID = 224;

    Object(MemLabelId label, ObjectCreationMode mode);
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // The virtual operations in their fixed slot order; every engine class extends this table.
    virtual ~Object();
    virtual bool MainThreadCleanup();
    virtual void OnLoaded(int32_t awakeMode);
    virtual void OnLoadedThreaded();
    virtual void CheckConsistency();
    virtual void Reset();
    virtual void ResetAfterAdd();
    virtual const char* GetName() const;
    virtual void SetName(const char* name);
    virtual bool IsSpecialDependencyClass() const;
    virtual void SetHideFlags(uint32_t flags);
    virtual uint32_t GetRuntimeMemorySize() const;
    virtual int32_t GetClassID() const;
    virtual bool IsScriptComponent() const;
    virtual void TransferWrite(BinaryTransferWriter& transfer);
    virtual void TransferRead(BinaryTransferReader& transfer);
    virtual void TransferRemap(RemapPPtrTransfer& transfer);
    virtual void TransferTypeTree(TypeTreeTransfer& transfer);

    int32_t GetInstanceID() const { return m_InstanceID; }
    MemLabelId GetMemoryLabel() const { return static_cast<MemLabelId>(m_Flags & kMemoryLabelMask); }
    uint32_t GetHideFlags() const { return (m_Flags >> kHideFlagsShift) & kHideFlagsMask; }
    // A DontSave object is never saved and outlives level loads and the sweeps that unload assets.
    static constexpr uint32_t kDontSaveHideFlag = 4;
    bool IsDontSave() const { return (GetHideFlags() & kDontSaveHideFlag) != 0; }
    bool IsPersistent() const { return (m_Flags & kPersistentBit) != 0; }
    void SetIsPersistent(bool persistent);
    // Set by the legacy animation's binding on the transforms its curves drive.
    bool IsAnimatedByLegacyAnimation() const { return (m_Flags & kLegacyAnimatedBit) != 0; }
    void SetAnimatedByLegacyAnimation(bool animated) {
        m_Flags = animated ? (m_Flags | kLegacyAnimatedBit) : (m_Flags & ~kLegacyAnimatedBit);
    }
    // The class ID written into the flags word when the object received its instance ID.
    int32_t GetClassIDFromFlags() const { return static_cast<int32_t>(m_Flags >> kClassIDShift); }
    const char* GetClassName() const;
    uint32_t GetFlagsWord() const { return m_Flags; }

    ScriptingObject* GetCachedScriptingObject() const { return m_CachedScriptingObject; }
    uint32_t GetScriptingGCHandle() const { return m_ScriptingGCHandle; }
    // A wrapper links it (holding a garbage-collector handle); null unlinks the cached one.
    void SetCachedScriptingObject(ScriptingObject* wrapper);

    // Listeners, called as callback(user data, this object, event code).
    void AddEvent(ObjectEventCallback callback, void* userData);
    void RemoveEvent(ObjectEventCallback callback, void* userData);
    bool HasEvent(ObjectEventCallback callback, void* userData) const;
    void InvokeEvent(int32_t eventCode);

    // Instance IDs. An ID already in the loaded-object map is never taken over: the clash is
    // reported, the registering calls answer false and Produce destroys the new object and answers null.
    static Object* AllocateNextInstanceID(Object* object);
    static bool RegisterInstanceID(Object* object);
    // The caller holds the loaded-object map lock.
    static bool SetClassIDAndRegister(Object* object);
    static Object* Produce(int32_t classID, int32_t instanceID, MemLabelId label, ObjectCreationMode mode);
    // Frees an object whose ID the map refused; the map's entry for that ID, another object's, stays.
    static void DeleteUnregistered(Object* object);

    // Class registry. A second registration of a class ID is ignored.
    static void RegisterClass(int32_t classID, int32_t baseClassID, const char* name, uint32_t size,
                              ObjectFactory factory, bool isAbstract);
    static const RTTI* ClassIDToRTTI(int32_t classID);
    // The empty text for an unknown ID.
    static const char* ClassIDToString(int32_t classID);
    // -1 for an unknown name.
    static int32_t StringToClassID(const char* name);
    static int32_t StringToClassID(const EngineString& name);
    // 0 for a class without base and for an unknown ID.
    static int32_t GetSuperClassID(int32_t classID);
    // A class derives from itself. Valid after InitializeAllClasses; IDs out of range answer false.
    static bool IsDerivedFrom(int32_t classID, int32_t baseClassID) {
        if (s_DerivedFromMatrix == nullptr || static_cast<uint32_t>(classID) >= kClassCount ||
            static_cast<uint32_t>(baseClassID) >= kClassCount)
            return false;
        const uint32_t bit = static_cast<uint32_t>(classID * kClassCount + baseClassID);
        return (s_DerivedFromMatrix[bit >> 5] >> (bit & 31)) & 1;
    }
    // The same relation by base class: one bit per class ID that is the class or derives from it, so
    // that a search for one class over many candidates tests each with one bit. Null where no class
    // is or derives from it (unregistered, out of range, before InitializeAllClasses).
    static const uint32_t* GetDerivedClassRow(int32_t baseClassID) {
        if (static_cast<uint32_t>(baseClassID) >= kClassCount)
            return nullptr;
        const uint32_t* row = s_DerivedClassRows[baseClassID];
        return IsInClassRow(row, baseClassID) ? row : nullptr;
    }
    // A registered class that no other class derives from: testing derivation from it is equality.
    static bool IsLeafClass(int32_t classID) { return IsInClassRow(s_LeafClasses, classID); }
    static bool IsInClassRow(const uint32_t* row, int32_t classID) {
        return static_cast<uint32_t>(classID) < kClassCount && (row[classID >> 5] >> (classID & 31)) & 1;
    }
    static void FindAllDerivedClasses(int32_t classID, DynamicArray<int32_t>& result, bool onlyNonAbstract);
    // With a null list only counts; sort orders the found IDs ascending.
    static int32_t FindAllObjectIDsOfType(int32_t classID, DynamicArray<int32_t>* result, bool sort);
    static int32_t FindAllObjectsOfType(int32_t classID, DynamicArray<Object*>* result, bool sort);

    // Start-up and shutdown steps, in this order.
    static void InitializeAllClasses();
    static void CallInitializeClassCallbacks();
    static void CallPostInitializeClassCallbacks();
    static void CleanupAllClasses();
    // For test programs that register several sets of classes in turn: every class and class
    // callback is forgotten, as before the first registration; no clean-up callback runs.
    static void ResetClassesForTests();
    // Counts the class registries made so far, from 1: a registration held once for the process
    // holds only while this stays the same.
    static uint32_t GetClassRegistryGeneration();

private:
    friend void ReleaseObjectIdentity(Object* object);

    static constexpr uint32_t kMemoryLabelMask = 0x1FFF;
    static constexpr uint32_t kLegacyAnimatedBit = 1u << 13;
    static constexpr uint32_t kSubclassBit = 1u << 14;
    static constexpr uint32_t kHideFlagsShift = 15;
    static constexpr uint32_t kHideFlagsMask = 0xF;
    static constexpr uint32_t kPersistentBit = 1u << 19;
    static constexpr uint32_t kClassIDShift = 20;

    void AssignInstanceID(int32_t instanceID);
    void ClearEvents();

    static constexpr int32_t kClassRowWordCount = (kClassCount + 31) / 32;

    // The matrix transposed into rows by base class, with the leaf classes as one more row.
    static void BuildDerivedClassRows();

    // One bit per (class, base) pair; null until InitializeAllClasses.
    static const uint32_t* s_DerivedFromMatrix;
    static uint32_t s_DerivedClassRows[kClassCount][kClassRowWordCount];
    static uint32_t s_LeafClasses[kClassRowWordCount];

    int32_t m_InstanceID = 0;
    uint32_t m_Flags = 0;
    ObjectEventNode* m_EventList = nullptr;
    uint32_t m_ScriptingGCHandle = 0;
    ScriptingObject* m_CachedScriptingObject = nullptr;
};

void RegisterClassCallbacks(int32_t classID, ClassCallback registerClass, ClassCallback initialize,
                            ClassCallback postInitialize, ClassCallback cleanup);
// The register callback in the table for the class; null when it has none.
ClassCallback GetRegisteredClassCallback(int32_t classID);

// Run-time IDs continue at -10002 once the global managers are loaded.
void ReserveRuntimeInstanceIDs();

// The loaded-object map lock (recursive), for callers that change many objects at once.
void LockObjectIDMapMutex();
void UnlockObjectIDMapMutex();
bool IsObjectIDMapMutexHeldByCurrentThread();
// Gives up every level the thread holds and answers how many, which the relock takes back.
int32_t UnlockObjectIDMapMutexFully();
void RelockObjectIDMapMutex(int32_t depth);

// Map first, then the persistent manager; 0 gives null.
Object* ResolvePPtr(int32_t instanceID);
// Map only; never loads.
Object* FindObjectInIDMapLocked(int32_t instanceID);
// How many objects have left the loaded-object map so far: a caller that keeps pointers across
// calls that may destroy objects compares it to learn whether any pointer may have gone stale.
// Read in place, as such callers ask it after every call.
extern std::atomic<uint64_t> g_ObjectRemovalCount;
inline uint64_t GetObjectRemovalCount() {
    return g_ObjectRemovalCount.load(std::memory_order_relaxed);
}
Object* InstanceIDToObjectThreadSafe(int32_t instanceID);
// Null for run-time IDs (0 and below) and when nothing persistent can provide the object.
Object* LoadObjectByInstanceID(int32_t instanceID);
bool IsObjectAvailable(int32_t instanceID);
// Sets to 0 every ID whose object is loaded.
void FilterOutLoadedInstanceIDs(int32_t* instanceIDs, size_t count);
LocalFileReference InstanceIDToLocalFileReference(int32_t instanceID);
int32_t LocalFileReferenceToInstanceID(const LocalFileReference& reference);

// Low-level destruction of one object; null does nothing.
void DestroySingleObject(Object* object);
// DestroySingleObject without telling the persistent manager.
void DeleteObjectUnderLock(Object* object);
void UnloadObjectByInstanceID(int32_t instanceID);
// The two halves of a destruction, for callers that hold the lock and destroy many objects.
void ReleaseObjectIdentity(Object* object);
void DeleteObjectMemory(Object* object);

void SetDisableImmediateDestruction(bool disable);
bool GetDisableImmediateDestruction();

// Queues the destruction of the object (by instance ID, 0 for null) after a delay through the
// installed hook; without one nothing is queued.
using DestroyObjectDelayedHook = void (*)(int32_t instanceID, float delaySeconds);
void SetDestroyObjectDelayedHook(DestroyObjectDelayedHook hook);
void DestroyObjectDelayed(Object* object, float delaySeconds);

// Script-side equality: a wrapper of a destroyed object equals null.
bool CompareBaseObjects(ScriptingObject* a, ScriptingObject* b);
bool IsNativeObjectAlive(ScriptingObject* wrapper);

} // namespace Orvex
