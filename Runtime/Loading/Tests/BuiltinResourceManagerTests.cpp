/*
 * Tests the table of built-in resources: its contents and order, the instance IDs it assigns,
 * lookup by name and class, and loading from a file. The fixture installs a fresh persistent
 * manager and then builds a table against it, so that expected instance IDs can be asked from the
 * same manager. Lookups are served either by objects placed in memory under those IDs or by a
 * small file written for the test. Captured console text tells a silent miss from a reported load
 * failure.
 */
#include "Runtime/Loading/BuiltinResourceManager.h"

#include "Runtime/Loading/EngineClassList.h"
#include "Runtime/ObjectModel/ClassRegistration.h"
#include "Runtime/ObjectModel/EngineModuleTable.h"
#include "Runtime/ObjectModel/Object.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferReader.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferWriter.h"
#include "Runtime/ObjectModel/Serialize/PathNamePersistentManager.h"
#include "Runtime/Testing/ConsoleCapture.h"
#include "Runtime/Testing/TemporaryFolder.h"
#include "Tools/ContentBuilder/SerializedFileWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace Orvex {
namespace {

// Loadable stand-ins for the classes of the built-in file, on class IDs no engine class uses; each
// stores one number, so a loaded object shows that it was read from the file.
class BuiltinTestObject : public Object {
public:
    using Object::Object;
    // Reading and writing must move the same field, or a value written to the test file would not
    // come back.
    void TransferRead(BinaryTransferReader& transfer) override { transfer.Transfer(m_Value, "m_Value"); }
    void TransferWrite(BinaryTransferWriter& transfer) override { transfer.Transfer(m_Value, "m_Value"); }

