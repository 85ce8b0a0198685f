// The scenery behaviours frame by frame under the kit's stepped clock.
#include "Assets/kit/Tests/KitScene.h"
#include "Assets/startup/FadeOut.h"
#include "Assets/startup/FrictionOverride.h"
#include "Assets/startup/GameManager.h"
#include "Assets/startup/RenderFrontThanWidgets.h"
#include "Assets/startup/TumbleWeedIndiv.h"
#include "Assets/startup/TweenRotation360.h"
#include "Assets/startup/StartupScripts.h"
#include "Assets/startup/WaveMotion.h"
#include "Assets/ui/Tests/UITestShader.h"
#include "Assets/ui/UIScripts.h"
#include "OrvexEngine/Api/Collider.h"
#include "OrvexEngine/Api/GUITexture.h"
#include "OrvexEngine/Api/PhysicMaterial.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/Material.h"
#include "OrvexEngine/Api/Renderer.h"
#include "OrvexEngine/Api/Rigidbody.h"
#include "OrvexEngine/Api/Transform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace Game {
namespace {

// Runs the scenery scripts in a scene whose clock advances 0.02 seconds a frame, which is how the
// delays below turn into frame counts: 0.1 seconds is 5 frames and 3 seconds are 150. The hardware
// flag is static, so it is reset after each test.
class SceneBehavioursTest : public testing::Test {
protected:
    ~SceneBehavioursTest() override { GameManager::slowHardware = false; }

