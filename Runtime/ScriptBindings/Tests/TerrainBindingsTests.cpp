// Scripts configure terrains through OrvexEngine.Terrain, a script component whose managed fields
// hold the settings: each member crosses the real internal-call frame to the terrain instance it
// makes on first use, and to the terrain manager, the terrain data and the terrain collider.
#include "OrvexEngine/Interop/TerrainMembers.h"
#include "Platform/ManagedRuntime/ManagedArray.h"
#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Platform/ManagedRuntime/ManagedDomain.h"
#include "Platform/ManagedRuntime/ManagedImage.h"
#include "Platform/ManagedRuntime/ManagedRuntime.h"
#include "Runtime/Core/Utilities/ITerrainManager.h"
#include "Runtime/Core/Utilities/ModuleInterfaces.h"
#include "Runtime/Managed/ScriptAssemblyManager.h"
#include "Runtime/Managed/ScriptAsset.h"
#include "Runtime/Managed/ScriptBehaviour.h"
#include "Runtime/Managed/ScriptingObjectBinding.h"
#include "Runtime/Managed/WorldPlaying.h"
#include "Runtime/ObjectModel/ComponentRequirement.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"
#include "Runtime/ScriptBindings/Tests/EngineSceneEnvironment.h"
#include "Runtime/ScriptBindings/Tests/ScriptResult.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Terrain/TerrainCollider.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Terrain/TerrainInstance.h"
#include "Runtime/Testing/FileEnvironments.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Orvex {
namespace TerrainBindingsTests {
namespace {

// The initializer does the registration while statics are set up, before any test runs.
testing::Environment* const g_Environment =
    FileEnvironments::Add(new EngineSceneEnvironment(true), {"TerrainBindingsTests.cpp"});

// Gives the managed side of a native object, viewed through the layout the tests use to read
// fields and make calls.
ManagedObject* WrapperOf(Object* object) {
    return reinterpret_cast<ManagedObject*>(GetOrCreateScriptingObject(object));
}

// Google Test builds a new fixture for each test, so managers, objects and lists start fresh every
// time. Objects in the two lists are destroyed by the destructor, so a test that destroys one
// itself must also take it off its list.
class TerrainBindingsTest : public testing::Test {
protected:
    TerrainBindingsTest() : m_Scripting(kMemManager, kCreateObjectDefault) {
        ScriptAssemblyManager::AssemblyNameList names;
        names.emplace_back("OrvexEngine.dll");
        m_Scripting.SetAssemblyNames(names);
        // The manager is put in its context slot before OnLoaded, and the image is opened and
        // searched only once the named assembly has gone through that step.
        SetManagerInContext(kScriptingManagerSlot, &m_Scripting);
        m_Scripting.OnLoaded(0);
        m_Image = ManagedRuntime::GetDomain()->OpenAssembly("OrvexEngine.dll");
        // As the built-in resources hold it, so that game objects can be made with the component.
        m_TerrainScript = ScriptAsset::CreateForClass(
            reinterpret_cast<ScriptingClass*>(m_Image->FindClass("OrvexEngine", "Terrain")));
        // A terrain enables its instance from the script's OnEnable, which runs while the world plays.
        SetWorldPlaying(true);
    }
    // Teardown runs against the order of set-up. Game objects go first, while the world still
    // plays and the script manager is still in its slot, so components are destroyed under the
    // conditions they were enabled in.
    ~TerrainBindingsTest() override {
        for (GameObject* gameObject : m_GameObjects)
            DestroyObjectHighLevel(gameObject, true);
        // Assets go after the game objects, because a terrain or collider may still refer to its
        // data until then.
        for (Object* object : m_Assets)
            DestroySingleObject(object);
        SetWorldPlaying(false);
        DestroySingleObject(m_TerrainScript);
        // m_Scripting is a member and dies only after this body, so the slot is emptied here to
        // keep the context from pointing at a dead manager.
        SetManagerInContext(kScriptingManagerSlot, nullptr);
    }

