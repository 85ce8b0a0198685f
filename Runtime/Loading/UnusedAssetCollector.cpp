/*
 * Finds the loaded objects that nothing in use refers to, deletes them and prints counts and
 * times. It is a mark and sweep in fixed phases: list the loaded objects and mark the roots, map
 * the IDs of the unmarked rest to their entries, follow references from the marked ones, then
 * delete what is still unmarked. Native references arrive as instance IDs through a transfer
 * functor, managed ones through a callback of the liveness walk, and both end in MarkInstanceID.
 * The entry indices on the stack stay valid because the list keeps its size after the first phase.
 */
#include "Runtime/Loading/UnusedAssetCollector.h"

#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Core/Utilities/MonotonicClock.h"
#include "Runtime/Loading/UnloadUnusedAssetsOperation.h"
#include "Runtime/Managed/Coroutine.h"
#include "Runtime/Managed/ScriptBehaviour.h"
#include "Runtime/Managed/ScriptingManager.h"
#include "Runtime/Managed/ScriptingObjectBinding.h"
#include "Runtime/Managed/ScriptingWrappers.h"
#include "Runtime/ObjectModel/Component.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/LoadedObjectMap.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/Serialize/GenerateIDFunctor.h"
#include "Runtime/ObjectModel/Serialize/PersistentManager.h"
#include "Runtime/ObjectModel/Serialize/RemapPPtrTransfer.h"
#include "Runtime/ObjectModel/Transform.h"

#include <sparsehash/dense_hash_map>

#include <cstdint>
#include <functional>
#include <utility>

namespace Orvex {

namespace {

constexpr int32_t kGameObjectClassID = 1;
constexpr int32_t kTransformClassID = 4;
constexpr int32_t kAssetBundleClassID = 142;

// Positive IDs all below this are looked up in a flat table instead of the hash map.
constexpr int32_t kFlatTableLimit = 64000;

// The reference pass only carries these for the transfer functions; what they mean is theirs.
constexpr uint32_t kCollectorTransferFlags = 0x2000 | 0x2000000;

// One word packs the class ID in bits 0 to 28, the mark in bit 29 and persistence in bit 30. A
// marked, persistent object of class 28 has the word 0x6000001C.
constexpr uint32_t kClassIDMask = (1u << 29) - 1;
constexpr uint32_t kMarkedBit = 1u << 29;
constexpr uint32_t kPersistentBit = 1u << 30;

// Classes that hold no references worth following: reached ones are marked but never traversed.
bool HasNoCollectableReferences(int32_t classID) {
    // Adding a class here stops its references from keeping anything alive, so one whose objects
    // are the sole holders of an asset would lose that asset.
    switch (classID) {
    case 27:  // Texture
    case 28:  // Texture2D
    case 43:  // Mesh
    case 78:  // TagManager
    case 84:  // RenderTexture
    case 89:  // Cubemap
    case 94:  // ScriptMapper
    case 115: // ScriptAsset
    case 117: // Texture3D
    case 142: // AssetBundle
    case 147: // ResourceManager
    case 149: // NetworkManager
    // Its asset list is not followed: being listed there does not keep an asset loaded.
    case 150: // PreloadData
    case 158: // WebCamTexture
    case 171: // SparseTexture
        return true;
    default:
        return false;
    }
}

// Goes from nanoseconds to seconds in double, then to milliseconds in float: 2500000 ns become
// 0.0025 s and 2.5 ms.
float TicksToMilliseconds(uint64_t ticks) {
    return static_cast<float>(static_cast<double>(TicksToNanoseconds(ticks)) * 1e-9) * 1000.0f;
}

// With a null array only the number is wanted. The type and flag match the call in
// FindLiveObjects, which makes the two counts comparable.
int32_t CountLoadedObjects() {
    return Object::FindAllObjectIDsOfType(Object::kObjectClassID, nullptr, false);
}

// Looks each ID up again right before deleting it: deleting one object may already have taken
// another of the list with it.
void DeleteObjectsByInstanceID(const DynamicArray<int32_t>& instanceIDs) {
    // One hold of the mutex spans the whole batch, so each lookup and the delete that follows it
    // see the same map.
    LockObjectIDMapMutex();
    for (const int32_t instanceID : instanceIDs)
        DeleteObjectUnderLock(FindObjectInIDMapLocked(instanceID));
    UnlockObjectIDMapMutex();
}

struct CollectionTimes {
    uint64_t findLiveObjects = 0;
    uint64_t createObjectMapping = 0;
    uint64_t markObjects = 0;
    uint64_t deleteObjects = 0;
};

// Good for one collection: the marks, the map and the table are never reset, and the four phases
// have to run in the order in which they are declared.
class GenericSlowGarbageCollector : public GenerateIDFunctor {
public:
    GenericSlowGarbageCollector();

