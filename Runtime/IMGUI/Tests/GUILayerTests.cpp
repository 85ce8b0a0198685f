// The GUI layer over real cameras, game objects and the element registry, with a test element of a
// fixed screen rectangle that records when it is drawn.
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CullResults.h"
#include "Runtime/Camera/Tests/CameraTestEnvironment.h"
#include "Runtime/IMGUI/GUIElement.h"
#include "Runtime/IMGUI/GUIElementRegistry.h"
#include "Runtime/IMGUI/GUILayer.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/MessageHandlerTable.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"
#include "Runtime/ObjectModel/Transform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace Orvex {
namespace {

// One drawing of an element. The name is held as a string of its own, so it can be read after the
// element is destroyed.
struct Drawn {
    std::string name;
    Rectf cameraRect;
};

// In drawing order. It is global because the elements know nothing of the fixture, so SetUp clears
// it, and so do tests that look at one pass alone.
std::vector<Drawn> g_Drawn;

// Covers a fixed rectangle of the screen whatever the camera; drawing only records its name.
class TestGUIElement : public GUIElement {
public:
    static constexpr int32_t kClassID = 234;
    using GUIElement::GUIElement;
    int32_t GetClassID() const override { return kClassID; }
    void RenderGUIElement(const Rectf& cameraRect) override { g_Drawn.push_back({GetName(), cameraRect}); }
    Rectf GetScreenRect(const Rectf&) override { return m_Rect; }

    // In screen pixels, set by MakeElement once the element is attached.
    Rectf m_Rect;
};

// Supplies the registration function for the test class that is called below.
ORVEX_IMPLEMENT_CLASS(TestGUIElement, TestGUIElement::kClassID, GUIElement::kClassID)

void RegisterGUILayerTestClasses() {
    // The initializer of a static local runs once, so every test can call this function while the
    // classes are registered a single time.
    static const bool registered = [] {
        RegisterCameraTestClasses();
        RegisterGUIElementClassCallbacks();
        RegisterGUILayerClassCallbacks();
        RegisterTestGUIElementClassCallbacks();
        // The camera tests' classes are up already: these join them.
        Object::InitializeAllClasses();
        // The start-up steps come after the registrations because they work on the classes known
        // by then. The registry that SetUp asserts is made during them.
        Object::CallInitializeClassCallbacks();
        FinalizeMessageHandlers();
        return true;
    }();
    (void)registered;
}

// Dereferences without a check, so it may be used only after SetUp has asserted that the registry
// exists.
GUIElementRegistry& Registry() {
    return *GetGUIElementRegistry();
}

// Tells what the last applied changes left in the set, which can differ from whether the element
// is enabled now.
bool IsRegistered(const GUIElement& element) {
    return Registry().GetElements().count(element.GetInstanceID()) != 0;
}

constexpr Rectf kWholeWindow{0.0f, 0.0f, 200.0f, 100.0f};

// A camera "Eye" with a GUI layer over the fixture's window of 200 by 100 pixels.
class GUILayerTest : public CameraTest {
protected:
    void SetUp() override {
        RegisterGUILayerTestClasses();
        CameraTest::SetUp();
        ASSERT_NE(GetGUIElementRegistry(), nullptr) << "made by the layer's class start-up";
        // The removals of the elements earlier tests destroyed.
        Registry().ApplyPendingChanges();
        // An element left from an earlier test would be drawn and hit in this one as well.
        ASSERT_TRUE(Registry().GetElements().empty());
        g_Drawn.clear();
        m_Camera = &MakeCamera("Eye");
        // The layer draws and hits through the camera on its own game object, so it has to be
        // attached to that object.
        m_Layer = &AddLayer(*m_Camera->GetGameObject());
    }

    GUILayer& AddLayer(GameObject& gameObject) {
        std::string error;
        auto* layer = static_cast<GUILayer*>(gameObject.ProduceAndAttachComponent(GUILayer::kClassID, error));
        EXPECT_NE(layer, nullptr) << error;
        return *layer;
    }

