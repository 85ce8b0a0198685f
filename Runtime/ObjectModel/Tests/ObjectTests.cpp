#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/ObjectModel/ClassRegistration.h"
#include "Runtime/ObjectModel/LoadedObjectMap.h"
#include "Runtime/ObjectModel/Object.h"
#include "Runtime/ObjectModel/PPtr.h"
#include "Runtime/ObjectModel/ScriptingObjectInterface.h"
#include "Runtime/ObjectModel/Serialize/PathNamePersistentManager.h"
#include "Runtime/ObjectModel/Serialize/Tests/SerializedFileBytes.h"
#include "Runtime/ObjectModel/Tests/ObjectTestClasses.h"
#include "Runtime/Testing/ConsoleCapture.h"
#include "Runtime/Testing/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace Orvex {
namespace {

// The engine's persistent manager over one file of test objects (path IDs 1 to 4) in a folder of
// its own, recording what the object model asks of it.
class RecordingPersistentManager : public PathNamePersistentManager {
public:
    RecordingPersistentManager() {
        std::vector<StoredObject> objects;
        for (int32_t pathID = 1; pathID <= 4; ++pathID)
            objects.push_back(StoredObject{pathID, TestObject::kClassID, ""});
        WriteTestFile(FilePath(), BuildSerializedFile(objects, {}));
    }

    int32_t FileObjectID(int32_t pathID) { return GetInstanceIDFromPathAndPathID(FilePath(), pathID); }

    Object* LoadObject(int32_t instanceID) override {
        m_LoadRequests.push_back(instanceID);
        return PathNamePersistentManager::LoadObject(instanceID);
    }
    Object* LoadObjectImmediately(int32_t instanceID) override {
        m_LoadRequests.push_back(instanceID);
        return PathNamePersistentManager::LoadObjectImmediately(instanceID);
    }
    LocalFileReference InstanceIDToLocalReference(int32_t instanceID) override {
        m_ConvertedIDs.push_back(instanceID);
        return PathNamePersistentManager::InstanceIDToLocalReference(instanceID);
    }
    int32_t ActiveLocalReferenceToInstanceID(const LocalFileReference& reference) override {
        m_ConvertedReferences.emplace_back(reference.fileID, reference.pathID);
        return PathNamePersistentManager::ActiveLocalReferenceToInstanceID(reference);
    }
    void MakeObjectUnpersistent(int32_t instanceID, UnpersistMode mode) override {
        m_Unpersisted.emplace_back(instanceID, mode);
        // Another thread gets the map lock at once unless the caller holds it; only a held lock
        // keeps it waiting this long, however busy the machine.
        m_MapLockProbe = std::async(std::launch::async, [] { FindObjectInIDMapLocked(0); });
        m_MapLockFreeDuringUnpersist =
            m_MapLockProbe.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
        PathNamePersistentManager::MakeObjectUnpersistent(instanceID, mode);
    }

    std::vector<int32_t> m_LoadRequests;
    std::vector<int32_t> m_ConvertedIDs;
    std::vector<std::pair<int32_t, int32_t>> m_ConvertedReferences;
    std::vector<std::pair<int32_t, UnpersistMode>> m_Unpersisted;
    bool m_MapLockFreeDuringUnpersist = false;
    std::future<void> m_MapLockProbe;

private:
    std::string FilePath() const { return m_Folder.Path("objects.assets"); }