    // Marks the referenced object and keeps the reference.
    int32_t GenerateInstanceID(int32_t instanceID, uint32_t metaFlags) override;

    // Answers the number of loaded objects it found.
    int32_t FindLiveObjects();
    void CreateObjectMapping();
    void MarkObjects();
    void DeleteObjects();

private:
    // The class word is a copy taken at listing time, so class and mark tests do not have to touch
    // the object.
    struct Entry {
        Object* object;
        uint32_t classWord;
    };
    using IndexMap = google::dense_hash_map<int32_t, uint32_t, std::hash<int32_t>, std::equal_to<int32_t>,
                                            DenseHashAllocator<std::pair<const int32_t, uint32_t>>>;

    static int32_t ClassIDOf(const Entry& entry) {
        return static_cast<int32_t>(entry.classWord & kClassIDMask);
    }
    static bool IsMarked(const Entry& entry) { return (entry.classWord & kMarkedBit) != 0; }
    static bool IsRoot(const Entry& entry);
    static void OnLiveManagedObjects(ScriptingObject** objects, int32_t count, void* userData);

    // -1 when the ID is not a candidate.
    int64_t FindEntryIndex(int32_t instanceID) const;
    void MarkEntry(uint32_t index);
    void MarkInstanceID(int32_t instanceID);
    void MarkObject(const Object* object) { MarkInstanceID(object != nullptr ? object->GetInstanceID() : 0); }
    void MarkManagers();
    void FollowReferences(const Entry& entry);
    void FollowScriptBehaviour(ScriptBehaviour& behaviour);
    void ContinueManagedWalkFrom(ScriptingObject* root);

