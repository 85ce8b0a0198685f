/*
 * Exercises the resource manager's path lookup, dependency preloading, stored record and reference
 * remapping. Some tests write a small set of assets to a file, load the manager back through a
 * persistent manager and query it in its global slot; others build a manager in memory and compare
 * its bytes or its type tree. Loading is judged by integers: a test asset stores its own path ID
 * as its value, and reading it appends that value to a shared static list, so order and repeats
 * show. The list and the global slots outlive a test, so the file fixture resets them, while class
 * registration runs once per process.
 */
#include "Runtime/Loading/ResourceManager.h"

#include "Runtime/Loading/EngineClassList.h"
#include "Runtime/Loading/ResourcesByPath.h"
#include "Runtime/ObjectModel/Component.h"
#include "Runtime/ObjectModel/EngineModuleTable.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferReader.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferWriter.h"
#include "Runtime/ObjectModel/Serialize/GenerateIDFunctor.h"
#include "Runtime/ObjectModel/Serialize/PathNamePersistentManager.h"
#include "Runtime/ObjectModel/Serialize/RemapPPtrTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTree.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"
#include "Runtime/ObjectModel/Transform.h"
#include "Runtime/ObjectModel/Tests/StoredRecordBytes.h"
#include "Runtime/Testing/ConsoleCapture.h"
#include "Runtime/Testing/TemporaryFolder.h"
#include "Tools/ContentBuilder/SerializedFileWriter.h"

#include <gtest/gtest.h>

#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace Orvex {
namespace {

// A stored asset holding one number; every read is noted, so a test sees what loaded and in
// which order.
class ResourceTestObject : public Object {
public:
    using Object::Object;
    // The value is noted after the transfer has filled it, so the list holds the stored number and
    // not the initial 0.
    void TransferRead(BinaryTransferReader& transfer) override {
        transfer.Transfer(m_Value, "m_Value");
        s_ReadOrder.push_back(m_Value);
    }
    void TransferWrite(BinaryTransferWriter& transfer) override { transfer.Transfer(m_Value, "m_Value"); }