    // An enabled terrain component on a game object of its own.
    TerrainMembers* NewTerrain(const char* name = "Terrain") {
        // The list ends with a null entry, and the components are found by name, which is why the
        // constructor makes the Terrain script beforehand.
        const char* const components[] = {"Transform", "Terrain", nullptr};
        m_GameObjects.push_back(CreateGameObjectWithComponents(name, components));
        return TerrainOf(m_GameObjects.back());
    }
    // Looks for the native ScriptBehaviour class, not for the script itself, and the cast to
    // TerrainMembers is unchecked. It suits objects whose only scripted component is Terrain;
    // another script would be read with the wrong layout. Returns null when there is no such
    // component.
    static TerrainMembers* TerrainOf(GameObject* gameObject) {
        Object* component = gameObject->QueryComponentExactType(ScriptBehaviour::kClassID);
        return component != nullptr ? static_cast<TerrainMembers*>(WrapperOf(component)) : nullptr;
    }
    TerrainData& NewTerrainData() {
        // The object is produced first and then given an instance ID, which the tests later
        // compare to see that a reference leads to this data.
        auto* data = static_cast<TerrainData*>(
            Object::AllocateNextInstanceID(ProduceObject<TerrainData>(kMemBaseObject, kCreateObjectDefault)));
        data->GetHeightmap().Reset(0, Vector3f(2, 600, 2));
        m_Assets.push_back(data);
        return *data;
    }
    // The managed field keeps the native address as an integer. It must be nonzero and current:
    // before first use or after OnDestroy it is 0, and this would dereference null.
    static TerrainInstance& InstanceOf(TerrainMembers* terrain) {
        return *reinterpret_cast<TerrainInstance*>(terrain->m_TerrainInstance);
    }

    // The member is looked up on the target's own class, so one helper serves both terrains and
    // terrain data. Value arguments are passed by address, as in {&distance}, while object
    // arguments are the reference itself, as in {dataWrapper}. A managed exception comes back
    // inside the result, so a caller that ignores the result also ignores the failure.
    ScriptResult Call(ManagedObject* target, const char* name, std::initializer_list<void*> arguments) const {
        return CallMember(*target->m_Class, target, name, arguments);
    }
    // The static member of Terrain with that name.
    ScriptResult CallStatic(const char* name, std::initializer_list<void*> arguments) const {
        // A static member has no target, so a typed null takes its place.
        ManagedObject* none = nullptr;
        return CallMember(*m_Image->FindClass("OrvexEngine", "Terrain"), none, name, arguments);
    }
    // The terrain components Terrain.activeTerrains lists, in order.
    std::vector<ManagedObject*> ActiveTerrains() const {
        auto* array = static_cast<ManagedArray*>(static_cast<void*>(CallStatic("get_activeTerrains", {}).value));
        std::vector<ManagedObject*> terrains;
        // The elements are object references, so the step is one pointer wide and each element
        // address is read as a pointer to a reference.
        for (int32_t index = 0; index < ManagedArrayGetLength(array); ++index)
            terrains.push_back(*static_cast<ManagedObject**>(ManagedArrayElementAddress(array, index, sizeof(void*))));
        return terrains;
    }