    TemporaryFolder m_Folder;
};

// A managed wrapper as the script host would keep it.
struct FakeWrapper {
    Object* cachedPtr = nullptr;
    int32_t instanceID = 0;
};

struct ScriptingRecord {
    std::vector<std::pair<ScriptingObject*, int32_t>> createdHandles;
    std::vector<uint32_t> freedHandles;
    uint32_t nextHandle = 100;
};
ScriptingRecord g_Scripting;

FakeWrapper& AsFake(ScriptingObject* wrapper) {
    return *reinterpret_cast<FakeWrapper*>(wrapper);
}

ScriptingObject* AsWrapper(FakeWrapper& wrapper) {
    return reinterpret_cast<ScriptingObject*>(&wrapper);
}

// Records the handles it hands out and frees; a wrapper is a FakeWrapper.
struct FakeScriptingServices : ScriptingObjectServices {
    uint32_t GCHandleNew(ScriptingObject* object, int32_t kind) override {
        g_Scripting.createdHandles.emplace_back(object, kind);
        return g_Scripting.nextHandle++;
    }
    void GCHandleFree(uint32_t handle) override { g_Scripting.freedHandles.push_back(handle); }
    Object* GetCachedPtr(ScriptingObject* wrapper) override { return AsFake(wrapper).cachedPtr; }
    void SetCachedPtr(ScriptingObject* wrapper, Object* object) override {
        AsFake(wrapper).cachedPtr = object;
    }
    int32_t GetInstanceID(ScriptingObject* wrapper) override { return AsFake(wrapper).instanceID; }
};
FakeScriptingServices g_FakeScripting;

struct ObjectReport {
    std::string message;
    uint32_t mode;
    int32_t instanceID;
};
std::vector<ObjectReport> g_ObjectReports;

void RecordObjectReport(const char* message, std::string&, std::string&, int32_t, std::string&, int32_t&,
                  uint32_t mode, int32_t instanceID) {
    g_ObjectReports.push_back({message, mode, instanceID});
}

class ObjectTest : public testing::Test {
protected:
    void SetUp() override {
        EnsureTestClassesRegistered();
        g_Scripting = ScriptingRecord();
        g_ObjectReports.clear();
        SetLogPreprocessHook(&RecordObjectReport);
    }
    void TearDown() override {
        SetLogPreprocessHook(nullptr);
        SetPersistentManager(nullptr);
        InstallModuleInterface<ScriptingObjectServices>(nullptr);
        SetDestroyObjectDelayedHook(nullptr);
    }