    int32_t m_Value = 0;
};

// Each class ID gives a distinct type with its own kClassID, which the registrations below need.
template <int32_t ClassID>
class BuiltinTestClass : public BuiltinTestObject {
public:
    static constexpr int32_t kClassID = ClassID;
    using BuiltinTestObject::BuiltinTestObject;
    int32_t GetClassID() const override { return kClassID; }
};

// Registered below Texture2D and Font; the asset derives from no class of the table.
using BuiltinTestTexture = BuiltinTestClass<226>;
using BuiltinTestFont = BuiltinTestClass<227>;
using BuiltinTestAsset = BuiltinTestClass<228>;

ORVEX_IMPLEMENT_CLASS(BuiltinTestTexture, BuiltinTestTexture::kClassID, 28)
ORVEX_IMPLEMENT_CLASS(BuiltinTestFont, BuiltinTestFont::kClassID, 128)
ORVEX_IMPLEMENT_CLASS(BuiltinTestAsset, BuiltinTestAsset::kClassID, Object::kObjectClassID)

constexpr const char* kResourcePath = "Library/orvex default resources";

constexpr int32_t kMaterial = 21;
// No expected row has this class. It serves the lookup that asks for the base class of Texture2D.
constexpr int32_t kTexture = 27;
constexpr int32_t kTexture2D = 28;
constexpr int32_t kMesh = 43;
constexpr int32_t kShader = 48;
constexpr int32_t kScriptBehaviour = 114;
constexpr int32_t kScriptAsset = 115;
constexpr int32_t kFont = 128;

// One row per resource. The local identifier is the unique key, as a name may occur under several
// classes: "Arial.ttf" is a material, a font and a texture. The position of a row matters too,
// because the instance ID test compares by index. Identifiers do not rise steadily (10001 comes
// before 9000), so that test can tell registration order from identifier order.
struct ExpectedResource {
    int32_t localIdentifier;
    const char* name;
    int32_t classID;
};

// In registration order.
const ExpectedResource kExpectedResources[] = {
    {17, "Internal-ErrorShader.shader", kShader},
    {60, "Shadow-ScreenBlur.shader", kShader},
    {61, "Camera-DepthTexture.shader", kShader},
    {62, "Camera-DepthNormalTexture.shader", kShader},
    {63, "Internal-PrePassLighting.shader", kShader},
    {64, "Internal-PrePassCollectShadows.shader", kShader},
    {65, "Internal-CombineDepthNormals.shader", kShader},
    {66, "Internal-BlitCopy.shader", kShader},
    {67, "Shadow-ScreenBlurRotated.shader", kShader},
    {68, "Internal-Clear.shader", kShader},
    {102, "Internal-Flare.shader", kShader},
    {105, "Internal-Halo.shader", kShader},
    {10001, "Soft.psd", kTexture2D},
    {9000, "Internal-GUITextureClip.shader", kShader},
    {9001, "Internal-GUITextureClipText.shader", kShader},
    {9002, "Internal-GUITexture.shader", kShader},
    {9003, "Internal-GUITextureBlit.shader", kShader},
    {10100, "Arial.ttf", kMaterial},
    {10101, "Font.shader", kShader},
    {10102, "Arial.ttf", kFont},
    {10103, "Arial.ttf", kTexture2D},
    {10202, "Cube.fbx", kMesh},
    {10206, "New-Cylinder.fbx", kMesh},
    {10207, "New-Sphere.fbx", kMesh},
    {10208, "New-Capsule.fbx", kMesh},
    {10209, "New-Plane.fbx", kMesh},
    {10210, "Quad.fbx", kMesh},
    {10211, "icosphere.fbx", kMesh},
    {10212, "icosahedron.fbx", kMesh},
    {10213, "pyramid.fbx", kMesh},
    {10200, "Sphere.fbx", kMesh},
    {10203, "Cylinder.fbx", kMesh},
    {10204, "Plane.fbx", kMesh},
    {10205, "Capsule.fbx", kMesh},
    {10401, "EscToExit_back.png", kTexture2D},
    {10402, "EscToExit_text.png", kTexture2D},
    {10411, "WarningSign.psd", kTexture2D},
    {10753, "Sprites-Default.shader", kShader},
    {10754, "Sprites-Default.mat", kMaterial},
    {11000, "GameSkin/GameSkin.guiskin", kScriptBehaviour},
    {11001, "GameSkin/box.png", kTexture2D},
    {11002, "GameSkin/button active.png", kTexture2D},
    {11003, "GameSkin/button hover.png", kTexture2D},
    {11004, "GameSkin/button on hover.png", kTexture2D},
    {11005, "GameSkin/button on.png", kTexture2D},
    {11006, "GameSkin/button.png", kTexture2D},
    {11007, "GameSkin/horizontal scrollbar thumb.png", kTexture2D},
    {11008, "GameSkin/horizontal scrollbar.png", kTexture2D},
    {11009, "GameSkin/horizontalslider.png", kTexture2D},
    {11010, "GameSkin/slider thumb active.png", kTexture2D},
    {11011, "GameSkin/slider thumb.png", kTexture2D},
    {11012, "GameSkin/slidert humb hover.png", kTexture2D},
    {11013, "GameSkin/toggle active.png", kTexture2D},
    {11014, "GameSkin/toggle hover.png", kTexture2D},
    {11015, "GameSkin/toggle on hover.png", kTexture2D},
    {11016, "GameSkin/toggle on.png", kTexture2D},
    {11017, "GameSkin/toggle on active.png", kTexture2D},
    {11018, "GameSkin/toggle.png", kTexture2D},
    {11019, "GameSkin/vertical scrollbar thumb.png", kTexture2D},
    {11020, "GameSkin/vertical scrollbar.png", kTexture2D},
    {11021, "GameSkin/verticalslider.png", kTexture2D},
    {11022, "GameSkin/window on.png", kTexture2D},
    {11023, "GameSkin/window.png", kTexture2D},
    {11024, "GameSkin/textfield.png", kTexture2D},
    {11025, "GameSkin/textfield on.png", kTexture2D},
    {11026, "GameSkin/textfield hover.png", kTexture2D},
    {11998, "DeveloperConsole", kScriptAsset},
    {11999, "UserAuthorizationDialog", kScriptAsset},
    {12000, "Terrain", kScriptAsset},
    {12001, "GUISkin", kScriptAsset},
    {10770, "UI/Default", kShader},
    {10771, "UI/Default Font", kShader},
};

// Class registration is shared by the whole process, so it runs once however many tests ask for
// it. InitializeAllClasses comes last so that it covers the test classes as well as the engine's.
void EnsureClassesRegistered() {
    static std::once_flag once;
    std::call_once(once, [] {
        RegisterEngineClasses();
        RegisterBuiltinTestTextureClassCallbacks();
        RegisterBuiltinTestFontClassCallbacks();
        RegisterBuiltinTestAssetClassCallbacks();
        Object::InitializeAllClasses();
    });
}

// A fresh persistent manager installed as the process's, and a table built against it.
class BuiltinResourceManagerTest : public testing::Test {
protected:
    // The persistent manager must be installed before the table is built, because the entries take
    // their instance IDs from it. Without one they would all be 0, as the last test shows.
    void SetUp() override {
        EnsureClassesRegistered();
        SetPersistentManager(&m_Persistent);
        m_Manager.InitializeResources();
    }

