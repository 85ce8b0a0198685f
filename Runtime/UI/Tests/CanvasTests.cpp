/*
 * Exercises canvases, their renderers, groups, materials and rectangle helpers together in a small
 * test world. The usual path is to build a hierarchy with the fixture helpers, change a component,
 * call UpdateBatches and read the result from the canvas's render list or batch map. Changes to a
 * renderer wait as dirty flags until such an update clears them. Tests that need real materials
 * use a second fixture, which brings up the shader services and a shader first and takes them down
 * afterwards.
 */
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Renderers/BaseRenderer.h"
#include "Runtime/Renderers/IntermediateRendererList.h"
#include "Runtime/Renderers/RendererScene.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Parser/ShaderLanguageServices.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderLangModule.h"
#include "Runtime/Shaders/ShaderLangServices.h"
#include "Runtime/Testing/ConsoleCapture.h"
#include "Runtime/UI/Canvas.h"
#include "Runtime/UI/CanvasGroup.h"
#include "Runtime/UI/CanvasManager.h"
#include "Runtime/UI/CanvasRenderer.h"
#include "Runtime/UI/RectTransform.h"
#include "Runtime/UI/RectTransformUtility.h"
#include "Runtime/UI/Tests/CanvasTestEnvironment.h"
#include "Runtime/UI/UIShaderSources.h"

#include <gtest/gtest.h>

#include <vector>