    void TearDown() override {
        // The objects are looked up by ID because a test may have destroyed some of them, and a
        // stored pointer would then dangle. The removals recorded here are applied by the next
        // SetUp.
        for (int32_t id : m_ElementObjects)
            DestroyObjectHighLevel(ResolvePPtr(id), true);
        CameraTest::TearDown();
    }

    // An enabled element on an active game object at the depth and on the layer. Tests may destroy
    // the object; what is left is destroyed after the test.
    TestGUIElement& MakeElement(const char* name, const Rectf& rect, float depth = 0.0f, uint32_t layer = 0) {
        auto* gameObject = static_cast<GameObject*>(
            Object::Produce(GameObject::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        // Recorded at once, so that the object is cleaned up even when a later step of the test
        // fails.
        m_ElementObjects.push_back(gameObject->GetInstanceID());
        gameObject->SetName(name);
        gameObject->SetLayer(layer);
        std::string error;
        auto* transform =
            static_cast<Transform*>(gameObject->ProduceAndAttachComponent(Transform::kClassID, error));
        // The depth of an element is the z of its transform's position.
        transform->SetPosition(Vector3f(0.0f, 0.0f, depth));
        gameObject->Activate();
        // Attaching to an active object only records that the element was enabled. It enters the
        // registry with the next RenderGUILayer, which is why most tests run a pass before they
        // hit anything.
        auto* element = static_cast<TestGUIElement*>(
            gameObject->ProduceAndAttachComponent(TestGUIElement::kClassID, error));
        EXPECT_NE(element, nullptr) << error;
        element->m_Rect = rect;
        return *element;
    }

    // The names come in drawing order, so comparing the list also checks the sorting.
    std::vector<std::string> DrawnNames() const {
        std::vector<std::string> names;
        for (const Drawn& drawn : g_Drawn)
            names.push_back(drawn.name);
        return names;
    }

    // The name of the element the layer finds at the screen point, "" for none.
    std::string HitAt(float x, float y) {
        // The point is in window pixels, and the layer itself turns it into a viewport point.
        const GUIElement* element = m_Layer->HitTest(Vector3f(x, y, 0.0f));
        return element != nullptr ? element->GetName() : "";
    }

    Camera* m_Camera = nullptr;
    GUILayer* m_Layer = nullptr;
    std::vector<int32_t> m_ElementObjects;
};

TEST_F(GUILayerTest, PendingChangesApplyInRecordOrderAtTheNextPass) {
    struct Case {
        const char* name;
        bool registeredBefore;
        // The SetEnabled calls after creation, which has itself recorded an enable. So {false}
        // without an earlier pass means enabled then disabled, and an empty list is the enable
        // alone.
        std::vector<bool> switches;
        bool registeredAfter;
    };
    const Case cases[] = {
        {"enabled then disabled in one frame", false, {false}, false},
        {"disabled then enabled in one frame", true, {false, true}, true},
        {"disabled", true, {false}, false},
        {"disabled, enabled and disabled", true, {false, true, false}, false},
        {"enabled", false, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestGUIElement& element = MakeElement(c.name, kWholeWindow);
        // This pass applies the enable from creation, so that the switches start from a registered
        // element.
        if (c.registeredBefore)
            m_Layer->RenderGUILayer();
        ASSERT_EQ(IsRegistered(element), c.registeredBefore);
        for (bool enabled : c.switches)
            element.SetEnabled(enabled);
        EXPECT_EQ(IsRegistered(element), c.registeredBefore) << "nothing changes before the pass";
        // The changes are applied in the order they were recorded, so the last one decides: false,
        // true, false ends unregistered.
        m_Layer->RenderGUILayer();
        EXPECT_EQ(IsRegistered(element), c.registeredAfter);
        EXPECT_EQ(Registry().GetPendingCount(), 0u);
        // The extra pass applies the removal of the destroyed element, so the next case starts
        // with an empty registry.
        DestroyObjectHighLevel(element.GetGameObject(), true);
        m_Layer->RenderGUILayer();
    }
}

TEST_F(GUILayerTest, DrawsSmallestDepthFirstForTheLayersTheCameraShows) {
    MakeElement("far", kWholeWindow, 3.0f);
    MakeElement("near", kWholeWindow, -1.0f);
    MakeElement("middle", kWholeWindow, 2.0f);
    MakeElement("hidden layer", kWholeWindow, 0.0f, 5);
    MakeElement("ignore raycast", kWholeWindow, 2.5f, 2);
    // Clearing bit 5 hides only the element on layer 5. Layer 2 is still drawn, although the hit
    // test leaves it out.
    m_Camera->SetCullingMask(~(1u << 5));
    // The right half of the 200 pixel window gives the camera rectangle that each element must
    // receive, x = 100 and width 100.
    m_Camera->SetNormalizedViewportRect(Rectf{0.5f, 0.0f, 0.5f, 1.0f});
    m_Layer->RenderGUILayer();
    EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"near", "middle", "ignore raycast", "far"}));
    for (const Drawn& drawn : g_Drawn)
        EXPECT_EQ(drawn.cameraRect, (Rectf{100.0f, 0.0f, 100.0f, 100.0f})) << drawn.name;
}

TEST_F(GUILayerTest, LayerWithoutCameraDrawsAndHitsNothing) {
    MakeElement("element", kWholeWindow);
    m_Layer->RenderGUILayer();
    // Shows first that the element can be hit through a camera, so the empty results below come
    // from the missing camera alone.
    ASSERT_EQ(HitAt(100.0f, 50.0f), "element");
    g_Drawn.clear();
    GUILayer& lone = AddLayer(MakeObject("No camera", Vector3f::zero));
    lone.RenderGUILayer();
    EXPECT_TRUE(g_Drawn.empty());
    EXPECT_EQ(lone.HitTest(Vector3f(100.0f, 50.0f, 0.0f)), nullptr);
}

TEST_F(GUILayerTest, EmptyRegistryDrawsAndHitsNothing) {
    m_Layer->RenderGUILayer();
    EXPECT_TRUE(g_Drawn.empty());
    EXPECT_EQ(HitAt(100.0f, 50.0f), "");
}

TEST_F(GUILayerTest, ElementRectangleHoldsItsLeftAndBottomEdgesOnly) {
    // The rectangle spans x from 50 up to 150 and y from 25 up to 75, with the upper ends left
    // out.
    TestGUIElement& element = MakeElement("element", Rectf{50.0f, 25.0f, 100.0f, 50.0f});
    // Comparisons with NaN are false, so a NaN coordinate has to come out as a miss.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float x, y;
        bool hit;
    };
    const Case cases[] = {
        {50.0f, 25.0f, true},   {149.5f, 74.5f, true}, {100.0f, 50.0f, true},
        {150.0f, 50.0f, false}, {100.0f, 75.0f, false}, {49.5f, 50.0f, false},
        {100.0f, 24.5f, false}, {nan, 50.0f, false},    {100.0f, nan, false},
    };
    // This asks the element itself and not the layer, so no pass is needed to register it first.
    for (const Case& c : cases)
        EXPECT_EQ(element.HitTest(c.x, c.y, kWholeWindow), c.hit) << c.x << ", " << c.y;
}