    int32_t m_Value = 0;
    // One list serves textures and plain assets alike, so their reads form a single sequence. It
    // grows until a test or fixture clears it.
    static std::vector<int32_t> s_ReadOrder;
};

std::vector<int32_t> ResourceTestObject::s_ReadOrder;

// The class ID is a template parameter so that two distinct types can share one body. A
// dynamic_cast to ResourceTestObject accepts both, while a query by class ID tells them apart.
template <int32_t ClassID>
class ResourceTestClass : public ResourceTestObject {
public:
    static constexpr int32_t kClassID = ClassID;
    using ResourceTestObject::ResourceTestObject;
    int32_t GetClassID() const override { return kClassID; }
};

// A texture (below Texture2D) and an asset of no listed class, on IDs the built-in resource tests
// of this program leave free.
using ResourceTestTexture = ResourceTestClass<214>;
using ResourceTestAsset = ResourceTestClass<215>;

// Stores nothing of its own. Its separate ID lets a query ask for this component, while a query
// for Component also accepts the transform beside it.
class ResourceTestComponent : public Component {
public:
    static constexpr int32_t kClassID = 216;
    using Component::Component;
    int32_t GetClassID() const override { return kClassID; }
};

// The last argument is the parent's class ID. With 28 as parent, a query for kTexture2D accepts
// class 214; class 215 sits directly under Object, so the same query passes it over.
ORVEX_IMPLEMENT_CLASS(ResourceTestTexture, ResourceTestTexture::kClassID, 28)
ORVEX_IMPLEMENT_CLASS(ResourceTestAsset, ResourceTestAsset::kClassID, Object::kObjectClassID)
ORVEX_IMPLEMENT_CLASS(ResourceTestComponent, ResourceTestComponent::kClassID, Component::kClassID)

constexpr int32_t kTexture2D = 28;

// Called by both fixtures and the standalone tests, whichever runs first. The once flag keeps a
// later call in the same process from registering the classes again, and initialization comes
// last, when the test classes have joined the engine classes they derive from.
void EnsureClassesRegistered() {
    static std::once_flag once;
    std::call_once(once, [] {
        RegisterEngineClasses();
        RegisterResourceTestTextureClassCallbacks();
        RegisterResourceTestAssetClassCallbacks();
        RegisterResourceTestComponentClassCallbacks();
        Object::InitializeAllClasses();
    });
}

// The class ID is handed to the type test as a pointer to this parameter, so it is valid only for
// the duration of the call.
Object* LoadByClassID(const char* path, int32_t classID) {
    return LoadResourceAtPath(path, &TestResourceClassID, &classID);
}

// Returns the objects in the order the load appended them. Nothing is sorted here, so callers can
// check key order.
std::vector<Object*> LoadAllByClassID(const char* path, int32_t classID) {
    std::vector<Object*> found;
    LoadAllResourcesAtPath(path, &TestResourceClassID, &classID, found);
    return found;
}

// The path IDs of the stored objects; each asset also stores its path ID as its value.
enum StoredValue : int32_t {
    kCar = 2,
    kCarPaint = 3,
    kDecal = 4,
    kSticker = 5,
    kDuplicateAsset = 6,
    kDuplicateTexture = 7,
    kUI = 8,
    kUIA = 9,
    kUIBC = 10,
    kUIX = 11,
    kHero = 12,
    kHeroComponent = 13,
    // No container path names this object. A read of 14 therefore shows that a dependency list was
    // followed to it.
    kUnreachable = 14,
    kHeroTransform = 15,
    // With kAbsentPathID this bounds the cleanup loop in TearDown: a new stored ID must lie
    // between 1 and 40, or its object is not destroyed there. IDs must also stay above 0, which
    // ValueOf uses for "nothing".
    kManagerPathID = 1,
    // Listed as a dependency and a key, in an external file that does not exist.
    kAbsentPathID = 40,
};

// The manager and the assets it names, written by the content builder into one file and loaded
// back through a fresh persistent manager; the loaded manager fills the global slot.
class ResourceManagerFile : public testing::Test {
protected:
    void SetUp() override {
        EnsureClassesRegistered();
        ResourceTestObject::s_ReadOrder.clear();
        m_File = m_Folder.Path("resources.assets");
        ASSERT_TRUE(WriteFile());
        SetPersistentManager(&m_Persistent);
        // Resolving the reference loads the manager from the file. The one WriteFile filled has
        // been destroyed by now, so the tests see only what survived storage.
        ResourceManager* manager = dynamic_cast<ResourceManager*>(ResolvePPtr(InstanceIDOf(kManagerPathID)));
        ASSERT_NE(manager, nullptr);
        SetManagerInContext(kResourceManagerSlot, manager);
        // Cleared a second time so that only reads caused by the test body are counted.
        ResourceTestObject::s_ReadOrder.clear();
    }

    void TearDown() override {
        // The slot is emptied before the loop below destroys the manager it points to.
        SetManagerInContext(kResourceManagerSlot, nullptr);
        // The hero is in memory only if a test loaded it; otherwise the cast yields null and the
        // block is skipped. Its components are detached first because the loop below destroys them
        // as objects of their own. Taking them from the end leaves the remaining indices
        // unchanged.
        if (GameObject* hero = dynamic_cast<GameObject*>(FindObjectInIDMapLocked(InstanceIDOf(kHero)))) {
            while (hero->GetComponentCount() != 0)
                hero->DetachComponentAt(hero->GetComponentCount() - 1);
        }
        for (int32_t pathID = kManagerPathID; pathID <= kAbsentPathID; ++pathID)
            DestroySingleObject(FindObjectInIDMapLocked(InstanceIDOf(pathID)));
        // The persistent manager is a member and dies with the fixture, so the global pointer to
        // it must not remain.
        SetPersistentManager(nullptr);
    }

    // Path IDs are fixed by the enum, but instance IDs come from the persistent manager, so tests
    // translate through this function instead of writing instance IDs down.
    int32_t InstanceIDOf(int32_t pathID) {
        return m_Persistent.GetInstanceIDFromPathAndPathID(m_File, pathID);
    }

