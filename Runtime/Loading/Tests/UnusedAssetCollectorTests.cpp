/*
 * Builds small graphs of textures, materials, scene components and scripts, runs the collection
 * over them and checks which instance IDs are still loaded and what the console shows. The base
 * fixture installs a persistent manager, records the ID of what New makes and destroys the
 * leftovers; the scripted fixture adds a scripting manager so that managed references count too.
 * The image functions run before the tests and fill the shared class pointers. IDs of objects
 * expected to go are read before the collection, since their pointers are dead afterwards.
 */
#include "Runtime/Loading/UnusedAssetCollector.h"

#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedImage.h"
#include "Platform/ManagedRuntime/ManagedObject.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Loading/PreloadManager.h"
#include "Runtime/Loading/Tests/CollectorTestAssets.h"
#include "Runtime/Loading/UnloadUnusedAssetsOperation.h"
#include "Runtime/Managed/ScriptAssemblyManager.h"
#include "Runtime/Managed/ScriptAsset.h"
#include "Runtime/Managed/ScriptBehaviour.h"
#include "Runtime/Managed/ScriptingObjectBinding.h"
#include "Runtime/Managed/ScriptingWrappers.h"
#include "Runtime/Managed/Tests/EngineBehaviourClasses.h"
#include "Runtime/Managed/Tests/ScriptingTestEnvironment.h"
#include "Runtime/ObjectModel/Component.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"
#include "Runtime/ObjectModel/PPtr.h"
#include "Runtime/ObjectModel/Serialize/PathNamePersistentManager.h"
#include "Runtime/ObjectModel/Serialize/PreloadData.h"
#include "Runtime/ObjectModel/Serialize/RemapPPtrTransfer.h"
#include "Runtime/Testing/ConsoleCapture.h"
#include "Runtime/Testing/FileEnvironments.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Orvex {
namespace {

// A scene component holding one asset reference besides its game object.
class CollectorTestRenderer : public Component {
public:
    static constexpr int32_t kClassID = 231;
    using Component::Component;
    int32_t GetClassID() const override { return kClassID; }
    // The base call passes on the component's own references. The collector learns of the material
    // only through this transfer, so a reference left out here would not keep its asset alive.
    void TransferRemap(RemapPPtrTransfer& transfer) override {
        Component::TransferRemap(transfer);
        transfer.Transfer(m_Material, "m_Material");
    }

    PPtr<Object> m_Material;
};

// Stands for a reference that loads its object while it is resolved: the first visit makes one.
class CollectorTestLoader : public Object {
public:
    static constexpr int32_t kClassID = 232;
    using Object::Object;
    int32_t GetClassID() const override { return kClassID; }
    // Makes a texture on the first visit only, so one collection raises the number of loaded
    // objects by exactly one. The transfer itself is not told of the new object.
    void TransferRemap(RemapPPtrTransfer&) override {
        if (m_Loaded == 0)
            m_Loaded =
                Object::Produce(CollectorTestTexture::kClassID, 0, kMemBaseObject, kCreateObjectDefault)
                    ->GetInstanceID();
    }

