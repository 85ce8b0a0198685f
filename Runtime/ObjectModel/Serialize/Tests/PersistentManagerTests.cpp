/*
 * Drives a persistent manager over small asset files, checking how paths become file indices, how
 * a file's objects become instance IDs and how references convert both ways. Objects arrive by two
 * routes: resolving one reads, registers and wakes it at once, while LoadObject and the batch
 * calls leave what they read in an integration queue until it is taken or integrated. The awake
 * mode an object records tells the routes apart, 1 for the direct one and 3 for the queued one.
 * Static members of PersistentTestObject carry hooks, probes and counts between the objects and
 * the tests.
 */
#include "Runtime/Core/Utilities/FileUtilities.h"
#include "Runtime/ObjectModel/Object.h"
#include "Runtime/ObjectModel/Serialize/AwakeFromLoadQueue.h"
#include "Runtime/ObjectModel/Serialize/FileSlot.h"
#include "Runtime/ObjectModel/Serialize/PathNamePersistentManager.h"
#include "Runtime/ObjectModel/Serialize/Remapper.h"
#include "Runtime/ObjectModel/Serialize/SerializedAssetFile.h"
#include "Runtime/ObjectModel/Serialize/Tests/PersistentTestFiles.h"

#include <gtest/gtest.h>

#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace Orvex {
namespace {

using PersistentManagerTest = PersistentFileTest;

// Indices count up from 0 in the order paths are first registered, and registering a path does not
// open its file.
TEST_F(PersistentManagerTest, PathsThatDifferInCaseShareOneIndexAndKeepTheFirstSpelling) {
    EXPECT_EQ(m_Manager->InsertPathName("Data/Level1.assets", true), 0);
    EXPECT_EQ(m_Manager->InsertPathName("data/level1.ASSETS", true), 0);
    EXPECT_EQ(m_Manager->GetPathName(0), "Data/Level1.assets");

    // Asking without create registers nothing: the next new path still gets index 1.
    EXPECT_EQ(m_Manager->InsertPathName("Data/Level2.assets", false), -1);
    EXPECT_EQ(m_Manager->InsertPathName("other.assets", true), 1);
    EXPECT_EQ(m_Manager->InsertPathName("Data/Level2.assets", false), -1);
    EXPECT_FALSE(m_Manager->IsFileOpen("other.assets"));
    EXPECT_EQ(m_Manager->GetFileIdentifier(1).pathName, "other.assets");
}

TEST_F(PersistentManagerTest, ResolvesRemappedPathsIgnoringCaseAndOthersAgainstTheDataFolder) {
    // The keys of the two calls below differ in case and still name one entry, so the second call
    // leaves the first real path in force.
    m_Manager->SetPathRemap("library/orvex default resources", "/app/Data/orvex default resources");
    // An existing entry keeps its real path.
    m_Manager->SetPathRemap("Library/Orvex Default Resources", "/elsewhere");
    m_Manager->SetPathRemap("gone", "/gone");
    m_Manager->SetPathRemap("GONE", "");
    struct Case {
        const char* path;
        std::string expected;
    };
    // The remap table is consulted first; a relative path that it does not name is joined to the
    // data folder, and an absolute one passes through unchanged.
    const Case cases[] = {
        {"LIBRARY/orvex default resources", "/app/Data/orvex default resources"},
        {"gone", m_Folder.Path("gone")},
        {"level0", m_Folder.Path("level0")},
        {"/abs/level0", "/abs/level0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(m_Manager->ResolvePathName(c.path), c.expected) << c.path;
}

// The whole path has to match: the fourth case differs from the first, case aside, by one trailing
// character and is refused. No manager is involved, so the test needs no fixture.
TEST(BuiltinResourcesPath, NamesTheThreeBuiltinFilesIgnoringCase) {
    EXPECT_TRUE(IsBuiltinResourcesPath("Library/Orvex Default Resources"));
    EXPECT_TRUE(IsBuiltinResourcesPath("library/orvex_web_old"));
    EXPECT_TRUE(IsBuiltinResourcesPath("library/orvex editor resources"));
    EXPECT_FALSE(IsBuiltinResourcesPath("library/orvex default resources2"));
    EXPECT_FALSE(IsBuiltinResourcesPath("resources/orvex_builtin_extra"));
}

TEST_F(PersistentManagerTest, AnObjectReferringToAnotherFileLoadsItOnDemandAndWritesTheSameReferenceBack) {
    // The row's last two numbers are a reference: file ID 1 is the first entry of the externals
    // list, b.assets, and 5 is the path ID in it. File ID 0 would mean a.assets itself.
    WriteFile("a.assets", {TestObjectRow(1, 11, 1, 5)}, {"b.assets"});
    WriteFile("b.assets", {TestObjectRow(5, 55)});
    const int32_t id = InstanceID("a.assets", 1);
    PersistentTestObject* a = Resolve(id);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->m_Value, 11);
    EXPECT_TRUE(a->IsPersistent());
    EXPECT_EQ(a->m_AwakeModes, std::vector<int32_t>{1});
    EXPECT_EQ(FindObjectInIDMapLocked(id), a);

    // The reference got its ID without the file being opened.
    const int32_t targetID = a->m_Target.GetInstanceID();
    EXPECT_NE(targetID, 0);
    // An ID belongs to a file index and a path ID, so asking under another spelling of the path
    // finds the one that reading the reference created.
    EXPECT_EQ(targetID, InstanceID("B.ASSETS", 5));
    EXPECT_FALSE(m_Manager->IsFileOpen("b.assets"));
    // Converting the target's ID back relative to a.assets gives the pair the row held, which is
    // what saving the object would need.
    EXPECT_EQ(a->m_TargetWrittenBack, (LocalFileReference{1, 5}));

    PersistentTestObject* b = Resolve(targetID);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->m_Value, 55);
    EXPECT_TRUE(m_Manager->IsFileOpen("b.assets"));
    EXPECT_EQ(b->m_TargetWrittenBack, (LocalFileReference{0, 0}));
    EXPECT_TRUE(Reports().empty());
}

TEST_F(PersistentManagerTest, ConvertsReferencesOfTheOpenFileAndAddsExternalsForNewFiles) {
    WriteFile("a.assets", {TestObjectRow(1, 11, 1, 5), TestObjectRow(2, 22, 0, 1)}, {"b.assets"});
    // No c.assets is written anywhere in this test: an ID needs a registered path, not a file that
    // exists.
    const int32_t c = InstanceID("c.assets", 3);
    // Objects read from here on also convert this ID to a local reference during their read and
    // keep the result in m_ProbeWrittenBack.
    PersistentTestObject::s_ProbeID = c;
    PersistentTestObject* first = Resolve(InstanceID("a.assets", 1));
    ASSERT_NE(first, nullptr);
    // c.assets was no reference of a.assets: it becomes its second external.
    EXPECT_EQ(first->m_ProbeWrittenBack, (LocalFileReference{2, 3}));
    EXPECT_EQ(m_Manager->GetSerializedFile("a.assets")->GetExternalRefCount(), 2u);
    // File IDs count externals from 1 because 0 is the file itself, while GetExternalRef counts
    // from 0: file ID 2 is entry 1.
    EXPECT_EQ(m_Manager->GetSerializedFile("a.assets")->GetExternalRef(1).pathName, "c.assets");
    PersistentTestObject* second = Resolve(InstanceID("a.assets", 2));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->m_Target.GetInstanceID(), first->GetInstanceID());
    EXPECT_EQ(second->m_TargetWrittenBack, (LocalFileReference{0, 1}));
    // The second object gets the same pair as the first, so the external added for c.assets is
    // found again and not added twice.
    EXPECT_EQ(second->m_ProbeWrittenBack, (LocalFileReference{2, 3}));

