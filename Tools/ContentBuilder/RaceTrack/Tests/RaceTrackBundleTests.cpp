// The built track split into the game data's objects and the served scene: the scene file takes
// every scene object with its components and nothing of a prefab, the prefabs only the scene uses
// go with its assets, and what a resource reaches and every script stay in the game data; a
// resource the game data cannot place fails the bundle.
#include "Tools/ContentBuilder/RaceTrack/RaceTrackBundle.h"
#include "Tools/ContentBuilder/RaceTrack/Tests/RaceScene.h"
#include "Tools/ContentBuilder/RaceTrack/Tests/RaceSceneEnvironment.h"
#include "Tools/ContentBuilder/Screens/Tests/WrittenTweenCurves.h"

#include "Runtime/Loading/ResourceManager.h"
#include "Runtime/Managed/ScriptAsset.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Transform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

namespace Game {
namespace {

[[maybe_unused]] testing::Environment* const g_Environment = testing::AddGlobalTestEnvironment(new RaceSceneEnvironment);

bool Holds(const std::vector<Orvex::Object*>& objects, const Orvex::Object* object) {
    return std::find(objects.begin(), objects.end(), object) != objects.end();
}

Orvex::GameObject* ResourceRoot(const Orvex::ResourceManager& resources, const char* path) {
    const auto [first, last] = resources.GetPathRange(path);
    return first == last ? nullptr : Orvex::PPtr<Orvex::GameObject>::Resolve(first->second.GetInstanceID());
}

// The named child of the game object's transform, or null.
Orvex::GameObject* ChildNamed(Orvex::GameObject& parent, const std::string& name) {
    Orvex::Transform* transform = parent.GetTransformComponent();
    for (size_t child = 0; child < transform->GetChildrenCount(); ++child) {
        if (name == transform->GetChild(child)->GetGameObject()->GetName())
            return transform->GetChild(child)->GetGameObject();
    }
    return nullptr;
}

class RaceTrackBundleTest : public testing::Test {
protected:
    RaceTrackBundleTest() : m_Resources(Orvex::kMemManager, Orvex::kCreateObjectDefault) {}

    RaceScene m_Scene{RaceScene::RaceFromDoor{}};
    Orvex::ResourceManager m_Resources;
};

TEST_F(RaceTrackBundleTest, TheSceneFileTakesTheSceneAndTheGameDataWhatResourcesAndScriptsReach) {
    RaceTrack& track = m_Scene.Track();
    ASSERT_TRUE(track.Build(m_Resources));
    const std::vector<Orvex::GameObject*> scene = track.SceneObjects();
    const std::vector<Orvex::Object*> scripts = track.ScriptAssets();
    const RaceTrackBundle bundle(track, m_Resources, {});

    for (Orvex::GameObject* object : scene) {
        EXPECT_TRUE(Holds(bundle.SceneObjects(), object)) << object->GetName();
        for (size_t at = 0; at < object->GetComponentCount(); ++at)
            EXPECT_TRUE(Holds(bundle.SceneObjects(), object->GetComponentAt(at))) << object->GetName();
        EXPECT_TRUE(object->IsActive() == false && object->IsSelfActive()) << "stored active, never woken";
    }
    Orvex::GameObject* spawner = track.Find("Spawner");
    ASSERT_NE(spawner, nullptr);
    // The car prefab, which only the spawner names, is an asset of the scene, never one of its objects.
    size_t carPrefabs = 0;
    for (Orvex::Object* asset : bundle.SceneAssets()) {
        const auto* prefab = dynamic_cast<Orvex::GameObject*>(asset);
        if (prefab != nullptr && std::string(prefab->GetName()) == "RaceCar") {
            ++carPrefabs;
            EXPECT_TRUE(Holds(bundle.SceneAssets(), ChildNamed(const_cast<Orvex::GameObject&>(*prefab), "LogicCollider")));
        }
    }
    EXPECT_EQ(carPrefabs, 1u);

    Orvex::GameObject* hud = ResourceRoot(m_Resources, "hud/hud_ui");
    ASSERT_NE(hud, nullptr);
    EXPECT_TRUE(Holds(bundle.ResourceObjects(), hud));
    EXPECT_TRUE(Holds(bundle.ResourceObjects(), ChildNamed(*hud, "Camera"))) << "a resource's children go with it";
    for (Orvex::Object* script : scripts)
        EXPECT_TRUE(Holds(bundle.ResourceObjects(), script)) << "the game data's scripting manager lists every script";

    // Each object in one place only.
    std::set<Orvex::Object*> seen;
    for (const auto* list : {&bundle.SceneObjects(), &bundle.SceneAssets(), &bundle.ResourceObjects()})
        for (Orvex::Object* object : *list)
            EXPECT_TRUE(seen.insert(object).second) << object->GetClassID();
}

TEST_F(RaceTrackBundleTest, ABundleIsWrittenOnlyWhenTheGameDataPlacesEveryResource) {
    RaceTrack& track = m_Scene.Track();
    ASSERT_TRUE(track.Build(m_Resources));
    const RaceTrackBundle bundle(track, m_Resources, {});
    const std::vector<Orvex::Object*>& resources = bundle.ResourceObjects();
    const auto placed = [&resources](const Orvex::Object& object) {
        return static_cast<int32_t>(std::find(resources.begin(), resources.end(), &object) - resources.begin() + 1);
    };
    EXPECT_FALSE(bundle.Write("1", "sharedassets0.assets", placed).empty());

    const Orvex::Object* hud = ResourceRoot(m_Resources, "hud/hud_ui");
    const auto hudMissing = [&](const Orvex::Object& object) { return &object == hud ? 0 : placed(object); };
    EXPECT_TRUE(bundle.Write("1", "sharedassets0.assets", hudMissing).empty());
}

// A tween written without a curve is loaded with an empty one, which holds it at its start.
TEST_F(RaceTrackBundleTest, EveryWrittenTweenKeepsTheStraightCurve) {
    RaceTrack& track = m_Scene.Track();
    ASSERT_TRUE(track.Build(m_Resources));
    const RaceTrackBundle bundle(track, m_Resources, {});
    size_t tweens = 0;
    for (const auto* list : {&bundle.SceneObjects(), &bundle.SceneAssets(), &bundle.ResourceObjects()})
        tweens += ExpectStraightTweenCurves(*list);
    // The gauge's flash, the team skill's and the crew panel's slides, the result rows' slides, the
    // mission rank panel's growth at least.
    EXPECT_GE(tweens, 5u);
}

} // namespace
} // namespace Game