    // Zero until the first visit, then the ID by which the test finds the texture and has it
    // destroyed.
    int32_t m_Loaded = 0;
};

ORVEX_IMPLEMENT_CLASS(CollectorTestRenderer, CollectorTestRenderer::kClassID, Component::kClassID)
ORVEX_IMPLEMENT_CLASS(CollectorTestLoader, CollectorTestLoader::kClassID, Object::kObjectClassID)

constexpr uint32_t kPublicClass = kManagedTypePublic;
// The hide flag that turns an object into a root, so the tests can keep an asset that nothing
// refers to.
constexpr uint32_t kDontSave = 4;

// The engine object's reference data, as every wrapper and script instance lays it out.
struct TestEngineObject : ManagedObject {
    int32_t m_InstanceID;
    Object* m_CachedPtr;
};

// A script with one managed reference. Tests write m_Held through the native layout, as if script
// code had assigned the field.
struct HolderScript : TestEngineObject {
    ManagedObject* m_Held;
};

// A static field of the script image; a global, so the collector of managed objects scans it.
ManagedObject* g_StaticHeld = nullptr;

// Filled while the images are defined: the first two by the engine image, then holder by the
// script image, which needs both of the others.
struct ManagedClasses {
    ManagedClass* object;
    ManagedClass* scriptBehaviour;
    ManagedClass* holder;
} g_Managed;

ScriptingClass* AsScripting(ManagedClass* klass) {
    return reinterpret_cast<ScriptingClass*>(klass);
}

void DefineEngineImage(ManagedImage& image) {
    const EngineBehaviourClasses engine = DefineEngineBehaviourClasses<TestEngineObject>(image);
    g_Managed.object = engine.object;
    g_Managed.scriptBehaviour = engine.scriptBehaviour;
}

void DefineScriptImage(ManagedImage& image) {
    const ManagedType* engineObject = g_Managed.object->GetType();
    g_Managed.holder =
        image.DefineClass<HolderScript>("Game", "Holder", g_Managed.scriptBehaviour, kPublicClass);
    // Declaring the member as a field of the engine object's type makes it known to the managed
    // side; without this a walk over the instance's fields would not see m_Held.
    g_Managed.holder->AddField("m_Held", &HolderScript::m_Held, engineObject, kManagedFieldPublic);
    ManagedClass* registry =
        image.DefineClass<ManagedObject>("Game", "Registry", GetCoreClass(kCoreObject), kPublicClass);
    // The static field is backed by g_StaticHeld itself, so assigning the C++ global has the same
    // effect as a script assigning Registry.s_Held.
    registry->AddStaticField("s_Held", &g_StaticHeld, engineObject, kManagedFieldPublic);
}

// Objects here are produced by class ID, so their classes have to be registered before the first
// test asks for one.
void RegisterCollectorTestClasses() {
    RegisterCollectorTestTextureClassCallbacks();
    RegisterCollectorTestMaterialClassCallbacks();
    RegisterCollectorTestRendererClassCallbacks();
    RegisterCollectorTestLoaderClassCallbacks();
}

testing::Environment* const g_Environment = FileEnvironments::Add(
    new ScriptingTestEnvironment("Orvex unused asset collector tests", &DefineEngineImage, &DefineScriptImage,
                                 &RegisterCollectorTestClasses),
    {"UnusedAssetCollectorTests.cpp"});

// Goes by ID because a pointer to a collected object may no longer be used, not even for a
// comparison through its members.
bool IsLoaded(int32_t instanceID) {
    return FindObjectInIDMapLocked(instanceID) != nullptr;
}

// Must follow the collector's format string to the letter. UnloadLine(2, 3) reads "Unloading 2
// unused Assets ... Loaded Objects now: 3." between two line breaks.
std::string UnloadLine(int32_t unloaded, int32_t remaining) {
    return "\nUnloading " + std::to_string(unloaded) +
           " unused Assets to reduce memory usage. Loaded Objects now: " + std::to_string(remaining) + ".\n";
}

// Every object a test makes is destroyed at its end unless the collection already did.
class UnusedAssetCollection : public testing::Test {
protected:
    void SetUp() override { SetPersistentManager(&m_Persistent); }

    void TearDown() override {
        // Objects go while the persistent manager is still installed; the pointer is cleared after
        // them and before the member is destroyed.
        DestroyCreated();
        SetPersistentManager(nullptr);
    }

    void DestroyCreated() {
        // Newest first. An ID whose object the collection already deleted looks up as null, and
        // both casts then give null as well.
        for (auto it = m_Created.rbegin(); it != m_Created.rend(); ++it) {
            Object* object = FindObjectInIDMapLocked(*it);
            const Component* component = dynamic_cast<Component*>(object);
            // A game object takes its components with it. An attached component is therefore
            // passed over when its own ID comes up, and only one without a game object is
            // destroyed singly.
            if (GameObject* gameObject = dynamic_cast<GameObject*>(object))
                DestroyObjectHighLevel(gameObject, true);
            else if (component == nullptr || component->GetGameObject() == nullptr)
                DestroySingleObject(object);
        }
        // Lets a test clean up between rounds and keeps TearDown from going over the same IDs
        // again.
        m_Created.clear();
    }

