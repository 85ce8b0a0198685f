// Runtime/UI/Layout/Tests/LayoutRebuilderTests.cpp
// A marked rectangle queues its outermost unbroken layout group once; the layout stage calculates
// bottom-up and controls top-down, self controllers first, stopping where no enabled component
// takes part; size queries take the highest priority, then the largest value.
#include "Assets/kit/ScriptClass.h"
#include "Assets/kit/Tests/KitScene.h"
#include "OrvexEngine/Api/Canvas.h"
#include "OrvexEngine/Api/CanvasRenderer.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/RectTransform.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "OrvexEngine/Api/String.h"
#include "Platform/ManagedRuntime/ManagedDomain.h"
#include "Platform/ManagedRuntime/ManagedRuntime.h"
#include "Runtime/ScriptBindings/Tests/EngineSceneEnvironment.h"
#include "Runtime/UI/Core/CanvasUpdateRegistry.h"
#include "Runtime/UI/Core/Graphic.h"
#include "Runtime/UI/Core/UIAssembly.h"
#include "Runtime/UI/Layout/LayoutElement.h"
#include "Runtime/UI/Layout/LayoutInterfaces.h"
#include "Runtime/UI/Layout/LayoutRebuilder.h"
#include "Runtime/UI/Layout/LayoutUtility.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace OrvexEngine::UI {
namespace {

// Records layout passes as text and compares whole sequences, so a missing, repeated or misplaced
// pass fails a test. The probe classes are defined into the test image by a callback that the
// global environment registers, and each test adds them to rectangles in a chosen order. Layout
// clears this log, forces a canvas update and returns what was noted. Building a tree marks it
// too, so tests call Layout once and drop the result before making the mark they want to observe.
// The log is global because the probes hold no reference to the fixture.
std::vector<std::string> g_Passes;

// Prefixes the object's name, giving entries such as \"A:calcH\", because several objects carry
// the same probe class.
void Pass(Orvex::ScriptBehaviourLayout* probe, const char* pass) {
    g_Passes.push_back(ToUTF8(ScriptBehaviour(probe).gameObject().name()) + ":" + pass);
}

// A layout group that is its own element, noting each pass.
struct GroupProbe : Orvex::ScriptBehaviourLayout {
    void CalculateLayoutInputHorizontal() { Pass(this, "calcH"); }
    void CalculateLayoutInputVertical() { Pass(this, "calcV"); }
    // A negative size counts as not supplied. All six size getters are bound to this method below,
    // so the probe takes part in the passes without affecting a size query.
    float minWidth() { return -1.0F; }
    int32_t layoutPriority() { return 0; }
    void SetLayoutHorizontal() { Pass(this, "setH"); }
    void SetLayoutVertical() { Pass(this, "setV"); }
};

// Controls its own rectangle but is not a layout element, so it takes part in the control passes
// and not in the calculation. Its notes say \"self\" to tell them from a group's on the same
// object.
struct SelfProbe : Orvex::ScriptBehaviourLayout {
    void SetLayoutHorizontal() { Pass(this, "selfH"); }
    void SetLayoutVertical() { Pass(this, "selfV"); }
};

// Supplies a minimum width at a priority, both set by the test.
struct SizeProbe : Orvex::ScriptBehaviourLayout {
    float width;
    int32_t priority;