    const int32_t a = m_Manager->InsertPathName("a.assets", false);
    m_Manager->Lock();
    // A path ID of 0 is the null reference whatever the file ID. File ID 7 lies beyond the two
    // externals and also gives 0, while 2 leads to c.assets and so to the ID taken at the start.
    EXPECT_EQ(m_Manager->LocalReferenceToInstanceID(a, {0, 0}), 0);
    EXPECT_EQ(m_Manager->LocalReferenceToInstanceID(a, {1, 0}), 0);
    EXPECT_EQ(m_Manager->LocalReferenceToInstanceID(a, {7, 3}), 0);
    EXPECT_EQ(m_Manager->LocalReferenceToInstanceID(a, {2, 3}), c);
    // The file holds no row 9, yet the reference gets an ID: conversion maps the pair without
    // looking for the object.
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
    // Registers the path and maps an ID although no file is there, which lets the same ID succeed
    // at the end once the file exists.
    const int32_t id = InstanceID("missing.assets", 1);
    EXPECT_EQ(Resolve(id), nullptr);
    EXPECT_EQ(m_Manager->LoadObject(id), nullptr);
    EXPECT_EQ(m_Manager->LoadObjectImmediately(id), nullptr);
    EXPECT_FALSE(m_Manager->IsObjectAvailable(id));
    EXPECT_EQ(m_Manager->GetSerializedClassID("missing.assets", 1), -1);
    m_Manager->Lock();
    EXPECT_FALSE(m_Manager->GetFileSlot(m_Manager->InsertPathName("missing.assets", false)).IsOpen());
    EXPECT_EQ(m_Manager->GetSerializedFile("missing.assets"), nullptr);
    m_Manager->Unlock();
    // A file that cannot be opened leaves no queue entry behind, unlike a row missing from a file
    // that does open, whose entry stays until integration.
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
    // Changes the value in memory so that 11 can come back from the file alone.
    a->m_Value = 0;
    EXPECT_TRUE(m_Manager->ReloadFromDisk(*a));
    EXPECT_EQ(a->m_Value, 11);
    // One direct awake from the first load and a second from the reload, both on the same object.
    EXPECT_EQ(a->m_AwakeModes, (std::vector<int32_t>{1, 1}));
    EXPECT_EQ(Resolve(a->GetInstanceID()), a);

