// Runtime/UI/Core/Tests/GraphicTests.cpp
// A graphic queues itself on a real change only and rebuilds its geometry or material once in the
// canvas update; its default quad spans its rectangle in its colour, vertex and material modifiers
// on its object take part in order, and the registry holds it under its canvas while enabled.
#include "Assets/kit/Delegate.h"
#include "Assets/kit/ScriptClass.h"
#include "Assets/kit/ScriptInterface.h"
#include "Assets/kit/Tests/KitScene.h"
#include "OrvexEngine/Api/Canvas.h"
#include "OrvexEngine/Api/CanvasGroup.h"
#include "OrvexEngine/Api/CanvasRenderer.h"
#include "OrvexEngine/Api/ICanvasRaycastFilter.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/Material.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "OrvexEngine/Api/Shader.h"
#include "Runtime/Managed/ScriptingObjectBinding.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"
#include "Runtime/ScriptBindings/ScriptBindingHandles.h"
#include "Runtime/UI/CanvasGroup.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/UI/Core/CanvasUpdateRegistry.h"
#include "Runtime/UI/Core/Graphic.h"
#include "Runtime/UI/Core/GraphicRegistry.h"
#include "Runtime/UI/Core/Tests/UICoreTestClasses.h"
#include "Runtime/UI/Core/UIAssembly.h"
#include "Runtime/UI/EventSystems/ValueList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace OrvexEngine::UI {
namespace {

// Runs graphics in a live canvas scene and checks what they do against two file-wide lists, one of
// calls and one of vertices, that the script classes below fill in. The fixture hangs graphics
// under a canvas and drives the canvas update by hand through Render, which empties the call list
// first so that its result covers one update. Tests that read the call list without Render either
// clear it themselves or rely on the fixture's destructor having left it empty.
std::vector<std::string> g_Calls;
std::vector<UIVertex> g_Vertices;

// Counts its rebuilds through the base.
struct CountingGraphic : Graphic {
    // The entry goes in before the base runs, so whatever a vertex modifier logs from inside the
    // base lands after "geometry".
    void UpdateGeometry() {
        g_Calls.push_back("geometry");
        Graphic::UpdateGeometry();
    }
    void UpdateMaterial() {
        g_Calls.push_back("material");
        Graphic::UpdateMaterial();
    }
};

// Copies the vertices it is given.
struct VertexProbe : Orvex::ScriptBehaviourLayout {
    // The copy replaces the previous one, so the list holds the latest rebuild only, and an empty
    // input leaves it empty. The list passed in is not changed.
    void ModifyVertices(VertexList* verts) {
        const auto items = EventSystems::ValueList<UIVertex>::Items(verts);
        g_Vertices.assign(items.begin(), items.end());
        g_Calls.push_back("vertices");
    }
};

// Answers its own material, noting the name of the one it replaces.
struct MaterialSwap : Orvex::ScriptBehaviourLayout {
    Material replacement;

    // Logging the incoming name makes the chain readable: with two swaps on one object, the second
    // entry names the first one's replacement.
    Material GetModifiedMaterial(Material baseMaterial) {
        g_Calls.push_back("swap " + ToUTF8(baseMaterial.name()));
        return replacement;
    }
};

// Lets a point through as the test set.
struct PointFilter : Orvex::ScriptBehaviourLayout {
    // A fresh component starts with false, which the raycast test counts on: its first check after
    // adding the filter expects a miss.
    bool pass;

    bool IsRaycastLocationValid(Orvex::Vector2Layout, Camera) { return pass; }
};

} // namespace

