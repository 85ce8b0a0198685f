/*
 * Checks the persistent manager against serialized files that the tests write into a folder of
 * their own. A test typically writes a file, turns a path and a path ID into an instance ID,
 * resolves that ID as the main thread would, and then looks at the object, the remapper or the
 * open file. The test objects record how they were awakened and convert their references back
 * during the read, so a test can see what went on inside it. The fixture collects error reports,
 * and several tests require that there are none.
 */
#include "Runtime/Core/Utilities/FileUtilities.h"
#include "Runtime/ObjectModel/Object.h"
#include "Runtime/Serialize/FileSlot.h"
#include "Runtime/Serialize/PathNamePersistentManager.h"
#include "Runtime/Serialize/Remapper.h"
#include "Runtime/Serialize/SerializedAssetFile.h"
#include "Runtime/Serialize/Tests/PersistentTestFiles.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace Orvex {
namespace {

using PersistentManagerTest = PersistentFileTest;

// Builds one row of the test class. The last two arguments are the reference that the object
// holds: file ID 0 is the object's own file, 1 the first external, and (0, 0) is null.
StoredObject TestObjectRow(int32_t pathID, int32_t value, int32_t fileID = 0, int32_t targetPathID = 0) {
    return {pathID, PersistentTestObject::kClassID, PersistentTestObjectBytes(value, fileID, targetPathID)};
}

TEST_F(PersistentManagerTest, PathsThatDifferInCaseShareOneIndexAndKeepTheFirstSpelling) {
    EXPECT_EQ(m_Manager->InsertPathName("Data/Level1.assets", true), 0);
    EXPECT_EQ(m_Manager->InsertPathName("data/level1.ASSETS", true), 0);
    EXPECT_EQ(m_Manager->GetPathName(0), "Data/Level1.assets");

    // Asking without create registers nothing: the next new path still gets index 1.
    EXPECT_EQ(m_Manager->InsertPathName("Data/Level2.assets", false), -1);
    // Index 1 follows directly on index 0, so the look-up of Level2 above used up no index.
    EXPECT_EQ(m_Manager->InsertPathName("other.assets", true), 1);
    EXPECT_EQ(m_Manager->InsertPathName("Data/Level2.assets", false), -1);
    // Registering a path does not open its file.
    EXPECT_FALSE(m_Manager->IsFileOpen("other.assets"));
    EXPECT_EQ(m_Manager->GetFileIdentifier(1).pathName, "other.assets");
}

TEST_F(PersistentManagerTest, ResolvesRemappedPathsIgnoringCaseAndOthersAgainstTheDataFolder) {
    m_Manager->SetPathRemap("library/orvex default resources", "/app/Data/orvex default resources");
    // An existing entry keeps its real path.
    m_Manager->SetPathRemap("Library/Orvex Default Resources", "/elsewhere");
    m_Manager->SetPathRemap("gone", "/gone");
    // An empty real path cancels the entry, again ignoring case, so "gone" is looked for in the
    // data folder once more.
    m_Manager->SetPathRemap("GONE", "");
    struct Case {
        const char* path;
        std::string expected;
    };
    // In order: a remapped path, a cancelled entry, a plain relative path and an absolute one.
    // Only the second and third get the data folder in front.
    const Case cases[] = {
        {"LIBRARY/orvex default resources", "/app/Data/orvex default resources"},
        {"gone", m_Folder.Path("gone")},
        {"level0", m_Folder.Path("level0")},
        {"/abs/level0", "/abs/level0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(m_Manager->ResolvePathName(c.path), c.expected) << c.path;
}

TEST(BuiltinResourcesPath, NamesTheThreeBuiltinFilesIgnoringCase) {
    EXPECT_TRUE(IsBuiltinResourcesPath("Library/Orvex Default Resources"));
    EXPECT_TRUE(IsBuiltinResourcesPath("library/orvex_web_old"));
    EXPECT_TRUE(IsBuiltinResourcesPath("library/orvex editor resources"));
    // The whole path has to match: one more character at the end is enough to fail.
    EXPECT_FALSE(IsBuiltinResourcesPath("library/orvex default resources2"));
    EXPECT_FALSE(IsBuiltinResourcesPath("resources/orvex_builtin_extra"));
}

TEST_F(PersistentManagerTest, AnObjectReferringToAnotherFileLoadsItOnDemandAndWritesTheSameReferenceBack) {
    // Object 1 refers to file ID 1 and path ID 5, which is object 5 of the first external,
    // b.assets.
    WriteFile("a.assets", {TestObjectRow(1, 11, 1, 5)}, {"b.assets"});
    WriteFile("b.assets", {TestObjectRow(5, 55)});
    const int32_t id = InstanceID("a.assets", 1);
    PersistentTestObject* a = Resolve(id);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->m_Value, 11);
    EXPECT_TRUE(a->IsPersistent());
    // A direct load on the main thread awakens with mode 1; an object taken from the integration
    // queue gets mode 3 instead.
    EXPECT_EQ(a->m_AwakeModes, std::vector<int32_t>{1});
    EXPECT_EQ(FindObjectInIDMapLocked(id), a);

    // The reference got its ID without the file being opened.
    const int32_t targetID = a->m_Target.GetInstanceID();
    EXPECT_NE(targetID, 0);
    // The other spelling leads to the same path index, so both ways give one ID.
    EXPECT_EQ(targetID, InstanceID("B.ASSETS", 5));
    EXPECT_FALSE(m_Manager->IsFileOpen("b.assets"));
    // Converted back while a.assets was being read, so file ID 1 is relative to that file. After
    // the read the same call would give (0, 0).
    EXPECT_EQ(a->m_TargetWrittenBack, (LocalFileReference{1, 5}));

    PersistentTestObject* b = Resolve(targetID);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->m_Value, 55);
    EXPECT_TRUE(m_Manager->IsFileOpen("b.assets"));
    // Object 5 was written without a target, and a null reference goes back as (0, 0).
    EXPECT_EQ(b->m_TargetWrittenBack, (LocalFileReference{0, 0}));
    EXPECT_TRUE(Reports().empty());
}

TEST_F(PersistentManagerTest, ConvertsReferencesOfTheOpenFileAndAddsExternalsForNewFiles) {
    WriteFile("a.assets", {TestObjectRow(1, 11, 1, 5), TestObjectRow(2, 22, 0, 1)}, {"b.assets"});
    const int32_t c = InstanceID("c.assets", 3);
    // While this is set, an object being read converts this ID too and keeps the result in
    // m_ProbeWrittenBack.
    PersistentTestObject::s_ProbeID = c;
    PersistentTestObject* first = Resolve(InstanceID("a.assets", 1));
    ASSERT_NE(first, nullptr);
    // c.assets was no reference of a.assets: it becomes its second external.
    EXPECT_EQ(first->m_ProbeWrittenBack, (LocalFileReference{2, 3}));
    EXPECT_EQ(m_Manager->GetSerializedFile("a.assets")->GetExternalRefCount(), 2u);
    EXPECT_EQ(m_Manager->GetSerializedFile("a.assets")->GetExternalRef(1).pathName, "c.assets");
    PersistentTestObject* second = Resolve(InstanceID("a.assets", 2));
    ASSERT_NE(second, nullptr);
    // Object 2 refers to file ID 0, its own file, so its target is object 1 of a.assets.
    EXPECT_EQ(second->m_Target.GetInstanceID(), first->GetInstanceID());
    EXPECT_EQ(second->m_TargetWrittenBack, (LocalFileReference{0, 1}));
    // The second read finds the external that the first one added, so c.assets keeps file ID 2.
    EXPECT_EQ(second->m_ProbeWrittenBack, (LocalFileReference{2, 3}));

    const int32_t a = m_Manager->InsertPathName("a.assets", false);
    // The conversions and GetFileSlot are called under the manager's lock in these tests.
    m_Manager->Lock();
    // Three references give 0: the null one, one with path ID 0 in a known external, and one with
    // file ID 7 when the file has two externals.
    EXPECT_EQ(m_Manager->LocalReferenceToInstanceID(a, {0, 0}), 0);
    EXPECT_EQ(m_Manager->LocalReferenceToInstanceID(a, {1, 0}), 0);
    EXPECT_EQ(m_Manager->LocalReferenceToInstanceID(a, {7, 3}), 0);
    EXPECT_EQ(m_Manager->LocalReferenceToInstanceID(a, {2, 3}), c);
    // No row has path ID 9, yet the reference gets an ID: the conversion does not ask whether the
    // object exists.
    const int32_t own = m_Manager->LocalReferenceToInstanceID(a, {0, 9});
    m_Manager->Unlock();
    EXPECT_EQ(own, InstanceID("a.assets", 9));

    // Outside any read there is no file to be relative to; 0 and run-time IDs are no file's.
    Object* runtime =
        Object::Produce(PersistentTestObject::kClassID, 0, kMemBaseObject, kCreateObjectDefault);
    for (int32_t id : {0, runtime->GetInstanceID(), c})
        EXPECT_EQ(InstanceIDToLocalFileReference(id), (LocalFileReference{0, 0})) << id;
    DestroySingleObject(runtime);
}

TEST_F(PersistentManagerTest, AMissingFileGivesNothingAndReportsNothing) {
    const int32_t id = InstanceID("missing.assets", 1);
    EXPECT_EQ(Resolve(id), nullptr);
    EXPECT_EQ(m_Manager->LoadObject(id), nullptr);
    EXPECT_EQ(m_Manager->LoadObjectImmediately(id), nullptr);
    EXPECT_FALSE(m_Manager->IsObjectAvailable(id));
    // -1 stands for a class that cannot be told, here because the file cannot be opened.
    EXPECT_EQ(m_Manager->GetSerializedClassID("missing.assets", 1), -1);
    m_Manager->Lock();
    // The path stays registered but its slot stays closed, which lets a later use try the file
    // again.
    EXPECT_FALSE(m_Manager->GetFileSlot(m_Manager->InsertPathName("missing.assets", false)).IsOpen());
    EXPECT_EQ(m_Manager->GetSerializedFile("missing.assets"), nullptr);
    m_Manager->Unlock();
    // The failed loads leave no entry behind in the integration queue.
    EXPECT_FALSE(m_Manager->IsBeingLoaded(id));
    EXPECT_TRUE(Reports().empty());
    EXPECT_EQ(m_Console.GetText(), "");

    // Tried again on the next use.
    WriteFile("missing.assets", {TestObjectRow(1, 7)});
    ASSERT_NE(Resolve(id), nullptr);
}

TEST_F(PersistentManagerTest, ReloadsAnObjectFromItsFileIntoItself) {
    WriteFile("a.assets", {TestObjectRow(1, 11)});
    PersistentTestObject* a = Resolve(InstanceID("a.assets", 1));
    ASSERT_NE(a, nullptr);
    // Spoils the value in memory, so that 11 can only come back through a second read.
    a->m_Value = 0;
    EXPECT_TRUE(m_Manager->ReloadFromDisk(*a));
    EXPECT_EQ(a->m_Value, 11);
    // The reload awakens the object again, with the same mode as the first load.
    EXPECT_EQ(a->m_AwakeModes, (std::vector<int32_t>{1, 1}));
    EXPECT_EQ(Resolve(a->GetInstanceID()), a);

    Object* runtime =
        Object::Produce(PersistentTestObject::kClassID, 0, kMemBaseObject, kCreateObjectDefault);
    // A run-time object has no file behind its ID, which gives the first of the two reports.
    EXPECT_FALSE(m_Manager->ReloadFromDisk(*runtime));
    // This ID does belong to a file, but the file does not exist, so the reload fails at a later
    // point and gives the second report.
    Object* orphan = Object::Produce(PersistentTestObject::kClassID, InstanceID("gone.assets", 1),
                                     kMemBaseObject, kCreateObjectDefault);
    EXPECT_FALSE(m_Manager->ReloadFromDisk(*orphan));
    EXPECT_EQ(Reports(),
              (std::vector<std::string>{"Trying to reload asset from disk that is not stored on disk",
                                        "Trying to reload asset but can't find object on disk"}));
    DestroySingleObject(runtime);
    DestroySingleObject(orphan);
}

TEST_F(PersistentManagerTest, AnObjectReadOffTheMainThreadWaitsInTheQueueUntilTheMainThreadTakesIt) {
    WriteFile("a.assets", {TestObjectRow(1, 11)});
    const int32_t id = InstanceID("a.assets", 1);
    // No thread is started: LoadObject takes the path for loading threads, which leaves the
    // finished object in the integration queue and out of the ID map.
    PersistentTestObject* read = static_cast<PersistentTestObject*>(m_Manager->LoadObject(id));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->m_Value, 11);
    EXPECT_TRUE(read->IsPersistent());
    // The threaded awake has run as part of the read, while the normal awake waits for the main
    // thread.
    EXPECT_EQ(read->m_ThreadedAwakeCount, 1);
    EXPECT_TRUE(read->m_AwakeModes.empty());
    EXPECT_EQ(FindObjectInIDMapLocked(id), nullptr);
    EXPECT_TRUE(m_Manager->IsBeingLoaded(id));
    EXPECT_TRUE(m_Manager->IsObjectAvailable(id));