TEST_F(GUILayerTest, HitTestTakesViewportPointsFromZeroUpToOneExcluded) {
    // The element reaches past the window on every side, so a miss in the cases below can come
    // only from the limits of the viewport.
    MakeElement("whole window", Rectf{-10.0f, -10.0f, 300.0f, 200.0f});
    m_Layer->RenderGUILayer();
    struct Case {
        float x, y;
        const char* expected;
    };
    // At x = 199.5 the viewport point is 0.9975 and is taken. At x = 200 it is exactly 1 and is
    // not.
    const Case cases[] = {
        {0.0f, 0.0f, "whole window"}, {199.5f, 99.5f, "whole window"}, {200.0f, 50.0f, ""},
        {100.0f, 100.0f, ""},         {-0.5f, 50.0f, ""},              {100.0f, -0.5f, ""},
        {std::numeric_limits<float>::quiet_NaN(), 50.0f, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HitAt(c.x, c.y), c.expected) << c.x << ", " << c.y;
}

// The viewport point is spread over the whole window: with the camera on the right half, the screen's
// x = 150 is the viewport's 0.5 and so the pixel x = 100.
TEST_F(GUILayerTest, HitTestSpreadsTheViewportPointOverTheWholeWindow) {
    MakeElement("centre strip", Rectf{90.0f, 0.0f, 20.0f, 100.0f});
    m_Layer->RenderGUILayer();
    // The viewport is changed after the pass, which the hit test picks up because it reads the
    // camera when it is called.
    m_Camera->SetNormalizedViewportRect(Rectf{0.5f, 0.0f, 0.5f, 1.0f});
    EXPECT_EQ(HitAt(150.0f, 50.0f), "centre strip");
    // Here x = 100 is the viewport's 0, which spreads to pixel 0, outside the strip's 90 to 110.
    EXPECT_EQ(HitAt(100.0f, 50.0f), "") << "left of the camera's viewport";
}

TEST_F(GUILayerTest, HitTestFindsTheGreatestDepthOfTheHittableLayers) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float infinity = std::numeric_limits<float>::infinity();
    struct Element {
        const char* name;
        float depth;
        uint32_t layer;
    };
    struct Case {
        const char* name;
        std::vector<Element> elements;
        const char* expected;
    };
    // A culled or ignored layer loses even with the greatest depth, 9. No comparison holds for
    // NaN, so that element loses to one at -5, and one at minus infinity is not found even when it
    // is alone.
    const Case cases[] = {
        {"greatest depth", {{"low", 1.0f, 0}, {"high", 4.0f, 0}, {"middle", 2.0f, 0}}, "high"},
        {"ignore raycast layer", {{"low", 1.0f, 0}, {"ignored", 9.0f, 2}}, "low"},
        {"culled layer", {{"low", 1.0f, 0}, {"culled", 9.0f, 7}}, "low"},
        {"NaN depth never wins", {{"NaN", nan, 0}, {"low", -5.0f, 0}}, "low"},
        {"minus infinity never wins", {{"minus infinity", -infinity, 0}}, ""},
        {"only the ignore raycast layer", {{"ignored", 1.0f, 2}}, ""},
    };
    // Hides layer 7 from the camera. Layer 2 stays in the mask, so its elements are left out by
    // the hit test and not by culling.
    m_Camera->SetCullingMask(~(1u << 7));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<GameObject*> made;
        for (const Element& e : c.elements)
            made.push_back(MakeElement(e.name, kWholeWindow, e.depth, e.layer).GetGameObject());
        m_Layer->RenderGUILayer();
        EXPECT_EQ(HitAt(100.0f, 50.0f), c.expected);
        // All elements of the case go, and one more pass empties the registry, so that they cannot
        // win in the next case.
        for (GameObject* gameObject : made)
            DestroyObjectHighLevel(gameObject, true);
        m_Layer->RenderGUILayer();
    }
}