// DefineTestClasses calls this after opening the UI library's assembly, because CountingGraphic
// has Graphic as its base class. The definitions must match the structs above: each method,
// override and field is bound here by name.
void DefineGraphicTestClasses(Orvex::ManagedImage& image) {
    using Game::DefineClass;
    // The struct adds no fields of its own, so the base's Construct is enough to set up an
    // instance.
    DefineClass<CountingGraphic, Graphic>(image, Game::kKitTestNamespace, "CountingGraphic")
        .Constructor<&Graphic::Construct>()
        .Override<&CountingGraphic::UpdateGeometry>("UpdateGeometry")
        .Override<&CountingGraphic::UpdateMaterial>("UpdateMaterial");
    DefineClass<VertexProbe, Orvex::ScriptBehaviourLayout>(image, Game::kKitTestNamespace, "VertexProbe")
        .Implements<IVertexModifier>()
        .Method<&VertexProbe::ModifyVertices>("ModifyVertices");
    DefineClass<MaterialSwap, Orvex::ScriptBehaviourLayout>(image, Game::kKitTestNamespace, "MaterialSwap")
        .Implements<IMaterialModifier>()
        .Field<&MaterialSwap::replacement>("replacement")
        .Method<&MaterialSwap::GetModifiedMaterial>("GetModifiedMaterial");
    DefineClass<PointFilter, Orvex::ScriptBehaviourLayout>(image, Game::kKitTestNamespace, "PointFilter")
        .Implements<ICanvasRaycastFilter>()
        .Field<&PointFilter::pass>("pass")
        .Method<&PointFilter::IsRaycastLocationValid>("IsRaycastLocationValid");
}

namespace {

class GraphicTest : public testing::Test {
protected:
    // The scene starts with the UI library's assembly beside the test one. The canvas object
    // begins as a plain script host, and its game object then takes the rectangle and the canvas.
    GraphicTest() : m_Scene(Game::kKitTestAssemblyName, Game::kKitTestNamespace, {kUIAssemblyName}) {
        m_Canvas = ScriptBehaviour(m_Scene.AddObject("Canvas", {"TweenHost"})).gameObject();
        m_Canvas.AddComponent<RectTransform>();
        m_Canvas.AddComponent<Canvas>();
    }
    // This body runs before the members are destroyed, so the scene still exists while materials
    // and registries are cleaned up. Materials go before the shader they were made from. The
    // registries and the two lists are static and would otherwise carry one test's graphics and
    // calls into the next.
    ~GraphicTest() override {
        for (const Material& material : m_Materials)
            Object::DestroyImmediate(material);
        Orvex::DestroySingleObject(m_Shader);
        CanvasUpdateRegistry::Reset();
        GraphicRegistry::Reset();
        Graphic::Reset();
        g_Calls.clear();
        g_Vertices.clear();
    }

    // A counting graphic of that size under the canvas, with a vertex probe after it when asked.
    CountingGraphic* Add(float width, float height, bool probe = false) {
        // The rectangle, the renderer and the parent are all in place before the graphic is added,
        // so it can find its canvas as soon as it is enabled; the registry test reads that canvas
        // straight after this call. The probe may come later, as vertex modifiers are only run
        // during an update.
        const GameObject object = ScriptBehaviour(m_Scene.AddObject("Graphic", {"TweenHost"})).gameObject();
        const RectTransform rect = object.AddComponent<RectTransform>();
        object.AddComponent<CanvasRenderer>();
        rect.SetParent(m_Canvas.transform());
        rect.sizeDelta({width, height});
        CountingGraphic* graphic = object.AddComponent<CountingGraphic>();
        if (probe)
            object.AddComponent<VertexProbe>();
        return graphic;
    }
    // The canvas update, as the engine runs it before drawing; the calls it made.
    std::vector<std::string> Render() {
        // Whatever was logged before the update is dropped. The result is a copy, so a later clear
        // does not touch it.
        g_Calls.clear();
        Canvas::ForceUpdateCanvases();
        return g_Calls;
    }
    // Every material shares the fixture's one shader and differs only by name and identity. Each
    // is noted for the destructor, so a test need not destroy it.
    Material NamedMaterial(const char* name) {
        const Material material = Material::New(
            Shader(Orvex::AsEngineObject(Orvex::GetOrCreateScriptingObject(m_Shader))));
        material.name(String(name));
        m_Materials.push_back(material);
        return material;
    }