    static Object* Produce(int32_t classID, int32_t instanceID = 0,
                           ObjectCreationMode mode = kCreateObjectDefault) {
        return Object::Produce(classID, instanceID, kMemBaseObject, mode);
    }
};

TEST(LoadedObjectMap, HandsOutRuntimeIDsFromMinus12AndReservesFromMinus10002) {
    LoadedObjectMap map;
    EXPECT_EQ(map.NextRuntimeInstanceID(), -12);
    EXPECT_EQ(map.NextRuntimeInstanceID(), -14);
    map.ReserveRuntimeInstanceIDs();
    EXPECT_EQ(map.NextRuntimeInstanceID(), -10002);
    EXPECT_EQ(map.NextRuntimeInstanceID(), -10004);
    // Already below the reserve: the counter goes on.
    map.ReserveRuntimeInstanceIDs();
    EXPECT_EQ(map.NextRuntimeInstanceID(), -10006);
    EXPECT_GE(map.GetBucketCount(), LoadedObjectMap::kInitialBucketCount);
}

TEST(LoadedObjectMap, KeepsTheFirstEntryAndErasesOnlyItsOwner) {
    LoadedObjectMap map;
    Object* first = reinterpret_cast<Object*>(0x1000);
    Object* second = reinterpret_cast<Object*>(0x2000);
    EXPECT_TRUE(map.Insert(40, first));
    EXPECT_FALSE(map.Insert(40, second));
    EXPECT_EQ(map.Find(40), first);
    map.Erase(40, second);
    EXPECT_EQ(map.Find(40), first);
    map.Erase(40, first);
    EXPECT_EQ(map.Find(40), nullptr);
    EXPECT_EQ(map.GetSize(), 0u);
}

// Frames that each make and destroy thousands of objects keep the table at its size instead of
// copying it smaller and larger again.
TEST(LoadedObjectMap, KeepsItsSizeWhileObjectsComeAndGo) {
    LoadedObjectMap map;
    Object* object = reinterpret_cast<Object*>(0x1000);
    const size_t buckets = map.GetBucketCount();
    for (int32_t frame = 0; frame < 4; ++frame) {
        for (int32_t id = 2; id <= 20000; id += 2)
            EXPECT_TRUE(map.Insert(frame * 20000 + id, object));
        for (int32_t id = 2; id <= 20000; id += 2)
            map.Erase(frame * 20000 + id, object);
        map.Insert(1, object);
        map.Erase(1, object);
        EXPECT_EQ(map.GetBucketCount(), buckets) << "frame " << frame;
    }
}

TEST(LoadedObjectMap, RefusesItsEmptyAndDeletedKeys) {
    LoadedObjectMap map;
    Object* object = reinterpret_cast<Object*>(0x1000);
    for (int32_t key : {LoadedObjectMap::kEmptyKey, LoadedObjectMap::kDeletedKey}) {
        EXPECT_FALSE(map.Insert(key, object)) << key;
        EXPECT_EQ(map.Find(key), nullptr) << key;
        map.Erase(key, object);
    }
    EXPECT_EQ(map.GetSize(), 0u);
}

TEST_F(ObjectTest, DerivedClassRowsHoldTheClassesDerivedFromTheirBase) {
    for (int32_t baseClassID = -1; baseClassID <= Object::kClassCount; ++baseClassID) {
        const uint32_t* row = Object::GetDerivedClassRow(baseClassID);
        for (int32_t classID = 0; classID < Object::kClassCount; ++classID)
            ASSERT_EQ(row != nullptr && Object::IsInClassRow(row, classID),
                      Object::IsDerivedFrom(classID, baseClassID))
                << classID << " " << baseClassID;
    }
    struct Case {
        int32_t classID;
        bool leaf;
    };
    const Case cases[] = {
        {Object::kObjectClassID, false},
        {TestObject::kClassID, false},
        {TestDerivedObject::kClassID, true},
        {TestAbstractObject::kClassID, true},
        {-1, false},
        {Object::kClassCount, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Object::IsLeafClass(c.classID), c.leaf) << c.classID;
}

TEST_F(ObjectTest, ConstructorKeepsTheLabelAndLeavesIdentityEmpty) {
    Object* object = ProduceObject<TestObject>(kMemManager, kCreateObjectFromNonMainThread);
    EXPECT_EQ(object->GetInstanceID(), 0);
    EXPECT_EQ(object->GetFlagsWord(), static_cast<uint32_t>(kMemManager));
    EXPECT_EQ(object->GetMemoryLabel(), kMemManager);
    EXPECT_EQ(static_cast<TestObject*>(object)->GetCreationMode(), kCreateObjectFromNonMainThread);
    EXPECT_EQ(object->GetCachedScriptingObject(), nullptr);
    DeleteObjectMemory(object);
}

TEST_F(ObjectTest, HideFlagsAndPersistenceHaveTheirOwnBits) {
    Object* object = Produce(TestObject::kClassID);
    const uint32_t identityBits = object->GetFlagsWord();
    object->SetHideFlags(0x1F);
    EXPECT_EQ(object->GetHideFlags(), 0xFu);
    object->SetIsPersistent(true);
    EXPECT_EQ(object->GetFlagsWord(), identityBits | (0xFu << 15) | (1u << 19));
    object->SetHideFlags(0x2);
    object->SetIsPersistent(false);
    EXPECT_EQ(object->GetFlagsWord(), identityBits | (0x2u << 15));
    DestroySingleObject(object);
}

TEST_F(ObjectTest, ProducedObjectsGetDescendingEvenRuntimeIDsAndTheirClassBits) {
    Object* first = Produce(TestObject::kClassID);
    Object* second = Produce(TestDerivedObject::kClassID);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_LT(first->GetInstanceID(), -10);
    EXPECT_EQ(first->GetInstanceID() % 2, 0);
    EXPECT_EQ(second->GetInstanceID(), first->GetInstanceID() - 2);
    EXPECT_EQ(first->GetFlagsWord() >> 20, 7u);
    EXPECT_EQ(second->GetClassIDFromFlags(), TestDerivedObject::kClassID);
    EXPECT_STREQ(second->GetClassName(), "TestDerivedObject");
    EXPECT_EQ(ResolvePPtr(first->GetInstanceID()), first);
    EXPECT_EQ(PPtr<TestDerivedObject>::Resolve(second->GetInstanceID()), second);
    // The typed form answers null for an object of another class.
    EXPECT_EQ(PPtr<TestDerivedObject>::Resolve(first->GetInstanceID()), nullptr);
    DestroySingleObject(first);
    DestroySingleObject(second);
}

TEST_F(ObjectTest, ProduceGivesNullForUnknownAbstractAndFailingClasses) {
    EXPECT_EQ(Produce(3000), nullptr);
    EXPECT_EQ(Produce(-5), nullptr);
    EXPECT_EQ(Produce(TestAbstractObject::kClassID), nullptr);
    EXPECT_EQ(Produce(kTestNullFactoryClassID), nullptr);
    // A listed engine class (Camera) whose area supplies no factory yet.
    EXPECT_EQ(Produce(20), nullptr);
}

TEST_F(ObjectTest, ObjectsFromTheLoadingThreadStayUnknownUntilRegistered) {
    Object* object = Produce(TestObject::kClassID, 5000, kCreateObjectFromNonMainThread);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->GetInstanceID(), 5000);
    EXPECT_EQ(object->GetClassIDFromFlags(), TestObject::kClassID);
    EXPECT_EQ(ResolvePPtr(5000), nullptr);
    EXPECT_TRUE(Object::RegisterInstanceID(object));
    EXPECT_EQ(ResolvePPtr(5000), object);
    DestroySingleObject(object);
    EXPECT_EQ(ResolvePPtr(5000), nullptr);
}

TEST_F(ObjectTest, ProduceWithoutLockTakesAnIDWhileAnotherThreadHoldsTheLock) {
    std::atomic<bool> locked{false};
    std::atomic<bool> produced{false};
    std::atomic<bool> releasedEarly{false};
    std::thread holder([&] {
        LockObjectIDMapMutex();
        locked = true;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!produced && std::chrono::steady_clock::now() < deadline)
            std::this_thread::yield();
        releasedEarly = !produced;
        UnlockObjectIDMapMutex();
    });
    while (!locked)
        std::this_thread::yield();
    Object* object = Produce(TestObject::kClassID, 0, kCreateObjectDefaultNoLock);
    produced = true;
    holder.join();
    EXPECT_FALSE(releasedEarly);
    ASSERT_NE(object, nullptr);
    EXPECT_LT(object->GetInstanceID(), -10);
    EXPECT_EQ(ResolvePPtr(object->GetInstanceID()), object);
    DestroySingleObject(object);
}

