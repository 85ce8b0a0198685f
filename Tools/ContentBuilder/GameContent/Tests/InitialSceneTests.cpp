// The title scene as the game data writes it: the player's options name the track's pickup as the
// game's pickup prefab and the builder's pickup sound, written with the scene, in the slot beside it;
// the dialog's captions stand in their buttons' middle.
#include "Tools/ContentBuilder/GameContent/InitialScene.h"

#include "Assets/startup/GameSettings.h"
#include "Assets/ui/Tests/DrawnText.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Managed/InternalCalls.h"
#include "Runtime/Managed/ScriptBehaviour.h"
#include "Runtime/ObjectModel/ComponentRequirement.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ScriptBindings/EngineInternalCalls.h"
#include "Tools/ContentBuilder/EngineDemo/DemoContent.h"
#include "Tools/ContentBuilder/GameContent/SplashScene.h"
#include "Tools/ContentBuilder/GameContent/TitleSceneWidgets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace Orvex {
namespace {

// The title scene as the builder writes it, with the game's managers made before it.
class InitialScene : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(AddGameManagers(m_Managers));
        GameObject* pickup = CreateGameObjectWithHideFlags("Pickup", true, 0, nullptr);
        ASSERT_TRUE(AddInitialScene(m_Scene, {pickup, "sharedassets0.assets", 7}));
    }

    DemoContent m_Managers;
    DemoContent m_Scene;
};

TEST_F(InitialScene, ThePlayersOptionsHoldThePickupAndItsSound) {

    const Game::GameSettings* options = nullptr;
    for (Object* object : m_Scene.GetObjects())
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
    const std::vector<Object*>& written = m_Scene.GetObjects();
    const auto clip = std::find_if(written.begin(), written.end(),
                                   [&](const Object* object) { return object->GetInstanceID() == sound; });
    ASSERT_NE(clip, written.end()) << "the nitro pickup's sound is written with the scene";
    EXPECT_EQ((*clip)->GetClassID(), AudioClip::kClassID);
    EXPECT_STREQ((*clip)->GetName(), "Pickup");
}

// The login's failure shows the dialog's one button as "Retry", and a question both.
TEST_F(InitialScene, TheDialogsCaptionsStandInTheirButtonsMiddle) {
    // The probes read the widgets through the engine's script API, which the builder's runtime lacks.
    InstallEngineInternalCalls();
    RegisterAllInternalCalls();
    Game::UITests::InstalledGridGlyphs glyphs;
    int found = 0;
    for (Object* object : m_Scene.GetObjects()) {
        auto* script = dynamic_cast<ScriptBehaviour*>(object);
        const char* name = script != nullptr ? script->GetGameObject()->GetName() : "";
        if (script == nullptr || script->GetScriptClassName() != "UILabel" ||
            (std::strcmp(name, "Yes") != 0 && std::strcmp(name, "No") != 0))
            continue;
        auto& label = *reinterpret_cast<Game::UILabel*>(script->GetInstance());
        label.text = ManagedStringFromUTF8(std::strcmp(name, "Yes") == 0 ? "Retry" : "No");
        const auto button = DemoData::HandleOf<OrvexEngine::GameObject>(*script->GetGameObject());
        EXPECT_TRUE(Game::UITests::TextInTheMiddle(button, "")) << name;
        ++found;
    }
    EXPECT_EQ(found, 2);
}

} // namespace
} // namespace Orvex
