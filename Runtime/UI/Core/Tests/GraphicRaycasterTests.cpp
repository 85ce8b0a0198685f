// Runtime/UI/Core/Tests/GraphicRaycasterTests.cpp
// A canvas's raycaster appends the drawn graphics under the pointer front-most first, only inside
// the view, drops graphics facing away while asked to, and ranks its hits by the canvas's order
// only for an overlay canvas.
#include "Assets/kit/Tests/KitScene.h"
#include "OrvexEngine/Api/Camera.h"
#include "OrvexEngine/Api/Canvas.h"
#include "OrvexEngine/Api/CanvasRenderer.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/Quaternion.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "Runtime/Managed/ScriptingObjectBinding.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderLoopServices.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/Platform/Screen/ScreenManager.h"
#include "Runtime/ScriptBindings/ScriptBindingHandles.h"
#include "Runtime/UI/Canvas.h"
#include "Runtime/UI/Core/CanvasUpdateRegistry.h"
#include "Runtime/UI/Core/Graphic.h"
#include "Runtime/UI/Core/GraphicRaycaster.h"
#include "Runtime/UI/Core/GraphicRegistry.h"
#include "Runtime/UI/Core/UIAssembly.h"
#include "Runtime/UI/EventSystems/PointerEventData.h"
#include "Runtime/UI/EventSystems/RaycastResultList.h"
#include "Runtime/UI/EventSystems/Tests/PhysicsScene.h"
#include "Runtime/UI/EventSystems/Tests/RaycastProbe.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace OrvexEngine::UI {
namespace {

using EventSystems::PointerEventData;
using EventSystems::RaycastResult;
using EventSystems::RaycastResultList;
using EventSystems::RaycastResults;

// 600 pixels high, as wide as the test sets.
struct SizedScreen : Orvex::ScreenManager {
    // Changed between casts by the test of the view's edges, where 0 stands for an empty screen.
    int32_t width = 800;
    int32_t GetWidth() const override { return width; }
    int32_t GetHeight() const override { return 600; }
};

// Each test places graphics under one canvas, calls Draw so that they have depths, then casts at a
// screen point and compares the names of the objects hit. The screen and the window are both 800
// by 600, so (400, 300) is the centre of the view. Canvas settings go through the native object,
// raycaster settings through the component.
class GraphicRaycasterTest : public testing::Test {
protected:
    GraphicRaycasterTest() : m_Scene(Game::kKitTestAssemblyName, Game::kKitTestNamespace, {kUIAssemblyName}) {
        // The engine is given pointers to members of this fixture, so the destructor has to take
        // them back before the members are destroyed.
        Orvex::SetScreenManager(&m_Screen);
        Orvex::InstallModuleInterface<Orvex::RenderLoopServices>(&m_RenderLoop);
        m_RenderLoop.SetWindowRect(Orvex::Rectf{0.0F, 0.0F, 800.0F, 600.0F});
        const GameObject canvas = ScriptBehaviour(m_Scene.AddObject("Canvas", {"TweenHost"})).gameObject();
        canvas.AddComponent<RectTransform>();
        m_Canvas = canvas.AddComponent<Canvas>();
        m_Raycaster = canvas.AddComponent<GraphicRaycaster>();
    }
    // The registries and the graphics' shared state outlive a test. They are reset while the scene
    // still exists, since members are destroyed only after this body.
    ~GraphicRaycasterTest() override {
        Orvex::InstallModuleInterface<Orvex::RenderLoopServices>(nullptr);
        Orvex::SetScreenManager(nullptr);
        CanvasUpdateRegistry::Reset();
        GraphicRegistry::Reset();
        Graphic::Reset();
    }

    // Goes from the script-side handle to the engine's own canvas, which has the render mode,
    // sorting order, camera and batch calls the tests use.
    Orvex::UI::Canvas& Native() {
        return *static_cast<Orvex::UI::Canvas*>(Orvex::ScriptingObjectToObject(
            Orvex::AsScripting(m_Canvas.ToManagedObject()), Orvex::UI::Canvas::kClassID));
    }
    // A 100 x 100 graphic under the canvas, centred at the world point.
    GameObject Add(const char* name, Vector3 centre) {
        const GameObject object = ScriptBehaviour(m_Scene.AddObject(name, {"TweenHost"})).gameObject();
        const RectTransform rect = object.AddComponent<RectTransform>();
        object.AddComponent<CanvasRenderer>();
        // Parented before it is placed: position is in world space, so the centre ends up at the
        // given point wherever the canvas is.
        rect.SetParent(m_Canvas.transform());
        rect.sizeDelta({100.0F, 100.0F});
        rect.position(centre);
        // The graphic script comes last, when the object already has its rectangle and its
        // renderer.
        m_Scene.AddScripts(*static_cast<Orvex::GameObject*>(Orvex::ScriptingObjectToObject(
                               Orvex::AsScripting(object.ToManagedObject()), Orvex::GameObject::kClassID)),
                           {"CountingGraphic"});
        return object;
    }
    // Rebuilds the graphics and lets the canvas take them in, so they have depths.
    void Draw() {
        Canvas::ForceUpdateCanvases();
        // Comes second because it batches what the rebuild above has just produced.
        Native().UpdateBatches();
    }
    // The names of the objects hit at the point, after what the list held.
    std::vector<std::string> Cast(float x, float y) { return m_Probe.Cast(m_Raycaster, x, y); }