    // Declared first and so destroyed last, after the handles that refer to objects in it.
    Game::KitScene m_Scene;
    GameObject m_Canvas;
    // Bare: the materials only need to be distinct objects.
    Orvex::Shader* m_Shader = static_cast<Orvex::Shader*>(
        Orvex::Object::Produce(Orvex::Shader::kClassID, 0, Orvex::kMemShader, Orvex::kCreateObjectDefault));
    std::vector<Material> m_Materials;
};

using Calls = std::vector<std::string>;

TEST_F(GraphicTest, TheDefaultQuadSpansTheRectangleInTheGraphicsColourAs8BitChannels) {
    CountingGraphic* graphic = Add(100.0F, 50.0F, true);
    graphic->color(Color(1.0F, 0.5F, 0.0F, 1.0F));
    Render();
    ASSERT_EQ(g_Vertices.size(), 4u);
    // Each row is x, y, u, v. A rectangle of 100 by 50 around its centre reaches 50 to each side
    // and 25 up and down, and the corners run bottom left, top left, top right, bottom right.
    const float expected[4][4] = {{-50, -25, 0, 0}, {-50, 25, 0, 1}, {50, 25, 1, 1}, {50, -25, 1, 0}};
    for (size_t index = 0; index < 4; ++index) {
        const UIVertex& v = g_Vertices[index];
        EXPECT_EQ((std::vector<float>{v.position.x, v.position.y, v.uv0.x, v.uv0.y}),
                  (std::vector<float>(expected[index], expected[index] + 4)))
            << index;
        // Channels are cut down, not rounded: 0.5 times 255 is 127.5, and the vertex holds 127.
        EXPECT_EQ((std::vector<int>{v.color.r, v.color.g, v.color.b, v.color.a}),
                  (std::vector<int>{255, 127, 0, 255}));
        EXPECT_EQ(v.normal.z, -1.0F);
        EXPECT_EQ(v.tangent.w, -1.0F);
    }
}

TEST_F(GraphicTest, OnlyARealChangeQueuesTheGraphicAndEachRebuildsOnlyWhatItDirtied) {
    CountingGraphic* graphic = Add(10.0F, 10.0F);
    // Enabling the graphic marked both parts, so the first update rebuilds both, and the second
    // finds nothing left to do.
    EXPECT_EQ(Render(), (Calls{"geometry", "material"}));
    EXPECT_TRUE(Render().empty());
    const Orvex::ColorLayout start = graphic->color();
    EXPECT_EQ((std::vector<float>{start.r, start.g, start.b, start.a}), (std::vector<float>{1, 1, 1, 1}));
    // White is the colour it already has, so nothing is queued.
    graphic->color(Color(1.0F, 1.0F, 1.0F, 1.0F));
    EXPECT_TRUE(Render().empty());
    // Two changes before one update are merged into a single geometry rebuild, and the material is
    // left alone.
    graphic->color(Color(0.0F, 1.0F, 1.0F, 1.0F));
    graphic->color(Color(0.0F, 0.0F, 1.0F, 1.0F));
    EXPECT_EQ(Render(), (Calls{"geometry"}));
    graphic->material(NamedMaterial("Chosen"));
    EXPECT_EQ(Render(), (Calls{"material"}));
    // Storing the material it already holds is no change either.
    graphic->material(graphic->material());
    EXPECT_TRUE(Render().empty());
}

TEST_F(GraphicTest, ADisabledGraphicIgnoresDirtyCallsAndEnablingMarksEverything) {
    CountingGraphic* graphic = Add(10.0F, 10.0F);
    Render();
    ScriptBehaviour(graphic).enabled(false);
    // While disabled, neither the direct call nor the colour change may set a flag, so both flags
    // are read before any update could clear them.
    graphic->SetAllDirty();
    graphic->color(Color(0.0F, 0.0F, 0.0F, 1.0F));
    EXPECT_FALSE(graphic->m_VertsDirty);
    EXPECT_FALSE(graphic->m_MaterialDirty);
    EXPECT_TRUE(Render().empty());
    // Enabling marks everything again, which is how the colour stored while disabled reaches the
    // vertices.
    ScriptBehaviour(graphic).enabled(true);
    EXPECT_TRUE(graphic->m_VertsDirty && graphic->m_MaterialDirty);
    EXPECT_EQ(Render(), (Calls{"geometry", "material"}));
}

TEST_F(GraphicTest, ANegativeWidthGivesNoVerticesButTheModifiersStillRun) {
    // The size is kept at -1 and yields no quad, yet the probe still receives the empty list. The
    // "vertices" entry proves this, since the vertex list would also be empty had the probe never
    // run. It stands between the other two because modifiers run inside the geometry rebuild.
    Add(-1.0F, 10.0F, true);
    EXPECT_EQ(Render(), (Calls{"geometry", "vertices", "material"}));
    EXPECT_TRUE(g_Vertices.empty());
}

TEST_F(GraphicTest, EachMaterialModifierTakesThePreviousOnesResult) {
    CountingGraphic* graphic = Add(10.0F, 10.0F);
    const GameObject object = ScriptBehaviour(graphic).gameObject();
    // The order in which the components are added is the order of the chain: Base goes into the
    // first swap, and its Stencil goes into the second.
    object.AddComponent<MaterialSwap>()->replacement = NamedMaterial("Stencil");
    object.AddComponent<MaterialSwap>()->replacement = NamedMaterial("Final");
    graphic->material(NamedMaterial("Base"));
    // Reading the property runs the chain at once, with no canvas update. The log holds exactly
    // two entries, so setting the material beforehand ran no modifier.
    EXPECT_EQ(ToUTF8(graphic->materialForRendering().name()), "Final");
    EXPECT_EQ(g_Calls, (Calls{"swap Base", "swap Stencil"}));
}

TEST_F(GraphicTest, TheRegistryHoldsEnabledGraphicsUnderTheirCanvasAndKeepsEmptiedSets) {
    const Canvas canvas = m_Canvas.GetComponent<Canvas>();
    // A canvas that has never had a graphic gives an empty list.
    EXPECT_TRUE(GraphicRegistry::GetGraphicsForCanvas(canvas).empty());
    CountingGraphic* graphic = Add(10.0F, 10.0F);
    EXPECT_EQ(graphic->m_Canvas, canvas);
    EXPECT_EQ(GraphicRegistry::GetGraphicsForCanvas(canvas), std::vector<Graphic*>{graphic});
    ScriptBehaviour(graphic).enabled(false);
    EXPECT_TRUE(GraphicRegistry::GetGraphicsForCanvas(canvas).empty());
    ScriptBehaviour(graphic).enabled(true);
    // Out of every canvas, it keeps the one it had and registers there again.
    graphic->rectTransform().SetParent(Transform());
    graphic->OnTransformParentChanged();
    EXPECT_EQ(graphic->m_Canvas, canvas);
    EXPECT_EQ(GraphicRegistry::GetGraphicsForCanvas(canvas), std::vector<Graphic*>{graphic});
    // A null canvas is a valid question too, and gives an empty list.
    EXPECT_TRUE(GraphicRegistry::GetGraphicsForCanvas(Canvas()).empty());
}

TEST_F(GraphicTest, DirtyCallsRaiseTheirCallbacksWhichUnregisterByTheirLastOccurrence) {
    CountingGraphic* graphic = Add(10.0F, 10.0F);
    auto* layout = Game::MakeDelegate<Graphic::DirtyCallback>([] { g_Calls.push_back("layout"); });
    auto* verts = Game::MakeDelegate<Graphic::DirtyCallback>([] { g_Calls.push_back("verts"); });
    auto* material = Game::MakeDelegate<Graphic::DirtyCallback>([] { g_Calls.push_back("material"); });
    graphic->RegisterDirtyLayoutCallback(layout);
    graphic->RegisterDirtyVerticesCallback(verts);
    // Registered twice on purpose: the callback is then raised twice, and removing it once leaves
    // one registration.
    graphic->RegisterDirtyVerticesCallback(verts);
    graphic->RegisterDirtyMaterialCallback(material);
    g_Calls.clear();
    graphic->SetAllDirty();
    EXPECT_EQ(g_Calls, (Calls{"layout", "verts", "verts", "material"}));
    graphic->UnregisterDirtyVerticesCallback(verts);
    graphic->UnregisterDirtyLayoutCallback(layout);
    g_Calls.clear();
    graphic->SetAllDirty();
    EXPECT_EQ(g_Calls, (Calls{"verts", "material"}));
    ScriptBehaviour(graphic).enabled(false);
    // Cleared after disabling, so that only the call below can add an entry.
    g_Calls.clear();
    graphic->SetVerticesDirty();
    EXPECT_TRUE(g_Calls.empty());
}

TEST_F(GraphicTest, ACrossFadeChangesTheRenderersColourAndANewFadeReplacesTheRunningOne) {
    CountingGraphic* graphic = Add(10.0F, 10.0F);
    const CanvasRenderer renderer = graphic->canvasRenderer();
    // Gives the fade a known start, so that the limits checked below mean something.
    renderer.SetColor({1.0F, 1.0F, 1.0F, 1.0F});
    graphic->CrossFadeColor({1.0F, 0.0F, 0.0F, 1.0F}, 100.0F, true, true);
    // The colour shown already: no fade starts, so the slow one runs on.
    graphic->CrossFadeColor({1.0F, 1.0F, 1.0F, 1.0F}, 0.0F, true, true);
    m_Scene.RunFrames(3);
    const Orvex::ColorLayout slow = renderer.GetColor();
    // Green falls from 1 to 0 over 100 seconds, so after three frames it is just under 1. Had the
    // white fade replaced the slow one, it would be exactly 1.
    EXPECT_LT(slow.g, 1.0F);
    EXPECT_GT(slow.g, 0.9F);
    // The last argument leaves alpha out of the fade: the target has 0.25, but the renderer still
    // shows 1 once blue is reached. Five frames are enough for this short fade to end.
    graphic->CrossFadeColor({0.0F, 0.0F, 1.0F, 0.25F}, 0.05F, true, false);
    m_Scene.RunFrames(5);
    const Orvex::ColorLayout rgb = renderer.GetColor();
    EXPECT_EQ((std::vector<float>{rgb.r, rgb.g, rgb.b, rgb.a}), (std::vector<float>{0, 0, 1, 1}));
    // With no duration the new alpha is simply set, and red, green and blue keep their values.
    graphic->CrossFadeAlpha(0.5F, 0.0F, true);
    m_Scene.RunFrames(2);
    const Orvex::ColorLayout alpha = renderer.GetColor();
    EXPECT_EQ((std::vector<float>{alpha.r, alpha.g, alpha.b, alpha.a}), (std::vector<float>{0, 0, 1, 0.5F}));
    EXPECT_EQ(graphic->color().g, 1.0F) << "the graphic's own colour is not faded";
}

} // namespace
} // namespace OrvexEngine::UI