    // Still queued: handed out again without a second read.
    EXPECT_EQ(m_Manager->LoadObject(id), read);
    EXPECT_EQ(read->m_ThreadedAwakeCount, 1);

    EXPECT_EQ(Resolve(id), read);
    EXPECT_EQ(FindObjectInIDMapLocked(id), read);
    // Taking the object from the queue puts it into the ID map and awakens it once, with mode 3.
    EXPECT_EQ(read->m_AwakeModes, std::vector<int32_t>{3});
    EXPECT_EQ(m_Manager->FindInIntegrationQueue(id), nullptr);
    EXPECT_TRUE(Reports().empty());
}

// Another thread may look at the map just before the main thread loads the object.
TEST_F(PersistentManagerTest, AnObjectAlreadyLiveIsNotReadASecondTimeOffTheMainThread) {
    WriteFile("a.assets", {TestObjectRow(1, 11)});
    const int32_t id = InstanceID("a.assets", 1);
    PersistentTestObject* live = Resolve(id);
    ASSERT_NE(live, nullptr);
    EXPECT_EQ(m_Manager->LoadObject(id), live);
    // One existing instance and no queue entry show that the live object was handed back without a
    // read.
    EXPECT_EQ(PersistentTestObject::s_Existing.size(), 1u);
    EXPECT_FALSE(m_Manager->IsBeingLoaded(id));
}