TEST_F(GUILayerTest, HitTestOfEqualDepthsGivesTheLowerInstanceID) {
    const TestGUIElement& a = MakeElement("a", kWholeWindow, 1.0f);
    const TestGUIElement& b = MakeElement("b", kWholeWindow, 1.0f);
    m_Layer->RenderGUILayer();
    // The expected name is worked out from the IDs, so the test does not rely on the order in
    // which they are given out.
    EXPECT_EQ(HitAt(100.0f, 50.0f), a.GetInstanceID() < b.GetInstanceID() ? "a" : "b");
}

// Until the next drawing pass the hit test sees the elements as the last pass left them.
TEST_F(GUILayerTest, HitTestSeesTheRegistryOfTheLastPass) {
    TestGUIElement& leaving = MakeElement("leaving", kWholeWindow, 1.0f);
    m_Layer->RenderGUILayer();
    TestGUIElement& coming = MakeElement("coming", kWholeWindow, 2.0f);
    leaving.SetEnabled(false);
    // The disabled element is still in the set, and the new one, though deeper at 2, is not in it
    // yet.
    EXPECT_EQ(HitAt(100.0f, 50.0f), "leaving");
    g_Drawn.clear();
    m_Layer->RenderGUILayer();
    EXPECT_EQ(HitAt(100.0f, 50.0f), "coming");
    EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"coming"}));
    coming.SetEnabled(false);
    // Disabling again changes nothing until another pass has applied it.
    EXPECT_EQ(HitAt(100.0f, 50.0f), "coming");
}