    SizedScreen m_Screen;
    Orvex::RenderLoopServices m_RenderLoop;
    Game::KitScene m_Scene;
    Canvas m_Canvas;
    GraphicRaycaster* m_Raycaster = nullptr;
    // Its result list persists between casts and hits are appended, so tests that cast repeatedly
    // clear it first.
    EventSystems::RaycastProbe m_Probe;
};

using Names = std::vector<std::string>;

TEST_F(GraphicRaycasterTest, AnOverlayCanvasAppendsTheFrontMostFirstAtDistanceZeroAfterWhatTheListHeld) {
    Native().SetRenderMode(Orvex::UI::Canvas::kScreenSpaceOverlay);
    Native().SetSortingOrder(5);
    // "Back" covers x from 350 to 450 and "Front" from 370 to 470, so a pointer at 410 is over
    // both. "Aside" covers 50 to 150 and must not be hit.
    Add("Back", {400, 300, 0});
    Add("Front", {420, 300, 0});
    Add("Aside", {100, 100, 0});
    Draw();
    // Two blank results stand in for another raycaster's hits; they have no object, so they appear
    // as empty names and must stay in front.
    RaycastResult earlier{};
    RaycastResults::Add(m_Probe.results, earlier);
    RaycastResults::Add(m_Probe.results, earlier);
    EXPECT_EQ(Cast(410, 300), (Names{"", "", "Front", "Back"}));
    const auto hits = RaycastResults::Items(m_Probe.results);
    EXPECT_GT(hits[2].depth, hits[3].depth);
    // Starts behind the two earlier results: the index of a hit is its position in the whole list,
    // so the first one here has 2, not 0.
    for (size_t index = 2; index < 4; ++index) {
        EXPECT_EQ(hits[index].index, static_cast<float>(index));
        EXPECT_EQ(hits[index].distance, 0.0F);
        EXPECT_EQ(hits[index].module, m_Raycaster);
        EXPECT_EQ(hits[index].sortingOrder, 5);
    }
    EXPECT_EQ(m_Raycaster->sortOrderPriority(), 5);
    EXPECT_EQ(m_Raycaster->renderOrderPriority(), m_Canvas.renderOrder());
    // An overlay canvas is cast without a camera.
    EXPECT_FALSE(m_Raycaster->eventCamera());
}

TEST_F(GraphicRaycasterTest, OnlyAPointerInsideANonEmptyScreenIsTested) {
    Native().SetRenderMode(Orvex::UI::Canvas::kScreenSpaceOverlay);
    // The two graphics reach past the view on either side, "Edge" to x 850 and "Origin" to x -50.
    // A miss just outside is therefore due to the screen test and not to the rectangle.
    Add("Edge", {800, 300, 0});
    Add("Origin", {0, 300, 0});
    Draw();
    struct Case {
        int32_t width;
        float x;
        size_t hits;
    };
    // Both borders count as inside. 800.08 is one ten-thousandth of the width too far, and -0.01
    // is just below zero. At width 0 even a pointer at 0, over "Origin", hits nothing.
    const Case cases[] = {{800, 800.0F, 1}, {800, 800.08F, 0}, {800, 0.0F, 1}, {800, -0.01F, 0}, {0, 0.0F, 0}};
    for (const Case& c : cases) {
        // Only the screen changes; the graphics keep their place and are not drawn again.
        m_Screen.width = c.width;
        RaycastResults::Clear(m_Probe.results);
        EXPECT_EQ(Cast(c.x, 300).size(), c.hits) << c.width << " wide at " << c.x;
    }
}

TEST_F(GraphicRaycasterTest, AGraphicFacingAwayIsDroppedOnlyWhileReversedGraphicsAreIgnored) {
    Native().SetRenderMode(Orvex::UI::Canvas::kScreenSpaceOverlay);
    // Half a turn about the vertical axis leaves the rectangle over the same point but facing the
    // other way.
    Add("Reversed", {400, 300, 0}).transform().rotation(Quaternion::Euler({0, 180, 0}));
    Draw();
    // Nothing has been set on the raycaster yet, so ignoring reversed graphics is its default.
    EXPECT_TRUE(Cast(400, 300).empty());
    m_Raycaster->ignoreReversedGraphics(false);
    EXPECT_EQ(Cast(400, 300), (Names{"Reversed"}));
}

// The test sets no overlay mode; the canvas stands in the world and is seen through a camera.
TEST_F(GraphicRaycasterTest, AWorldCanvasMeasuresAlongTheCameraRayAndDropsWhatLiesBehindIt) {
    Add("Ahead", {0, 0, 5});
    Draw();
    // The lowest integer marks a canvas that takes no part in ranking by canvas order; both
    // priorities give it.
    EXPECT_EQ(m_Raycaster->sortOrderPriority(), INT32_MIN);
    EXPECT_EQ(m_Raycaster->renderOrderPriority(), INT32_MIN);
    struct Case {
        float cameraZ;
        size_t hits;
    };
    // The graphic stands at z 5 and the cameras look along positive z. From -10 it is ahead; from
    // 20 it lies behind the camera, though the pointer is still in line with it.
    for (const Case c : {Case{-10.0F, 1}, Case{20.0F, 0}}) {
        const GameObject eye = ScriptBehaviour(m_Scene.AddObject("Eye", {"TweenHost"})).gameObject();
        eye.transform().position({0, 0, c.cameraZ});
        const Camera camera = eye.AddComponent<Camera>();
        // Each round adds its own camera, and the canvas uses the one set last.
        Native().SetCamera(static_cast<Orvex::Camera*>(Orvex::ScriptingObjectToObject(
            Orvex::AsScripting(camera.ToManagedObject()), Orvex::Camera::kClassID)));
        RaycastResults::Clear(m_Probe.results);
        ASSERT_EQ(Cast(400, 300).size(), c.hits) << "camera at z " << c.cameraZ;
        if (c.hits != 0) {
            // Measured from the near clip plane, not from the camera: 5 - (-10) is 15, less the
            // near clip distance.
            EXPECT_FLOAT_EQ(RaycastResults::Items(m_Probe.results)[0].distance, 5.0F - c.cameraZ - camera.nearClipPlane());
        }
    }
}

TEST_F(GraphicRaycasterTest, A3DColliderInFrontOfTheCanvasBlocksOnlyOnTheBlockingLayers) {
    EventSystems::PhysicsScene physics;
    // Stands at z -5 on layer 8, between the camera at -10 and the graphic at 0.
    physics.Box("Wall", -5.0F, 8);
    Add("Behind", {0, 0, 0});
    Draw();
    const GameObject eye = ScriptBehaviour(m_Scene.AddObject("Eye", {"TweenHost"})).gameObject();
    eye.transform().position({0, 0, -10});
    Native().SetCamera(static_cast<Orvex::Camera*>(Orvex::ScriptingObjectToObject(
        Orvex::AsScripting(eye.AddComponent<Camera>().ToManagedObject()), Orvex::Camera::kClassID)));
    struct Case {
        GraphicRaycaster::BlockingObjects blocking;
        int32_t mask;
        size_t hits;
    };
    // A mask of -1 has every layer. The wall blocks for ThreeD and All, but not for None, whatever
    // the mask; with bit 8 cleared, ThreeD no longer sees it and the graphic is hit again.
    const Case cases[] = {{GraphicRaycaster::BlockingObjects::None, -1, 1},
                          {GraphicRaycaster::BlockingObjects::ThreeD, -1, 0},
                          {GraphicRaycaster::BlockingObjects::ThreeD, ~(1 << 8), 1},
                          {GraphicRaycaster::BlockingObjects::All, -1, 0}};
    for (const Case& c : cases) {
        m_Raycaster->blockingObjects(c.blocking);
        m_Raycaster->m_BlockingMask = c.mask;
        RaycastResults::Clear(m_Probe.results);
        EXPECT_EQ(Cast(400, 300).size(), c.hits) << static_cast<int>(c.blocking) << " mask " << c.mask;
    }
}

// Blocking is tested along a ray from the event camera. Without one there is no ray, so even with
// all blocking on, the graphic is hit.
TEST_F(GraphicRaycasterTest, BlockingWithoutAnEventCameraBlocksNothing) {
    m_Raycaster->blockingObjects(GraphicRaycaster::BlockingObjects::All);
    Add("Open", {400, 300, 0});
    Draw();
    // Checked first, as the result below would prove nothing if the canvas had a camera.
    ASSERT_FALSE(m_Raycaster->eventCamera());
    EXPECT_EQ(Cast(400, 300), (Names{"Open"}));
}

} // namespace
} // namespace OrvexEngine::UI