TEST_F(ObjectTest, DuplicateInstanceIDIsRefusedAndLeavesTheFirstObjectRegistered) {
    ConsoleCapture console;
    Object* first = Produce(TestObject::kClassID, 6000);
    ASSERT_NE(first, nullptr);
    for (ObjectCreationMode mode : {kCreateObjectDefault, kCreateObjectDefaultNoLock}) {
        g_ObjectReports.clear();
        EXPECT_EQ(Produce(TestDerivedObject::kClassID, 6000, mode), nullptr) << mode;
        ASSERT_EQ(g_ObjectReports.size(), 1u) << mode;
        EXPECT_EQ(g_ObjectReports[0].message,
                  "Instance ID 6000 is already in use or reserved; the TestDerivedObject is not registered");
        EXPECT_EQ(g_ObjectReports[0].mode, 0x11u);
        EXPECT_EQ(g_ObjectReports[0].instanceID, 6000);
        EXPECT_EQ(ResolvePPtr(6000), first) << mode;
    }
    // A loading-thread object with the same ID cannot be registered, and destroying it leaves the entry.
    Object* late = Produce(TestObject::kClassID, 6000, kCreateObjectFromNonMainThread);
    EXPECT_FALSE(Object::RegisterInstanceID(late));
    LockObjectIDMapMutex();
    EXPECT_FALSE(Object::SetClassIDAndRegister(late));
    UnlockObjectIDMapMutex();
    DestroySingleObject(late);
    EXPECT_EQ(ResolvePPtr(6000), first);
    DestroySingleObject(first);
    EXPECT_EQ(ResolvePPtr(6000), nullptr);
}