    Object* runtime =
        Object::Produce(PersistentTestObject::kClassID, 0, kMemBaseObject, kCreateObjectDefault);
    // This object's ID is a run-time one, mapped to no file, and gives the first of the two
    // messages below.
    EXPECT_FALSE(m_Manager->ReloadFromDisk(*runtime));
    // This one carries an ID that is mapped to a path, but the file does not exist, so the lookup
    // gets further and gives the second message.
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
    // LoadObject does the part of the work meant for a loading thread: it reads the object, runs
    // its threaded awake and queues it. Registering in the ID map and the main awake are left for
    // later, which the checks below show one by one.
    PersistentTestObject* read = static_cast<PersistentTestObject*>(m_Manager->LoadObject(id));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->m_Value, 11);
    EXPECT_TRUE(read->IsPersistent());
    EXPECT_EQ(read->m_ThreadedAwakeCount, 1);
    EXPECT_TRUE(read->m_AwakeModes.empty());
    EXPECT_EQ(FindObjectInIDMapLocked(id), nullptr);
    EXPECT_TRUE(m_Manager->IsBeingLoaded(id));
    EXPECT_TRUE(m_Manager->IsObjectAvailable(id));

    // Still queued: handed out again without a second read.
    EXPECT_EQ(m_Manager->LoadObject(id), read);
    EXPECT_EQ(read->m_ThreadedAwakeCount, 1);

    // Resolving finds the queued object, registers it and wakes it with mode 3, so the file is not
    // read a second time and the pointer is the one handed out before.
    EXPECT_EQ(Resolve(id), read);
    EXPECT_EQ(FindObjectInIDMapLocked(id), read);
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
    // A live object is returned from the ID map. One existing object and no queue entry show that
    // nothing was produced and then thrown away.
    EXPECT_EQ(m_Manager->LoadObject(id), live);
    EXPECT_EQ(PersistentTestObject::s_Existing.size(), 1u);
    EXPECT_FALSE(m_Manager->IsBeingLoaded(id));
}

TEST_F(PersistentManagerTest, AnEntryWhoseReadIsNotCompleteIsNotTaken) {
    const int32_t id = InstanceID("a.assets", 1);
    // Makes an entry with no object in it, the state an ID is in while its read is running. No
    // file is needed, since nothing is read here.
    m_Manager->AddToIntegrationQueue(id);
    EXPECT_EQ(m_Manager->TakeFromIntegrationQueue(id), nullptr);
    EXPECT_EQ(
        Reports(),
        std::vector<std::string>{
            "Internal thread activation error. Activating object that has not been fully thread loaded."});
    // The refused take leaves the entry in place, so the reader can still complete it.
    EXPECT_TRUE(m_Manager->IsBeingLoaded(id));
    // An ID with no entry also gives null, but quietly: the report count stays at one.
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
    // Row 2 shows that the two questions differ: its class ID can be read, but an abstract class
    // cannot be produced. Row 3, stored with its last flag set, answers like row 4, which does not
    // exist.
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
    // An ID that no file is mapped to is not available either.
    EXPECT_FALSE(m_Manager->IsObjectAvailable(123456));
}

TEST_F(PersistentManagerTest, UnpersistingForgetsTheIDOfAPersistentObjectOnly) {
    WriteFile("a.assets", {TestObjectRow(1, 11), TestObjectRow(2, 22)});
    PersistentTestObject* a = Resolve(InstanceID("a.assets", 1));
    ASSERT_NE(a, nullptr);
    const int32_t id = a->GetInstanceID();
    FileObjectKey key;

    // With the flag cleared, the call below changes nothing, even in destroy mode: both the
    // mapping and the file's row survive. Setting the flag again lets the same call take effect.
    a->SetIsPersistent(false);
    m_Manager->MakeObjectUnpersistent(id, kUnpersistDestroy);
    EXPECT_TRUE(m_Manager->GetRemapper().InstanceIDToFileObjectKey(id, key));
    EXPECT_EQ(m_Manager->GetSerializedClassID("a.assets", 1), PersistentTestObject::kClassID);

    a->SetIsPersistent(true);
    m_Manager->MakeObjectUnpersistent(id, kUnpersistDestroy);
    EXPECT_FALSE(m_Manager->GetRemapper().InstanceIDToFileObjectKey(id, key));
    EXPECT_FALSE(a->IsPersistent());
    // In destroy mode the row goes too, so the open file no longer gives a class for path ID 1 and
    // counts as modified.
    EXPECT_EQ(m_Manager->GetSerializedClassID("a.assets", 1), -1);
    EXPECT_TRUE(m_Manager->GetSerializedFile("a.assets")->IsModified());

    // Unloading leaves the file's row alone.
    const int32_t second = InstanceID("a.assets", 2);
    // The second object was not loaded, so the mapping is dropped for an ID without a live object.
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
    m_Manager->GetLoadedInstanceIDsOfFile("A.ASSETS", ids);
    // Object 2 has an ID but is not live, so it is left out.
    EXPECT_EQ(ids, std::set<int32_t>{loaded});
    m_Manager->GetLoadedInstanceIDsOfFile("never.assets", ids);
    // The earlier entry is still there: an unregistered path adds nothing to the set and does not
    // clear it.
    EXPECT_EQ(ids.size(), 1u);

    EXPECT_FALSE(m_Manager->ForgetInstanceIDsOfFile("never.assets"));
    EXPECT_TRUE(m_Manager->ForgetInstanceIDsOfFile("a.assets"));
    // Forgetting a mapping does not free its number. The object gets a new, higher ID, so an old
    // ID kept elsewhere cannot come to mean another object.
    EXPECT_GT(InstanceID("a.assets", 2), unloaded);
}