    void CalculateLayoutInputHorizontal() {}
    void CalculateLayoutInputVertical() {}
    float minWidth() { return width; }
    // Bound to the five getters other than the minimum width, so that only the minimum width takes
    // part in queries.
    float unset() { return -1.0F; }
    int32_t layoutPriority() { return priority; }
};

// A script that only gives the object a component to add others beside.
struct Plain : Orvex::ScriptBehaviourLayout {};

// A graphic drawing the default quad.
struct QuadGraphic : Graphic {};

// The UI assembly is registered and opened first, since the probes implement its layout interfaces
// and QuadGraphic derives from its Graphic.
void DefineTestClasses(Orvex::ManagedImage& image) {
    LayoutRebuilder::Register();
    RegisterUIAssembly();
    Orvex::ManagedRuntime::GetDomain()->OpenAssembly(kUIAssemblyName);
    // The names given here are the managed getter names, and one C++ method may serve several of
    // them.
    Game::DefineClass<GroupProbe, Orvex::ScriptBehaviourLayout>(image, Game::kKitTestNamespace, "GroupProbe")
        .Implements<ILayoutElement>()
        .Implements<ILayoutGroup>()
        .Implements<ILayoutController>()
        .Method<&GroupProbe::CalculateLayoutInputHorizontal>("CalculateLayoutInputHorizontal")
        .Method<&GroupProbe::CalculateLayoutInputVertical>("CalculateLayoutInputVertical")
        .Method<&GroupProbe::minWidth>("get_minWidth")
        .Method<&GroupProbe::minWidth>("get_preferredWidth")
        .Method<&GroupProbe::minWidth>("get_flexibleWidth")
        .Method<&GroupProbe::minWidth>("get_minHeight")
        .Method<&GroupProbe::minWidth>("get_preferredHeight")
        .Method<&GroupProbe::minWidth>("get_flexibleHeight")
        .Method<&GroupProbe::layoutPriority>("get_layoutPriority")
        .Method<&GroupProbe::SetLayoutHorizontal>("SetLayoutHorizontal")
        .Method<&GroupProbe::SetLayoutVertical>("SetLayoutVertical");
    Game::DefineClass<SelfProbe, Orvex::ScriptBehaviourLayout>(image, Game::kKitTestNamespace, "SelfProbe")
        .Implements<ILayoutSelfController>()
        .Implements<ILayoutController>()
        .Method<&SelfProbe::SetLayoutHorizontal>("SetLayoutHorizontal")
        .Method<&SelfProbe::SetLayoutVertical>("SetLayoutVertical");
    Game::DefineClass<SizeProbe, Orvex::ScriptBehaviourLayout>(image, Game::kKitTestNamespace, "SizeProbe")
        .Implements<ILayoutElement>()
        .Field<&SizeProbe::width>("width")
        .Field<&SizeProbe::priority>("priority")
        .Method<&SizeProbe::CalculateLayoutInputHorizontal>("CalculateLayoutInputHorizontal")
        .Method<&SizeProbe::CalculateLayoutInputVertical>("CalculateLayoutInputVertical")
        .Method<&SizeProbe::minWidth>("get_minWidth")
        .Method<&SizeProbe::unset>("get_preferredWidth")
        .Method<&SizeProbe::unset>("get_flexibleWidth")
        .Method<&SizeProbe::unset>("get_minHeight")
        .Method<&SizeProbe::unset>("get_preferredHeight")
        .Method<&SizeProbe::unset>("get_flexibleHeight")
        .Method<&SizeProbe::layoutPriority>("get_layoutPriority");
    Game::DefineClass<Plain, Orvex::ScriptBehaviourLayout>(image, Game::kKitTestNamespace, "Plain");
    Game::DefineClass<QuadGraphic, Graphic>(image, Game::kKitTestNamespace, "QuadGraphic")
        .Constructor<&Graphic::Construct>();
}

class UILayoutEnvironment : public Orvex::EngineSceneEnvironment {
public:
    // The base sets up the engine before anything is registered. The test classes are handed over
    // as a callback, not defined here directly.
    void SetUp() override {
        EngineSceneEnvironment::SetUp();
        Game::RegisterKitTestImages(&DefineTestClasses);
        LayoutRebuilder::Register();
        RegisterUIAssembly();
    }
};

// Static initialisation adds the environment before the tests run, and googletest then owns and
// deletes it, so the raw new has no matching delete here.
testing::Environment* const g_Environment = testing::AddGlobalTestEnvironment(new UILayoutEnvironment);

using Passes = std::vector<std::string>;

class LayoutRebuilderTest : public testing::Test {
protected:
    LayoutRebuilderTest() : m_Scene(Game::kKitTestAssemblyName, Game::kKitTestNamespace, {kUIAssemblyName}) {
        m_Canvas = Rect("Canvas");
        m_Canvas.gameObject().AddComponent<Canvas>();
    }
    // Both the registry and the log outlive the fixture, so each is emptied before the next test.
    ~LayoutRebuilderTest() override {
        CanvasUpdateRegistry::Reset();
        g_Passes.clear();
    }

