// The title scene as the game data writes it: the player's options name the track's pickup as the
// game's pickup prefab and the builder's pickup sound, written with the scene, in the slot beside it.
#include "Tools/ContentBuilder/GameContent/InitialScene.h"

#include "Assets/startup/GameSettings.h"
#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Managed/ScriptBehaviour.h"
#include "Runtime/ObjectModel/ComponentRequirement.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Tools/ContentBuilder/EngineDemo/DemoContent.h"
#include "Tools/ContentBuilder/GameContent/SplashScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace Orvex {
namespace {

TEST(InitialScene, ThePlayersOptionsHoldThePickupAndItsSound) {
    DemoContent managers;
    ASSERT_TRUE(AddGameManagers(managers));
    GameObject* pickup = CreateGameObjectWithHideFlags("Pickup", true, 0, nullptr);
    DemoContent scene;
    ASSERT_TRUE(AddInitialScene(scene, {pickup, "sharedassets0.assets", 7}));

    const Game::GameSettings* options = nullptr;
    for (Object* object : scene.GetObjects())
        if (auto* script = dynamic_cast<ScriptBehaviour*>(object);
            script != nullptr && script->GetInstance() != nullptr &&
            script->GetScriptClassName() == "GameSettings")
            options = reinterpret_cast<const Game::GameSettings*>(script->GetInstance());
    ASSERT_NE(options, nullptr);
    ASSERT_NE(options->pickupPrefabs, nullptr);
    ASSERT_NE(options->pickupSounds, nullptr);
    ASSERT_EQ(options->pickupPrefabs->end() - options->pickupPrefabs->begin(), 1);
    ASSERT_EQ(options->pickupSounds->end() - options->pickupSounds->begin(), 1);
    ASSERT_NE(options->pickupSounds->begin()->GetLayout(), nullptr)
        << "the nitro pickup's slot holds a sound";
    // The slot's clip among the objects the scene writes.
    const int32_t sound = options->pickupSounds->begin()->GetInstanceID();
    const std::vector<Object*>& written = scene.GetObjects();
    const auto clip = std::find_if(written.begin(), written.end(),
                                   [&](const Object* object) { return object->GetInstanceID() == sound; });
    ASSERT_NE(clip, written.end()) << "the nitro pickup's sound is written with the scene";
    EXPECT_EQ((*clip)->GetClassID(), AudioClip::kClassID);
    EXPECT_STREQ((*clip)->GetName(), "Pickup");
}

} // namespace
} // namespace Orvex