namespace Orvex {
namespace {

using UI::Canvas;
using UI::CanvasGroup;
using UI::CanvasManager;
using UI::CanvasRenderer;

// The corners run lower left, upper left, upper right, lower right. Quad(0, 0, 10) gives (0, 0),
// (0, 10), (10, 10), (10, 0), all in opaque white.
std::vector<UIVertex> Quad(float x, float y, float size) {
    std::vector<UIVertex> quad(4);
    const float xs[4] = {x, x, x + size, x + size}, ys[4] = {y, y + size, y + size, y};
    for (int i = 0; i < 4; ++i) {
        quad[i].position = {xs[i], ys[i], 0.0f};
        quad[i].color = {255, 255, 255, 255};
    }
    return quad;
}

class CanvasComponentTest : public CanvasTest {
protected:
    // The object stays inactive until mode and order are set, so the canvas is activated with its
    // final settings and not with the defaults.
    Canvas& MakeCanvas(const char* name, int32_t mode, int16_t order = 0, Transform* parent = nullptr) {
        GameObject& gameObject = MakeUIObject(name, parent, false);
        auto& canvas = static_cast<Canvas&>(AddComponentOf(gameObject, Canvas::kClassID));
        canvas.SetRenderMode(mode);
        canvas.SetSortingOrder(order);
        gameObject.Activate();
        return canvas;
    }
    // Each renderer gets the same 10 by 10 quad and texture 0, so two of them under one canvas
    // overlap unless moved. The material is a bare id here: 7 serves to recognise the entry, and
    // no material is created for it.
    CanvasRenderer& MakeRenderer(const char* name, Transform& parent, int32_t material = 7) {
        GameObject& gameObject = MakeUIObject(name, &parent);
        auto& renderer = static_cast<CanvasRenderer&>(AddComponentOf(gameObject, CanvasRenderer::kClassID));
        const std::vector<UIVertex> quad = Quad(0, 0, 10);
        renderer.SetVertices(quad.data(), 4);
        renderer.SetMaterial(material, 0);
        return renderer;
    }
    static Transform& TransformOf(Component& component) { return *component.GetGameObject()->GetTransformComponent(); }
    CanvasManager& Manager() { return *UI::GetCanvasManager(); }
};

TEST_F(CanvasComponentTest, GroupAlphasMultiplyUnlessALowerGroupIgnoresItsParents) {
    GameObject& top = MakeUIObject("top");
    GameObject& lower = MakeUIObject("lower", &RectOf(top));
    GameObject& element = MakeUIObject("element", &RectOf(lower));
    auto& upper = static_cast<CanvasGroup&>(AddComponentOf(top, CanvasGroup::kClassID));
    auto& inner = static_cast<CanvasGroup&>(AddComponentOf(lower, CanvasGroup::kClassID));
    upper.SetAlpha(0.5f);
    inner.SetAlpha(0.5f);
    // Both groups count: 0.8 * 0.5 * 0.5 = 0.2.
    EXPECT_FLOAT_EQ(UI::GetCanvasGroupAlpha(&RectOf(element), nullptr, 0.8f), 0.2f);
    inner.SetIgnoreParentGroups(true);
    // The lower group now ends the walk upwards, which drops the upper group's 0.5 and the
    // starting 0.8 as well, leaving its own 0.5.
    EXPECT_FLOAT_EQ(UI::GetCanvasGroupAlpha(&RectOf(element), nullptr, 0.8f), 0.5f);
    inner.SetEnabled(false);
    // A disabled group neither multiplies nor stops the walk, so the upper group counts again: 0.8
    // * 0.5 = 0.4.
    EXPECT_FLOAT_EQ(UI::GetCanvasGroupAlpha(&RectOf(element), nullptr, 0.8f), 0.4f);
    // The stored alpha is kept in [0, 1].
    upper.SetAlpha(1.5f);
    EXPECT_EQ(upper.GetAlpha(), 1.0f);
    upper.SetAlpha(-0.2f);
    EXPECT_EQ(upper.GetAlpha(), 0.0f);
}

TEST_F(CanvasComponentTest, ARendererWritesItsStateIntoItsEntryAtTheCanvasUpdate) {
    Canvas& canvas = MakeCanvas("canvas", Canvas::kWorldSpace);
    CanvasRenderer& renderer = MakeRenderer("image", TransformOf(canvas));
    RectOf(*renderer.GetGameObject()).SetAnchoredPosition({20, 0});
    auto& group = static_cast<CanvasGroup&>(AddComponentOf(*renderer.GetGameObject(), CanvasGroup::kClassID));
    group.SetAlpha(0.5f);
    renderer.SetColor(ColorRGBAf(1, 0, 0, 1));
    EXPECT_TRUE(canvas.UpdateBatches());
    ASSERT_EQ(canvas.GetRenderList().entries.size(), 1u);
    const CanvasRenderEntry& entry = canvas.GetRenderList().entries[0];
    EXPECT_EQ(entry.instruction.materialID, 7);
    EXPECT_EQ(entry.instruction.vertexCount, 4);
    EXPECT_EQ(entry.vertexData, renderer.GetVertices());
    // The quad spans 0 to 10 in the renderer's own space, and the anchored position moves it 20 to
    // the right. The entry's rectangle is therefore in the canvas's space.
    EXPECT_EQ(entry.rect, (Rectf{20, 0, 10, 10}));
    EXPECT_EQ(entry.color.g, 0.0f);
    EXPECT_EQ(entry.alpha, 0.5f);
    EXPECT_EQ(renderer.GetAbsoluteDepth(), 0);
    // The update consumed the pending changes. With the flags at zero here, the value checked
    // below comes from the second SetColor alone.
    EXPECT_EQ(renderer.GetDirtyFlags(), 0u);
    // The same colour again still rewrites the colour.
    renderer.SetColor(ColorRGBAf(1, 0, 0, 1));
    EXPECT_EQ(renderer.GetDirtyFlags(), 0x440u);
}

TEST_F(CanvasComponentTest, VerticesSetWhileInactiveStillReachTheEntry) {
    Canvas& canvas = MakeCanvas("canvas", Canvas::kWorldSpace);
    CanvasRenderer& renderer = MakeRenderer("image", TransformOf(canvas));
    canvas.UpdateBatches();
    // The entry from the update above is still in the render list while the object is inactive, so
    // it would keep pointing at the old vertices if SetVertices did not reach it.
    renderer.GetGameObject()->Deactivate(0);
    const std::vector<UIVertex> more = Quad(0, 0, 20);
    std::vector<UIVertex> eight(more);
    eight.insert(eight.end(), more.begin(), more.end());
    renderer.SetVertices(eight.data(), 8);
    // The entry follows the new buffer at once; the old one is gone.
    const CanvasRenderEntry& entry = canvas.GetRenderList().entries[0];
    EXPECT_EQ(entry.vertexData, renderer.GetVertices());
    EXPECT_EQ(entry.instruction.vertexCount, 8);
    canvas.UpdateBatches();

    // A negative count is none.
    renderer.SetVertices(eight.data(), -3);
    EXPECT_EQ(renderer.GetVertexCount(), 0);
}

TEST_F(CanvasComponentTest, ARendererOutlivingItsCanvasHoldsNothingOfIt) {
    Canvas& canvas = MakeCanvas("canvas", Canvas::kWorldSpace);
    GameObject& holder = MakeUIObject("holder", &TransformOf(canvas));
    CanvasRenderer& renderer = MakeRenderer("image", RectOf(holder));
    canvas.UpdateBatches();
    // Leaves a change pending, so the canvas is destroyed while the renderer still waits for an
    // update.
    renderer.SetColor(ColorRGBAf(0, 1, 0, 1));
    // Taken now because the reference is dead after the destruction; the id can still be resolved
    // and then gives null.
    const int32_t canvasID = canvas.GetInstanceID();
    ASSERT_EQ(renderer.GetCanvas(), &canvas);
    // The holder leaves the canvas's object, whose canvas is then destroyed.
    RectOf(holder).SetParent(nullptr, 0);
    DestroyObjectHighLevel(&canvas, true);
    EXPECT_EQ(PPtr<Canvas>::Resolve(canvasID), nullptr);
    EXPECT_EQ(renderer.GetCanvas(), nullptr);
    // Both setters have to work without a canvas to notify, and a null buffer with count zero is
    // accepted.
    renderer.SetColor(ColorRGBAf(0, 0, 1, 1));
    renderer.SetVertices(nullptr, 0);
}

TEST_F(CanvasComponentTest, ARendererWhoseCanvasGoesFindsTheCanvasAbove) {
    Canvas& outer = MakeCanvas("outer", Canvas::kWorldSpace);
    Canvas& inner = MakeCanvas("inner", Canvas::kWorldSpace, 0, &TransformOf(outer));
    CanvasRenderer& renderer = MakeRenderer("image", TransformOf(inner));
    inner.UpdateBatches();
    ASSERT_EQ(renderer.GetCanvas(), &inner);
    renderer.SetColor(ColorRGBAf(0, 1, 0, 1));
    ASSERT_EQ(Manager().GetDirtyRendererCount(inner), 1u);
    // Only the component goes. Its game object stays between the renderer and the outer canvas, so
    // the search upwards now passes it and ends at the outer one. The change counted as pending on
    // the inner canvas must not hold the renderer to it.
    DestroyObjectHighLevel(&inner, true);
    EXPECT_EQ(renderer.GetCanvas(), &outer);
    // The outer canvas now draws it.
    EXPECT_TRUE(outer.UpdateBatches());
    EXPECT_EQ(renderer.GetAbsoluteDepth(), 0);
    EXPECT_EQ(outer.GetRenderList().entries.size(), 1u);
}

TEST_F(CanvasComponentTest, OverlayRootsSortByOrderAndNestedCanvasesTakeTheRootsSettings) {
    Canvas& five = MakeCanvas("five", Canvas::kScreenSpaceOverlay, 5);
    Canvas& one = MakeCanvas("one", Canvas::kScreenSpaceOverlay, 1);
    Canvas& alsoOne = MakeCanvas("also one", Canvas::kScreenSpaceOverlay, 1);
    Canvas& world = MakeCanvas("world", Canvas::kWorldSpace);
    // Equal orders keep the order of creation, so "one" precedes "also one", and both precede
    // "five" although it was made first. The world canvas comes after the overlays.
    EXPECT_EQ(Manager().GetRootCanvases(), (std::vector<Canvas*>{&one, &alsoOne, &five, &world}));
    Canvas& nested = MakeCanvas("nested", Canvas::kWorldSpace, 0, &TransformOf(five));
    EXPECT_EQ(nested.GetParentCanvas(), &five);
    EXPECT_FALSE(nested.IsRootCanvas());
    // The four roots have the indices 0 to 3, so 4, the number of roots, means the canvas is not
    // among them.
    EXPECT_EQ(Manager().GetRootIndex(nested), 4);
    // The nested canvas was given world space but answers with its root's mode. The scale factor
    // is shared in the same way: setting it on the nested canvas changes the root.
    EXPECT_EQ(nested.GetRenderMode(), Canvas::kScreenSpaceOverlay);
    nested.SetScaleFactor(2.0f);
    EXPECT_EQ(five.GetScaleFactor(), 2.0f);
    five.SetScaleFactor(0.0f);
    // A scale of zero is raised to a small positive minimum, so the factor read back is not zero.
    EXPECT_EQ(nested.GetScaleFactor(), 0.0001f);

    // A re-sort orders each mode in its own places.
    five.SetSortingOrder(-1);
    EXPECT_EQ(Manager().GetRootCanvases(), (std::vector<Canvas*>{&five, &one, &alsoOne, &world}));
}

TEST_F(CanvasComponentTest, ARootSortOrdersEachModeInTheSlotsItHolds) {
    Camera& camera = MakeCamera("eye");
    // Like MakeCanvas, but the camera and the distance are also set before activation. Without its
    // camera the canvas would count as an overlay and be sorted among those.
    const auto cameraCanvas = [&](const char* name, float distance) -> Canvas& {
        GameObject& gameObject = MakeUIObject(name, nullptr, false);
        auto& canvas = static_cast<Canvas&>(AddComponentOf(gameObject, Canvas::kClassID));
        canvas.SetRenderMode(Canvas::kScreenSpaceCamera);
        canvas.SetCamera(&camera);
        canvas.SetPlaneDistance(distance);
        gameObject.Activate();
        return canvas;
    };
    Canvas& near = cameraCanvas("near", 50.0f);
    Canvas& five = MakeCanvas("five", Canvas::kScreenSpaceOverlay, 5);
    Canvas& far = cameraCanvas("far", 200.0f);
    Canvas& world = MakeCanvas("world", Canvas::kWorldSpace);
    Canvas& one = MakeCanvas("one", Canvas::kScreenSpaceOverlay, 1);
    // The camera canvases trade places only with each other, and so do the overlays. In the
    // expected list the camera canvases hold slots 0 and 3, the overlays 1 and 2, and the world
    // canvas 4; the distance of 200 comes before 50.
    Manager().SortRootCanvases();
    // The farther camera canvas first; overlays by order; the world canvas stays where it was.
    EXPECT_EQ(Manager().GetRootCanvases(), (std::vector<Canvas*>{&far, &one, &five, &near, &world}));
}

TEST_F(CanvasComponentTest, CameraModeWithoutACameraCountsAsOverlay) {
    Canvas& canvas = MakeCanvas("canvas", Canvas::kScreenSpaceCamera);
    // The chosen mode is kept and only the answer differs: once a camera is set, the same canvas
    // reports camera mode without another SetRenderMode.
    EXPECT_EQ(canvas.GetRenderMode(), Canvas::kScreenSpaceOverlay);
    Camera& camera = MakeCamera("eye");
    canvas.SetCamera(&camera);
    EXPECT_EQ(canvas.GetRenderMode(), Canvas::kScreenSpaceCamera);
}

TEST_F(CanvasComponentTest, AnOverlayRootCoversTheWindow) {
    Canvas& canvas = MakeCanvas("canvas", Canvas::kScreenSpaceOverlay);
    canvas.UpdateCanvasRectTransform(true);
    UI::RectTransform& rect = RectOf(*canvas.GetGameObject());
    // The test window is 200 by 100 pixels, and the root's centre goes to its middle, (100, 50).
    EXPECT_EQ(rect.GetSizeDelta().x, 200.0f);
    EXPECT_EQ(rect.GetSizeDelta().y, 100.0f);
    EXPECT_EQ(rect.GetPosition(), Vector3f(100, 50, 0));
    canvas.SetScaleFactor(2.0f);
    // The setter updates the rectangle itself. At scale 2 the width is 200 / 2 = 100 units, and
    // the local scale of 2 brings it back to 200 pixels.
    EXPECT_EQ(rect.GetSizeDelta().x, 100.0f);
    EXPECT_EQ(rect.GetLocalScale(), Vector3f(2, 2, 2));
}

TEST_F(CanvasComponentTest, ACanvasWithoutAlphaBatchesNothing) {
    Canvas& canvas = MakeCanvas("canvas", Canvas::kWorldSpace);
    // With an element to draw, the false below comes from the alpha and not from an empty canvas.
    MakeRenderer("image", TransformOf(canvas));
    auto& group = static_cast<CanvasGroup&>(AddComponentOf(*canvas.GetGameObject(), CanvasGroup::kClassID));
    group.SetAlpha(0.0f);
    EXPECT_FALSE(canvas.UpdateBatches());
}

TEST_F(CanvasComponentTest, ANestedCanvasIsDrawnAtItsPlaceholderAndNumbersItsRenderersThere) {
    Canvas& canvas = MakeCanvas("canvas", Canvas::kWorldSpace);
    CanvasRenderer& first = MakeRenderer("first", TransformOf(canvas));
    Canvas& nested = MakeCanvas("nested", Canvas::kWorldSpace, 0, &TransformOf(canvas));
    CanvasRenderer& inner = MakeRenderer("inner", TransformOf(nested));
    CanvasRenderer& last = MakeRenderer("last", TransformOf(canvas));
    EXPECT_TRUE(canvas.UpdateBatches());
    // Updated after the outer canvas, whose update gives the nested one its place in the
    // numbering.
    nested.UpdateBatches();
    const auto& entries = canvas.GetRenderList().entries;
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_TRUE(entries[1].instruction.isNestedCanvas);
    EXPECT_EQ(first.GetAbsoluteDepth(), 0);
    // The placeholder takes depth 1 and the nested canvas counts from there, so its first renderer
    // is also 1 and the outer canvas goes on with 2.
    EXPECT_EQ(inner.GetAbsoluteDepth(), 1);
    EXPECT_EQ(last.GetAbsoluteDepth(), 2);
    const CanvasMeshBatch& batch = canvas.GetBatchMap().at(0);
    // The first and last renderers share a material and a texture, yet the placeholder between
    // them keeps them in separate sub-meshes: drawn, nested, drawn.
    EXPECT_EQ(batch.subMeshIsNestedCanvas, (std::vector<uint8_t>{0, 1, 0}));
}

TEST_F(CanvasComponentTest, TheOverlayProjectionCoversTheScreenInPixels) {
    GetRenderManager().SetWindowRect(Rectf{0.0f, 0.0f, 640.0f, 480.0f});
    Canvas& canvas = MakeCanvas("canvas", Canvas::kScreenSpaceOverlay);
    canvas.UpdateCanvasRectTransform(true);
    const Matrix4x4f projection = canvas.GetOverlayViewProjection();
    // Clip space is 2 wide, so one pixel is 2 / 640 of it: 320 pixels from the centre land at 1,
    // the edge of the screen.
    EXPECT_FLOAT_EQ(projection.Get(0, 0), 2.0f / 640.0f);
    EXPECT_FLOAT_EQ(projection.Get(1, 1), 2.0f / 480.0f);
    EXPECT_FLOAT_EQ(projection.Get(2, 2), -0.001f);
    // The canvas's centre is the screen's.
    EXPECT_FLOAT_EQ(projection.Get(0, 3), 0.0f);
}

class CanvasMaterialTest : public CanvasComponentTest {
protected:
    // The shader services have to be in place before SetScript is given the source. The shader
    // pointer is assigned before the assertion because TearDown also runs after a failed set-up
    // and destroys it.
    void SetUp() override {
        CanvasComponentTest::SetUp();
        m_Device->HandOutTextureCombiners();
        ShaderLang::InstallShaderLangServices();
        ShaderLang::InitializeShaderLang();
        ShaderLang::ShaderLanguageServices::Install(true);
        m_Shader = static_cast<Shader*>(Object::Produce(Shader::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        ASSERT_TRUE(m_Shader->SetScript(UI::kUIDefaultShaderSource));
        m_Shader->SetName("UI/Default");
    }
    // The default materials are released first, while the shader they may use still exists. The
    // shader goes before the language services, which are then taken down in the reverse order of
    // set-up.
    void TearDown() override {
        UI::ReleaseDefaultUIMaterials();
        CanvasComponentTest::TearDown();
        DestroySingleObject(m_Shader);
        ShaderLang::ShaderLanguageServices::Install(false);
        ShaderLang::CleanupShaderLang();
        ShaderLang::RemoveShaderLangServices();
    }
    // Init turns the name into a property id. The material id must resolve, because the result is
    // used without a null check.
    static float Value(int32_t material, const char* name) {
        int32_t id = FastPropertyName::kNotInitialised;
        FastPropertyName::Init(id, name);
        return PPtr<Material>::Resolve(material)->GetFloat(id);
    }

    Shader* m_Shader = nullptr;
};

// Reads the global value that the render passes leave behind. An unset property gives -1, which
// cannot be mistaken for the 4 or 8 the test expects.
float GUIZTestMode() {
    int32_t id = FastPropertyName::kNotInitialised;
    FastPropertyName::Init(id, "orvex_GUIZTestMode");
    int32_t source = 0;
    const float* value = ShaderLang::GetGlobalPropertySheet()->GetFloat(id, source);
    return value != nullptr ? *value : -1.0f;
}

TEST_F(CanvasMaterialTest, WorldAndCameraCanvasesGoToTheCamerasAsSortedRenderersAndOverlaysCompareAlways) {
    Canvas& world = MakeCanvas("world", Canvas::kWorldSpace);
    MakeRenderer("a", TransformOf(world), 7);
    MakeRenderer("b", TransformOf(world), 8);
    Camera& camera = MakeCamera("eye");
    Canvas& inFront = MakeCanvas("in front", Canvas::kScreenSpaceCamera);
    inFront.SetCamera(&camera);
    MakeRenderer("c", TransformOf(inFront), 9);
    IntermediateRendererList& scene = GetRendererScene().GetIntermediateRenderers();
    // The scene's list is measured first, so the test counts only what the pass adds and can cut
    // the list back to this length afterwards.
    const size_t before = scene.GetRendererCount();
    CanvasManager::RenderWorldCanvases();
    EXPECT_EQ(GUIZTestMode(), 4.0f);
    // The elements have different materials, 7 and 8, so they cannot share a sub-mesh and the
    // world canvas yields two renderers.
    ASSERT_EQ(scene.GetRendererCount(), before + 2);
    // One renderer a sub-mesh, numbered across the pass.
    const auto* second = static_cast<const BaseRenderer*>(scene.GetSceneNodes()[before + 1].renderer);
    EXPECT_EQ(second->GetDistanceSortingOrder(), 2);
    CanvasManager::RenderCameraCanvases();
    // A camera canvas goes to its own camera's list and not to the scene's; one material makes one
    // renderer.
    EXPECT_EQ(camera.GetIntermediateRenderers().GetRendererCount(), 1u);
    scene.Truncate(before);
    camera.GetIntermediateRenderers().Truncate(0);

    CanvasManager::RenderOverlays();
    EXPECT_EQ(GUIZTestMode(), 8.0f);
}

TEST_F(CanvasMaterialTest, AMaskDrawsWithStencilCopiesOfItsMaterial) {
    Material* base = Material::CreateMaterial(*m_Shader, 0);
    Own(*base);
    int32_t stencil = FastPropertyName::kNotInitialised;
    FastPropertyName::Init(stencil, "_Stencil");
    // Set before the element becomes a mask, because the stencil values of both copies derive from
    // it.
    base->SetFloat(stencil, 1.0f);
    Canvas& canvas = MakeCanvas("canvas", Canvas::kWorldSpace);
    CanvasRenderer& mask = MakeRenderer("mask", TransformOf(canvas), base->GetInstanceID());
    mask.SetIsMask(true);
    const int32_t copy = mask.GetMaskStencilMaterial(), undo = mask.GetUnmaskStencilMaterial();
    ASSERT_NE(copy, 0);
    // The material's reference of 1 uses the lowest stencil bit, so the mask takes the next one,
    // 2. It tests the bits already in use (read mask 1), writes only its own (write mask 2), and
    // its reference is 1 + 2 = 3.
    EXPECT_EQ(Value(copy, "_StencilOp"), 2.0f);
    EXPECT_EQ(Value(copy, "_StencilReadMask"), 1.0f);
    EXPECT_EQ(Value(copy, "_StencilWriteMask"), 2.0f);
    EXPECT_EQ(Value(copy, "_Stencil"), 3.0f);
    // The second copy reads both bits, 1 + 2 = 3, so it applies where the mask was drawn. It
    // changes only bit 2, which leaves the enclosing bit 1 alone, and its colour mask of 0 keeps
    // it from drawing any colour.
    EXPECT_EQ(Value(undo, "_StencilOp"), 1.0f);
    EXPECT_EQ(Value(undo, "_ColorMask"), 0.0f);
    EXPECT_EQ(Value(undo, "_StencilReadMask"), 3.0f);
    EXPECT_EQ(Value(undo, "_StencilWriteMask"), 2.0f);
    EXPECT_EQ(Value(undo, "_Stencil"), 3.0f);

    // The mask's entry draws with the stencil-writing copy, its unmask entry after it with the other.
    canvas.UpdateBatches();
    const auto& entries = canvas.GetRenderList().entries;
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].instruction.materialID, copy);
    EXPECT_EQ(entries[1].instruction.materialID, undo);
    // The unmask entry refers back to the mask's entry, index 0, and not to its own position.
    EXPECT_EQ(entries[1].mainIndex, 0);
    mask.SetIsMask(false);
    // The stencil copies belong to the mask state: turning it off destroys the copy, so an id kept
    // from before resolves to null.
    EXPECT_EQ(PPtr<Material>::Resolve(copy), nullptr);
}

TEST_F(CanvasMaterialTest, TheDefaultMaterialFallsBackToTheErrorShaderReportedOnce) {
    // No shader of that name is registered: the error shader stands in, and the fault is told once.
    Shader::SetErrorShader(m_Shader);
    ConsoleCapture console;
    Material* material = UI::GetDefaultUIMaterial();
    ASSERT_NE(material, nullptr);
    EXPECT_STREQ(material->GetName(), "Default UI Material");
    EXPECT_EQ(material->GetHideFlags(), 13u);
    EXPECT_EQ(material->GetShader(), m_Shader);
    // A second request returns the same material and does not build another.
    EXPECT_EQ(UI::GetDefaultUIMaterial(), material);
    // The kept material is destroyed from outside, so the next request has to notice that and
    // build a new one. That repeats the search for the missing shader.
    DestroySingleObject(material);
    EXPECT_NE(UI::GetDefaultUIMaterial(), nullptr);
    const std::string log = console.GetText();
    EXPECT_NE(log.find("The shader \"UI/Default\" is missing"), std::string::npos) << log;
    // The first and last occurrence are the same, so the text appears once despite the rebuild;
    // the check above rules out that both are simply not found.
    EXPECT_EQ(log.find("is missing"), log.rfind("is missing"));
    EXPECT_STREQ(UI::GetDefaultUITextMaterial()->GetName(), "Default Text Material");
    // The error shader is global state, so it is cleared before TearDown destroys the shader it
    // points at.
    Shader::SetErrorShader(nullptr);
}

TEST_F(CanvasComponentTest, AScreenPointWithoutACameraHitsTheTurnedRectangleEdgesIncluded) {
    UI::RectTransform& rect = RectOf(MakeUIObject("element"));
    // The default rectangle is 100 by 100 around its position, so it covers 150 to 250 by 50 to
    // 150. Without a camera the screen point is compared with these world coordinates directly,
    // and x = 250 still counts as inside while 251 does not.
    rect.SetPosition(Vector3f(200, 100, 0));
    using UI::RectTransformUtility;
    struct Case { Vector2f point; bool inside; };
    const Case upright[] = {{{200, 100}, true}, {{250, 120}, true}, {{251, 100}, false}, {{200, 151}, false},
                            {{260, 100}, false}, {{245, 145}, true}};
    for (const Case& c : upright)
        EXPECT_EQ(RectTransformUtility::RectangleContainsScreenPoint(&rect, c.point, nullptr), c.inside)
            << c.point.x << ", " << c.point.y;
    // Turned by 45 degrees the square reaches 70.7 along the axes and no longer covers its corners.
    rect.SetRotation(Quaternionf(0.0f, 0.0f, 0.38268343f, 0.92387953f));
    // The turned square holds points whose distances along x and y add up to at most 70.7: 60 + 0
    // and 0 + 70 are inside, but 45 + 45 = 90 is not.
    const Case turned[] = {{{260, 100}, true}, {{245, 145}, false}, {{200, 170}, true}};
    for (const Case& c : turned)
        EXPECT_EQ(RectTransformUtility::RectangleContainsScreenPoint(&rect, c.point, nullptr), c.inside)
            << c.point.x << ", " << c.point.y;
    // Without a rectangle there is nothing to limit the hit, so even a point far off the screen
    // counts.
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(nullptr, {-1000, -1000}, nullptr));
}

TEST_F(CanvasComponentTest, AScreenPointWithACameraHitsTheRectangleOnTheCamerasRay) {
    Camera& camera = MakeCamera("eye");
    UI::RectTransform& rect = RectOf(MakeUIObject("element"));
    rect.SetSizeDelta({4, 4});
    rect.SetPosition(Vector3f(0, 0, 10));
    // (100, 50) is the middle of the 200 by 100 window, and the ray through it meets the 4 by 4
    // square. The ray through the window's corner passes outside it.
    EXPECT_TRUE(UI::RectTransformUtility::RectangleContainsScreenPoint(&rect, {100, 50}, &camera));
    EXPECT_FALSE(UI::RectTransformUtility::RectangleContainsScreenPoint(&rect, {0, 0}, &camera));
}

TEST_F(CanvasComponentTest, PixelAdjustingSnapsToTheRootCanvasGridOutsideWorldSpace) {
    Canvas& canvas = MakeCanvas("canvas", Canvas::kScreenSpaceOverlay);
    canvas.SetScaleFactor(2.0f);
    canvas.UpdateCanvasRectTransform(true);
    UI::RectTransform& element = RectOf(MakeUIObject("element", &TransformOf(canvas)));
    element.SetSizeDelta({100, 50});
    element.SetAnchoredPosition({0.3f, 0});
    using UI::RectTransformUtility;

    // Half-pixel steps of the canvas's grid, which starts at the canvas rectangle's corner (-50, -25).
    const Vector2f point = RectTransformUtility::PixelAdjustPoint({0.1f, 0.2f}, &element, &canvas);
    EXPECT_NEAR(point.x, 0.2f, 1e-5f);
    EXPECT_NEAR(point.y, 0.0f, 1e-5f);
    const Rectf rect = RectTransformUtility::PixelAdjustRect(&element, &canvas);
    // The left edge lies at -49.7, 0.6 pixels from the corner. It snaps to one pixel, -49.5, and
    // is -49.8 in the element's own space. The right edge moves by the same 0.2, so the width
    // stays 100.
    EXPECT_NEAR(rect.x, -49.8f, 1e-4f);
    EXPECT_NEAR(rect.y, -25.0f, 1e-4f);
    EXPECT_NEAR(rect.width, 100.0f, 1e-4f);
    EXPECT_NEAR(rect.height, 50.0f, 1e-4f);

    // Compared exactly, because in these cases the point must come back untouched and not merely
    // close after a trip through the grid.
    const auto unchanged = [](const Vector2f& p) { return p.x == 0.1f && p.y == 0.2f; };
    EXPECT_TRUE(unchanged(RectTransformUtility::PixelAdjustPoint({0.1f, 0.2f}, nullptr, &canvas)));
    EXPECT_EQ(RectTransformUtility::PixelAdjustRect(nullptr, &canvas), Rectf{});
    canvas.SetRenderMode(Canvas::kWorldSpace);
    EXPECT_TRUE(unchanged(RectTransformUtility::PixelAdjustPoint({0.1f, 0.2f}, &element, &canvas)));
    EXPECT_EQ(RectTransformUtility::PixelAdjustRect(&element, &canvas), element.GetRect());
}

} // namespace
} // namespace Orvex