// File IDs step by 2, so the first two objects get 2 and 4 and the third would get 6. Separation
// moves the next one up to 10002 and pushes run-time IDs, which are negative, down to -10002 or
// below.
TEST_F(PersistentManagerTest, SeparatedRangesGiveTheNextFileObject10002) {
    InstanceID("a.assets", 1);
    InstanceID("a.assets", 2);
    m_Manager->SeparateInstanceIDRanges();
    EXPECT_EQ(InstanceID("a.assets", 3), 10002);
    Object* runtime =
        Object::Produce(PersistentTestObject::kClassID, 0, kMemBaseObject, kCreateObjectDefault);
    EXPECT_LE(runtime->GetInstanceID(), -10002);
    DestroySingleObject(runtime);
}

TEST_F(PersistentManagerTest, ResourceImagesBesideAFileOutliveItsClosingAndServeItsReopening) {
    WriteFile("a.assets", {TestObjectRow(1, 11)});
    WriteFile("b.assets", {TestObjectRow(1, 22)});
    WriteTestFile(m_Folder.Path("a.assets.resG"), "graphics");
    WriteTestFile(m_Folder.Path("b.assets.resS"), "streamed");
    // Nothing has been resolved yet, so GetSerializedFile itself opens both files here. The lock
    // is held while the returned files are used.
    m_Manager->Lock();
    const ResourceImageGroup a = m_Manager->GetSerializedFile("a.assets")->GetResourceImages();
    const ResourceImageGroup b = m_Manager->GetSerializedFile("b.assets")->GetResourceImages();
    m_Manager->Unlock();
    // Slot 0 takes the .resG file with its bytes in memory, and slot 2 takes the .resS file. A
    // slot with no matching file beside the asset stays null.
    ASSERT_NE(a.images[0], nullptr);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(a.images[0]->GetData()), a.images[0]->GetSize()),
              "graphics");
    EXPECT_EQ(a.images[1], nullptr);
    EXPECT_EQ(a.images[2], nullptr);
    EXPECT_EQ(b.images[0], nullptr);
    EXPECT_EQ(b.images[1], nullptr);
    ASSERT_NE(b.images[2], nullptr);
    // The streamed image knows its path but holds no data in memory.
    EXPECT_EQ(b.images[2]->GetData(), nullptr);
    EXPECT_EQ(b.images[2]->GetPath().c_str(), m_Folder.Path("b.assets.resS"));

    m_Manager->UnloadUnusedSerializedFiles();
    // Without this the next GetSerializedFile might return a file that had stayed open, and the
    // pointer comparison below would prove nothing about reopening.
    ASSERT_FALSE(m_Manager->IsFileOpen("a.assets"));
    m_Manager->Lock();
    const ResourceImageGroup reopened = m_Manager->GetSerializedFile("a.assets")->GetResourceImages();
    m_Manager->Unlock();
    // Pointers are compared, not contents: the reopened file has to share the existing image and
    // not load a second copy.
    EXPECT_EQ(reopened.images[0], a.images[0]);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(a.images[0]->GetData()), a.images[0]->GetSize()),
              "graphics");
}

TEST_F(PersistentManagerTest, AReferenceOutsideTheDataFolderIsOpenedOnlyWhenRemapped) {
    TemporaryFolder outside;
    WriteTestFile(outside.Path("b.assets"), BuildSerializedFile({TestObjectRow(5, 55)}, {}));
    const std::string absolute = outside.Path("b.assets");
    // Climbs out of the data folder and into the other one: if that folder's path ends in /out,
    // this becomes ../out/b.assets. It works only while both folders have the same parent, which
    // the assertion below confirms.
    const std::string climbing = "../" + outside.Path().substr(outside.Path().rfind('/') + 1) + "/b.assets";
    ASSERT_TRUE(IsRegularFile(m_Folder.Path(climbing)));
    WriteFile("a.assets",
              {TestObjectRow(1, 11, 1, 5), TestObjectRow(2, 22, 2, 5), TestObjectRow(3, 33, 3, 5)},
              {absolute, climbing, "../../b.assets"});
    // Of the three externals only the climbing one is entered in the remap table, so it alone
    // should resolve.
    m_Manager->SetPathRemap(climbing, absolute);

    PersistentTestObject* viaAbsolute = Resolve(InstanceID("a.assets", 1));
    PersistentTestObject* viaClimbing = Resolve(InstanceID("a.assets", 2));
    PersistentTestObject* viaParent = Resolve(InstanceID("a.assets", 3));
    ASSERT_NE(viaAbsolute, nullptr);
    ASSERT_NE(viaClimbing, nullptr);
    ASSERT_NE(viaParent, nullptr);
    EXPECT_EQ(viaAbsolute->m_Target.GetInstanceID(), 0);
    EXPECT_EQ(viaParent->m_Target.GetInstanceID(), 0);
    // A refused external is not even registered as a path; its references read as 0 and the object
    // holding them still loads.
    EXPECT_EQ(m_Manager->InsertPathName(absolute, false), -1);
    EXPECT_EQ(m_Manager->InsertPathName("../../b.assets", false), -1);
    // The remap table names it: registered, and opened from its real path.
    PersistentTestObject* target = Resolve(viaClimbing->m_Target.GetInstanceID());
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->m_Value, 55);

    // A path that the engine registered itself is trusted when a file refers to it.
    m_Manager->InsertPathName(absolute, true);
    // Closes a.assets so that the reload opens it anew and goes through its externals again, this
    // time with the absolute path registered.
    m_Manager->UnloadUnusedSerializedFiles();
    ASSERT_TRUE(m_Manager->ReloadFromDisk(*viaAbsolute));
    EXPECT_EQ(viaAbsolute->m_Target.GetInstanceID(), InstanceID(absolute, 5));
}