    // A run-time ID for 0.
    template <class T>
    T* New(int32_t instanceID = 0) {
        // The cast relies on T::kClassID being registered for T itself; Produce knows only the
        // number.
        T* object =
            static_cast<T*>(Object::Produce(T::kClassID, instanceID, kMemBaseObject, kCreateObjectDefault));
        Track(object->GetInstanceID());
        return object;
    }
    void Track(int32_t instanceID) { m_Created.push_back(instanceID); }

    PathNamePersistentManager m_Persistent;
    std::vector<int32_t> m_Created;
};

TEST_F(UnusedAssetCollection, EmptyMapStillPrintsBothLinesWithZeroCounts) {
    // The exact zeros below hold only if no earlier test left an object loaded.
    ASSERT_EQ(Object::FindAllObjectIDsOfType(Object::kObjectClassID, nullptr, false), 0);
    ConsoleCapture console;
    UnloadUnusedAssets();
    const std::string text = console.GetText();
    const std::string expected =
        "Unloading 0 Unused Serialized files (Serialized files now loaded: 0 / Dirty serialized files: 0)\n" +
        UnloadLine(0, 0) + "Total: ";
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // The text stops at "Total: " because the times differ from run to run.
    EXPECT_EQ(text.rfind(expected, 0), 0u) << text;
    EXPECT_NE(text.find(" ms (FindLiveObjects: "), std::string::npos) << text;
    EXPECT_NE(text.find(" ms  DeleteObjects: "), std::string::npos) << text;
}

// Run-time IDs, stored IDs below the flat table's limit and stored IDs above it.
TEST_F(UnusedAssetCollection, UnreferencedMaterialGoesWithItsTextureWhileDontSaveAssetKeepsItsOwn) {
    // The round for 1000 uses IDs 1000 to 1008, below the limit of 64000; the round for 70000 uses
    // 70000 to 70008, which forces the hash map.
    for (const int32_t firstID : {0, 1000, 70000}) {
        // Counts in steps of two, so the unused odd IDs leave gaps in the flat table. The init
        // capture with mutable keeps the count between calls.
        auto next = [firstID, offset = 0]() mutable { return firstID == 0 ? 0 : firstID + 2 * offset++; };
        CollectorTestTexture* unusedTexture = New<CollectorTestTexture>(next());
        CollectorTestMaterial* unusedMaterial = New<CollectorTestMaterial>(next());
        unusedMaterial->m_Texture = PPtr<Object>(unusedTexture->GetInstanceID());
        CollectorTestTexture* keptTexture = New<CollectorTestTexture>(next());
        CollectorTestMaterial* keptMaterial = New<CollectorTestMaterial>(next());
        keptMaterial->m_Texture = PPtr<Object>(keptTexture->GetInstanceID());
        keptMaterial->SetIsPersistent(true);
        keptMaterial->SetHideFlags(kDontSave);
        // Refers past the flat table and to nothing loaded.
        CollectorTestMaterial* dangling = New<CollectorTestMaterial>(next());
        // For 1000 this is ID 101000. The largest unmarked candidate is the kept texture at 1004,
        // so the table has 1005 slots and the lookup must stop at its bound.
        dangling->m_Texture = PPtr<Object>(firstID + 100000);
        dangling->SetHideFlags(kDontSave);
        const int32_t unusedTextureID = unusedTexture->GetInstanceID();
        const int32_t unusedMaterialID = unusedMaterial->GetInstanceID();

        ConsoleCapture console;
        UnloadUnusedAssets();

        EXPECT_FALSE(IsLoaded(unusedTextureID)) << firstID;
        EXPECT_FALSE(IsLoaded(unusedMaterialID)) << firstID;
        EXPECT_TRUE(IsLoaded(keptMaterial->GetInstanceID())) << firstID;
        EXPECT_TRUE(IsLoaded(keptTexture->GetInstanceID())) << firstID;
        EXPECT_TRUE(IsLoaded(dangling->GetInstanceID())) << firstID;
        // Five objects before, of which the unused material and its texture go and three stay.
        EXPECT_NE(console.GetText().find(UnloadLine(2, 3)), std::string::npos) << console.GetText();
        // The next round must start with no objects loaded, or its counts of 2 and 3 would be off.
        DestroyCreated();
    }
}

TEST_F(UnusedAssetCollection, PreloadDataSurvivesButItsReferencesAreNotFollowed) {
    PreloadData* preload = New<PreloadData>();
    // The flag makes the preload data a root. Its class is one the collector marks without
    // traversing, so the texture in its list is never reached.
    preload->SetHideFlags(kDontSave);
    const int32_t textureID = New<CollectorTestTexture>()->GetInstanceID();
    preload->GetAssets().push_back(PPtr<Object>(textureID));
    UnloadUnusedAssets();
    EXPECT_TRUE(IsLoaded(preload->GetInstanceID()));
    EXPECT_FALSE(IsLoaded(textureID));
}

TEST_F(UnusedAssetCollection, SceneGameObjectKeepsWhatItsComponentsReference) {
    GameObject* gameObject = New<GameObject>();
    CollectorTestRenderer* renderer = New<CollectorTestRenderer>();
    // A scene component is a root in its own right. From the renderer the marking goes to the
    // material and from there to the texture, two steps away from any root.
    gameObject->AttachComponent(*renderer);
    CollectorTestTexture* texture = New<CollectorTestTexture>();
    CollectorTestMaterial* material = New<CollectorTestMaterial>();
    material->m_Texture = PPtr<Object>(texture->GetInstanceID());
    renderer->m_Material = PPtr<Object>(material->GetInstanceID());
    // Refers to nothing and is referred to by nothing, which shows that the collection did run.
    const int32_t strayID = New<CollectorTestTexture>()->GetInstanceID();

    UnloadUnusedAssets();

    EXPECT_TRUE(IsLoaded(gameObject->GetInstanceID()));
    EXPECT_TRUE(IsLoaded(renderer->GetInstanceID()));
    EXPECT_TRUE(IsLoaded(material->GetInstanceID()));
    EXPECT_TRUE(IsLoaded(texture->GetInstanceID()));
    EXPECT_FALSE(IsLoaded(strayID));
}

TEST_F(UnusedAssetCollection, AssetLoadedWhileMarkingIsReportedAndKept) {
    CollectorTestLoader* loader = New<CollectorTestLoader>();
    // As a root the loader is sure to be traversed, and traversing it is what creates the texture.
    loader->SetHideFlags(kDontSave);
    ConsoleCapture console;
    UnloadUnusedAssets();
    ASSERT_NE(loader->m_Loaded, 0);
    // The fixture did not make this texture, so its ID has to be added by hand to be destroyed at
    // the end.
    Track(loader->m_Loaded);
    // Nothing marks the texture, yet it survives: the list of candidates was taken before it
    // existed.
    EXPECT_TRUE(IsLoaded(loader->m_Loaded));
    EXPECT_NE(
        console.GetText().find("UnloadUnusedAssets incorrect caused some assets to load. This can easily "
                               "cause deadlocks or crashes."),
        std::string::npos)
        << console.GetText();
}

TEST_F(UnusedAssetCollection, QueuedUnloadOperationRunsTheCollection) {
    InstallUnusedAssetCollection();
    const int32_t textureID = New<CollectorTestTexture>()->GetInstanceID();
    UnloadUnusedAssetsOperation operation;
    // Calls the main-thread step directly, without the preload queue or its thread.
    operation.FinishOnMainThread();
    // The function pointer is global to the program, so it is reset for the tests that follow.
    UnloadUnusedAssetsOperation::SetCollectionFunction(nullptr);
    EXPECT_FALSE(IsLoaded(textureID));
}

// With the scripting manager in its slot over the test images, so the managed walk runs.
class ScriptedUnusedAssetCollection : public UnusedAssetCollection {
protected:
    void SetUp() override {
        UnusedAssetCollection::SetUp();
        // Remembered so that TearDown can put back whatever the slot held before this fixture.
        m_PreviousScripting = GetManagerPtrFromContext(kScriptingManagerSlot);
        SetManagerInContext(kScriptingManagerSlot, &m_Manager);
        ScriptAssemblyManager::AssemblyNameList names;
        names.emplace_back("TestOrvexEngine.dll");
        names.emplace_back("TestScripts.dll");
        m_Manager.SetAssemblyNames(names);
        m_Manager.OnLoaded(0);
    }