    // Objects go first, while the persistent manager is still installed. The global pointer is
    // then cleared, since m_Persistent dies with the fixture and would leave it dangling.
    void TearDown() override {
        for (Object* object : m_Objects)
            DestroySingleObject(object);
        SetPersistentManager(nullptr);
    }

    int32_t InstanceIDOf(int32_t localIdentifier) {
        return m_Persistent.GetInstanceIDFromPathAndPathID(kResourcePath, localIdentifier);
    }

    // An object already in memory under the instance ID of a built-in resource.
    Object* MakeLoaded(int32_t classID, int32_t localIdentifier) {
        // Created under the instance ID the table holds for this resource, so a lookup finds it
        // without any file. The class is the caller's choice and need not fit the table, which the
        // failure test uses.
        Object* object =
            Object::Produce(classID, InstanceIDOf(localIdentifier), kMemBaseObject, kCreateObjectDefault);
        if (object != nullptr)
            m_Objects.push_back(object);
        return object;
    }

    // Declared first and so destroyed last, after the table that was built against it.
    PathNamePersistentManager m_Persistent;
    BuiltinResourceManager m_Manager;
    // Objects to destroy in TearDown. A test that loads objects from a file adds them here itself.
    std::vector<Object*> m_Objects;
};

TEST_F(BuiltinResourceManagerTest, TableHoldsEveryResourceOnceSortedByNameThenClassID) {
    const DynamicArray<BuiltinResourceManager::Resource>& table = m_Manager.GetResources();
    ASSERT_EQ(table.size(), 72u);

    // Each match is erased from the map, so an identifier that appears twice in the table fails on
    // its second lookup, and one that is absent from the table is left over at the end.
    std::map<int32_t, const ExpectedResource*> expectedByIdentifier;
    for (const ExpectedResource& expected : kExpectedResources)
        expectedByIdentifier[expected.localIdentifier] = &expected;
    for (const BuiltinResourceManager::Resource& resource : table) {
        const auto found = expectedByIdentifier.find(resource.localIdentifier);
        ASSERT_NE(found, expectedByIdentifier.end()) << resource.localIdentifier;
        EXPECT_STREQ(resource.name, found->second->name);
        EXPECT_EQ(resource.classID, found->second->classID) << resource.name;
        expectedByIdentifier.erase(found);
    }
    EXPECT_TRUE(expectedByIdentifier.empty());

    // Byte order puts capitals before lower case; equal names go by class ID.
    const std::pair<const char*, int32_t> head[] = {{"Arial.ttf", kMaterial},
                                                    {"Arial.ttf", kTexture2D},
                                                    {"Arial.ttf", kFont},
                                                    {"Camera-DepthNormalTexture.shader", kShader},
                                                    {"Camera-DepthTexture.shader", kShader},
                                                    {"Capsule.fbx", kMesh}};
    // The three "Arial.ttf" entries come in the order 21, 28, 128. After them 'N' sorts before 'T'
    // in the two Camera-Depth names, and "Cam" before "Cap".
    for (size_t i = 0; i < std::size(head); ++i) {
        EXPECT_STREQ(table[i].name, head[i].first) << i;
        EXPECT_EQ(table[i].classID, head[i].second) << i;
    }
    // The only names that start with a lower-case letter, so byte order puts them at the end.
    EXPECT_STREQ(table[69].name, "icosahedron.fbx");
    EXPECT_STREQ(table[70].name, "icosphere.fbx");
    EXPECT_STREQ(table[71].name, "pyramid.fbx");
    // The comparison is strict, so no two entries may share both name and class ID. That keeps a
    // lookup by the pair unambiguous.
    for (size_t i = 1; i < table.size(); ++i) {
        const int byName = std::strcmp(table[i - 1].name, table[i].name);
        EXPECT_TRUE(byName < 0 || (byName == 0 && table[i - 1].classID < table[i].classID)) << table[i].name;
    }
}

TEST_F(BuiltinResourceManagerTest, InstanceIDsAreTheResourceFileObjectsInRegistrationOrder) {
    std::vector<BuiltinResourceManager::Resource> byInstanceID(m_Manager.GetResources().begin(),
                                                               m_Manager.GetResources().end());
    // The table itself is sorted by name, so a copy is sorted by instance ID. If row i of the copy
    // is row i of the expected list, the IDs rose in the order of registration.
    std::sort(byInstanceID.begin(), byInstanceID.end(),
              [](const auto& a, const auto& b) { return a.instanceID < b.instanceID; });
    ASSERT_EQ(byInstanceID.size(), std::size(kExpectedResources));
    for (size_t i = 0; i < byInstanceID.size(); ++i) {
        const BuiltinResourceManager::Resource& resource = byInstanceID[i];
        EXPECT_EQ(resource.localIdentifier, kExpectedResources[i].localIdentifier) << i;
        EXPECT_GT(resource.instanceID, 0);
        // The file is known under its path whatever the letter case.
        EXPECT_EQ(resource.instanceID, m_Persistent.GetInstanceIDFromPathAndPathID(
                                           "library/ORVEX default resources", resource.localIdentifier));
        // In a sorted list equal IDs would be neighbours, so comparing each with the one before
        // proves all of them distinct.
        if (i > 0) {
            EXPECT_NE(resource.instanceID, byInstanceID[i - 1].instanceID);
        }
    }
}

TEST_F(BuiltinResourceManagerTest, RegisteringAppendsTheResourceFileObject) {
    // The type is given by name and stored as its class ID, so "Material" becomes 21. Local
    // identifier 5 is not used by the built-in rows.
    const int32_t instanceID = m_Manager.RegisterResource(5, "Extra.mat", "Material");
    ASSERT_EQ(m_Manager.GetResources().size(), 73u);
    // Index 72 is the end of the table. By name "Extra.mat" would belong before "Font.shader", so
    // finding it here shows that registering does not sort.
    const BuiltinResourceManager::Resource& resource = m_Manager.GetResources()[72];
    EXPECT_STREQ(resource.name, "Extra.mat");
    EXPECT_EQ(resource.classID, kMaterial);
    EXPECT_EQ(resource.localIdentifier, 5);
    EXPECT_EQ(resource.instanceID, instanceID);
    EXPECT_EQ(instanceID, InstanceIDOf(5));
}

TEST_F(BuiltinResourceManagerTest, LookupIsByExactNameAndClassIDAndAbsenceIsSilent) {
    Object* arialTexture = MakeLoaded(BuiltinTestTexture::kClassID, 10103);
    Object* arialFont = MakeLoaded(BuiltinTestFont::kClassID, 10102);
    Object* skinTexture = MakeLoaded(BuiltinTestTexture::kClassID, 11012);
    ASSERT_NE(arialTexture, nullptr);
    ASSERT_NE(arialFont, nullptr);
    ASSERT_NE(skinTexture, nullptr);

    // Capturing starts after the objects are made, so the final check covers the lookups alone.
    ConsoleCapture console;
    struct Case {
        int32_t classID;
        const char* name;
        Object* expected;
    };
    // The first three rows find objects, with the class ID telling the two "Arial.ttf" entries
    // apart. The others differ from an entry in spelling, letter case, a trailing space or class,
    // or have no name at all. "AAA" sorts before the first entry and "zzz" after the last, so the
    // search is also tried past both ends.
    const Case cases[] = {
        {kTexture2D, "Arial.ttf", arialTexture},
        {kFont, "Arial.ttf", arialFont},
        {kTexture2D, "GameSkin/slidert humb hover.png", skinTexture},
        {kTexture2D, "GameSkin/slider thumb hover.png", nullptr},
        {kTexture2D, "arial.ttf", nullptr},
        {kTexture2D, "Arial.ttf ", nullptr},
        // The class ID must match exactly: a base class finds nothing.
        {kTexture, "Arial.ttf", nullptr},
        {kShader, "Arial.ttf", nullptr},
        {kTexture2D, "", nullptr},
        {kTexture2D, nullptr, nullptr},
        {-1, "Arial.ttf", nullptr},
        {kTexture2D, "zzz", nullptr},
        {kMaterial, "AAA", nullptr},
    };
    // The name is replaced for the message when it is null, because a null character pointer must
    // not be streamed.
    for (const Case& c : cases)
        EXPECT_EQ(m_Manager.GetResource(c.classID, c.name), c.expected)
            << c.classID << " " << (c.name != nullptr ? c.name : "(null)");
    EXPECT_EQ(console.GetText(), "");
}

// An entry that is in the table but yields no object of its class gives null and an error, unlike
// a name that is not listed.
TEST_F(BuiltinResourceManagerTest, ListedResourceThatDoesNotLoadAsItsClassIsReported) {
    // Identifier 10001 is Soft.psd, listed as a Texture2D. The object placed there derives
    // directly from Object, so it exists but has the wrong class.
    ASSERT_NE(MakeLoaded(BuiltinTestAsset::kClassID, 10001), nullptr);
    struct Case {
        int32_t classID;
        const char* name;
    };
    // Cube.fbx has neither an object in memory nor a file to come from; Soft.psd is of another class.
    const Case cases[] = {{kMesh, "Cube.fbx"}, {kTexture2D, "Soft.psd"}};
    for (const Case& c : cases) {
        // A new capture for each case, so the text compared holds the message of that case only.
        ConsoleCapture console;
        EXPECT_EQ(m_Manager.GetResource(c.classID, c.name), nullptr) << c.name;
        EXPECT_EQ(console.GetText(), EngineErrorText(std::string("The resource ") + c.name +
                                                         " could not be loaded from the resource file!",
                                                     0));
    }
}

// Writes a built-in file of the given (path ID, class ID, value) objects and points the resource
// path at it.
struct StoredResource {
    int32_t localIdentifier;
    int32_t classID;
    int32_t value;
};

// Creates the objects, adds them to the writer under their local identifiers, writes the file and
// then destroys them. The class IDs must be those of the test classes, since each object is cast
// to their common base to set its value.
bool WriteBuiltinFile(const std::string& path, const std::vector<StoredResource>& resources) {
    std::vector<Object*> objects;
    SerializedFileWriter writer;
    bool added = true;
    for (const StoredResource& resource : resources) {
        // The instance ID is 0 because these objects serve only as content for the file, where the
        // local identifier names them.
        Object* object = Object::Produce(resource.classID, 0, kMemBaseObject, kCreateObjectDefault);
        if (object == nullptr)
            return false;
        objects.push_back(object);
        static_cast<BuiltinTestObject*>(object)->m_Value = resource.value;
        // AddObject stands first in the condition so that it still runs for the remaining objects
        // after one has failed.
        added = writer.AddObject(*object, resource.localIdentifier) && added;
    }
    const bool written = added && writer.WriteToFile(path);
    // The objects stay alive until the file is written and are destroyed whether or not that
    // succeeded.
    for (Object* object : objects)
        DestroySingleObject(object);
    return written;
}

TEST_F(BuiltinResourceManagerTest, ResourcesLoadFromTheBuiltinFileOnFirstUse) {
    TemporaryFolder folder;
    const std::string file = folder.Path("orvex default resources");
    ASSERT_TRUE(WriteBuiltinFile(file, {{10001, BuiltinTestAsset::kClassID, 3},
                                        {10102, BuiltinTestFont::kClassID, 8},
                                        {10103, BuiltinTestTexture::kClassID, 7}}));
    // The table was built in SetUp, before this remap, and the loads below still find the file.
    // The path is given in lower case while the table was built with a capital L, so this also
    // relies on letter case being ignored.
    m_Persistent.SetPathRemap("library/orvex default resources", file);

    ConsoleCapture console;
    Object* texture = m_Manager.GetResource(kTexture2D, "Arial.ttf");
    Object* font = m_Manager.GetResource(kFont, "Arial.ttf");
    ASSERT_NE(texture, nullptr);
    ASSERT_NE(font, nullptr);
    // Loaded by the lookup, not by MakeLoaded, so they must be handed to the fixture for
    // destruction.
    m_Objects.push_back(texture);
    m_Objects.push_back(font);
    EXPECT_EQ(texture->GetInstanceID(), InstanceIDOf(10103));
    EXPECT_EQ(texture->GetClassID(), BuiltinTestTexture::kClassID);
    // The value 7 was written to the file, while a freshly made object holds 0, so the object was
    // really read.
    EXPECT_EQ(static_cast<BuiltinTestObject*>(texture)->m_Value, 7);
    EXPECT_EQ(font->GetInstanceID(), InstanceIDOf(10102));
    EXPECT_EQ(font->GetClassID(), BuiltinTestFont::kClassID);
    EXPECT_EQ(static_cast<BuiltinTestObject*>(font)->m_Value, 8);
    // A second request returns the same object and does not load another.
    EXPECT_EQ(m_Manager.GetResource(kTexture2D, "Arial.ttf"), texture);
    EXPECT_EQ(console.GetText(), "");

    // Soft.psd is stored as an object of another class; Cube.fbx is not in the file.
    Object* soft = ResolvePPtr(InstanceIDOf(10001));
    ASSERT_NE(soft, nullptr);
    m_Objects.push_back(soft);
    EXPECT_EQ(m_Manager.GetResource(kTexture2D, "Soft.psd"), nullptr);
    EXPECT_EQ(m_Manager.GetResource(kMesh, "Cube.fbx"), nullptr);
    // The console was still empty at the check above, so it now holds exactly the two errors, in
    // the order of the lookups.
    EXPECT_EQ(console.GetText(),
              EngineErrorText("The resource Soft.psd could not be loaded from the resource file!", 0) +
                  EngineErrorText("The resource Cube.fbx could not be loaded from the resource file!", 0));
}

TEST_F(BuiltinResourceManagerTest, GlobalTableIsBuiltOnce) {
    InitializeBuiltinResources();
    // A second build that registered the resources again would leave 144 entries instead of 72.
    InitializeBuiltinResources();
    const DynamicArray<BuiltinResourceManager::Resource>& table = GetBuiltinResourceManager().GetResources();
    ASSERT_EQ(table.size(), 72u);
    EXPECT_STREQ(table[0].name, "Arial.ttf");
}

// A plain test without the fixture, whose SetUp would install a persistent manager. The table
// still gets all its entries, only with instance ID 0.
TEST(BuiltinResourceManagerWithoutPersistence, EntriesGetTheNullInstanceID) {
    EnsureClassesRegistered();
    // Cleared explicitly, so the result does not depend on what ran earlier in the process.
    SetPersistentManager(nullptr);
    BuiltinResourceManager manager;
    manager.InitializeResources();
    ASSERT_EQ(manager.GetResources().size(), 72u);
    for (const BuiltinResourceManager::Resource& resource : manager.GetResources())
        EXPECT_EQ(resource.instanceID, 0) << resource.name;
}

} // namespace
} // namespace Orvex