// A step adds one item without passing the total, then shows the maximum times the share done. Two
// steps of 4 with a maximum of 0.9 show 0.9 * 2 / 4 = 0.45, and six steps stop at 4 and show 0.9.
// With a total of 0 there is no share to take, and 1.0 is shown whatever the maximum.
TEST(LoadProgress, StepsTowardsItsTotalAndShowsTheShareOfTheMaximum) {
    struct Case {
        float maximum;
        float total;
        int32_t steps;
        float done;
        float shown;
    };
    const Case cases[] = {
        {0.9f, 4.0f, 2, 2.0f, 0.45f},
        {0.9f, 4.0f, 6, 4.0f, 0.9f},
        {0.5f, 0.0f, 1, 0.0f, 1.0f},
        {0.5f, 0.0f, 3, 0.0f, 1.0f},
    };
    for (const Case& c : cases) {
        // Starts outside the range of real progress, so a step that wrote nothing would be
        // noticed.
        float shown = -1.0f;
        LoadProgress progress{&shown, c.maximum, c.total, 0.0f};
        for (int32_t i = 0; i < c.steps; ++i)
            progress.Step();
        EXPECT_EQ(progress.itemsDone, c.done) << c.total << " " << c.steps;
        EXPECT_FLOAT_EQ(shown, c.shown) << c.total << " " << c.steps;
    }
    // Without a place to show the progress, a step still counts the item.
    LoadProgress silent{nullptr, 1.0f, 2.0f, 0.0f};
    silent.Step();
    EXPECT_EQ(silent.itemsDone, 1.0f);
}

TEST_F(PersistentManagerTest, ABatchOfIDsReadsOnlyWhatIsNeitherLiveNorQueuedAndStepsForEveryID) {
    WriteFile("a.assets",
              {TestObjectRow(1, 11), TestObjectRow(2, 22), TestObjectRow(3, 33), TestObjectRow(4, 44)});
    const int32_t live = InstanceID("a.assets", 1);
    const int32_t queued = InstanceID("a.assets", 2);
    const int32_t third = InstanceID("a.assets", 3);
    const int32_t fourth = InstanceID("a.assets", 4);
    const int32_t missingFile = InstanceID("missing.assets", 1);
    const int32_t missingRow = InstanceID("a.assets", 9);
    ASSERT_NE(Resolve(live), nullptr);
    ASSERT_NE(m_Manager->LoadObject(queued), nullptr);

    float shown = -1.0f;
    LoadProgress progress{&shown, 0.5f, 8.0f, 0.0f};
    // The null ID, a live object, a queued one, an ID of no file, one of a missing file, one of a
    // missing row, and two that can be read. The last two are out of ID order so that the sorting
    // done by integration shows.
    const int32_t ids[] = {0, live, queued, 123457, missingFile, missingRow, fourth, third};
    m_Manager->LoadInstanceIDsThreaded(ids, std::size(ids), &progress);
    // Skipped and failed IDs step too: eight IDs give eight steps, and the bar reaches its maximum
    // of 0.5.
    EXPECT_EQ(progress.itemsDone, 8.0f);
    EXPECT_FLOAT_EQ(shown, 0.5f);
    // These are the live object, the queued one and the two just read; the missing row left no
    // object behind.
    EXPECT_EQ(PersistentTestObject::s_Existing.size(), 4u);
    for (int32_t id : {third, fourth}) {
        auto* read = static_cast<PersistentTestObject*>(m_Manager->FindInIntegrationQueue(id));
        ASSERT_NE(read, nullptr) << id;
        EXPECT_TRUE(read->IsPersistent());
        EXPECT_EQ(read->m_ThreadedAwakeCount, 1);
        EXPECT_EQ(FindObjectInIDMapLocked(id), nullptr);
    }
    // A failed read still leaves its entry.
    EXPECT_TRUE(m_Manager->IsBeingLoaded(missingRow));
    EXPECT_FALSE(m_Manager->IsBeingLoaded(missingFile));

    // All at once: each list in instance-ID order, not in the order the reads started.
    PersistentTestObject::s_AwakeOrder.clear();
    m_Manager->IntegrateAllLoadedObjects();
    EXPECT_EQ(PersistentTestObject::s_AwakeOrder, (std::vector<int32_t>{queued, third, fourth}));
    for (int32_t id : {queued, third, fourth}) {
        ASSERT_NE(FindObjectInIDMapLocked(id), nullptr) << id;
        EXPECT_EQ(Resolve(id)->m_AwakeModes, std::vector<int32_t>{3});
    }
    EXPECT_FALSE(m_Manager->HasObjectsToIntegrate());
    // Integration drops the entry of the failed read without a report.
    EXPECT_FALSE(m_Manager->IsBeingLoaded(missingRow));
    EXPECT_TRUE(Reports().empty());
}