    // Turns a load result into a number the case tables can hold. Test assets answer their stored
    // value; the hero and its two components have none, so they are recognised by instance ID and
    // answer their path ID. Null gives 0, as does an object that none of these checks knows.
    int32_t ValueOf(Object* object) {
        if (auto* asset = dynamic_cast<ResourceTestObject*>(object))
            return asset->m_Value;
        for (int32_t pathID : {kHero, kHeroTransform, kHeroComponent}) {
            if (object != nullptr && object->GetInstanceID() == InstanceIDOf(pathID))
                return pathID;
        }
        return 0;
    }

    bool WriteFile();

    TemporaryFolder m_Folder;
    std::string m_File;
    PathNamePersistentManager m_Persistent;
};

// Builds the objects in memory, registers them with the writer, fills the manager's two tables,
// writes the file and destroys the objects again. The result is false if adding an object or
// writing failed; cleanup runs in either case.
bool ResourceManagerFile::WriteFile() {
    std::map<int32_t, Object*> objects;
    // Path IDs must be unique here: a second object under the same ID would replace the first in
    // the map, and the first would then be neither written nor destroyed.
    const auto make = [&](int32_t classID, int32_t pathID) {
        Object* object = Object::Produce(classID, 0, kMemBaseObject, kCreateObjectDefault);
        if (auto* asset = dynamic_cast<ResourceTestObject*>(object))
            asset->m_Value = pathID;
        objects[pathID] = object;
        return object;
    };
    auto* manager = static_cast<ResourceManager*>(make(ResourceManager::kClassID, kManagerPathID));
    for (int32_t value :
         {kCar, kCarPaint, kDecal, kSticker, kDuplicateTexture, kUI, kUIA, kUIBC, kUIX, kUnreachable})
        make(ResourceTestTexture::kClassID, value);
    make(ResourceTestAsset::kClassID, kDuplicateAsset);
    auto* hero = static_cast<GameObject*>(make(GameObject::kClassID, kHero));
    // The transform is linked before the test component. That order decides the lookup of
    // "prefabs/hero" by Component's class ID, which answers 15 and not 13.
    hero->LinkComponent(*static_cast<Component*>(make(Transform::kClassID, kHeroTransform)));
    hero->LinkComponent(*static_cast<Component*>(make(ResourceTestComponent::kClassID, kHeroComponent)));

    SerializedFileWriter writer;
    const int32_t absentFile = writer.AddExternalFile(ExternalReference{"absent.assets", 0, {}});
    constexpr int32_t kAbsentInstanceID = 1000001;
    // Ties a chosen instance ID to path ID 40 in the external file, so a reference holding 1000001
    // can be written although no object was made for it. The number must differ from the instance
    // IDs of the produced objects.
    bool added = writer.AddExternalObject(kAbsentInstanceID, absentFile, kAbsentPathID);
    // AddObject stands left of && so that it still runs for the remaining objects after one has
    // failed. The manager is added while its tables are empty; its entries still reach the file,
    // so its content is taken when WriteToFile runs.
    for (const auto& [pathID, object] : objects)
        added = writer.AddObject(*object, pathID) && added;

    // Expects a path ID produced above, or the absent one, which has no object in the map and uses
    // its chosen instance ID instead.
    const auto ref = [&](int32_t pathID) {
        return PPtr<Object>(pathID == kAbsentPathID ? kAbsentInstanceID : objects[pathID]->GetInstanceID());
    };
    // Stored as the builder wrote them: the two "dup" entries keep this order.
    const std::pair<const char*, int32_t> container[] = {
        {"textures/car", kCar},
        {"dup", kDuplicateAsset},
        {"dup", kDuplicateTexture},
        {"ui", kUI},
        {"ui/a", kUIA},
        {"ui/b/c", kUIBC},
        {"uix", kUIX},
        {"prefabs/hero", kHero},
        {"textures/absent", kAbsentPathID},
        {"textures/paint", kCarPaint},
    };
    // The rows are deliberately not in key order, with "ui" ahead of "prefabs/hero", so the sorted
    // keys seen after loading are the manager's work and not the table's.
    for (const auto& [path, pathID] : container)
        manager->AddResource(path, ref(pathID));
    // The car needs its paint and decal; the paint needs the sticker and the car again (a cycle);
    // the decal needs an object that is not stored, whose own list is still walked.
    const std::pair<int32_t, std::vector<int32_t>> dependencies[] = {
        {kCar, {kCarPaint, kDecal}},
        {kCarPaint, {kSticker, kCar}},
        {kDecal, {kAbsentPathID}},
        {kAbsentPathID, {kUnreachable}},
    };
    // The order inside a list matters, since it is the order in which the walk loads: the car's
    // paint comes before its decal. The order of the rows does not, because reading a stored
    // manager sorts the elements by object ID.
    for (const auto& [object, needed] : dependencies) {
        ResourceManager_Dependency dependency{ref(object), {}};
        for (int32_t pathID : needed)
            dependency.m_Dependencies.push_back(ref(pathID));
        manager->AddDependencies(dependency);
    }

    // Nothing is written if an object could not be added. The objects must live up to this point,
    // so the result is kept and returned only after they are destroyed.
    const bool written = added && writer.WriteToFile(m_File);
    while (hero->GetComponentCount() != 0)
        hero->DetachComponentAt(hero->GetComponentCount() - 1);
    for (const auto& [pathID, object] : objects)
        DestroySingleObject(object);
    return written;
}

TEST_F(ResourceManagerFile, LoadFindsTheLowerCasedPathExactly) {
    struct Case {
        const char* path;
        int32_t classID;
        int32_t expected;
    };
    // An expected 0 means null. Case is folded, but the rest must match the whole key: a trailing
    // slash, a folder name or a shortened key finds nothing. For "dup" with kTexture2D, the first
    // entry has class 215, which is not below 28, so the second entry answers 7.
    const Case cases[] = {
        {"Textures/Car", kTexture2D, kCar},
        {"TEXTURES/CAR", Object::kObjectClassID, kCar},
        {"textures/car", ResourceTestTexture::kClassID, kCar},
        {"Textures/Car/", kTexture2D, 0},
        {"Textures", kTexture2D, 0},
        {"textures/ca", kTexture2D, 0},
        {"", Object::kObjectClassID, 0},
        {nullptr, Object::kObjectClassID, 0},
        // The first entry under a key whose type fits.
        {"dup", Object::kObjectClassID, kDuplicateAsset},
        {"dup", kTexture2D, kDuplicateTexture},
        {"dup", ResourceTestAsset::kClassID, kDuplicateAsset},
        {"dup", GameObject::kClassID, 0},
        // A game object answers itself or its first component of the type.
        {"prefabs/hero", GameObject::kClassID, kHero},
        {"prefabs/hero", ResourceTestComponent::kClassID, kHeroComponent},
        {"prefabs/hero", Component::kClassID, kHeroTransform},
        {"prefabs/hero", kTexture2D, 0},
        // An entry whose object does not load is skipped.
        {"textures/absent", Object::kObjectClassID, 0},
    };
    ConsoleCapture console;
    for (const Case& c : cases)
        EXPECT_EQ(ValueOf(LoadByClassID(c.path, c.classID)), c.expected)
            << (c.path != nullptr ? c.path : "(null)") << " " << c.classID;
    // Objects that cannot be loaded are skipped silently.
    EXPECT_EQ(console.GetText(), "");
}

TEST_F(ResourceManagerFile, LoadAllMatchesKeysAtOrUnderThePathInKeyOrder) {
    struct Case {
        const char* path;
        int32_t classID;
        std::vector<int32_t> expected;
    };
    // A key matches if it equals the path or continues it after a slash, so "ui" takes "ui/b/c"
    // but not "uix". A path that already ends in a slash leaves out the key "ui" itself, and the
    // empty path matches the whole table. With Object's class ID that gives 9 results from 10
    // entries, because "textures/absent" matches but does not load.
    const Case cases[] = {
        {"ui", kTexture2D, {kUI, kUIA, kUIBC}},
        {"UI", kTexture2D, {kUI, kUIA, kUIBC}},
        {"ui/", kTexture2D, {kUIA, kUIBC}},
        {"ui/b", kTexture2D, {kUIBC}},
        {"u", kTexture2D, {}},
        {"uix/", kTexture2D, {}},
        {"textures", kTexture2D, {kCar, kCarPaint}},
        // Key order: "dup" < "prefabs/hero" < "textures/car" < "textures/paint" < "ui" ...
        {"", kTexture2D, {kDuplicateTexture, kCar, kCarPaint, kUI, kUIA, kUIBC, kUIX}},
        {"",
         Object::kObjectClassID,
         {kDuplicateAsset, kDuplicateTexture, kHero, kCar, kCarPaint, kUI, kUIA, kUIBC, kUIX}},
        {"", ResourceTestComponent::kClassID, {kHeroComponent}},
    };
    ConsoleCapture console;
    for (const Case& c : cases) {
        std::vector<int32_t> values;
        for (Object* object : LoadAllByClassID(c.path, c.classID))
            values.push_back(ValueOf(object));
        EXPECT_EQ(values, c.expected) << c.path << " " << c.classID;
    }
}

// Traced by value: the car (2) is read, then its paint (3) and the paint's sticker (5). The
// paint's link back to the car adds nothing. Then come the decal (4) and the absent object, which
// gives no read itself but leads to 14.
TEST_F(ResourceManagerFile, LoadBringsDependenciesDepthFirstOnceThroughCyclesAndGaps) {
    ConsoleCapture console;
    ASSERT_EQ(ValueOf(LoadByClassID("textures/car", kTexture2D)), kCar);
    // The paint's sticker comes before the decal; the car is not read twice; the absent object's
    // own list is walked.
    EXPECT_EQ(ResourceTestObject::s_ReadOrder,
              (std::vector<int32_t>{kCar, kCarPaint, kSticker, kDecal, kUnreachable}));
    EXPECT_EQ(console.GetText(), "");
}

TEST_F(ResourceManagerFile, ResourceWithoutDependencyListLoadsOnlyItself) {
    ConsoleCapture console;
    ASSERT_EQ(ValueOf(LoadByClassID("ui", kTexture2D)), kUI);
    // A single load does not bring in the keys below its path either: "ui/a" and "ui/b/c" stay
    // unread.
    EXPECT_EQ(ResourceTestObject::s_ReadOrder, std::vector<int32_t>{kUI});
    // Dependencies are loaded whatever the type test answers.
    EXPECT_EQ(LoadByClassID("textures/car", GameObject::kClassID), nullptr);
    // The list was not cleared between the two loads, so it still starts with the 8 from "ui". The
    // second load returned null, yet the car and its dependencies were read.
    EXPECT_EQ(ResourceTestObject::s_ReadOrder,
              (std::vector<int32_t>{kUI, kCar, kCarPaint, kSticker, kDecal, kUnreachable}));
}

TEST_F(ResourceManagerFile, FileKeysReadBackInKeyOrderAndLookUpIgnoringCase) {
    const ResourceManager* manager = GetResourceManager();
    ASSERT_NE(manager, nullptr);
    std::vector<std::string> keys;
    for (auto [entry, end] = manager->GetAllResources(); entry != end; ++entry)
        keys.emplace_back(entry->first.c_str());
    // Duplicate keys are kept as separate entries, and the absent resource keeps its key although
    // its object cannot be loaded.
    EXPECT_EQ(keys, (std::vector<std::string>{"dup", "dup", "prefabs/hero", "textures/absent", "textures/car",
                                              "textures/paint", "ui", "ui/a", "ui/b/c", "uix"}));
    const auto [first, last] = manager->GetPathRange("DUP");
    // A fatal assertion, because the lines after it dereference two entries. They compare the
    // instance IDs held by the references, so the assets need not be loaded.
    ASSERT_EQ(std::distance(first, last), 2);
    EXPECT_EQ(first->second.GetInstanceID(), InstanceIDOf(kDuplicateAsset));
    EXPECT_EQ(std::next(first)->second.GetInstanceID(), InstanceIDOf(kDuplicateTexture));
}

TEST(ResourceManagerAbsent, LoadsAnswerNothing) {
    EnsureClassesRegistered();
    // Set explicitly so that the test does not depend on what ran before it in the process.
    SetManagerInContext(kResourceManagerSlot, nullptr);
    EXPECT_EQ(GetResourceManager(), nullptr);
    EXPECT_EQ(LoadByClassID("textures/car", Object::kObjectClassID), nullptr);
    // The empty path would match everything in a manager, so an empty result here comes from the
    // missing manager and not from a failed match.
    EXPECT_TRUE(LoadAllByClassID("", Object::kObjectClassID).empty());
}

TEST_F(ResourceManagerFile, LongDependencyChainIsWalkedToItsEnd) {
    // A separate manager holds the chain, and the fixture's loaded one stays in the slot. The
    // fixture is still needed for the persistent manager through which the last link's object
    // loads.
    auto* manager = static_cast<ResourceManager*>(
        Object::Produce(ResourceManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    ASSERT_NE(manager, nullptr);
    // Odd negative IDs are never handed out, so no link of the chain loads, yet each link's list is
    // walked; the links go in ascending ID order, as the binary search needs them. Only the last
    // link names a stored object.
    constexpr int32_t kLinks = 200000;
    // The first link has ID -2 * 200000 + 1 = -399999 and the last -2 * 1 + 1 = -1, in steps of 2,
    // so the IDs stay odd and ascending. A walk that took a stack frame per link would nest 200000
    // calls deep.
    for (int32_t link = 0; link < kLinks; ++link) {
        const int32_t id = -2 * (kLinks - link) + 1;
        const int32_t next = link + 1 < kLinks ? id + 2 : InstanceIDOf(kUnreachable);
        manager->AddDependencies(ResourceManager_Dependency{PPtr<Object>(id), {PPtr<Object>(next)}});
    }
    // Starts at the ID of link 0. The single read expected below can happen only if the walk
    // passes through the whole chain.
    manager->PreloadDependencies(-2 * kLinks + 1);
    DestroySingleObject(manager);
    EXPECT_EQ(ResourceTestObject::s_ReadOrder, std::vector<int32_t>{kUnreachable});
}

// A manager made at run time, destroyed with the fixture.
class ResourceManagerRecord : public testing::Test {
protected:
    void SetUp() override {
        EnsureClassesRegistered();
        m_Manager = static_cast<ResourceManager*>(
            Object::Produce(ResourceManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        ASSERT_NE(m_Manager, nullptr);
    }
    void TearDown() override { DestroySingleObject(m_Manager); }

    // Copies out keys and raw instance IDs without resolving the references, so the record tests
    // can use IDs such as -4 that belong to no object.
    std::vector<std::pair<std::string, int32_t>> Entries() const {
        std::vector<std::pair<std::string, int32_t>> entries;
        for (auto [entry, end] = m_Manager->GetAllResources(); entry != end; ++entry)
            entries.emplace_back(entry->first.c_str(), entry->second.GetInstanceID());
        return entries;
    }

    ResourceManager* m_Manager = nullptr;
};

TEST_F(ResourceManagerRecord, StoresCountedPairsInKeyOrderThenDependencies) {
    // Added out of key order, with "b" twice, so the bytes show both the sorting and the order
    // kept among equal keys.
    for (const auto& [path, id] : std::vector<std::pair<const char*, int32_t>>{
             {"b", -4}, {"ab", -6}, {"b", -8}, {"\xC3\xA9", -14}, {"z", -16}})
        m_Manager->AddResource(path, PPtr<Object>(id));
    m_Manager->AddDependencies(
        ResourceManager_Dependency{PPtr<Object>(-10), {PPtr<Object>(-12), PPtr<Object>(-4)}});
    DynamicArray<uint8_t> written;
    ASSERT_TRUE(WriteObjectRecord(*m_Manager, written));

    // Bytes compare unsigned, so the two-byte letter sorts after "z"; equal keys keep their order.
    StoredRecordBytes expected;
    // The count covers entries and not distinct keys, so "b" counts twice. In these records a
    // reference is two integers, the instance ID followed by 0.
    expected.Int32(5);
    expected.String("ab").Int32(-6).Int32(0);
    expected.String("b").Int32(-4).Int32(0);
    expected.String("b").Int32(-8).Int32(0);
    expected.String("z").Int32(-16).Int32(0);
    // The first byte, 0xC3, is 195 unsigned and sorts after "z" (122). Compared as signed
    // characters it would be -61 and come first.
    expected.String("\xC3\xA9").Int32(-14).Int32(0);
    // One element: object -10, then a list of two references, -12 and -4. The list keeps the order
    // it was given and is not sorted by ID.
    expected.Int32(1).Int32(-10).Int32(0).Int32(2).Int32(-12).Int32(0).Int32(-4).Int32(0);
    EXPECT_EQ(HexOf(written), HexOf(expected.Get()));
}

TEST_F(ResourceManagerRecord, ReadReplacesTheTableAndSortsDependenciesByObject) {
    // Must be gone after the read, which replaces the table instead of adding to it.
    m_Manager->AddResource("old", PPtr<Object>(-2));
    // Stored out of key order and with the dependency elements out of ID order.
    StoredRecordBytes stored;
    stored.Int32(3)
        .String("ui/b")
        .Int32(-6)
        .Int32(0)
        .String("ui")
        .Int32(-4)
        .Int32(0)
        .String("ui")
        .Int32(-8)
        .Int32(0);
    // Two elements, for objects -20 and -30, with one dependency each. They must come out as -30,
    // -20, because lookup by object is a binary search over ascending IDs.
    stored.Int32(2)
        .Int32(-20)
        .Int32(0)
        .Int32(1)
        .Int32(-22)
        .Int32(0)
        .Int32(-30)
        .Int32(0)
        .Int32(1)
        .Int32(-20)
        .Int32(0);
    ASSERT_TRUE(ReadObjectRecord(*m_Manager, stored.Get()));
    EXPECT_EQ(Entries(),
              (std::vector<std::pair<std::string, int32_t>>{{"ui", -4}, {"ui", -8}, {"ui/b", -6}}));

    // Entries shows only the container, so the sorted dependency elements are checked by writing
    // the manager out again.
    DynamicArray<uint8_t> written;
    ASSERT_TRUE(WriteObjectRecord(*m_Manager, written));
    StoredRecordBytes expected;
    expected.Int32(3)
        .String("ui")
        .Int32(-4)
        .Int32(0)
        .String("ui")
        .Int32(-8)
        .Int32(0)
        .String("ui/b")
        .Int32(-6)
        .Int32(0);
    expected.Int32(2)
        .Int32(-30)
        .Int32(0)
        .Int32(1)
        .Int32(-20)
        .Int32(0)
        .Int32(-20)
        .Int32(0)
        .Int32(1)
        .Int32(-22)
        .Int32(0);
    EXPECT_EQ(HexOf(written), HexOf(expected.Get()));
}

TEST_F(ResourceManagerRecord, CountBeyondTheRecordLeavesNoEntries) {
    StoredRecordBytes stored;
    // Promises 1000 entries but holds the bytes of one. The read must fail, and even the complete
    // "ui" entry must not stay behind.
    stored.Int32(1000).String("ui").Int32(-4).Int32(0);
    EXPECT_FALSE(ReadObjectRecord(*m_Manager, stored.Get()));
    EXPECT_TRUE(Entries().empty());
}

// Answers the negated ID, so every reference the pass visits shows.
class NegatingFunctor : public GenerateIDFunctor {
public:
    // Negation keeps an answer traceable to its source, -6 becoming 6, so a reference that was
    // skipped or changed twice would still be negative in the result.
    int32_t GenerateInstanceID(int32_t instanceID, uint32_t) override {
        m_Seen.push_back(instanceID);
        return -instanceID;
    }
    std::vector<int32_t> m_Seen;
};

TEST_F(ResourceManagerRecord, RemapVisitsContainerThenEachDependencyElement) {
    m_Manager->AddResource("b", PPtr<Object>(-4));
    m_Manager->AddResource("a", PPtr<Object>(-6));
    m_Manager->AddDependencies(
        ResourceManager_Dependency{PPtr<Object>(-10), {PPtr<Object>(-12), PPtr<Object>(-14)}});
    NegatingFunctor functor;
    RemapPPtrTransfer remap(0, true);
    remap.SetGenerateIDFunctor(&functor);
    m_Manager->TransferRemap(remap);
    // The container is visited in key order, so "a" (-6) comes before "b" (-4) although it was
    // added later. In the dependency element the object precedes its list.
    EXPECT_EQ(functor.m_Seen, (std::vector<int32_t>{-6, -4, -10, -12, -14}));
    EXPECT_EQ(Entries(), (std::vector<std::pair<std::string, int32_t>>{{"a", 6}, {"b", 4}}));

    // Confirms that the dependency references were replaced in the manager too, and not merely
    // shown to the functor: -10, -12 and -14 are stored as 10, 12 and 14.
    DynamicArray<uint8_t> written;
    ASSERT_TRUE(WriteObjectRecord(*m_Manager, written));
    StoredRecordBytes expected;
    expected.Int32(2).String("a").Int32(6).Int32(0).String("b").Int32(4).Int32(0);
    expected.Int32(1).Int32(10).Int32(0).Int32(2).Int32(12).Int32(0).Int32(14).Int32(0);
    EXPECT_EQ(HexOf(written), HexOf(expected.Get()));
}

TEST(ResourceManagerStorage, TypeTreeDescribesContainerAndDependencies) {
    EnsureClassesRegistered();
    auto* manager = static_cast<ResourceManager*>(
        Object::Produce(ResourceManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    ASSERT_NE(manager, nullptr);
    TypeTree tree;
    GenerateTypeTree(*manager, tree, 0);
    // The tree is read after the manager is gone, so the description has to stand without the
    // object it was generated from.
    DestroySingleObject(manager);

    std::string described;
    // A lambda cannot name itself, so it receives itself as the first argument to recurse. The
    // explicit void return type is needed because the recursive call appears before a return type
    // could be deduced.
    const auto describe = [&](const auto& self, const TypeTree& node, int depth) -> void {
        // Prints a node per line, indented two spaces per level: type, name, byte size and a mark
        // if alignment follows the node.
        described += std::string(static_cast<size_t>(depth) * 2, ' ') + node.m_Type.c_str() + " " +
                     node.m_Name.c_str() + " " + std::to_string(node.m_ByteSize) +
                     ((node.m_MetaFlag & kMetaAlignAfter) != 0 ? " aligned" : "") + "\n";
        for (const TypeTree& child : node.m_Children)
            self(self, child, depth + 1);
    };
    describe(describe, tree, 0);
    // A size of -1 marks nodes whose length depends on their content, and it carries upward: the
    // pair is -1 because it holds a string. A reference is a fixed 8 bytes, two integers of 4.
    // Alignment appears only after the character array of the key.
    EXPECT_EQ(described, "ResourceManager Base -1\n"
                         "  map m_Container -1\n"
                         "    Array Array -1\n"
                         "      int size 4\n"
                         "      pair data -1\n"
                         "        string first -1\n"
                         "          Array Array -1 aligned\n"
                         "            int size 4\n"
                         "            char data 1\n"
                         "        PPtr<Object> second 8\n"
                         "          int m_FileID 4\n"
                         "          int m_PathID 4\n"
                         "  vector m_DependentAssets -1\n"
                         "    Array Array -1\n"
                         "      int size 4\n"
                         "      ResourceManager_Dependency data -1\n"
                         "        PPtr<Object> m_Object 8\n"
                         "          int m_FileID 4\n"
                         "          int m_PathID 4\n"
                         "        vector m_Dependencies -1\n"
                         "          Array Array -1\n"
                         "            int size 4\n"
                         "            PPtr<Object> data 8\n"
                         "              int m_FileID 4\n"
                         "              int m_PathID 4\n");
}

} // namespace
} // namespace Orvex