// An element destroyed since the last pass is still in the set by ID; both uses skip it.
TEST_F(GUILayerTest, DestroyedElementIsSkipped) {
    MakeElement("kept", kWholeWindow, 1.0f);
    TestGUIElement& destroyed = MakeElement("destroyed", kWholeWindow, 2.0f);
    m_Layer->RenderGUILayer();
    // Taken before the destruction, after which the reference must not be used.
    const int32_t destroyedID = destroyed.GetInstanceID();
    DestroyObjectHighLevel(destroyed.GetGameObject(), true);
    // Destroying the element does not take its ID out of the set at once, so the hit test meets an
    // ID without an object.
    ASSERT_EQ(Registry().GetElements().count(destroyedID), 1u);
    EXPECT_EQ(HitAt(100.0f, 50.0f), "kept");
    // Registered again by a stray record: the pass leaves it out.
    Registry().AddPendingChange(true, destroyedID);
    g_Drawn.clear();
    // The pass applies the removal from the destruction and then the stray record, so the dead ID
    // is in the set while it draws.
    m_Layer->RenderGUILayer();
    EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"kept"}));
    EXPECT_EQ(HitAt(100.0f, 50.0f), "kept");
    // Takes the stray ID out again. The next SetUp applies this, and its check for an empty
    // registry would fail otherwise.
    Registry().AddPendingChange(false, destroyedID);
}

// The camera's own render calls the layer, as its flags and the enabled flags allow.
TEST_F(GUILayerTest, CameraRenderDrawsItsEnabledLayer) {
    struct Case {
        const char* name;
        bool cameraEnabled;
        bool layerEnabled;
        // Selects StandaloneRender, which draws even for a disabled camera but still respects the
        // layer's own enabled flag.
        bool standalone;
        uint32_t flags;
        bool drawn;
    };
    const Case cases[] = {
        {"enabled camera and layer", true, true, false, 0, true},
        {"disabled layer", true, false, false, 0, false},
        {"disabled camera", false, true, false, 0, false},
        {"disabled camera rendered standalone", false, true, true, 0, true},
        {"disabled layer rendered standalone", false, false, true, 0, false},
        {"replacement render", true, true, false, Camera::kRenderReplacement, false},
    };
    MakeElement("element", kWholeWindow);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one camera and one layer, so both flags are set anew each time.
        m_Camera->SetEnabled(c.cameraEnabled);
        m_Layer->SetEnabled(c.layerEnabled);
        g_Drawn.clear();
        if (c.standalone) {
            m_Camera->StandaloneRender(c.flags, nullptr, EngineString());
        } else {
            // The usual path culls first and hands the results to Render, which draws no layer for
            // a disabled camera or a replacement render.
            CullResults results;
            m_Camera->Cull(results);
            m_Camera->Render(results, c.flags);
        }
        EXPECT_EQ(DrawnNames(), c.drawn ? std::vector<std::string>{"element"} : std::vector<std::string>{});
    }
}

} // namespace
} // namespace Orvex