    // Declared first and therefore destroyed last among the members, after the destructor body has
    // taken it out of the context.
    ScriptAssemblyManager m_Scripting;
    ManagedImage* m_Image = nullptr;
    ScriptAsset* m_TerrainScript = nullptr;
    std::vector<GameObject*> m_GameObjects;
    std::vector<Object*> m_Assets;
};

TEST_F(TerrainBindingsTest, ANewTerrainReadsItsDefaultsAndFillsItsInstanceWithThem) {
    TerrainMembers* terrain = NewTerrain();
    // A fatal check, since every later line dereferences the terrain.
    ASSERT_NE(terrain, nullptr);
    EXPECT_EQ(Call(terrain, "get_treeDistance", {}).As<float>(), 5000.0f);
    EXPECT_EQ(Call(terrain, "get_basemapDistance", {}).As<float>(), 1000.0f);
    EXPECT_EQ(Call(terrain, "get_lightmapIndex", {}).As<int32_t>(), -1);
    EXPECT_EQ(Call(terrain, "get_lightmapSize", {}).As<int32_t>(), 1024);
    EXPECT_TRUE(Call(terrain, "get_castShadows", {}).As<bool>());
    // Enabling made the instance, which holds what the fields hold.
    ASSERT_NE(terrain->m_TerrainInstance, 0);
    const TerrainInstance& instance = InstanceOf(terrain);
    EXPECT_EQ(instance.treeBillboardDistance, 50.0f);
    EXPECT_EQ(instance.detailObjectDistance, 80.0f);
    EXPECT_EQ(instance.treeMaximumFullLODCount, 50);
    EXPECT_EQ(instance.GetLightmapIndex(), -1);
    EXPECT_TRUE(instance.collectDetailPatches);
}

// Native values are changed behind the script's back to show that the managed field wins: 300 is
// set, the instance is forced to 7, and the getter both returns 300 and writes it back.
TEST_F(TerrainBindingsTest, AGetterPutsBackTheManagedValueTheInstanceLost) {
    TerrainMembers* terrain = NewTerrain();
    float distance = 300;
    Call(terrain, "set_treeDistance", {&distance});
    InstanceOf(terrain).treeDistance = 7;
    InstanceOf(terrain).SetLightmapIndex(9);
    EXPECT_EQ(Call(terrain, "get_treeDistance", {}).As<float>(), 300.0f);
    // Read after the getter on purpose, because it is the getter call that restores the instance.
    // The same holds for the lightmap index, which goes from 9 back to -1.
    EXPECT_EQ(InstanceOf(terrain).treeDistance, 300.0f);
    EXPECT_EQ(Call(terrain, "get_lightmapIndex", {}).As<int32_t>(), -1);
    EXPECT_EQ(InstanceOf(terrain).GetLightmapIndex(), -1);
}

TEST_F(TerrainBindingsTest, SplatmapDistanceIsTheBasemapDistanceAndALightmapShiftAddsToIt) {
    TerrainMembers* terrain = NewTerrain();
    float distance = 200;
    // Written under one name and read under the other, which shows that both properties share a
    // single value.
    Call(terrain, "set_splatmapDistance", {&distance});
    EXPECT_EQ(Call(terrain, "get_basemapDistance", {}).As<float>(), 200.0f);
    // The index starts at its default of -1, so a shift of 3 gives 2 in the field and in the
    // instance alike.
    int32_t offset = 3;
    Call(terrain, "ShiftLightmapIndex", {&offset});
    EXPECT_EQ(Call(terrain, "get_lightmapIndex", {}).As<int32_t>(), 2);
    EXPECT_EQ(InstanceOf(terrain).GetLightmapIndex(), 2);
}

TEST_F(TerrainBindingsTest, TheInstanceClampsDensityAndKeepsItsLightmapSize) {
    TerrainMembers* terrain = NewTerrain();
    // Both inputs lie outside the range 0 to 1, so the expected value is simply the nearer limit:
    // 2.5 becomes 1 and -1 becomes 0.
    for (float density : {2.5f, -1.0f}) {
        Call(terrain, "set_detailObjectDensity", {&density});
        EXPECT_EQ(InstanceOf(terrain).GetDetailObjectDensity(), density > 1 ? 1.0f : 0.0f);
    }
    // The setter is called with 16, yet the instance stays at 1024. What the managed field holds
    // afterwards is not checked here.
    int32_t size = 16;
    Call(terrain, "set_lightmapSize", {&size});
    EXPECT_EQ(InstanceOf(terrain).lightmapSize, 1024);
}

TEST_F(TerrainBindingsTest, AfterDestroyACallMakesAFreshInstanceWithTheCurrentSettings) {
    TerrainMembers* terrain = NewTerrain();
    float distance = 42;
    Call(terrain, "set_treeDistance", {&distance});
    // Calls the script's OnDestroy directly. The component itself stays alive, so its members can
    // still be called afterwards.
    ASSERT_EQ(Call(terrain, "OnDestroy", {}).exception, nullptr);
    EXPECT_EQ(terrain->m_TerrainInstance, 0);
    EXPECT_EQ(GetITerrainManager()->GetActiveTerrain(), nullptr);
    // This getter has to come before the instance is inspected, because the call is what makes the
    // new one. The 42 survives since it lives in the managed field, not in the instance that was
    // destroyed.
    EXPECT_EQ(Call(terrain, "get_treeDistance", {}).As<float>(), 42.0f);
    ASSERT_NE(terrain->m_TerrainInstance, 0);
    EXPECT_EQ(InstanceOf(terrain).treeDistance, 42.0f);
}

// A script that kept an instance's address past its clean-up must not reach freed memory.
TEST_F(TerrainBindingsTest, AnAddressPastItsCleanupRaisesANullReference) {
    TerrainMembers* terrain = NewTerrain();
    intptr_t stale = terrain->m_TerrainInstance;
    Call(terrain, "OnDestroy", {});
    // With the field at 0 the next call would just make a new instance. Putting the old nonzero
    // address back forces the members to judge the address itself.
    terrain->m_TerrainInstance = stale;
    float distance = 1;
    // Calls in a braced list run from left to right, and each result is kept so that a getter, a
    // plain method and a setter can be checked alike.
    for (const ScriptResult& answer : {Call(terrain, "get_treeDistance", {}), Call(terrain, "Flush", {}),
                                       Call(terrain, "set_treeDistance", {&distance})})
        EXPECT_EQ(answer.ExceptionClass(), "NullReferenceException");
    // Cleared so that destroying the component in teardown does not work with the stale address.
    terrain->m_TerrainInstance = 0;
}

TEST_F(TerrainBindingsTest, MembersOfADestroyedComponentRaiseAnEmptyNullReference) {
    TerrainMembers* terrain = NewTerrain();
    DestroyObjectHighLevel(m_GameObjects.back(), true);
    // Already destroyed above, so it leaves the list to keep the destructor from destroying it
    // twice.
    m_GameObjects.pop_back();
    float distance = 1;
    for (const ScriptResult& answer : {Call(terrain, "get_treeDistance", {}), Call(terrain, "Flush", {}),
                                       Call(terrain, "set_treeDistance", {&distance})}) {
        EXPECT_EQ(answer.ExceptionClass(), "NullReferenceException");
        // The message is read only when there is an exception; otherwise the check above has
        // already recorded the failure.
        if (answer.exception != nullptr) {
            EXPECT_EQ(answer.ExceptionMessage(), "");
        }
    }
}

TEST_F(TerrainBindingsTest, ActiveTerrainsListTheEnabledInOrderAndDisablingTheActiveClearsIt) {
    EXPECT_EQ(CallStatic("get_activeTerrain", {}).value, nullptr);
    EXPECT_TRUE(ActiveTerrains().empty());
    TerrainMembers* west = NewTerrain("West");
    TerrainMembers* east = NewTerrain("East");
    // Both are enabled, and the one enabled last is the active terrain.
    EXPECT_EQ(CallStatic("get_activeTerrain", {}).value, east);
    EXPECT_EQ(ActiveTerrains(), (std::vector<ManagedObject*>{west, east}));
    // Deactivating East disables its terrain. West is still enabled and listed, but it does not
    // take over as the active terrain.
    m_GameObjects.back()->SetActive(false);
    EXPECT_EQ(CallStatic("get_activeTerrain", {}).value, nullptr);
    EXPECT_EQ(ActiveTerrains(), std::vector<ManagedObject*>{west});
}

TEST_F(TerrainBindingsTest, CreateTerrainGameObjectGivesAnEnabledTerrainAndColliderOnTheData) {
    TerrainData& data = NewTerrainData();
    ManagedObject* dataWrapper = WrapperOf(&data);
    const ScriptResult made = CallStatic("CreateTerrainGameObject", {dataWrapper});
    ASSERT_EQ(made.exception, nullptr) << made.ExceptionClass() << " " << made.ExceptionMessage();
    auto* gameObject = static_cast<GameObject*>(ScriptingObjectToObject(
        reinterpret_cast<ScriptingObject*>(made.value), GameObject::kClassID));
    ASSERT_NE(gameObject, nullptr);
    // Handed to the fixture before the remaining checks, so that a fatal failure below still
    // leaves it to be destroyed.
    m_GameObjects.push_back(gameObject);
    EXPECT_STREQ(gameObject->GetName(), "Terrain");
    auto* collider = static_cast<TerrainCollider*>(gameObject->QueryComponentExactType(TerrainCollider::kClassID));
    ASSERT_NE(collider, nullptr);
    EXPECT_EQ(collider->GetTerrainData().GetInstanceID(), data.GetInstanceID());
    TerrainMembers* terrain = TerrainOf(gameObject);
    ASSERT_NE(terrain, nullptr);
    // Compares addresses: the getter must return the very same managed object that was passed in,
    // not a second wrapper for the data.
    EXPECT_EQ(Call(terrain, "get_terrainData", {}).value, dataWrapper);
    EXPECT_EQ(InstanceOf(terrain).GetTerrainData().GetInstanceID(), data.GetInstanceID());
    EXPECT_EQ(CallStatic("get_activeTerrain", {}).value, terrain);
    EXPECT_TRUE(data.HasUser(gameObject));
}

TEST_F(TerrainBindingsTest, HasUserAnswersForTheDataAndRaisesForADestroyedOne) {
    TerrainData& data = NewTerrainData();
    ManagedObject* dataWrapper = WrapperOf(&data);
    TerrainMembers* terrain = NewTerrain();
    ManagedObject* user = WrapperOf(m_GameObjects.back());
    ManagedObject* none = nullptr;
    // A null user is a valid question with the answer false, not an error.
    EXPECT_FALSE(Call(dataWrapper, "HasUser", {none}).As<bool>());
    EXPECT_FALSE(Call(dataWrapper, "HasUser", {user}).As<bool>());
    // Setting the data does not by itself make the game object a user. The terrain was enabled
    // while it had no data, so OnEnable is called again by hand to register it.
    Call(terrain, "set_terrainData", {dataWrapper});
    Call(terrain, "OnEnable", {});
    EXPECT_TRUE(Call(dataWrapper, "HasUser", {user}).As<bool>());
    // The terrain is disabled before its data is destroyed. The wrapper then outlives the native
    // data, which is the state the last call tests.
    Call(terrain, "OnDisable", {});
    DestroySingleObject(&data);
    m_Assets.clear();
    EXPECT_EQ(Call(dataWrapper, "HasUser", {user}).ExceptionClass(), "NullReferenceException");
}

TEST_F(TerrainBindingsTest, ReconnectDisablesTerrainsWithoutDataAndRejoinsThoseTheDataForgot) {
    TerrainData& data = NewTerrainData();
    TerrainMembers* bare = NewTerrain("Bare");
    TerrainMembers* forgotten = NewTerrain("Forgotten");
    GameObject* forgottenObject = m_GameObjects.back();
    ManagedObject* dataWrapper = WrapperOf(&data);
    Call(forgotten, "set_terrainData", {dataWrapper});
    // Shows that the setter alone leaves the data unaware of the terrain, so the true answer after
    // reconnecting can only come from ReconnectTerrainData.
    ASSERT_FALSE(data.HasUser(forgottenObject));
    ASSERT_EQ(CallStatic("ReconnectTerrainData", {}).exception, nullptr);
    EXPECT_TRUE(data.HasUser(forgottenObject));
    // Both terrains were enabled beforehand. Bare has no data and drops out of the list, while
    // Forgotten stays.
    EXPECT_EQ(ActiveTerrains(), std::vector<ManagedObject*>{forgotten});
    (void)bare;
}

TEST_F(TerrainBindingsTest, AMaterialTemplateIsKeptOnlyWhileItIsALiveMaterial) {
    TerrainMembers* terrain = NewTerrain();
    // Not added to m_Assets, because this test destroys the material itself.
    auto* material = static_cast<Material*>(
        Object::AllocateNextInstanceID(ProduceObject<Material>(kMemBaseObject, kCreateObjectDefault)));
    ManagedObject* wrapper = WrapperOf(material);
    Call(terrain, "set_materialTemplate", {wrapper});
    EXPECT_EQ(InstanceOf(terrain).materialTemplate.GetInstanceID(), material->GetInstanceID());
    DestroySingleObject(material);
    // The wrapper still exists but its native material is gone, so the template ends up as
    // instance ID 0, meaning no object.
    Call(terrain, "set_materialTemplate", {wrapper});
    EXPECT_EQ(InstanceOf(terrain).materialTemplate.GetInstanceID(), 0);
    // A live object of the wrong class: a game object's wrapper must not be stored as a material
    // either, so the ID stays 0.
    ManagedObject* notAMaterial = WrapperOf(m_GameObjects.back());
    Call(terrain, "set_materialTemplate", {notAMaterial});
    EXPECT_EQ(InstanceOf(terrain).materialTemplate.GetInstanceID(), 0);
}

} // namespace
} // namespace TerrainBindingsTests
} // namespace Orvex