TEST_F(PersistentManagerTest, AnEntryWhoseReadIsNotCompleteIsNotTaken) {
    const int32_t id = InstanceID("a.assets", 1);
    // Makes an entry that has no finished object yet, as it is while a loading thread is still
    // reading.
    m_Manager->AddToIntegrationQueue(id);
    EXPECT_EQ(m_Manager->TakeFromIntegrationQueue(id), nullptr);
    EXPECT_EQ(
        Reports(),
        std::vector<std::string>{
            "Internal thread activation error. Activating object that has not been fully thread loaded."});
    // The refused entry stays in the queue, so the read that it stands for can still be completed.
    EXPECT_TRUE(m_Manager->IsBeingLoaded(id));
    // An ID that was never queued gives null as well, but without a report: the count stays at 1.
    EXPECT_EQ(m_Manager->TakeFromIntegrationQueue(InstanceID("a.assets", 2)), nullptr);
    EXPECT_EQ(Reports().size(), 1u);
}

TEST_F(PersistentManagerTest, AvailabilityNeedsALiveRowOfAConcreteClass) {
    WriteFile("a.assets", {TestObjectRow(1, 11),
                           {2, kPersistentTestAbstractClassID, ""},
                           {3, PersistentTestObject::kClassID, PersistentTestObjectBytes(3, 0, 0), true}});
    struct Case {
        int32_t pathID;
        bool available;
        int32_t classID;
    };
    // Row 2 still tells its class although an abstract class cannot be made. Row 3 is marked as no
    // longer live and path ID 4 has no row; both look the same from outside.
    const Case cases[] = {
        {1, true, PersistentTestObject::kClassID},
        {2, false, kPersistentTestAbstractClassID},
        {3, false, -1},
        {4, false, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(m_Manager->IsObjectAvailable(InstanceID("a.assets", c.pathID)), c.available) << c.pathID;
        EXPECT_EQ(m_Manager->GetSerializedClassID("A.assets", c.pathID), c.classID) << c.pathID;
    }
    // An ID that was given to no file object is unavailable, too.
    EXPECT_FALSE(m_Manager->IsObjectAvailable(123456));
}

TEST_F(PersistentManagerTest, UnpersistingForgetsTheIDOfAPersistentObjectOnly) {
    WriteFile("a.assets", {TestObjectRow(1, 11), TestObjectRow(2, 22)});
    PersistentTestObject* a = Resolve(InstanceID("a.assets", 1));
    ASSERT_NE(a, nullptr);
    const int32_t id = a->GetInstanceID();
    FileObjectKey key;

    // With the persistent bit cleared the call changes nothing for this loaded object, even in
    // destroy mode: the ID keeps its file reference and the file keeps its row.
    a->SetIsPersistent(false);
    m_Manager->MakeObjectUnpersistent(id, kUnpersistDestroy);
    EXPECT_TRUE(m_Manager->GetRemapper().InstanceIDToFileObjectKey(id, key));
    EXPECT_EQ(m_Manager->GetSerializedClassID("a.assets", 1), PersistentTestObject::kClassID);

    // With the bit set, the same call drops the reference, clears the bit, removes the row and
    // marks the file as modified.
    a->SetIsPersistent(true);
    m_Manager->MakeObjectUnpersistent(id, kUnpersistDestroy);
    EXPECT_FALSE(m_Manager->GetRemapper().InstanceIDToFileObjectKey(id, key));
    EXPECT_FALSE(a->IsPersistent());
    EXPECT_EQ(m_Manager->GetSerializedClassID("a.assets", 1), -1);
    EXPECT_TRUE(m_Manager->GetSerializedFile("a.assets")->IsModified());

    // Unloading leaves the file's row alone.
    const int32_t second = InstanceID("a.assets", 2);
    // Object 2 was never loaded, so the ID alone is enough to unpersist it.
    m_Manager->MakeObjectUnpersistent(second, kUnpersistUnload);
    EXPECT_FALSE(m_Manager->GetRemapper().InstanceIDToFileObjectKey(second, key));
    EXPECT_EQ(m_Manager->GetSerializedClassID("a.assets", 2), PersistentTestObject::kClassID);
}

TEST_F(PersistentManagerTest, ForgettingAFileDropsItsIDsAndLoadedIDsAreThoseInTheMap) {
    WriteFile("a.assets", {TestObjectRow(1, 11), TestObjectRow(2, 22)});
    const int32_t loaded = InstanceID("a.assets", 1);
    const int32_t unloaded = InstanceID("a.assets", 2);
    ASSERT_NE(Resolve(loaded), nullptr);
    std::set<int32_t> ids;
    // Object 2 has an ID as well but was never resolved, so it is left out.
    m_Manager->GetLoadedInstanceIDsOfFile("A.ASSETS", ids);
    EXPECT_EQ(ids, std::set<int32_t>{loaded});
    // An unknown file adds nothing, and the IDs already in the set stay there.
    m_Manager->GetLoadedInstanceIDsOfFile("never.assets", ids);
    EXPECT_EQ(ids.size(), 1u);

    EXPECT_FALSE(m_Manager->ForgetInstanceIDsOfFile("never.assets"));
    EXPECT_TRUE(m_Manager->ForgetInstanceIDsOfFile("a.assets"));
    // The old ID was forgotten, so the object gets a new one. File IDs count upwards, hence a
    // greater value.
    EXPECT_GT(InstanceID("a.assets", 2), unloaded);
}

TEST_F(PersistentManagerTest, SeparatedRangesGiveTheNextFileObject10002) {
    InstanceID("a.assets", 1);
    InstanceID("a.assets", 2);
    m_Manager->SeparateInstanceIDRanges();
    EXPECT_EQ(InstanceID("a.assets", 3), 10002);
    Object* runtime =
        Object::Produce(PersistentTestObject::kClassID, 0, kMemBaseObject, kCreateObjectDefault);
    // Run-time IDs are negative and count downwards, so separating the ranges moves them away from
    // zero in the other direction.
    EXPECT_LE(runtime->GetInstanceID(), -10002);
    DestroySingleObject(runtime);
}

TEST_F(PersistentManagerTest, ResourceImagesBesideAFileOutliveItsClosingAndServeItsReopening) {
    WriteFile("a.assets", {TestObjectRow(1, 11)});
    WriteFile("b.assets", {TestObjectRow(1, 22)});
    WriteTestFile(m_Folder.Path("a.assets.resG"), "graphics");
    WriteTestFile(m_Folder.Path("b.assets.resS"), "streamed");
    m_Manager->Lock();
    // These copies of the image groups are used again after the files have closed.
    const ResourceImageGroup a = m_Manager->GetSerializedFile("a.assets")->GetResourceImages();
    const ResourceImageGroup b = m_Manager->GetSerializedFile("b.assets")->GetResourceImages();
    m_Manager->Unlock();
    // Slot 0 holds the .resG file with its bytes loaded; a.assets has no other resource file, so
    // its remaining slots are null.
    ASSERT_NE(a.images[0], nullptr);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(a.images[0]->GetData()), a.images[0]->GetSize()),
              "graphics");
    EXPECT_EQ(a.images[1], nullptr);
    EXPECT_EQ(a.images[2], nullptr);
    EXPECT_EQ(b.images[0], nullptr);
    EXPECT_EQ(b.images[1], nullptr);
    ASSERT_NE(b.images[2], nullptr);
    // Slot 2 holds the .resS file by its path only: the image exists but has no bytes in memory.
    EXPECT_EQ(b.images[2]->GetData(), nullptr);
    EXPECT_EQ(b.images[2]->GetPath().c_str(), m_Folder.Path("b.assets.resS"));

    m_Manager->UnloadUnusedSerializedFiles();
    ASSERT_FALSE(m_Manager->IsFileOpen("a.assets"));
    m_Manager->Lock();
    const ResourceImageGroup reopened = m_Manager->GetSerializedFile("a.assets")->GetResourceImages();
    m_Manager->Unlock();
    // The same image object is found again, not a second copy of the file.
    EXPECT_EQ(reopened.images[0], a.images[0]);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(a.images[0]->GetData()), a.images[0]->GetSize()),
              "graphics");
}