    IndexMap m_IndexMap;
    // Indexed by instance ID; a slot holds an index into m_Entries, or -1. It stays empty when the
    // hash map holds every ID.
    DynamicArray<int32_t> m_FlatTable{kMemGarbageCollector};
    DynamicArray<Entry> m_Entries{kMemGarbageCollector};
    // Indices of marked entries whose references are still to be followed. An entry enters at most
    // once, since only unmarked ones are marked.
    DynamicArray<uint32_t> m_Stack{kMemGarbageCollector};
    // Null except while MarkObjects has a managed walk open.
    ScriptingLiveness* m_Liveness = nullptr;
    RemapPPtrTransfer m_Transfer{kCollectorTransferFlags, false};
};

GenericSlowGarbageCollector::GenericSlowGarbageCollector() {
    // A dense_hash_map needs its empty key before the first insert, and both reserved values must
    // never occur as real keys.
    m_IndexMap.set_empty_key(LoadedObjectMap::kEmptyKey);
    m_IndexMap.set_deleted_key(LoadedObjectMap::kDeletedKey);
    m_Transfer.SetGenerateIDFunctor(this);
}

// Answering the same ID means the transfer has nothing to change in the object, so a remapping
// pass serves as a plain visit of its references.
int32_t GenericSlowGarbageCollector::GenerateInstanceID(int32_t instanceID, uint32_t) {
    MarkInstanceID(instanceID);
    return instanceID;
}

bool GenericSlowGarbageCollector::IsRoot(const Entry& entry) {
    const int32_t classID = ClassIDOf(entry);
    const bool persistent = (entry.classWord & kPersistentBit) != 0;
    // An attached script is in use through its game object. One without a game object is no root
    // and lives only if something refers to it.
    if (!persistent && classID == ScriptBehaviour::kClassID)
        return static_cast<ScriptBehaviour*>(entry.object)->GetGameObject() != nullptr;
    // Other scene components count as in use by themselves, which is why their game objects can be
    // dropped from the candidates without losing any reference.
    if (!persistent && Object::IsDerivedFrom(classID, Component::kClassID))
        return true;
    if (classID == kAssetBundleClassID)
        return true;
    return entry.object->IsDontSave();
}

// Scene game objects and transforms never go; they leave the candidates here, and every other
// root is marked.
int32_t GenericSlowGarbageCollector::FindLiveObjects() {
    DynamicArray<Object*> objects(kMemGarbageCollector);
    Object::FindAllObjectsOfType(Object::kObjectClassID, &objects, false);
    m_Entries.reserve(objects.size());
    for (Object* object : objects) {
        const uint32_t classWord = (static_cast<uint32_t>(object->GetClassIDFromFlags()) & kClassIDMask) |
                                   (object->IsPersistent() ? kPersistentBit : 0);
        m_Entries.push_back({object, classWord});
    }
    size_t count = m_Entries.size();
    // Removes by moving the last entry into the gap, and does not advance, so the moved entry is
    // examined next. From A, G, B, C with G a scene game object, C takes index 1 and the count
    // falls to 3.
    for (size_t index = 0; index < count;) {
        const Entry& entry = m_Entries[index];
        const int32_t classID = ClassIDOf(entry);
        if ((entry.classWord & kPersistentBit) == 0 &&
            (classID == kGameObjectClassID || classID == kTransformClassID)) {
            m_Entries[index] = m_Entries[--count];
            continue;
        }
        // The index pushed here stays right, as later removals overwrite only slots at or after
        // the current one, and this one is then behind.
        if (IsRoot(entry))
            MarkEntry(static_cast<uint32_t>(index));
        ++index;
    }
    m_Entries.resize_uninitialized(count);
    // Counts the removed scene objects too, because the caller compares it with a fresh count of
    // all loaded objects.
    return static_cast<int32_t>(objects.size());
}

void GenericSlowGarbageCollector::CreateObjectMapping() {
    int32_t largestID = 0;
    for (const Entry& entry : m_Entries) {
        // Marked roots are left out of the mapping: they are on the stack or need no traversal, so
        // finding them again would serve nothing.
        if (!IsMarked(entry) && entry.object->GetInstanceID() > largestID)
            largestID = entry.object->GetInstanceID();
    }
    // Without the table every ID goes into the hash map, so a table that cannot be allocated only
    // costs speed.
    const bool useFlatTable =
        largestID < kFlatTableLimit && m_FlatTable.resize_uninitialized(static_cast<size_t>(largestID) + 1);
    // The resize leaves the slots unset, and a stray value would be taken for an entry index.
    for (int32_t& slot : m_FlatTable)
        slot = -1;
    for (size_t index = 0; index < m_Entries.size(); ++index) {
        const Entry& entry = m_Entries[index];
        if (IsMarked(entry))
            continue;
        const int32_t instanceID = entry.object->GetInstanceID();
        // Zero and negative IDs cannot index the table, so the hash map takes them even when the
        // table is in use. FindEntryIndex has to make the same split.
        if (instanceID > 0 && useFlatTable)
            m_FlatTable[static_cast<size_t>(instanceID)] = static_cast<int32_t>(index);
        else
            m_IndexMap[instanceID] = static_cast<uint32_t>(index);
    }
}

int64_t GenericSlowGarbageCollector::FindEntryIndex(int32_t instanceID) const {
    if (instanceID <= 0 || m_FlatTable.empty()) {
        const auto found = m_IndexMap.find(instanceID);
        return found != m_IndexMap.end() ? static_cast<int64_t>(found->second) : -1;
    }
    // The table ends at the largest unmarked ID. With 1004 as the largest it has 1005 slots, and
    // ID 101000 is answered here as unknown.
    if (static_cast<size_t>(instanceID) >= m_FlatTable.size())
        return -1;
    return m_FlatTable[static_cast<size_t>(instanceID)];
}

void GenericSlowGarbageCollector::MarkEntry(uint32_t index) {
    Entry& entry = m_Entries[index];
    // The mark is set before the entry is followed, so objects that refer to each other in a
    // circle do not push one another forever.
    entry.classWord |= kMarkedBit;
    if (!HasNoCollectableReferences(ClassIDOf(entry)))
        m_Stack.push_back(index);
}

// The hash map's reserved keys are never instance IDs, and looking them up is not allowed.
void GenericSlowGarbageCollector::MarkInstanceID(int32_t instanceID) {
    if (instanceID == 0 || instanceID == LoadedObjectMap::kEmptyKey ||
        instanceID == LoadedObjectMap::kDeletedKey)
        return;
    // An index of -1 covers objects that are not loaded, scene objects dropped from the list and
    // roots marked in the first phase; in each case there is nothing left to do.
    const int64_t index = FindEntryIndex(instanceID);
    if (index >= 0 && !IsMarked(m_Entries[static_cast<size_t>(index)]))
        MarkEntry(static_cast<uint32_t>(index));
}

// Managers in the context slots are in use whether or not anything refers to them. An empty slot
// gives ID 0, which MarkInstanceID ignores.
void GenericSlowGarbageCollector::MarkManagers() {
    for (int32_t slot = 0; slot < kManagerContextSlotCount; ++slot)
        MarkObject(GetManagerPtrFromContext(slot));
}

// Static because the walk takes a plain function pointer; userData brings the collector back. The
// objects are reduced to instance IDs, so a managed reference is marked just like a native one.
void GenericSlowGarbageCollector::OnLiveManagedObjects(ScriptingObject** objects, int32_t count,
                                                       void* userData) {
    auto* collector = static_cast<GenericSlowGarbageCollector*>(userData);
    for (int32_t i = 0; i < count; ++i)
        collector->MarkInstanceID(objects[i] != nullptr ? ScriptingObjectGetInstanceID(objects[i]) : 0);
}

// Does nothing without an open walk, so scripts can be followed the same way when there is no
// managed runtime.
void GenericSlowGarbageCollector::ContinueManagedWalkFrom(ScriptingObject* root) {
    if (root != nullptr && m_Liveness != nullptr)
        ScriptingLivenessFromRoot(root, m_Liveness);
}

void GenericSlowGarbageCollector::FollowScriptBehaviour(ScriptBehaviour& behaviour) {
    MarkObject(behaviour.GetGameObject());
    MarkInstanceID(behaviour.GetScript().GetInstanceID());
    // The managed fields of the script are walked from its instance, whose wrappers lead on to
    // native assets.
    ContinueManagedWalkFrom(GetOrCreateScriptingObject(&behaviour));
    // A suspended coroutine keeps its locals in the enumerator, which the script's own fields need
    // not refer to, so each enumerator is a further starting point.
    behaviour.GetActiveCoroutines().ForEach(
        [this](Coroutine& coroutine) { ContinueManagedWalkFrom(coroutine.GetEnumerator()); });
}

void GenericSlowGarbageCollector::FollowReferences(const Entry& entry) {
    switch (ClassIDOf(entry)) {
    // Only persistent game objects and transforms get here, since scene ones are no longer
    // candidates.
    case kGameObjectClassID: {
        const GameObject& gameObject = *static_cast<GameObject*>(entry.object);
        for (size_t i = 0; i < gameObject.GetComponentCount(); ++i)
            MarkObject(gameObject.GetComponentAt(i));
        break;
    }
    // Goes up as well as down, so reaching one transform of a stored hierarchy keeps the whole
    // hierarchy.
    case kTransformClassID: {
        const Transform& transform = *static_cast<Transform*>(entry.object);
        MarkObject(transform.GetGameObject());
        for (size_t i = 0; i < transform.GetChildrenCount(); ++i)
            MarkObject(transform.GetChild(i));
        MarkObject(transform.GetParent());
        break;
    }
    case ScriptBehaviour::kClassID:
        FollowScriptBehaviour(*static_cast<ScriptBehaviour*>(entry.object));
        break;
    // The object reports its references to m_Transfer, which passes their IDs to
    // GenerateInstanceID.
    default:
        entry.object->TransferRemap(m_Transfer);
        break;
    }
}

void GenericSlowGarbageCollector::MarkObjects() {
    MarkManagers();
    const ScriptingManager* scripting = GetScriptingManagerPtr();
    // Without the managed object class there is no managed runtime, hence no managed references.
    ScriptingClass* filter =
        scripting != nullptr ? scripting->ClassIDToScriptingClass(Object::kObjectClassID) : nullptr;
    if (filter != nullptr) {
        // The walk must be open before the stack is worked off, because the scripts found there
        // continue it. Statics go first and may already push entries.
        m_Liveness = ScriptingLivenessBegin(filter, static_cast<int32_t>(2 * m_Entries.size()),
                                            &OnLiveManagedObjects, this);
        ScriptingLivenessFromStatics(m_Liveness);
    }
    while (!m_Stack.empty()) {
        // The index is taken off before its references are followed, since following them pushes
        // onto the same stack. An explicit stack also keeps long reference chains from turning
        // into deep recursion.
        const uint32_t index = m_Stack.back();
        m_Stack.resize_uninitialized(m_Stack.size() - 1);
        FollowReferences(m_Entries[index]);
    }
    // Closed only when the stack is empty, as any remaining entry could be a script that needs the
    // walk.
    if (m_Liveness != nullptr) {
        ScriptingLivenessEnd(m_Liveness);
        m_Liveness = nullptr;
    }
}

// Script objects hear of their unloading first; their callbacks may destroy other candidates,
// which is why deletion goes by ID.
void GenericSlowGarbageCollector::DeleteObjects() {
    // Both lists are complete before the first callback runs; after that the object pointers in
    // m_Entries may be dead and are not used again.
    DynamicArray<int32_t> unused(kMemGarbageCollector);
    DynamicArray<int32_t> scripts(kMemGarbageCollector);
    for (const Entry& entry : m_Entries) {
        if (IsMarked(entry))
            continue;
        unused.push_back(entry.object->GetInstanceID());
        if (ClassIDOf(entry) == ScriptBehaviour::kClassID)
            scripts.push_back(entry.object->GetInstanceID());
    }
    for (const int32_t instanceID : scripts) {
        // An earlier callback may have destroyed this script. The lookup then gives null, the cast
        // keeps it null and the script is passed over.
        if (auto* behaviour = dynamic_cast<ScriptBehaviour*>(FindObjectInIDMapLocked(instanceID)))
            behaviour->NotifyUnload();
    }
    DeleteObjectsByInstanceID(unused);
}

} // namespace

void UnloadUnusedAssets() {
    // Taken before the collector is built, so the total also covers its construction and the
    // unloading of serialized files, which no single phase time includes.
    const uint64_t start = GetMonotonicTicks();
    CollectionTimes times;
    GenericSlowGarbageCollector collector;
    uint64_t phase = GetMonotonicTicks();
    const int32_t countBefore = collector.FindLiveObjects();
    times.findLiveObjects = GetMonotonicTicks() - phase;
    phase = GetMonotonicTicks();
    collector.CreateObjectMapping();
    times.createObjectMapping = GetMonotonicTicks() - phase;
    phase = GetMonotonicTicks();
    collector.MarkObjects();
    times.markObjects = GetMonotonicTicks() - phase;
    // Has to be compared before anything is deleted. Objects that appeared since the listing are
    // not candidates, so this pass reports them but does not delete them.
    if (CountLoadedObjects() != countBefore)
        ReportError(
            0, "UnloadUnusedAssets incorrect caused some assets to load. This can easily cause deadlocks "
               "or crashes.");
    phase = GetMonotonicTicks();
    collector.DeleteObjects();
    times.deleteObjects = GetMonotonicTicks() - phase;
    // Counted before the serialized files are unloaded, so the printed number is that of the
    // deletion alone: 5 objects before and 3 after print as 2.
    const int32_t countAfterDelete = CountLoadedObjects();
    // Follows the deletion, when files that served only deleted objects are no longer needed.
    // There may be no persistent manager at all.
    if (PersistentManager* persistent = GetPersistentManagerPtr())
        persistent->UnloadUnusedSerializedFiles();
    const uint64_t total = GetMonotonicTicks() - start;
    PrintfConsole("\nUnloading %d unused Assets to reduce memory usage. Loaded Objects now: %d.\n",
                  countBefore - countAfterDelete, CountLoadedObjects());
    PrintfConsole("Total: %f ms (FindLiveObjects: %f ms CreateObjectMapping: %f ms MarkObjects: %f ms  "
                  "DeleteObjects: %f ms)\n",
                  static_cast<double>(TicksToMilliseconds(total)),
                  static_cast<double>(TicksToMilliseconds(times.findLiveObjects)),
                  static_cast<double>(TicksToMilliseconds(times.createObjectMapping)),
                  static_cast<double>(TicksToMilliseconds(times.markObjects)),
                  static_cast<double>(TicksToMilliseconds(times.deleteObjects)));
}

// Until this is called, a queued unload operation finishes without collecting anything.
void InstallUnusedAssetCollection() {
    UnloadUnusedAssetsOperation::SetCollectionFunction(&UnloadUnusedAssets);
}

} // namespace Orvex