TEST_F(PersistentManagerTest, AnObjectReadOnDemandDuringABatchIsNotReadAgain) {
    WriteFile("a.assets", {TestObjectRow(1, 11), TestObjectRow(2, 22)});
    const int32_t first = InstanceID("a.assets", 1);
    const int32_t second = InstanceID("a.assets", 2);
    // Runs inside the read of the first object, after its value is set, and pulls in the second
    // before the batch has reached it.
    PersistentTestObject::s_ReadHook = [&](PersistentTestObject& object) {
        if (object.m_Value == 11)
            m_Manager->LoadObject(second);
    };
    LoadProgress progress{nullptr, 1.0f, 2.0f, 0.0f};
    const int32_t ids[] = {first, second};
    m_Manager->LoadInstanceIDsThreaded(ids, 2, &progress);
    // The second ID is stepped when the batch comes to it, although its object had already been
    // read.
    EXPECT_EQ(progress.itemsDone, 2.0f);
    EXPECT_EQ(PersistentTestObject::s_Existing.size(), 2u);
    // The batch forgets the IDs read on demand once it ends; the entry keeps the ID loading.
    EXPECT_TRUE(m_Manager->IsBeingLoaded(second));
    m_Manager->IntegrateAllLoadedObjects();
    EXPECT_FALSE(m_Manager->IsBeingLoaded(second));
    ASSERT_NE(FindObjectInIDMapLocked(second), nullptr);
}

// Two objects that refer to each other, read on demand while each is read: the second's read finds
// the first, whose bytes are still being read, instead of reading it again without end.
TEST_F(PersistentManagerTest, ObjectsReferringToEachOtherAreReadOnceEachOnTheLoadingThread) {
    WriteFile("a.assets", {TestObjectRow(1, 11), TestObjectRow(2, 22)});
    const int32_t first = InstanceID("a.assets", 1);
    const int32_t second = InstanceID("a.assets", 2);
    std::vector<Object*> found;
    int32_t reads = 0;
    PersistentTestObject::s_ReadHook = [&](PersistentTestObject& object) {
        // If an object were read again, the two would keep calling each other. The cap ends that
        // recursion, so the count below fails and the test still returns.
        if (++reads > 2)
            return;
        // The inner call returns first, so found[0] is what the second object got when it asked
        // for the first, and found[1] is what the first got for the second.
        found.push_back(m_Manager->LoadObject(object.m_Value == 11 ? second : first));
    };
    Object* loaded = m_Manager->LoadObject(first);
    EXPECT_EQ(reads, 2) << "each object is read once";
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0], loaded) << "the second's reference reaches the first while it is read";
    EXPECT_EQ(PersistentTestObject::s_Existing.size(), 2u);
    m_Manager->IntegrateAllLoadedObjects();
    EXPECT_EQ(FindObjectInIDMapLocked(first), loaded);
}

TEST_F(PersistentManagerTest, LoadingAWholeFileReadsItsLoadableObjectsAndLeavesTheCallersArrayAlone) {
    std::vector<StoredObject> rows;
    for (int32_t pathID = 1; pathID <= 10; ++pathID)
        rows.push_back(TestObjectRow(pathID, pathID * 10));
    rows.push_back({11, PersistentTestObject::kClassID, PersistentTestObjectBytes(0, 0, 0), true});
    rows.push_back({12, kPersistentTestAbstractClassID, ""});
    WriteFile("a.assets", rows);
    // A marker value: with no path IDs given, the call has no list to match the array against and
    // must not write to it.
    int32_t untouched[] = {-7};
    LoadProgress progress{nullptr, 1.0f, 2.0f, 1.0f};
    EXPECT_EQ(m_Manager->LoadObjectsOfFile("a.assets", nullptr, untouched,
                                           PersistentManager::kAllObjectsOfFile, false, &progress),
              0);
    // The ten loadable rows are added to the total of 2 that was there, and their steps to the 1
    // already done. The flagged row and the abstract one count in neither, so 12 here is 2 + 10,
    // not the number of rows.
    EXPECT_EQ(progress.totalItems, 12.0f);
    EXPECT_EQ(progress.itemsDone, 11.0f);
    EXPECT_EQ(untouched[0], -7);
    EXPECT_EQ(PersistentTestObject::s_Existing.size(), 10u);
    for (int32_t pathID = 1; pathID <= 10; ++pathID) {
        auto* read = static_cast<PersistentTestObject*>(
            m_Manager->FindInIntegrationQueue(InstanceID("a.assets", pathID)));
        ASSERT_NE(read, nullptr) << pathID;
        EXPECT_EQ(read->m_Value, pathID * 10);
        EXPECT_TRUE(read->IsPersistent());
    }
    EXPECT_TRUE(Reports().empty());
}

