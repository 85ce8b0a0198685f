// Finding a bundle's assets by script type: prefabs whose script components run classes of a
// script image, over the managed runtime started for this program.
#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Platform/ManagedRuntime/ManagedImage.h"
#include "Runtime/AssetBundles/AssetBundle.h"
#include "Runtime/AssetBundles/AssetBundleLoading.h"
#include "Runtime/AssetBundles/AssetBundleUnloading.h"
#include "Runtime/AssetBundles/Tests/AssetBundleTestSupport.h"
#include "Runtime/Managed/ScriptAssemblyManager.h"
#include "Runtime/Managed/ScriptAsset.h"
#include "Runtime/Managed/ScriptBehaviour.h"
#include "Runtime/Managed/ScriptingWrappers.h"
#include "Runtime/Managed/Tests/EngineBehaviourClasses.h"
#include "Runtime/Managed/Tests/ScriptingTestEnvironment.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/Testing/FileEnvironments.h"

#include <gtest/gtest.h>

namespace Orvex {
namespace {

// The scripting manager's assembly list and each AddPrefab call use this one name. A script stored
// in a bundle names its class by assembly, namespace and class name, so the two uses have to
// agree.
constexpr const char* kScripts = "TestScripts.dll";

// One instance layout serves all classes of both images, engine and script alike, so the instance
// ID and the native pointer sit at the same offsets whichever class an object has.
struct BundleTestEngineObject : ManagedObject {
    int32_t m_InstanceID;
    Object* m_CachedPtr;
};

// Empty until the scripting environment has run the two define functions below. Read the pointers
// inside test bodies only: a table built during static initialisation would hold nulls.
struct BundleScriptClasses {
    ManagedClass* scriptBehaviour;
    ManagedClass* gameObject;
    ManagedClass* spinner;
    ManagedClass* mover;
} g_Classes;

void DefineEngineImage(ManagedImage& image) {
    const EngineBehaviourClasses engine = DefineEngineBehaviourClasses<BundleTestEngineObject>(image);
    AddEngineObjectFields<BundleTestEngineObject>(*engine.object);
    g_Classes.scriptBehaviour = engine.scriptBehaviour;
    g_Classes.gameObject = image.DefineClass<BundleTestEngineObject>("OrvexEngine", "GameObject",
                                                                     engine.object, kManagedTypePublic);
}

// Takes g_Classes.scriptBehaviour as the parent of both classes, so DefineEngineImage must have
// run first. In the other order Spinner and Mover would get a null parent and a search by the
// script base class could not match them.
void DefineScriptImage(ManagedImage& image) {
    g_Classes.spinner = image.DefineClass<BundleTestEngineObject>(
        "Game", "Spinner", g_Classes.scriptBehaviour, kManagedTypePublic);
    g_Classes.mover = image.DefineClass<BundleTestEngineObject>("Game", "Mover", g_Classes.scriptBehaviour,
                                                                kManagedTypePublic);
}

// Set up first: the bundle class enters the class table before the script host's class list, which
// would list it without a factory.
class BundleClassEnvironment : public testing::Environment {
public:
    void SetUp() override { RegisterAssetBundleClassUnlessRegistered(); }
};

// Initialisers within one source file run from top to bottom, so this environment is added before
// g_Scripting. Keep the two definitions in this order.
testing::Environment* const g_BundleClasses =
    FileEnvironments::Add(new BundleClassEnvironment, {"AssetBundleScriptAssetTests.cpp"});
testing::Environment* const g_Scripting = FileEnvironments::Add(
    new ScriptingTestEnvironment("Orvex asset bundle script tests", &DefineEngineImage, &DefineScriptImage),
    {"AssetBundleScriptAssetTests.cpp"});

// Changes only the pointer's type, not the address. That is why a script's class can be compared
// with a ManagedClass by plain equality further down.
ScriptingClass* AsScripting(ManagedClass* klass) {
    return reinterpret_cast<ScriptingClass*>(klass);
}

// A scripting manager over the two test images in its slot while the test runs.
class AssetBundleScriptAssetTest : public AssetBundleTest {
protected:
    AssetBundleScriptAssetTest() : m_Previous(GetManagerPtrFromContext(kScriptingManagerSlot)) {
        SetManagerInContext(kScriptingManagerSlot, &m_Scripting);
        ScriptAssemblyManager::AssemblyNameList names;
        names.emplace_back("TestOrvexEngine.dll");
        names.emplace_back(kScripts);
        // The names go in before OnLoaded, so the manager already has both assemblies listed when
        // it handles its load.
        m_Scripting.SetAssemblyNames(names);
        m_Scripting.OnLoaded(0);
        // Drops whatever the set-up reported, so a test that counts reports sees its own alone.
        ClearReports();
    }
    // The body runs before the members are destroyed, so the slot stops pointing at m_Scripting
    // while that object is still alive. The base fixture then destroys its objects with the
    // previous manager back in place.
    ~AssetBundleScriptAssetTest() override { SetManagerInContext(kScriptingManagerSlot, m_Previous); }