namespace OrvexEngine::UI {
namespace {

// A canvas group on the object, set as asked.
void Group(GameObject object, bool blocksRaycasts, bool ignoreParentGroups) {
    // The settings are made on the engine's own object behind the script handle, which is looked
    // up by its class id before the cast.
    const CanvasGroup group = object.AddComponent<CanvasGroup>();
    auto* native = static_cast<Orvex::UI::CanvasGroup*>(
        Orvex::ScriptingObjectToObject(Orvex::AsScripting(group.ToManagedObject()), Orvex::UI::CanvasGroup::kClassID));
    native->SetBlocksRaycasts(blocksRaycasts);
    native->SetIgnoreParentGroups(ignoreParentGroups);
}

TEST_F(GraphicTest, EveryFilterUpToTheRootMustPassAndAGroupIgnoringItsParentsHidesTheGroupsAbove) {
    CountingGraphic* graphic = Add(10.0F, 10.0F);
    const GameObject object = ScriptBehaviour(graphic).gameObject();
    // Each call asks again, so the same check can follow every change of the hierarchy. The point
    // does not matter to the filters here.
    const auto hits = [graphic] { return graphic->Raycast({0.0F, 0.0F}, Camera()); };
    EXPECT_TRUE(hits());

    PointFilter* own = object.AddComponent<PointFilter>();
    EXPECT_FALSE(hits());
    own->pass = true;
    EXPECT_TRUE(hits());

    Group(m_Canvas, false, false);
    EXPECT_FALSE(hits()) << "a group on the canvas that lets nothing through";
    // The search goes upwards from the graphic, so its own group is met first and takes the
    // blocking group on the canvas out of account.
    Group(object, true, true);
    EXPECT_TRUE(hits()) << "the graphic's own group ignores the one above";

    // Ignoring parent groups applies to groups only. This new filter answers false and so blocks
    // the hit from the canvas.
    m_Canvas.AddComponent<PointFilter>();
    EXPECT_FALSE(hits()) << "other filters above still count";
}

} // namespace
} // namespace OrvexEngine::UI