TEST_F(PersistentManagerTest, LoadingPathIDsGivesZeroForObjectsAlreadyLiveOrQueued) {
    WriteFile("a.assets", {TestObjectRow(1, 11), TestObjectRow(2, 22), TestObjectRow(3, 33)});
    PersistentTestObject* live = Resolve(InstanceID("a.assets", 1));
    ASSERT_NE(live, nullptr);
    ASSERT_NE(m_Manager->LoadObject(InstanceID("a.assets", 2)), nullptr);
    const int32_t pathIDs[] = {1, 2, 3};
    // Filled with -1 so that a zero in the result is known to have been written by the call.
    std::vector<int32_t> ids(3, -1);
    EXPECT_EQ(m_Manager->LoadObjectsOfFile("a.assets", pathIDs, ids.data(), 3, false, nullptr), 0);
    // Only an object that this call reads gets its ID in the array; zero tells the caller that the
    // object was already live or waiting in the queue.
    EXPECT_EQ(ids, (std::vector<int32_t>{0, 0, InstanceID("a.assets", 3)}));
    EXPECT_EQ(PersistentTestObject::s_Existing.size(), 3u);
}

// The file's highest path ID is 5, so the block runs from 102 to 112.
TEST_F(PersistentManagerTest, ASceneLoadedIntoABlockGetsIDsFromItsPathIDsThatAreNeverHandedOutAgain) {
    for (int32_t pathID = 1; pathID <= 50; ++pathID)
        InstanceID("other.assets", pathID);
    // Fifty mappings in steps of 2 end at 100, which fixes where the block starts.
    ASSERT_EQ(m_Manager->GetRemapper().GetHighestID(), 100);
    WriteFile("level.assets", {TestObjectRow(1, 11, 0, 5), TestObjectRow(2, 22), TestObjectRow(5, 55)});
    const int32_t pathIDs[] = {1, 2, 5};
    std::vector<int32_t> ids(3, 0);
    EXPECT_EQ(m_Manager->LoadObjectsOfFile("level.assets", pathIDs, ids.data(), 3, true, nullptr), 0);
    // An ID is the block's start plus twice the path ID: 102 + 2 * 1 = 104, 102 + 2 * 2 = 106 and
    // 102 + 2 * 5 = 112.
    EXPECT_EQ(ids, (std::vector<int32_t>{104, 106, 112}));
    EXPECT_EQ(m_Manager->GetRemapper().GetHighestID(), 112);
    for (int32_t id : ids) {
        Object* read = m_Manager->FindInIntegrationQueue(id);
        ASSERT_NE(read, nullptr) << id;
        EXPECT_FALSE(read->IsPersistent()) << id;
    }
    auto* first = static_cast<PersistentTestObject*>(m_Manager->FindInIntegrationQueue(104));
    EXPECT_EQ(first->m_Target.GetInstanceID(), 112);
    // The block is used in both directions while the file is read: path ID 5 becomes 112, and 112
    // becomes file ID 0 with path ID 5 again.
    EXPECT_EQ(first->m_TargetWrittenBack, (LocalFileReference{0, 5}));

    FileObjectKey key;
    EXPECT_FALSE(m_Manager->GetRemapper().InstanceIDToFileObjectKey(104, key));
    // The block's IDs are not kept in the remapper, so the same row asked for later gets a mapping
    // of its own, above the block, and not 104.
    EXPECT_EQ(InstanceID("level.assets", 1), 114);
    EXPECT_TRUE(Reports().empty());
}

TEST_F(PersistentManagerTest, TheBlockCoversTheWholeFileAndNegativePathIDsKeepMappedIDs) {
    for (int32_t pathID = 1; pathID <= 50; ++pathID)
        InstanceID("other.assets", pathID);
    WriteFile("level.assets", {TestObjectRow(-3, 33), TestObjectRow(1, 11, 0, 5), TestObjectRow(2, 22),
                               TestObjectRow(5, 55)});
    const int32_t pathIDs[] = {-3, 1};
    std::vector<int32_t> ids(2, 0);
    EXPECT_EQ(m_Manager->LoadObjectsOfFile("level.assets", pathIDs, ids.data(), 2, true, nullptr), 0);
    // Block 102 to 112 first, then a mapping above it.
    EXPECT_EQ(ids, (std::vector<int32_t>{114, 104}));
    auto* negative = static_cast<PersistentTestObject*>(m_Manager->FindInIntegrationQueue(114));
    auto* first = static_cast<PersistentTestObject*>(m_Manager->FindInIntegrationQueue(104));
    ASSERT_NE(negative, nullptr);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(negative->IsPersistent());
    EXPECT_FALSE(first->IsPersistent());
    // An object of the file that the batch left out still falls inside the block.
    EXPECT_EQ(first->m_Target.GetInstanceID(), 112);

    EXPECT_EQ(m_Manager->GetRemapper().GetHighestID(), 114);
    FileObjectKey key;
    ASSERT_TRUE(m_Manager->GetRemapper().InstanceIDToFileObjectKey(114, key));
    EXPECT_EQ(key.pathID, -3);
    // Being covered by the block as 112 left no mapping for object 5, so it now gets the next free
    // ID after 114.
    EXPECT_EQ(InstanceID("level.assets", 5), 116);
}