    AssetBundle* Open(const AssetBundleBuilder& builder) {
        return LoadAssetBundleFromStream(FinishedStream(builder.WriteContainer(false)), "http://host/p",
                                         true);
    }

    // The found object as a script component: its class and its game object's name.
    static std::string Describe(Object* found) {
        // A dynamic_cast of null gives null, so this one check catches both a search that found
        // nothing and an object of another kind; the two texts tell them apart.
        auto* component = dynamic_cast<ScriptBehaviour*>(found);
        if (component == nullptr)
            return found == nullptr ? "<none>" : "<not a script>";
        return std::string(ScriptingClassGetName(component->GetClass())) + " on " +
               component->GetGameObject()->GetName();
    }

    // Declared ahead of m_Scripting, so the slot's old value is read before the fixture's own
    // manager is constructed.
    Object* m_Previous;
    ScriptAssemblyManager m_Scripting{kMemManager, kCreateObjectDefault};
};

// The bundle lists only the game object under the name, yet a search by component class has to
// return the component attached to it, and a search by GameObject the asset itself.
TEST_F(AssetBundleScriptAssetTest, AComponentTypeUnderAGameObjectAssetGivesTheLoadedComponent) {
    AssetBundleBuilder builder("CAB-prefab");
    ASSERT_NE(builder.AddPrefab("prefabs/ship", "Spinner", "Game", kScripts), nullptr);
    AssetBundle* bundle = Open(builder);
    ASSERT_NE(bundle, nullptr);
    struct Case {
        const char* name;
        ManagedClass* type;
        const char* found;
    };
    // In order: an exact match; a name in other letter case together with a base class, which
    // still finds the derived Spinner; a listed name with a class the prefab lacks; and a known
    // class under a name that is not listed.
    const Case cases[] = {
        {"prefabs/ship", g_Classes.spinner, "Spinner on prefabs/ship"},
        {"Prefabs/Ship", g_Classes.scriptBehaviour, "Spinner on prefabs/ship"},
        {"prefabs/ship", g_Classes.mover, "<none>"},
        {"prefabs/boat", g_Classes.spinner, "<none>"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Describe(bundle->FindAsset(c.name, AsScripting(c.type))), c.found) << c.name;

    Object* gameObject = bundle->FindAsset("prefabs/ship", AsScripting(g_Classes.gameObject));
    ASSERT_NE(dynamic_cast<GameObject*>(gameObject), nullptr);
    // The prefab's script takes the first asset path ID and its game object the one three further
    // on. A change to the order in which AddPrefab numbers its objects has to be followed here and
    // in the script check below.
    EXPECT_EQ(
        m_Manager->GetInstanceIDFromPathAndPathID("CAB-prefab", AssetBundleBuilder::kFirstAssetPathID + 3),
        gameObject->GetInstanceID());
    // The component came with its preload range: the script it runs, loaded from the bundle.
    auto* component =
        static_cast<ScriptBehaviour*>(bundle->FindAsset("prefabs/ship", AsScripting(g_Classes.spinner)));
    ASSERT_NE(component, nullptr);
    const ScriptAsset* script = PPtr<ScriptAsset>::Resolve(component->GetScript().GetInstanceID());
    ASSERT_NE(script, nullptr);
    EXPECT_EQ(script->GetInstanceID(),
              m_Manager->GetInstanceIDFromPathAndPathID("CAB-prefab", AssetBundleBuilder::kFirstAssetPathID));
    EXPECT_EQ(script->GetScriptClass(), AsScripting(g_Classes.spinner));
    // Finding the class is not enough: the component must also have its managed object created.
    EXPECT_NE(component->GetInstance(), nullptr);
    UnloadAssetBundle(*bundle, true);
}

// Four entries share one name: a text, a Mover and two Spinners. The Spinner search must pass over
// the first two and stop at the third, while the base class search already stops at the Mover.
TEST_F(AssetBundleScriptAssetTest, OfSameNamedEntriesTheFirstOfTheTypeWins) {
    AssetBundleBuilder builder("CAB-same");
    builder.AddAsset("same", MakeText("same", "a text first"));
    ASSERT_NE(builder.AddPrefab("same", "Mover", "Game", kScripts), nullptr);
    ASSERT_NE(builder.AddPrefab("same", "Spinner", "Game", kScripts), nullptr);
    GameObject* second = builder.AddPrefab("same", "Spinner", "Game", kScripts);
    ASSERT_NE(second, nullptr);
    // Only the object's own name changes, before the container is written. Picking the last
    // Spinner by mistake would therefore read "Spinner on later" instead of "Spinner on same".
    second->SetName("later");
    AssetBundle* bundle = Open(builder);
    ASSERT_NE(bundle, nullptr);

    EXPECT_EQ(Describe(bundle->FindAsset("same", AsScripting(g_Classes.spinner))), "Spinner on same");
    EXPECT_EQ(Describe(bundle->FindAsset("same", AsScripting(g_Classes.mover))), "Mover on same");
    EXPECT_EQ(Describe(bundle->FindAsset("same", AsScripting(g_Classes.scriptBehaviour))), "Mover on same");
    UnloadAssetBundle(*bundle, true);
}

} // namespace
} // namespace Orvex
