// Runtime/UI/EventSystems/Tests/UIBehaviourTests.cpp
// A UI component overrides the base's lifecycle operations, which the engine's messages reach,
// and its activity test; the base counts a component active only when it and its object are.
#include "Assets/kit/ScriptClass.h"
#include "Assets/kit/Tests/KitScene.h"
#include "Assets/kit/VirtualCall.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "Runtime/UI/EventSystems/EventSystemsClasses.h"
#include "Runtime/UI/EventSystems/Tests/UIBehaviourTestClasses.h"
#include "Runtime/UI/EventSystems/UIBehaviour.h"

#include <gtest/gtest.h>

namespace OrvexEngine::EventSystems {
namespace {

// Counts its enables and never counts as active.
struct Panel : UIBehaviour {
    int32_t enables;

    void OnEnable() { ++enables; }
    bool IsActive() { return false; }
};

} // namespace

void DefineUIBehaviourTestClasses(Orvex::ManagedImage& image) {
    Game::DefineClass<Panel, UIBehaviour>(image, Game::kKitTestNamespace, "Panel")
        .Field<&Panel::enables>("enables")
        .Override<&Panel::OnEnable>("OnEnable")
        .Override<&Panel::IsActive>("IsActive");
}

namespace {

TEST(UIBehaviour, TheEnginesMessagesAndCallsThroughTheBaseRunTheOverrides) {
    Game::KitScene scene;
    auto* panel = static_cast<Panel*>(scene.AddObject("Panel", {"Panel"}));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->enables, 1);
    ScriptBehaviour(panel).enabled(false);
    ScriptBehaviour(panel).enabled(true);
    EXPECT_EQ(panel->enables, 2);
    UIBehaviour* base = panel;
    EXPECT_FALSE(Game::CallVirtual<&UIBehaviour::IsActive>(base));
    EXPECT_TRUE(base->UIBehaviour::IsActive());
}

TEST(UIBehaviour, IsActiveOnlyWhileEnabledOnAnActiveObjectAndDestroyedOnceDestroyed) {
    Game::KitScene scene;
    auto* ui = static_cast<UIBehaviour*>(scene.AddObject("UI", {"UIBehaviour"}, kEventSystemsNamespace));
    ASSERT_NE(ui, nullptr);
    const ScriptBehaviour script(ui);
    EXPECT_TRUE(Game::CallVirtual<&UIBehaviour::IsActive>(ui));
    script.enabled(false);
    EXPECT_FALSE(ui->IsActive());
    script.enabled(true);
    script.gameObject().SetActive(false);
    EXPECT_FALSE(ui->IsActive());
    EXPECT_FALSE(ui->IsDestroyed());
    Object::DestroyImmediate(script);
    EXPECT_TRUE(ui->IsDestroyed());
}

} // namespace
} // namespace OrvexEngine::EventSystems