TEST_F(PersistentManagerTest, AFileThatCannotBeLoadedGivesOneAndChangesNoProgress) {
    InstanceID("missing.assets", 1);
    // No block of IDs is left for a file whose highest path ID is this large.
    WriteFile("huge.assets", {TestObjectRow(0x7FFFFFF0, 1)});
    struct Case {
        const char* path;
        bool preallocate;
    };
    // Twice 0x7FFFFFF0 is 4294967264, more than a signed 32-bit ID can hold, so huge.assets fails
    // when a block is asked for although the file itself exists.
    const Case cases[] = {{"missing.assets", false}, {"missing.assets", true}, {"huge.assets", true}};
    for (const Case& c : cases) {
        LoadProgress progress{nullptr, 1.0f, 4.0f, 1.0f};
        int32_t ids[] = {-7};
        EXPECT_EQ(m_Manager->LoadObjectsOfFile(c.path, nullptr, ids, PersistentManager::kAllObjectsOfFile,
                                               c.preallocate, &progress),
                  1)
            << c.path;
        EXPECT_EQ(progress.totalItems, 4.0f) << c.path;
        EXPECT_EQ(progress.itemsDone, 1.0f) << c.path;
        EXPECT_EQ(ids[0], -7) << c.path;
    }
    EXPECT_FALSE(m_Manager->HasObjectsToIntegrate());
    // The failed attempts leave no block in force: the highest ID falls inside no range.
    EXPECT_FALSE(m_Manager->GetRemapper().IsInRange(m_Manager->GetRemapper().GetHighestID()));
    EXPECT_EQ(Reports().size(), 1u);
}

TEST_F(PersistentManagerTest, IntegrationOneByOneWaitsUntilTheLoadingThreadAllowsIt) {
    WriteFile("a.assets", {TestObjectRow(1, 11)});
    const int32_t ids[] = {InstanceID("a.assets", 1)};
    m_Manager->LoadInstanceIDsThreaded(ids, 1, nullptr);
    // The loading side has not called WaitUntilIntegrated, so this call takes nothing and the
    // object stays queued. IntegrateAllLoadedObjects does not depend on that call.
    m_Manager->IntegrateLoadedObjects(1000.0f);
    EXPECT_EQ(FindObjectInIDMapLocked(ids[0]), nullptr);
    EXPECT_TRUE(m_Manager->HasObjectsToIntegrate());
}

TEST_F(PersistentManagerTest, ExtractionTakesTheCompleteEntriesAndDropsThoseWithoutObject) {
    WriteFile("a.assets", {TestObjectRow(1, 11), TestObjectRow(2, 22)});
    const int32_t lower = InstanceID("a.assets", 1);
    const int32_t missingRow = InstanceID("a.assets", 9);
    const int32_t higher = InstanceID("a.assets", 2);
    // Asked for with the higher ID first, so the order of reading and the order of IDs can be told
    // apart below.
    const int32_t ids[] = {higher, missingRow, lower};
    m_Manager->LoadInstanceIDsThreaded(ids, 3, nullptr);
    AwakeFromLoadQueue queue(kMemTempAlloc);
    m_Manager->ExtractLoadedObjects(queue);
    EXPECT_FALSE(m_Manager->HasObjectsToIntegrate());
    const DynamicArray<AwakeFromLoadQueue::Item>& assets = queue.GetQueue(1);
    ASSERT_EQ(assets.size(), 2u);
    // Extraction keeps the order of the reads and leaves out the missing row, whose entry was
    // complete but held no object.
    EXPECT_EQ(assets[0].instanceID, higher);
    EXPECT_EQ(assets[1].instanceID, lower);
    EXPECT_EQ(assets[0].classID, PersistentTestObject::kClassID);
    EXPECT_EQ(FindObjectInIDMapLocked(higher), nullptr);

    // Extraction alone has not put the objects in the ID map. They are registered here, before any
    // of them wakes.
    queue.RegisterObjectsInIDMap();
    m_Manager->AwakeExtractedObjects(queue);
    // Waking goes by ascending instance ID, the reverse of the order in which the objects were
    // extracted.
    EXPECT_EQ(PersistentTestObject::s_AwakeOrder, (std::vector<int32_t>{lower, higher}));
    EXPECT_EQ(Resolve(higher)->m_AwakeModes, std::vector<int32_t>{3});

    // An entry whose read is still running stays with its reader.
    const int32_t reading = InstanceID("a.assets", 3);
    m_Manager->AddToIntegrationQueue(reading);
    AwakeFromLoadQueue second(kMemTempAlloc);
    m_Manager->ExtractLoadedObjects(second);
    EXPECT_TRUE(m_Manager->IsBeingLoaded(reading));
    EXPECT_TRUE(m_Manager->HasObjectsToIntegrate());
}

} // namespace
} // namespace Orvex