    // A rectangle under the parent with the probes, in this order.
    template <typename... Probes>
    RectTransform Rect(const char* name, RectTransform parent = {}) {
        const GameObject object = ScriptBehaviour(m_Scene.AddObject(name, {"Plain"})).gameObject();
        const RectTransform rect = object.AddComponent<RectTransform>();
        if (parent)
            rect.SetParent(parent);
        (object.AddComponent<Probes>(), ...);
        return rect;
    }
    // Clearing first means the result holds only the passes of this update. It is returned as a
    // copy, so a later call does not change it.
    Passes Layout() {
        g_Passes.clear();
        Canvas::ForceUpdateCanvases();
        return g_Passes;
    }

    Game::KitScene m_Scene;
    RectTransform m_Canvas;
};

// The climb from the leaf passes C and B and ends at A, whose parent, the canvas, has no group.
// Calculation then visits children before parents, because a group needs its children's sizes, and
// control visits parents before children, because a child is laid out within the size it was
// given. All horizontal passes finish before the vertical ones, so heights can depend on final
// widths. Two marks still give one run.
TEST_F(LayoutRebuilderTest, AMarkQueuesTheOutermostUnbrokenGroupOnceAndItsPassesRunInOrder) {
    const RectTransform a = Rect<GroupProbe>("A", m_Canvas);
    const RectTransform b = Rect<GroupProbe>("B", a);
    const RectTransform c = Rect<GroupProbe>("C", b);
    const RectTransform leaf = Rect("Leaf", c);
    // Uses up the marks left by building the tree, so the next update shows only the marks made
    // below.
    Layout();
    LayoutRebuilder::MarkLayoutForRebuild(leaf);
    LayoutRebuilder::MarkLayoutForRebuild(leaf);
    EXPECT_EQ(Layout(), (Passes{"C:calcH", "B:calcH", "A:calcH", "A:setH", "B:setH", "C:setH", "C:calcV", "B:calcV",
                                "A:calcV", "A:setV", "B:setV", "C:setV"}));

    g_Passes.clear();
    LayoutRebuilder::Rebuild(a, CanvasUpdate::PreRender);
    EXPECT_TRUE(g_Passes.empty()) << "no pass outside the layout stage";

    // With B off, the climb from the leaf reaches C and goes no further, so C becomes the root and
    // A is left out although it is still enabled.
    ScriptBehaviour(b.GetComponent<GroupProbe>()).enabled(false);
    LayoutRebuilder::MarkLayoutForRebuild(leaf);
    EXPECT_EQ(Layout(), (Passes{"C:calcH", "C:setH", "C:calcV", "C:setV"})) << "the disabled group stops the climb";
}

TEST_F(LayoutRebuilderTest, AGraphicsLayoutChangeQueuesItsGroupThroughTheDoorTheRegistrationOpens) {
    ASSERT_TRUE(Graphic::HasMarkLayoutForRebuildDoor());
    const RectTransform group = Rect<GroupProbe>("Group", m_Canvas);
    const RectTransform leaf = Rect("Leaf", group);
    // Added before the graphic, which draws through it.
    leaf.gameObject().AddComponent<CanvasRenderer>();
    QuadGraphic* graphic = leaf.gameObject().AddComponent<QuadGraphic>();
    Layout();
    // The graphic knows nothing of the rebuilder. It calls the function installed by Register,
    // which marks the leaf and so queues the enclosing group.
    graphic->SetLayoutDirty();
    EXPECT_EQ(Layout(), (Passes{"Group:calcH", "Group:setH", "Group:calcV", "Group:setV"}));

    Graphic::SetMarkLayoutForRebuildDoor(nullptr);
    graphic->SetLayoutDirty();
    EXPECT_TRUE(Layout().empty()) << "a closed door marks nothing";
    // The door is static and shared by every test in the program, so it must be opened again here
    // or later graphics would mark nothing.
    LayoutRebuilder::Register();
}

TEST_F(LayoutRebuilderTest, ARectangleOutsideAnyGroupIsQueuedOnlyWhenItControlsItself) {
    const RectTransform loose = Rect("Loose", m_Canvas);
    Layout();
    LayoutRebuilder::MarkLayoutForRebuild(loose);
    EXPECT_TRUE(Layout().empty());
    // The group probe is added before the self probe, the reverse of the expected order. The self
    // controller must still run first, so that the rectangle's own size is settled before a group
    // divides it among its children.
    const RectTransform fitted = Rect<GroupProbe, SelfProbe>("Fitted", m_Canvas);
    Layout();
    LayoutRebuilder::MarkLayoutForRebuild(fitted);
    EXPECT_EQ(Layout(), (Passes{"Fitted:calcH", "Fitted:selfH", "Fitted:setH", "Fitted:calcV", "Fitted:selfV",
                                "Fitted:setV"}))
        << "the self controller first, whatever the component order";
}

// Middle has a controller but no layout element. The calculation therefore stops there and never
// reaches Deep, so \"Deep:calcH\" is absent, while the control walk passes through Middle and does
// reach Deep.
TEST_F(LayoutRebuilderTest, ARectangleWithoutAnEnabledElementEndsTheCalculationWalk) {
    const RectTransform root = Rect<GroupProbe>("Root", m_Canvas);
    const RectTransform middle = Rect<SelfProbe>("Middle", root);
    Rect<GroupProbe>("Deep", middle);
    Layout();
    // Marks Root itself, with no climb from a child, so the walk is known to start there.
    LayoutRebuilder::MarkLayoutRootForRebuild(root);
    EXPECT_EQ(Layout(), (Passes{"Root:calcH", "Root:setH", "Middle:selfH", "Deep:setH", "Root:calcV", "Root:setV",
                                "Middle:selfV", "Deep:setV"}));
}

TEST_F(LayoutRebuilderTest, SizeQueriesTakeTheHighestPriorityThenTheLargestValue) {
    const RectTransform rect = Rect("Sized", m_Canvas);
    const auto add = [&](float width, int32_t priority) {
        SizeProbe* probe = rect.gameObject().AddComponent<SizeProbe>();
        probe->width = width;
        probe->priority = priority;
    };
    // An absent rectangle gives 0 and not the default of 5, unlike a rectangle whose elements
    // supply nothing.
    EXPECT_EQ(LayoutUtility::GetLayoutProperty(RectTransform(), [](ILayoutElement* e) { return e->minWidth(); }, 5.0F),
              0.0F);
    EXPECT_EQ(LayoutUtility::GetMinWidth(rect), 0.0F);
    // Neither a negative value nor a NaN counts as supplied, so the default of 5 comes back with
    // no source. Their priority of 3 must not block the lower priorities added next.
    add(-1.0F, 3);
    add(std::nanf(""), 3);
    ILayoutElement* source = nullptr;
    EXPECT_EQ(LayoutUtility::GetLayoutProperty(rect, [](ILayoutElement* e) { return e->minWidth(); }, 5.0F, &source),
              5.0F);
    EXPECT_EQ(source, nullptr);
    // At equal priority the larger value wins, so 80 beats 50.
    add(50.0F, 1);
    add(80.0F, 1);
    EXPECT_EQ(LayoutUtility::GetMinWidth(rect), 80.0F);
    // Priority outranks size: 10 at priority 2 replaces 80 at priority 1.
    add(10.0F, 2);
    EXPECT_EQ(LayoutUtility::GetMinSize(rect, 0), 10.0F);
}

TEST_F(LayoutRebuilderTest, ALayoutElementsPreferredSizeIsNeverBelowItsMinimumAndOnlyAChangeMarks) {
    const RectTransform group = Rect<GroupProbe>("Group", m_Canvas);
    const RectTransform child = Rect("Child", group);
    LayoutElement* element = child.gameObject().AddComponent<LayoutElement>();
    element->minWidth(100.0F);
    element->preferredWidth(40.0F);
    // The stored preferred width stays at 40; the query raises it to the minimum of 100.
    EXPECT_EQ(LayoutUtility::GetPreferredWidth(child), 100.0F);
    // No height was set on the element, so the vertical query falls back to 0.
    EXPECT_EQ(LayoutUtility::GetPreferredSize(child, 1), 0.0F);
    Layout();
    // Setting the value it already has must not queue anything, so the update runs no passes. The
    // change to 120 afterwards marks the child, and the pass shows up under its group's name
    // because the element itself notes nothing.
    element->minWidth(100.0F);
    EXPECT_TRUE(Layout().empty());
    element->minWidth(120.0F);
    EXPECT_EQ(Layout().front(), "Group:calcH");
}

} // namespace
} // namespace OrvexEngine::UI