TEST_F(ObjectTest, SetClassIDAndRegisterWritesTheClassBits) {
    Object* object = Produce(TestDerivedObject::kClassID, 6100, kCreateObjectFromNonMainThread);
    LockObjectIDMapMutex();
    EXPECT_TRUE(Object::SetClassIDAndRegister(object));
    UnlockObjectIDMapMutex();
    EXPECT_EQ(object->GetClassIDFromFlags(), TestDerivedObject::kClassID);
    EXPECT_EQ(FindObjectInIDMapLocked(6100), object);
    DestroySingleObject(object);
}

struct EventCall {
    void* userData;
    Object* sender;
    int32_t code;
    int32_t instanceIDAtCall;
};
std::vector<EventCall> g_EventCalls;

void RecordEvent(void* userData, Object* sender, int32_t code) {
    g_EventCalls.push_back({userData, sender, code, sender->GetInstanceID()});
}

void RemoveSelf(void* userData, Object* sender, int32_t code) {
    RecordEvent(userData, sender, code);
    sender->RemoveEvent(&RemoveSelf, userData);
}

TEST_F(ObjectTest, EventsRunNewestFirstAndACallbackMayRemoveItself) {
    g_EventCalls.clear();
    Object* object = Produce(TestObject::kClassID);
    int a = 0, b = 0;
    object->AddEvent(&RecordEvent, &a);
    object->AddEvent(&RemoveSelf, &b);
    object->AddEvent(&RecordEvent, &b);
    EXPECT_TRUE(object->HasEvent(&RemoveSelf, &b));
    EXPECT_FALSE(object->HasEvent(&RemoveSelf, &a));
    object->InvokeEvent(kBecameVisibleEvent);
    ASSERT_EQ(g_EventCalls.size(), 3u);
    EXPECT_EQ(g_EventCalls[0].userData, &b);
    EXPECT_EQ(g_EventCalls[1].userData, &b);
    EXPECT_EQ(g_EventCalls[2].userData, &a);
    EXPECT_EQ(g_EventCalls[2].sender, object);
    EXPECT_EQ(g_EventCalls[2].code, kBecameVisibleEvent);
    EXPECT_FALSE(object->HasEvent(&RemoveSelf, &b));

    // Only the first matching node goes; a missing one changes nothing.
    object->AddEvent(&RecordEvent, &a);
    object->RemoveEvent(&RecordEvent, &a);
    object->RemoveEvent(&RemoveSelf, &a);
    EXPECT_TRUE(object->HasEvent(&RecordEvent, &a));
    EXPECT_TRUE(object->HasEvent(&RecordEvent, &b));
    DestroySingleObject(object);
}

TEST_F(ObjectTest, DestructionTellsListenersOnceWhileTheIDIsStillSet) {
    g_EventCalls.clear();
    Object* object = Produce(TestObject::kClassID);
    const int32_t instanceID = object->GetInstanceID();
    int listener = 0;
    object->AddEvent(&RecordEvent, &listener);
    DestroySingleObject(object);
    ASSERT_EQ(g_EventCalls.size(), 1u);
    EXPECT_EQ(g_EventCalls[0].code, kWillDestroyEvent);
    EXPECT_EQ(g_EventCalls[0].instanceIDAtCall, instanceID);
    EXPECT_EQ(ResolvePPtr(instanceID), nullptr);
    DestroySingleObject(nullptr);
    DeleteObjectUnderLock(nullptr);
}

TEST_F(ObjectTest, DestroyingAPersistentObjectMakesTheManagerForgetItFirst) {
    RecordingPersistentManager manager;
    SetPersistentManager(&manager);
    const int32_t destroyedID = manager.FileObjectID(1);
    const int32_t unloadedID = manager.FileObjectID(2);
    Object* persistent = ResolvePPtr(destroyedID);
    ASSERT_NE(persistent, nullptr);
    EXPECT_TRUE(persistent->IsPersistent());
    DestroySingleObject(persistent);
    ASSERT_EQ(manager.m_Unpersisted.size(), 1u);
    EXPECT_EQ(manager.m_Unpersisted[0], std::make_pair(destroyedID, kUnpersistDestroy));
    EXPECT_TRUE(manager.m_MapLockFreeDuringUnpersist);
    EXPECT_EQ(ResolvePPtr(destroyedID), nullptr);

    // Objects that are not persistent are not the manager's business.
    Object* runtime = Produce(TestObject::kClassID);
    DestroySingleObject(runtime);
    EXPECT_EQ(manager.m_Unpersisted.size(), 1u);

    // Unloading leaves the file alone and frees the loaded object.
    ASSERT_NE(ResolvePPtr(unloadedID), nullptr);
    UnloadObjectByInstanceID(unloadedID);
    ASSERT_EQ(manager.m_Unpersisted.size(), 2u);
    EXPECT_EQ(manager.m_Unpersisted[1], std::make_pair(unloadedID, kUnpersistUnload));
    EXPECT_EQ(FindObjectInIDMapLocked(unloadedID), nullptr);
    UnloadObjectByInstanceID(7003);
}