TEST_F(PersistentManagerTest, AReferenceOutsideTheDataFolderIsOpenedOnlyWhenRemapped) {
    TemporaryFolder outside;
    WriteTestFile(outside.Path("b.assets"), BuildSerializedFile({TestObjectRow(5, 55)}, {}));
    const std::string absolute = outside.Path("b.assets");
    // Leaves the data folder by its parent and enters the other folder. If that is named x, the
    // path is "../x/b.assets"; both folders need the same parent.
    const std::string climbing = "../" + outside.Path().substr(outside.Path().rfind('/') + 1) + "/b.assets";
    // Without this check a wrongly built path could go unnoticed.
    ASSERT_TRUE(IsRegularFile(m_Folder.Path(climbing)));
    // Each object refers to path ID 5 in an external of its own: file ID 1 is the absolute path, 2
    // the climbing one and 3 the parent path.
    WriteFile("a.assets",
              {TestObjectRow(1, 11, 1, 5), TestObjectRow(2, 22, 2, 5), TestObjectRow(3, 33, 3, 5)},
              {absolute, climbing, "../../b.assets"});
    m_Manager->SetPathRemap(climbing, absolute);

    PersistentTestObject* viaAbsolute = Resolve(InstanceID("a.assets", 1));
    PersistentTestObject* viaClimbing = Resolve(InstanceID("a.assets", 2));
    PersistentTestObject* viaParent = Resolve(InstanceID("a.assets", 3));
    ASSERT_NE(viaAbsolute, nullptr);
    ASSERT_NE(viaClimbing, nullptr);
    ASSERT_NE(viaParent, nullptr);
    // A refused external turns the reference into null, while the object that holds it still
    // loads.
    EXPECT_EQ(viaAbsolute->m_Target.GetInstanceID(), 0);
    EXPECT_EQ(viaParent->m_Target.GetInstanceID(), 0);
    // The refused paths were not even registered.
    EXPECT_EQ(m_Manager->InsertPathName(absolute, false), -1);
    EXPECT_EQ(m_Manager->InsertPathName("../../b.assets", false), -1);
    // The remap table names it: registered, and opened from its real path.
    PersistentTestObject* target = Resolve(viaClimbing->m_Target.GetInstanceID());
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->m_Value, 55);

    // A path that the engine registered itself is trusted when a file refers to it.
    m_Manager->InsertPathName(absolute, true);
    // Closes a.assets, so that the reload opens it again and judges its externals anew, now that
    // the absolute path is registered.
    m_Manager->UnloadUnusedSerializedFiles();
    ASSERT_TRUE(m_Manager->ReloadFromDisk(*viaAbsolute));
    EXPECT_EQ(viaAbsolute->m_Target.GetInstanceID(), InstanceID(absolute, 5));
}

} // namespace
} // namespace Orvex