    KitScene m_Scene{kStartupAssemblyName, "", {kUIAssemblyName}};
};

TEST_F(SceneBehavioursTest, AWaveSwaysAboutWhereItStartedAQuarterCycleApart) {
    OrvexEngine::GameObject object("Buoy");
    object.transform().position({1, 2, 3});
    auto* wave = object.AddComponent<WaveMotion>();
    // With no speed the timer stays where the offset puts it. Of 1.25 cycles the whole one is
    // dropped, which leaves 0.25.
    wave->speed = 0.0f;
    wave->timingOffset = 1.25f;
    wave->yRotRange = 10.0f;
    // Awake is called after the fields are set, so the wave starts from these values.
    wave->Awake();
    m_Scene.RunFrame();
    EXPECT_FLOAT_EQ(wave->timer, 0.25f);
    const OrvexEngine::Vector3 position = object.transform().position();
    // At timer 0.25, x is 2 and z is 1 away from the start. The vertical sway runs a quarter cycle
    // ahead, so it stands at sin(2π · 0.5) = 0 and y is still 2.
    EXPECT_FLOAT_EQ(position.x, 3.0f);
    EXPECT_NEAR(position.y, 2.0f, 1e-5f);
    EXPECT_FLOAT_EQ(position.z, 4.0f);

    // Past a full cycle the timer starts again.
    wave->speed = 40.0f;
    // One frame adds 40 · 0.02 = 0.8 to 0.25. The sum 1.05 wraps to 0.05, and the vertical phase
    // is 0.05 + 0.25 = 0.3.
    m_Scene.RunFrame();
    EXPECT_NEAR(wave->timer, 0.05f, 1e-5f);
    EXPECT_NEAR(wave->amount_vertical, std::sin(6.2831855f * 0.3f), 1e-5f);
}

TEST_F(SceneBehavioursTest, AFadeVanishesAHundredFramesAfterItsDelayAndSwitchesOnItsSuccessor) {
    OrvexEngine::GameObject next("Next");
    next.SetActive(false);
    OrvexEngine::GameObject object("Fade");
    object.AddComponent<OrvexEngine::GUITexture>();
    auto* fade = object.AddComponent<FadeOut>();
    fade->startDelay = 0.1f;
    fade->enableOnDeath = next;
    // The delay of 0.1 seconds takes 5 frames, and the sixth makes sure that it has passed.
    m_Scene.RunFrames(6);
    ASSERT_TRUE(fade->ready);
    // 95 of the hundred frames leave the texture almost transparent but the object alive, so the
    // successor must still be off. The next 6 frames carry it past the end.
    m_Scene.RunFrames(95);
    ASSERT_TRUE(OrvexEngine::GameObject::Find("Fade"));
    EXPECT_LT(object.GetComponent<OrvexEngine::GUITexture>().color().a, 0.1f);
    EXPECT_FALSE(next.activeSelf());
    m_Scene.RunFrames(6);
    EXPECT_FALSE(OrvexEngine::GameObject::Find("Fade"));
    EXPECT_TRUE(next.activeSelf());
}

TEST_F(SceneBehavioursTest, AColliderHasTheReplacementFrictionForItsDelayThenItsOwnAgain) {
    OrvexEngine::GameObject object("Kerb");
    const OrvexEngine::BoxCollider collider = object.AddComponent<OrvexEngine::BoxCollider>();
    ASSERT_TRUE(collider);
    // The collider's own friction is set before the component is added, since the component notes
    // it as the value to put back.
    collider.material().dynamicFriction(0.25f);
    auto* friction = object.AddComponent<FrictionOverride>();
    friction->frictionDelay = 0.1f;
    m_Scene.RunFrame();
    EXPECT_FLOAT_EQ(friction->baseFriction, 0.25f);
    EXPECT_FLOAT_EQ(collider.material().dynamicFriction(), 1.0f);
    // Six frames pass the delay of 0.1 seconds, after which the noted 0.25 is back.
    m_Scene.RunFrames(6);
    EXPECT_FLOAT_EQ(collider.material().dynamicFriction(), 0.25f);
    EXPECT_EQ(object.GetComponent<FrictionOverride>(), nullptr) << "the component goes once it is done";
    // The collider's own copy of its material, made at the first read, is the scene's to destroy.
    OrvexEngine::Object::DestroyImmediate(collider.material());
}

TEST_F(SceneBehavioursTest, AnObjectAndItsChildrenDrawAfterTheWidgets) {
    const UITests::UITestShader shader;
    OrvexEngine::GameObject object("Trophy");
    OrvexEngine::GameObject child("Base");
    OrvexEngine::GameObject grandchild("Plate");
    child.transform().parent(object.transform());
    grandchild.transform().parent(child.transform());
    std::vector<OrvexEngine::Material> materials;
    for (const OrvexEngine::GameObject& part : {object, child, grandchild}) {
        const OrvexEngine::Renderer renderer = part.AddComponent<OrvexEngine::MeshRenderer>();
        // Each part gets a material of its own, so a queue changed on one part cannot show up on
        // another.
        materials.push_back(OrvexEngine::Material::New(shader.GetShader()));
        renderer.material(materials.back());
    }
    // Added after the children and the renderers are in place, so that they are there to be found
    // when it starts.
    object.AddComponent<RenderFrontThanWidgets>();
    m_Scene.RunFrame();
    EXPECT_EQ(object.renderer().material().renderQueue(), 4000);
    EXPECT_EQ(child.renderer().material().renderQueue(), 4000);
    EXPECT_NE(grandchild.renderer().material().renderQueue(), 4000) << "only the direct children";
    // The materials the renderers hold by now are destroyed here, and the ones made above are
    // destroyed from the list, so neither set is left behind.
    for (const OrvexEngine::GameObject& part : {object, child, grandchild})
        OrvexEngine::Object::DestroyImmediate(part.renderer().material());
    for (const OrvexEngine::Material& material : materials)
        OrvexEngine::Object::DestroyImmediate(material);
}

TEST_F(SceneBehavioursTest, TheFullTurnTweenInterpolatesItsAnglesAsVectors) {
    OrvexEngine::GameObject object("Wheel");
    auto* tween = object.AddComponent<TweenRotation360>();
    tween->from = {80.0f, 0.0f, 0.0f};
    tween->to = {0.0f, 80.0f, 0.0f};
    tween->Sample(0.5f, false);
    // Half-way round the quarter circle of radius 80, where a plain tween gives (40, 40, 0).
    const OrvexEngine::Vector3 angles = object.transform().localEulerAngles();
    // 80 · sin 45° = 80 · 0.70711 = 56.5685 on both axes.
    EXPECT_NEAR(angles.x, 56.5685f, 1e-3f);
    EXPECT_NEAR(angles.y, 56.5685f, 1e-3f);
    EXPECT_NEAR(angles.z, 0.0f, 1e-3f);
}

TEST_F(SceneBehavioursTest, ATumbleweedBackInViewWithinThreeSecondsKeepsRollingFromWhereItIs) {
    OrvexEngine::GameObject object("Weed");
    object.transform().position({5.0f, 0.0f, 0.0f});
    const OrvexEngine::Rigidbody body = object.AddComponent<OrvexEngine::Rigidbody>();
    auto* weed = object.AddComponent<TumbleWeedIndiv>();
    m_Scene.RunFrame();
    EXPECT_FLOAT_EQ(weed->startPosition.x, 5.0f);
    // Moved away from the noted start at 5, so that staying put (9) and going back (5) can be told
    // apart.
    object.transform().position({9.0f, 0.0f, 0.0f});

    weed->OnBecameInvisible();
    // 50 frames are 1 second, which is short of the three.
    m_Scene.RunFrames(50);
    EXPECT_FALSE(weed->allowMove);
    weed->OnBecameVisible();
    // Together with the 50 before, 200 frames or 4 seconds have passed since it left the view, so
    // a return to the start that was still pending would have shown by now.
    m_Scene.RunFrames(150);
    EXPECT_TRUE(weed->allowMove);
    EXPECT_FALSE(body.isKinematic());
    EXPECT_FLOAT_EQ(object.transform().position().x, 9.0f);

    // Out of view for good: it stops and goes back to its start, the ranges being 0.
    weed->OnBecameInvisible();
    // 160 frames are 3.2 seconds, just over the limit.
    m_Scene.RunFrames(160);
    EXPECT_TRUE(body.isKinematic());
    EXPECT_FLOAT_EQ(object.transform().position().x, 5.0f);
}

TEST_F(SceneBehavioursTest, SnowGoesOnlyOnSlowHardware) {
    m_Scene.AddObject("Snow", {"RemoveSnow"});
    m_Scene.RunFrames(2);
    EXPECT_TRUE(OrvexEngine::GameObject::Find("Snow"));
    // The flag is set before the second object is added, so the script finds it set from its first
    // frame.
    GameManager::slowHardware = true;
    m_Scene.AddObject("Slow snow", {"RemoveSnow"});
    m_Scene.RunFrames(2);
    EXPECT_FALSE(OrvexEngine::GameObject::Find("Slow snow"));
}

} // namespace
} // namespace Game