TEST_F(ObjectTest, ResolutionAsksThePersistentManagerOnlyForFileIDs) {
    RecordingPersistentManager manager;
    SetPersistentManager(&manager);
    const int32_t fileID = manager.FileObjectID(1);
    EXPECT_EQ(ResolvePPtr(0), nullptr);
    EXPECT_EQ(ResolvePPtr(-400), nullptr);
    EXPECT_EQ(LoadObjectByInstanceID(-400), nullptr);
    EXPECT_TRUE(manager.m_LoadRequests.empty());

    EXPECT_EQ(ResolvePPtr(8001), nullptr);
    Object* loaded = ResolvePPtr(fileID);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->GetInstanceID(), fileID);
    EXPECT_EQ(manager.m_LoadRequests, (std::vector<int32_t>{8001, fileID}));
    // Found in the map the second time.
    EXPECT_EQ(ResolvePPtr(fileID), loaded);
    EXPECT_EQ(manager.m_LoadRequests.size(), 2u);
    DestroySingleObject(loaded);
}

TEST_F(ObjectTest, WithoutPersistentManagerNothingLoads) {
    EXPECT_EQ(LoadObjectByInstanceID(9000), nullptr);
    EXPECT_FALSE(IsObjectAvailable(9000));
    const LocalFileReference reference = InstanceIDToLocalFileReference(9000);
    EXPECT_EQ(reference.fileID, 0);
    EXPECT_EQ(reference.pathID, 0);
    EXPECT_EQ(LocalFileReferenceToInstanceID({3, 4}), 0);
    Object* object = Produce(TestObject::kClassID, 9100);
    object->SetIsPersistent(true);
    DestroySingleObject(object);
    EXPECT_EQ(ResolvePPtr(9100), nullptr);
}

TEST_F(ObjectTest, AvailabilityAndFileReferencesGoToThePersistentManager) {
    RecordingPersistentManager manager;
    SetPersistentManager(&manager);
    const int32_t fileID = manager.FileObjectID(3);
    Object* loaded = Produce(TestObject::kClassID);
    EXPECT_TRUE(IsObjectAvailable(loaded->GetInstanceID()));
    EXPECT_TRUE(IsObjectAvailable(fileID));
    EXPECT_FALSE(IsObjectAvailable(manager.FileObjectID(5)));
    // Outside the read of a file's object there is no file for a reference to be relative to.
    const LocalFileReference reference = InstanceIDToLocalFileReference(fileID);
    EXPECT_EQ(reference.fileID, 0);
    EXPECT_EQ(reference.pathID, 0);
    EXPECT_EQ(LocalFileReferenceToInstanceID({2, 5}), 0);
    EXPECT_EQ(manager.m_ConvertedIDs, std::vector<int32_t>{fileID});
    EXPECT_EQ(manager.m_ConvertedReferences, (std::vector<std::pair<int32_t, int32_t>>{{2, 5}}));
    DestroySingleObject(loaded);
}

TEST_F(ObjectTest, FilterOutLoadedInstanceIDsClearsTheLoadedOnes) {
    Object* a = Produce(TestObject::kClassID);
    Object* b = Produce(TestObject::kClassID);
    int32_t ids[] = {a->GetInstanceID(), 12345, b->GetInstanceID(), 0, -3};
    FilterOutLoadedInstanceIDs(ids, 5);
    EXPECT_EQ(ids[0], 0);
    EXPECT_EQ(ids[1], 12345);
    EXPECT_EQ(ids[2], 0);
    EXPECT_EQ(ids[4], -3);
    DestroySingleObject(a);
    DestroySingleObject(b);
}