    void TearDown() override {
        // Drops the static reference before the textures and scripts behind it are destroyed. The
        // scripting manager stays in its slot until the base class has destroyed them.
        g_StaticHeld = nullptr;
        UnusedAssetCollection::TearDown();
        SetManagerInContext(kScriptingManagerSlot, m_PreviousScripting);
        SetLogPreprocessHook(nullptr);
    }

    // A texture with a managed wrapper bound to it.
    CollectorTestTexture* NewWrappedTexture(ManagedObject*& wrapper) {
        CollectorTestTexture* texture = New<CollectorTestTexture>();
        wrapper = reinterpret_cast<ManagedObject*>(
            BindScriptingObject(ScriptingObjectNew(AsScripting(g_Managed.object)), texture));
        return texture;
    }

    Object* m_PreviousScripting = nullptr;
    ScriptAssemblyManager m_Manager{kMemManager, kCreateObjectDefault};
};

TEST_F(ScriptedUnusedAssetCollection, ScriptFieldAndStaticFieldKeepTheirAssetsAlive) {
    ScriptAsset* script = ScriptAsset::CreateForClass(AsScripting(g_Managed.holder));
    Track(script->GetInstanceID());
    GameObject* gameObject = New<GameObject>();
    ScriptBehaviour* holder = New<ScriptBehaviour>();
    holder->SetScript(PPtr<ScriptAsset>(script->GetInstanceID()), nullptr);
    gameObject->AttachComponent(*holder);
    // The managed instance must exist here, because m_Held is written into it just below.
    ASSERT_NE(holder->GetInstance(), nullptr);

    ManagedObject* wrapper = nullptr;
    const int32_t fieldHeldID = NewWrappedTexture(wrapper)->GetInstanceID();
    // From here on the first wrapper is held by the script's field alone, for the local variable
    // is reused further down.
    reinterpret_cast<HolderScript*>(holder->GetInstance())->m_Held = wrapper;
    const int32_t staticHeldID = NewWrappedTexture(g_StaticHeld)->GetInstanceID();
    // Its wrapper is held only by a local C++ variable, which is no starting point of the managed
    // walk, so a wrapper by itself does not keep its texture.
    const int32_t unheldID = NewWrappedTexture(wrapper)->GetInstanceID();

    UnloadUnusedAssets();

    EXPECT_TRUE(IsLoaded(fieldHeldID));
    EXPECT_TRUE(IsLoaded(staticHeldID));
    EXPECT_TRUE(IsLoaded(script->GetInstanceID()));
    EXPECT_FALSE(IsLoaded(unheldID));
}

// Neither script is attached to a game object, so neither is a root. The walk from the static
// field reaches the first one's instance, whose ID marks the native object; the second has an
// instance too, but nothing leads to it.
TEST_F(ScriptedUnusedAssetCollection, ScriptObjectWithoutGameObjectLivesOnlyWhileReferenced) {
    ScriptAsset* script = ScriptAsset::CreateForClass(AsScripting(g_Managed.holder));
    Track(script->GetInstanceID());
    ScriptBehaviour* referenced = New<ScriptBehaviour>();
    referenced->SetScript(PPtr<ScriptAsset>(script->GetInstanceID()), nullptr);
    g_StaticHeld = reinterpret_cast<ManagedObject*>(referenced->GetInstance());
    ScriptBehaviour* unreferenced = New<ScriptBehaviour>();
    unreferenced->SetScript(PPtr<ScriptAsset>(script->GetInstanceID()), nullptr);
    const int32_t unreferencedID = unreferenced->GetInstanceID();

    UnloadUnusedAssets();

    EXPECT_TRUE(IsLoaded(referenced->GetInstanceID()));
    EXPECT_FALSE(IsLoaded(unreferencedID));
}

} // namespace
} // namespace Orvex
