// Assets/kit/Tests/SceneSingletonTests.cpp
// A manager of one scene: the first instance holds the slot, a later one leaves it unchanged and
// stays, only the holder's destruction empties it, and the holder is not kept across a load.
#include "Assets/kit/SceneSingleton.h"
#include "Assets/kit/ScriptClass.h"
#include "Assets/kit/Tests/KitScene.h"
#include "OrvexEngine/Api/GameObject.h"
#include "Platform/ManagedRuntime/ManagedDomain.h"
#include "Platform/ManagedRuntime/ManagedRuntime.h"
#include "Runtime/Loading/LevelLoading.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace Game::KitTests {
namespace {

// Follows a scene's manager from claim to release, using an assembly registered for this test. The
// engine's Awake and OnDestroy messages do the claiming and releasing, while the test only adds
// objects, destroys them and runs frames. All instances share one slot, so the order in which
// managers are added and destroyed decides every expectation.
constexpr const char* kSlotAssemblyName = "Assembly-KitSceneSlotTests.dll";

struct SceneManager : SceneSingleton<SceneManager> {
    int32_t claims;

    // Counts successful claims only, so claims is 1 on the holder and stays 0 on a later instance.
    void Awake() {
        if (ClaimInstance())
            ++claims;
    }
    // Runs for each destroyed instance, holder or not, so telling them apart is left to
    // ReleaseInstance.
    void OnDestroy() { ReleaseInstance(); }
};

void DefineSlotClasses(Orvex::ManagedImage& image) {
    DefineClass<SceneManager, Orvex::ScriptBehaviourLayout>(image, kKitTestNamespace, "SceneManager")
        .Field<&SceneManager::claims>("claims")
        .Message<&SceneManager::Awake>(Messages::Awake)
        .Message<&SceneManager::OnDestroy>(Messages::OnDestroy);
}

// The cast is unchecked and relies on the class name matching the layout.
SceneManager* AddManager(KitScene& scene, const char* name) {
    return reinterpret_cast<SceneManager*>(scene.AddObject(name, {"SceneManager"}));
}

// The list is searched for the game object's instance ID, not the component's.
bool KeptAcrossLoads(SceneManager* manager) {
    const int32_t id = OrvexEngine::ScriptBehaviour(manager).gameObject().GetInstanceID();
    const auto& kept = Orvex::GetLoadedLevelState().keepAcrossLoads;
    return std::find(kept.begin(), kept.end(), id) != kept.end();
}

TEST(SceneSingleton, TheFirstHoldsTheSlotUntilItGoesAndNoneIsKeptAcrossALoad) {
    // A static initializer runs once per process, so repeating the test does not register the
    // image again. It must come before the KitScene that uses the assembly.
    static const bool registered = [] {
        Orvex::ManagedRuntime::GetDomain()->RegisterImage("Assembly-KitSceneSlotTests", kSlotAssemblyName,
                                                          &DefineSlotClasses);
        return true;
    }();
    ASSERT_TRUE(registered);
    KitScene scene(kSlotAssemblyName);
    SceneManager* first = AddManager(scene, "First");
    SceneManager* later = AddManager(scene, "Later");
    EXPECT_EQ(SceneManager::GetInstance(), first);
    EXPECT_EQ(first->claims, 1);
    EXPECT_EQ(later->claims, 0);
    EXPECT_FALSE(KeptAcrossLoads(first));
    scene.RunFrames(2);
    EXPECT_TRUE(OrvexEngine::GameObject::Find("Later")) << "a later one stays, without the slot";

    OrvexEngine::Object::Destroy(OrvexEngine::GameObject::Find("Later"));
    // The frames let the destruction take effect, OnDestroy included, before the slot is checked.
    scene.RunFrames(2);
    EXPECT_EQ(SceneManager::GetInstance(), first) << "only the holder empties the slot";
    OrvexEngine::Object::Destroy(OrvexEngine::GameObject::Find("First"));
    scene.RunFrames(2);
    EXPECT_EQ(SceneManager::GetInstance(), nullptr);
    // The next scene's first manager takes the free slot.
    SceneManager* next = AddManager(scene, "Next");
    EXPECT_EQ(SceneManager::GetInstance(), next);
    EXPECT_FALSE(KeptAcrossLoads(next));
}

} // namespace
} // namespace Game::KitTests