TEST_F(ObjectTest, OtherThreadsResolveUnderTheLockAndLoadThroughTheManager) {
    RecordingPersistentManager manager;
    SetPersistentManager(&manager);
    const int32_t fileID = manager.FileObjectID(4);
    Object* object = Produce(TestObject::kClassID);
    const int32_t instanceID = object->GetInstanceID();
    Object* foundOnThread = nullptr;
    Object* loadedOnThread = nullptr;
    std::thread worker([&] {
        foundOnThread = InstanceIDToObjectThreadSafe(instanceID);
        loadedOnThread = InstanceIDToObjectThreadSafe(fileID);
    });
    worker.join();
    EXPECT_EQ(foundOnThread, object);
    ASSERT_NE(loadedOnThread, nullptr);
    EXPECT_EQ(loadedOnThread->GetInstanceID(), fileID);
    EXPECT_EQ(manager.m_LoadRequests, std::vector<int32_t>{fileID});
    // Read off the main thread, the object joins the map when the main thread takes it.
    EXPECT_EQ(FindObjectInIDMapLocked(fileID), nullptr);
    EXPECT_EQ(InstanceIDToObjectThreadSafe(fileID), loadedOnThread);
    EXPECT_EQ(FindObjectInIDMapLocked(fileID), loadedOnThread);
    EXPECT_EQ(InstanceIDToObjectThreadSafe(instanceID), object);
    DestroySingleObject(object);
    DestroySingleObject(loadedOnThread);
}

TEST_F(ObjectTest, FindAllObjectsOfTypeCountsDerivedObjectsAndSortsByID) {
    RecordingPersistentManager manager;
    SetPersistentManager(&manager);
    const int32_t fileID = manager.FileObjectID(1);
    Object* base = Produce(TestObject::kClassID);
    Object* derived = Produce(TestDerivedObject::kClassID);
    Object* file = ResolvePPtr(fileID);
    Object* other = Produce(TestHighBaseObject::kClassID);

    DynamicArray<int32_t> ids;
    EXPECT_EQ(Object::FindAllObjectIDsOfType(TestObject::kClassID, &ids, true), 3);
    ASSERT_EQ(ids.size(), 3u);
    EXPECT_EQ(ids[0], derived->GetInstanceID());
    EXPECT_EQ(ids[1], base->GetInstanceID());
    EXPECT_EQ(ids[2], fileID);
    EXPECT_EQ(Object::FindAllObjectIDsOfType(TestDerivedObject::kClassID, nullptr, false), 1);

    DynamicArray<Object*> objects;
    EXPECT_EQ(Object::FindAllObjectsOfType(TestObject::kClassID, &objects, true), 3);
    ASSERT_EQ(objects.size(), 3u);
    EXPECT_EQ(objects[0], derived);
    EXPECT_EQ(objects[1], base);
    EXPECT_EQ(objects[2], file);
    EXPECT_EQ(Object::FindAllObjectsOfType(TestAbstractObject::kClassID, nullptr, true), 0);

    for (Object* object : {base, derived, file, other})
        DestroySingleObject(object);
}

TEST_F(ObjectTest, WrapperLinkHoldsAHandleAndIsReleasedWithTheObject) {
    InstallModuleInterface<ScriptingObjectServices>(&g_FakeScripting);
    Object* object = Produce(TestObject::kClassID);
    FakeWrapper first{object, object->GetInstanceID()};
    FakeWrapper second{object, object->GetInstanceID()};
    object->SetCachedScriptingObject(AsWrapper(first));
    ASSERT_EQ(g_Scripting.createdHandles.size(), 1u);
    EXPECT_EQ(g_Scripting.createdHandles[0], std::make_pair(AsWrapper(first), kScriptingGCHandleStrong));
    EXPECT_EQ(object->GetScriptingGCHandle(), 100u);
    EXPECT_EQ(object->GetCachedScriptingObject(), AsWrapper(first));

    // A replaced wrapper stops pointing at the object and its handle goes.
    object->SetCachedScriptingObject(AsWrapper(second));
    EXPECT_EQ(first.cachedPtr, nullptr);
    EXPECT_EQ(g_Scripting.freedHandles, (std::vector<uint32_t>{100}));
    EXPECT_EQ(object->GetScriptingGCHandle(), 101u);

    DestroySingleObject(object);
    EXPECT_EQ(second.cachedPtr, nullptr);
    EXPECT_EQ(g_Scripting.freedHandles, (std::vector<uint32_t>{100, 101}));
}

TEST_F(ObjectTest, WrapperEqualityTreatsDestroyedObjectsAsNull) {
    InstallModuleInterface<ScriptingObjectServices>(&g_FakeScripting);
    Object* live = Produce(TestObject::kClassID);
    Object* doomed = Produce(TestObject::kClassID);
    Object* script = ProduceObject<TestScriptComponent>(kMemBaseObject, kCreateObjectDefault);
    Object::AllocateNextInstanceID(script);
    FakeWrapper liveA{live, live->GetInstanceID()};
    FakeWrapper liveB{nullptr, live->GetInstanceID()};
    FakeWrapper destroyed{nullptr, doomed->GetInstanceID()};
    FakeWrapper scriptWrapper{nullptr, script->GetInstanceID()};
    FakeWrapper never{nullptr, 0};
    DestroySingleObject(doomed);

    EXPECT_FALSE(IsNativeObjectAlive(nullptr));
    EXPECT_TRUE(IsNativeObjectAlive(AsWrapper(liveA)));
    EXPECT_TRUE(IsNativeObjectAlive(AsWrapper(liveB)));
    EXPECT_FALSE(IsNativeObjectAlive(AsWrapper(destroyed)));
    EXPECT_FALSE(IsNativeObjectAlive(AsWrapper(scriptWrapper)));
    EXPECT_FALSE(IsNativeObjectAlive(AsWrapper(never)));

    struct Case {
        ScriptingObject* a;
        ScriptingObject* b;
        bool equal;
    };
    const Case cases[] = {
        {nullptr, AsWrapper(destroyed), true},
        {AsWrapper(liveA), AsWrapper(liveB), true},
        {AsWrapper(liveA), nullptr, false},
        {nullptr, nullptr, true},
        {AsWrapper(destroyed), AsWrapper(never), true},
        {AsWrapper(liveA), AsWrapper(destroyed), false},
    };
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(CompareBaseObjects(cases[i].a, cases[i].b), cases[i].equal) << i;
    DestroySingleObject(live);
    DestroySingleObject(script);
}

int32_t g_DelayedInstanceID = 1;
float g_DelayedSeconds = 0;

TEST_F(ObjectTest, DelayedDestructionGoesThroughTheInstalledHook) {
    Object* object = Produce(TestObject::kClassID);
    DestroyObjectDelayed(object, 1.0f);
    SetDestroyObjectDelayedHook([](int32_t instanceID, float delaySeconds) {
        g_DelayedInstanceID = instanceID;
        g_DelayedSeconds = delaySeconds;
    });
    DestroyObjectDelayed(object, 2.5f);
    EXPECT_EQ(g_DelayedInstanceID, object->GetInstanceID());
    EXPECT_EQ(g_DelayedSeconds, 2.5f);
    DestroyObjectDelayed(nullptr, 0.5f);
    EXPECT_EQ(g_DelayedInstanceID, 0);
    EXPECT_EQ(ResolvePPtr(object->GetInstanceID()), object);
    DestroySingleObject(object);
}

TEST_F(ObjectTest, ImmediateDestructionFlagIsKept) {
    EXPECT_FALSE(GetDisableImmediateDestruction());
    SetDisableImmediateDestruction(true);
    EXPECT_TRUE(GetDisableImmediateDestruction());
    SetDisableImmediateDestruction(false);
    EXPECT_FALSE(GetDisableImmediateDestruction());
}

} // namespace
} // namespace Orvex
