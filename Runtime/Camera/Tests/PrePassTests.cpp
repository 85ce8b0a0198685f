/*
 * Runs the light pre-pass on a recording device and checks the draws, stencil states and textures
 * that result. The plain tests cover the arithmetic: layer channels, stencil references, sort
 * order and light passes. The PrePass fixture builds materials, renderers and visible nodes for
 * the base pass and the whole loop, and PrePassLighting adds the built-in shader and meshes that
 * lights need. Draws land in one global list and device calls in the device's log, so tests clear
 * these before the part they measure. Caps, keywords, the active texture and the module registry
 * are global too and outlive a single call.
 */
#include "Runtime/Camera/PrePassRenderLoop.h"

#include "Runtime/Camera/ActiveLights.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraRenderTextureServices.h"
#include "Runtime/Camera/CullResults.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/LightManager.h"
#include "Runtime/Camera/PrePassBase.h"
#include "Runtime/Camera/PrePassFinal.h"
#include "Runtime/Camera/PrePassLighting.h"
#include "Runtime/Camera/PrePassShadows.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/Camera/ShadowCullData.h"
#include "Runtime/Camera/Shadows/ShadowKeywords.h"
#include "Runtime/Meshes/Tests/MeshTestSupport.h"
#include "Runtime/Shaders/BuiltinShaderServices.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/ShaderKeywords.h"
#include "Runtime/Shaders/TexEnv.h"
#include "Runtime/Testing/ConsoleCapture.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Camera/Tests/CameraTestEnvironment.h"
#include "Runtime/Camera/Tests/DepthTextureTestShaders.h"
#include "Runtime/Camera/Tests/TestRenderer.h"
#include "Runtime/Camera/VisibleNode.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceCaps.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/Tests/RenderTextureTestDevice.h"
#include "Runtime/Renderers/BatchRenderer.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Pass.h"
#include "Runtime/Shaders/RuntimeShader.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderLangModule.h"
#include "Runtime/Shaders/ShaderLangServices.h"
#include "Runtime/Shaders/ShaderState.h"
#include "Runtime/Shaders/ShaderTags.h"
#include "Runtime/Shaders/SubShader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace Orvex {
namespace {

using namespace ShaderLang;

// The mask 0x1F00 has bits 8 to 12 set, five layers for four channels. Layer 8 gets 11 - 8 = 3 and
// layer 11 gets 0; layer 12 is counted but gets -1, the same as a layer that is not excluded.
TEST(LightLayerChannels, TheFirstFourExcludedLayersTakeChannelsThreeToZero) {
    LightLayerChannels table;
    BuildLightLayerChannels(table, 0x1F00u);
    EXPECT_EQ(table.count, 5);
    for (int32_t layer = 0; layer < LightLayerChannels::kLayerCount; ++layer) {
        const int32_t expected = layer >= 8 && layer <= 11 ? 11 - layer : -1;
        EXPECT_EQ(table.channel[layer], expected) << layer;
    }
    // Building again into the used table must also wipe the channels of the first mask, hence the
    // count of 32 entries at -1.
    BuildLightLayerChannels(table, 0);
    EXPECT_EQ(table.count, 0);
    EXPECT_EQ(std::count(table.channel, table.channel + LightLayerChannels::kLayerCount, -1), 32);
}

// The reference is a sum: 128 for every object here, 64 when it is not baked, 32 when it lies
// beyond the shadow distance, and 1 << channel when it has a channel. The second case gives 128 +
// 64 + 32 + 4 = 228, while a baked object within the distance and with channel -1 is left with
// 128.
TEST(PrePassStencil, ReferenceMarksBakingShadowDistanceAndTheLayersChannel) {
    Matrix4x4f view;
    view.SetIdentity();
    struct Case {
        bool baked;
        float viewDepth;
        float extent;
        int32_t channel;
        int32_t expected;
    };
    const Case cases[] = {
        // 50 - 10 is within a shadow distance of 45, 50 - 4 is not.
        {false, 50.0f, 10.0f, 2, 196},
        {false, 50.0f, 4.0f, 2, 228},
        {true, 50.0f, 10.0f, 2, 132},
        {true, 30.0f, 0.0f, -1, 128},
        {false, 46.0f, 0.5f, 0, 225},
    };
    for (const Case& c : cases) {
        // The distance is tested at the nearest point of the bounds. With an identity view the
        // extent counts unchanged along the depth axis, so the last case gives 46 - 0.5 = 45.5,
        // still beyond 45.
        const bool within = IsWithinShadowDistance(c.viewDepth, Vector3f(c.extent, c.extent, c.extent), view, 45.0f);
        EXPECT_EQ(PrePassStencilReference(c.baked, within, c.channel), c.expected)
            << c.baked << " " << c.viewDepth << " " << c.extent << " " << c.channel;
    }
}

TEST(PrePassOrder, KeysDecideInTurnAndEqualObjectsKeepTheirListOrder) {
    RenderObjectList list(7);
    // Later keys first: each object differs from the next in one key, so the sort must weigh them.
    list[0].sortingLayer = 1;
    // Object 1 has the higher sorting order but the lower sorting layer, and it sorts ahead of
    // object 0, so the layer must weigh more than the order.
    list[1].sortingOrder = 1;
    list[2].queue = 2001;
    list[3].lightmapIndex = 3;
    list[4].staticBatchId = 0;
    list[5].staticBatchId = 9;
    for (size_t i = 0; i < list.size(); ++i) {
        // Objects without a queue get 2000, which leaves object 2 alone at 2001.
        list[i].queue = list[i].queue == 0 ? 2000 : list[i].queue;
        // The distances rise with the index while the expected order nearly reverses it, so
        // distance cannot be what decides between objects that differ in a heavier key.
        list[i].sortDistance = static_cast<float>(i);
        // The index also serves as a label: it travels with the object and is read back after the
        // sort.
        list[i].materialIndex = static_cast<uint16_t>(i);
    }
    // Objects 5 and 6 now agree in distance and static batch, which leaves only their place in the
    // list to separate them.
    list[6].sortDistance = list[5].sortDistance;
    list[6].staticBatchId = 9;
    SortPrePassObjects(list);
    std::vector<int32_t> order;
    for (const RenderObject& object : list)
        order.push_back(object.materialIndex);
    // A lightmap (3 before none, 255), static batch 9 before 0, list order between the equal 5 and
    // 6, then queue, sorting order and sorting layer.
    EXPECT_EQ(order, (std::vector<int32_t>{3, 5, 6, 4, 2, 1, 0}));
}

// The names of the renderers drawn alone, and the batches drawn, in order.
std::vector<std::string> s_PrePassDraws;

// Installed as the batch function for mesh renderers. It logs the size of the run instead of
// drawing it, so a merged run reads differently from objects drawn by name.
void RecordPrePassBatch(const BatchInstance*, size_t count, const VertexChannelBindings&) {
    s_PrePassDraws.push_back("batch of " + std::to_string(count));
}

class PrePassRenderer : public TestRenderer {
public:
    PrePassRenderer(const char* name, const Vector3f& centre, int32_t layer)
        : TestRenderer(centre, 0.5f, layer), m_Name(name) {}
    // Logs the name before the base draws, so s_PrePassDraws holds the order in which single
    // renderers were reached.
    void Render(int32_t subsetIndex, const VertexChannelBindings& channels) override {
        s_PrePassDraws.push_back(m_Name);
        TestRenderer::Render(subsetIndex, channels);
    }
    int32_t GetStaticBatchIndex() const override { return m_StaticBatch; }

    // At 0 the renderer counts as not statically batched and is drawn in a run of its own.
    int32_t m_StaticBatch = 0;

private:
    std::string m_Name;
};

// Records as its base does, hands out render surfaces and keeps the last stencil description made.
class StencilRecordingDevice : public RecordingGfxDevice {
public:
    StencilRecordingDevice() { HandOutRenderSurfaces(); }
    // Keeps a copy of each description in order of creation, so a test can pick a pass's state by
    // position. The base still makes the state, as the caller needs the pointer it returns.
    const StencilState* CreateStencilState(const StencilState& description) override {
        m_LastStencil = description;
        m_Stencils.push_back(description);
        return RecordingGfxDevice::CreateStencilState(description);
    }
    // Only counts the request, which is enough to tell a resolved depth texture from one drawn by
    // a further pass.
    void ResolveDepthIntoTexture(RenderSurfaceHandle, RenderSurfaceHandle) override { ++m_DepthResolves; }
    // Kept as the Metal device keeps it.
    void SetRenderPassFlag(int32_t value) override {
        m_RenderPassFlag = value;
        m_RenderPassFlags.push_back(value);
    }
    int32_t GetRenderPassFlag() const override { return m_RenderPassFlag; }
    int32_t m_RenderPassFlag = 0;
    // Holds each value set, in order, so a change made during the render and undone at its end can
    // still be seen.
    std::vector<int32_t> m_RenderPassFlags;
    // Stands in for the device of that renderer kind.
    void SetRendererKind(int32_t kind) { m_Renderer = kind; }
    StencilState m_LastStencil;
    std::vector<StencilState> m_Stencils;
    int32_t m_DepthResolves = 0;
};

class PrePass : public CameraTest {
protected:
    void SetUp() override {
        CameraTest::SetUp();
        // The global device is unset before the assignment below destroys whatever m_Device held,
        // so it does not point at a dead object in between.
        SetGfxDevice(nullptr);
        m_Device = std::make_unique<StencilRecordingDevice>();
        SetGfxDevice(m_Device.get());
        InstallShaderLangServices();
        InitializeShaderLang();
        // Saved before the lines below change the caps; TearDown copies the values back so that no
        // test sees another's settings.
        m_SavedCaps = GetGfxDeviceCaps();
        GetGfxDeviceCaps().maxRenderTextureSize = 256;
        for (const int32_t format : {0, 1})
            GetGfxDeviceCaps().supportsRenderTextureFormat[format] = true;
        InstallModuleInterface<RenderTextureCameraServices>(&GetCameraRenderTextureServices());
        BatchRenderer::SetBatchFunction(kRendererMesh, &RecordPrePassBatch);
        s_PrePassDraws.clear();
        m_Camera = &MakeCamera("eye");
        m_Target = &MakeRenderTexture(64, 32);
        GetRenderManager().SetCurrentCamera(m_Camera);
        // Carries a pass for the base and one for the final pass, so its objects are drawn twice
        // by the whole loop. The forward material has neither pass, which is why the base pass
        // hands its objects back.
        m_PrePassMaterial = &MakeMaterial({"PrePassBase", "PrePassFinal"});
        m_ForwardMaterial = &MakeMaterial({"ForwardBase"});
    }
    void TearDown() override {
        GetRenderManager().SetCurrentCamera(nullptr);
        BatchRenderer::SetBatchFunction(kRendererMesh, nullptr);
        InstallModuleInterface<RenderTextureCameraServices>(nullptr);
        // Nodes hold raw pointers to the renderers, so they are cleared first.
        m_Nodes.clear();
        m_Renderers.clear();
        CameraTest::TearDown();
        CleanupShaderLang();
        RemoveShaderLangServices();
        // The saved copy is of the base type, so the cast assigns just those values of the global
        // caps.
        static_cast<GfxDeviceCapsValues&>(GetGfxDeviceCaps()) = m_SavedCaps;
    }

    // Builds one sub-shader with a normal pass for each light mode, in the order given, wraps it
    // in a shader and returns a material on that shader. Shader and material are both passed to
    // Own, so callers keep plain references and delete nothing.
    Material& MakeMaterial(std::initializer_list<const char*> lightModes) {
        auto subShader = std::make_unique<SubShader>();
        for (const char* lightMode : lightModes) {
            Pass* pass = new Pass(kPassNormal);
            pass->GetTags()[GetShaderTagID("LIGHTMODE")] = GetShaderTagID(lightMode);
            // Comes after the tag has been written, so that the pass's light mode follows the new
            // tag.
            pass->UpdateLightMode();
            subShader->AddPass(pass);
        }
        auto form = std::make_unique<RuntimeShader>();
        form->subShaders.push_back(std::move(subShader));
        form->PostLoad();
        auto* shader =
            static_cast<Shader*>(Object::Produce(Shader::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        // Moves the form into the shader; the local pointer is null from here on.
        shader->SetRuntimeShader(std::move(form), "Test/PrePass");
        Own(*shader);
        Material* material = Material::CreateMaterial(*shader, 0);
        Own(*material);
        return *material;
    }

    // A render object of a new renderer at the depth ahead of the camera.
    RenderObject& AddObject(RenderObjectList& list, const char* name, float depth, Material& material,
                            int32_t layer = 0) {
        // Each renderer is allocated by itself, so its address stays good for the node when the
        // vector grows.
        auto& renderer = *m_Renderers.emplace_back(
            std::make_unique<PrePassRenderer>(name, Vector3f(0.0f, 0.0f, depth), layer));
        renderer.AddMaterial(PPtr<Material>(material.GetInstanceID()));
        renderer.UpdateTransformInfo();
        VisibleNode& node = m_Nodes.emplace_back();
        // Copies only the transform part of the node, and only after UpdateTransformInfo has
        // brought the renderer's copy up to date.
        static_cast<TransformInfo&>(node) = renderer.GetTransformInfo();
        node.renderer = &renderer;
        node.lodFade = 0.999f;
        // The reference returned points into the list. A caller that keeps it while adding more
        // objects has to reserve room first, or the list may move its elements and leave it
        // dangling.
        RenderObject& object = list.emplace_back();
        object.material = &material;
        object.materialID = material.GetInstanceID();
        object.shader = material.GetShader();
        object.node = &node;
        object.viewDepth = depth;
        // The negated depth makes farther objects smaller: a depth of 5 gives -5 and one of 6
        // gives -6.
        object.sortDistance = -depth;
        return object;
    }

    // "a" at LOD fade 0.5 and "b" at the fade, both of the static batch.
    RenderObjectList MakeFadedPair(int32_t staticBatch, float secondFade) {
        RenderObjectList list;
        // The reference a is still used after b has been added, so the list must not reallocate
        // between the two.
        list.reserve(2);
        RenderObject& a = AddObject(list, "a", 5.0f, *m_PrePassMaterial);
        RenderObject& b = AddObject(list, "b", 6.0f, *m_PrePassMaterial);
        // Objects see their node as const, but the node itself lives in m_Nodes and is not const,
        // so writing through the cast is allowed.
        const_cast<VisibleNode*>(a.node)->lodFade = 0.5f;
        const_cast<VisibleNode*>(b.node)->lodFade = secondFade;
        // AddObject appends one renderer each time, so the last two entries belong to a and b even
        // when earlier calls left others in the vector.
        m_Renderers[m_Renderers.size() - 2]->m_StaticBatch = staticBatch;
        m_Renderers.back()->m_StaticBatch = staticBatch;
        return list;
    }

    // Runs the base pass alone over the list in its given order, without sorting. Objects that
    // have no base pass are added to forward, and the returned normals texture stays a temporary
    // of the camera's render loop.
    RenderTexture* RunBase(RenderObjectList& list, RenderObjectList& forward) {
        BatchRenderer batch;
        PrePassContext context{m_Camera->GetRenderLoop(), list, batch, {}};
        for (size_t i = 0; i < list.size(); ++i)
            context.order.push_back(static_cast<int32_t>(i));
        LightLayerChannels channels;
        // Layer 9 is the only excluded layer here, so it takes the first channel, 3, and adds 1 <<
        // 3 = 8 to an object's stencil reference.
        BuildLightLayerChannels(channels, 1u << 9);
        PrePassReceiverBounds bounds;
        return RenderPrePassBase(context, *m_Target, channels, forward, bounds);
    }

    // Picks the stencil calls out of the device log in order; the second number in each is the
    // reference value.
    std::vector<std::string> StencilCalls() const {
        std::vector<std::string> found;
        for (const std::string& call : m_Device->GetCalls())
            if (call.rfind("SetStencilState(", 0) == 0)
                found.push_back(call);
        return found;
    }

    GfxDeviceCapsValues m_SavedCaps;
    ScopedTemporaryPool m_Pool;
    Camera* m_Camera = nullptr;
    RenderTexture* m_Target = nullptr;
    Material* m_PrePassMaterial = nullptr;
    Material* m_ForwardMaterial = nullptr;
    std::vector<std::unique_ptr<PrePassRenderer>> m_Renderers;
    // A deque keeps its elements in place when it grows at the end, so the node pointers held by
    // render objects stay valid.
    std::deque<VisibleNode> m_Nodes;
};

TEST_F(PrePass, BasePassDrawsPrePassObjectsWithTheirStencilAndHandsTheRestBack) {
    RenderObjectList list;
    list.reserve(3);
    AddObject(list, "lit", 5.0f, *m_PrePassMaterial, 9);
    AddObject(list, "forward", 6.0f, *m_ForwardMaterial);
    RenderObject& lightmapped = AddObject(list, "lightmapped", 7.0f, *m_PrePassMaterial);
    // Any lightmap index but the default makes the object baked for the stencil, even index 0, so
    // it loses the 64 that the object named lit gets.
    lightmapped.lightmapIndex = 0;
    RenderObjectList forward;
    m_Device->ClearCalls();
    // As the loop runs it: the base pass owns the stencil.
    SetPassStencilEnabled(false);
    RenderTexture* normals = RunBase(list, forward);
    SetPassStencilEnabled(true);
    ASSERT_NE(normals, nullptr);
    EXPECT_EQ(normals->GetColorFormat(), 0);
    EXPECT_EQ(m_Camera->GetRenderLoop().GetTemporaryCount(), 1u) << "kept for release after the render";
    // Only the PREPASSBASE pass draws; layer 9 is the table's only excluded layer, channel 3. The
    // shadow distance is 0 here, so every object lies beyond it.
    EXPECT_EQ(s_PrePassDraws, (std::vector<std::string>{"lit", "lightmapped"}));
    // The first is 128 + 64 + 32 + 8: not baked, beyond the distance, channel 3. The second is 128
    // + 32, baked and with no channel.
    EXPECT_EQ(StencilCalls(), (std::vector<std::string>{"SetStencilState(1 232)", "SetStencilState(1 160)"}));
    ASSERT_EQ(forward.size(), 1u);
    // Compares the node pointers, which shows that the very object with the forward material came
    // back and not one like it.
    EXPECT_EQ(forward[0].node, list[1].node);
    const StencilState* stencil = &static_cast<StencilRecordingDevice&>(*m_Device).m_LastStencil;
    EXPECT_TRUE(stencil->enabled);
    EXPECT_EQ(stencil->readMask, 255);
    // 239 is 255 - 16. The base pass leaves the bit of value 16 alone, as the lights use it to
    // mark their volumes.
    EXPECT_EQ(stencil->writeMask, 239);
    EXPECT_EQ(stencil->frontCompare, kFuncAlways);
    EXPECT_EQ(stencil->backCompare, kFuncAlways);
    EXPECT_EQ(stencil->frontPass, 2);
    EXPECT_EQ(stencil->backPass, 2);
    EXPECT_EQ(stencil->frontFail, 0);
    EXPECT_EQ(stencil->frontDepthFail, 0);
}

TEST_F(PrePass, StaticBatchedNeighboursShareARunOnlyWithinTheFadeTolerance) {
    struct Case {
        int32_t staticBatch;
        float secondFade;
        std::vector<std::string> expected;
    };
    // The first renderer fades at 0.5, so the first case differs by 0.04 and merges, while the
    // second differs by 0.1 and splits.
    const Case cases[] = {
        {1, 0.54f, {"batch of 2"}},
        {1, 0.6f, {"a", "b"}},
        // Not statically batched: always a run of its own.
        {0, 0.5f, {"a", "b"}},
    };
    for (const Case& c : cases) {
        RenderObjectList list = MakeFadedPair(c.staticBatch, c.secondFade);
        s_PrePassDraws.clear();
        RenderObjectList forward;
        RunBase(list, forward);
        EXPECT_EQ(s_PrePassDraws, c.expected) << c.staticBatch << " " << c.secondFade;
    }
}

TEST_F(PrePass, ExcludedLayersComeFromTheEnabledLightsMasks) {
    struct Case {
        std::vector<uint32_t> masks;
        uint32_t expected;
    };
    // The masks are ANDed and the result inverted: a light for every layer and one for all but 9
    // leave out layer 9. With no lights, or only masks of 0, the answer is 0 and not every layer.
    const Case cases[] = {
        {{}, 0u},
        {{0u, 0u}, 0u},
        {{~0u, ~0u}, 0u},
        {{~0u, ~(1u << 9)}, 1u << 9},
        // A mask of 0 lights nothing and is left out of the AND.
        {{~(1u << 3), 0u, ~(1u << 9)}, (1u << 3) | (1u << 9)},
    };
    for (const Case& c : cases) {
        std::vector<Light*> made;
        for (uint32_t mask : c.masks) {
            Light& light = MakeLight("lamp", kLightPoint);
            light.SetCullingMask(mask);
            made.push_back(&light);
        }
        EXPECT_EQ(ComputeExcludedLightLayers(GetLightManager()), c.expected) << c.masks.size();
        // The lights would otherwise stay registered and take part in the next case's AND.
        for (Light* light : made)
            GetLightManager().Remove(*light);
    }
    LightLayerChannels table;
    // Both layers are excluded now, so 3 takes channel 3 and 9 moves down to channel 2, giving 128
    // + 64 + 4 = 196.
    BuildLightLayerChannels(table, (1u << 3) | (1u << 9));
    // Layer 9 is the second excluded layer.
    EXPECT_EQ(table.channel[9], 2);
    EXPECT_EQ(PrePassStencilReference(false, true, table.channel[9]), 196);
}

TEST_F(PrePass, APrePassCameraDrawsTheBaseAndForwardObjectsAndGivesThePassStencilBack) {
    // The cap is switched on before culling, and the check on the cull results makes sure the
    // pre-pass path was really the one chosen.
    GetGfxDeviceCaps().hasLightPrePass = true;
    m_Camera->SetRenderingPath(Camera::kPathPrePass);
    m_Camera->SetFar(100.0f);
    std::vector<std::unique_ptr<PrePassRenderer>> inScene;
    for (const auto& [name, material] :
         {std::pair<const char*, Material*>{"pre-pass", m_PrePassMaterial}, {"forward", m_ForwardMaterial}}) {
        // A depth of 10 lies well within the far plane of 100, so both renderers survive the cull.
        auto& renderer = *inScene.emplace_back(std::make_unique<PrePassRenderer>(name, Vector3f(0, 0, 10), 0));
        renderer.AddMaterial(PPtr<Material>(material->GetInstanceID()));
        JoinRendererScene(renderer);
    }
    CullResults results;
    m_Camera->Cull(results);
    ASSERT_EQ(results.sceneCullParameters.renderingPath, Camera::kPathPrePass);
    m_Camera->Render(results, Camera::kRenderSetTarget);
    // The scene must let go of the renderers before inScene destroys them at the end of the test.
    for (auto& renderer : inScene)
        LeaveRendererScene(*renderer);
    // Base pass, final pass, forward loop.
    EXPECT_EQ(s_PrePassDraws, (std::vector<std::string>{"pre-pass", "pre-pass", "forward"}));
    EXPECT_TRUE(IsPassStencilEnabled());
    EXPECT_EQ(m_Camera->GetRenderLoop().GetTemporaryCount(), 0u) << "released after the render";
}

TEST_F(PrePass, TheDepthTextureIsDrawnOnGLES20ResolvedOnGLES30AndTheNormalsBufferElsewhere) {
    auto& device = static_cast<StencilRecordingDevice&>(*m_Device);
    m_Camera->SetCurrentTargetTexture(m_Target);
    struct Case {
        int32_t kind;
        int32_t depthFormat;
        bool resolved;
        int32_t resolves;
        // Two draws are the base and final passes of the single object. A third means the depth
        // texture needed a pass of its own.
        size_t draws;
    };
    const Case cases[] = {
        // The pre-pass objects drawn a third time, into a depth texture of their own.
        {8, 1, true, 0, 3},
        {10, 1, true, 0, 3},
        {11, 1, true, 1, 2},
        // The normals buffer, used with the target's depth.
        {16, 0, false, 0, 2},
    };
    for (const Case& c : cases) {
        device.SetRendererKind(c.kind);
        // The device serves all the cases, so the count starts again for each kind.
        device.m_DepthResolves = 0;
        s_PrePassDraws.clear();
        RenderObjectList list;
        AddObject(list, "object", 5.0f, *m_PrePassMaterial);
        PrePassOutputs outputs;
        PrePassRenderLoop(m_Camera->GetRenderLoop(), list, ActiveLights(), false, outputs);
        ASSERT_NE(outputs.depthTexture, nullptr) << c.kind;
        EXPECT_EQ(outputs.depthTexture->GetColorFormat(), c.depthFormat) << c.kind;
        EXPECT_EQ(outputs.depthResolved, c.resolved) << c.kind;
        EXPECT_EQ(device.m_DepthResolves, c.resolves) << c.kind;
        EXPECT_EQ(s_PrePassDraws.size(), c.draws) << c.kind;
        EXPECT_TRUE(IsPassStencilEnabled()) << c.kind;
        // The loop binds several textures of its own and has to hand back the camera's target as
        // the active one.
        EXPECT_EQ(RenderTexture::GetActive(), m_Target) << c.kind;
        // The depth texture in outputs is a temporary of the render loop, so it is released only
        // after the checks that read it.
        m_Camera->GetRenderLoop().ReleaseTemporaries(false);
    }
    device.SetRendererKind(4);
    // The target is still active after the loop, so it is unbound before the fixture takes it
    // down.
    RenderTexture::SetActive(nullptr);
}

TEST_F(PrePass, ForwardObjectsGoIntoTheDepthForTheDepthTextureOrTheMainLightsShadows) {
    DepthTextureTestShaders depthShaders;
    GetGfxDeviceCaps().hasDepthTextures = true;
    m_Camera->SetCurrentTargetTexture(m_Target);
    Material& forwardOpaque = MakeMaterial({"ForwardBase"});
    // MakeMaterial sets only the light mode tags of passes, so this material gets its RenderType
    // on the sub-shader by hand.
    forwardOpaque.GetShader()->GetRuntimeShader()->subShaders[0]->tags[GetShaderTagID("RenderType")] =
        GetShaderTagID("Opaque");
    Light& sun = MakeLight("sun", kLightDirectional);
    sun.SetShadows(1);
    ActiveLights shadowed;
    // The flag and the list entry are filled in by hand because no culling runs here to collect
    // the lights.
    shadowed.hasMainLight = true;
    shadowed.lights.emplace_back().light = &sun;
    struct Case {
        uint32_t depthMode;
        bool shadowedMainLight;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {Camera::kDepthTextureDepth, false, {"receiver", "caster only"}},
        // Only what receives the main light's shadows, in list order.
        {0, true, {"receiver"}},
        {0, false, {}},
    };
    for (const Case& c : cases) {
        m_Camera->SetDepthTextureMode(c.depthMode);
        s_PrePassDraws.clear();
        RenderObjectList list;
        list.reserve(2);
        AddObject(list, "receiver", 5.0f, forwardOpaque);
        AddObject(list, "caster only", 6.0f, forwardOpaque);
        // The object just added owns the last renderer, so only "caster only" stops receiving
        // shadows.
        m_Renderers.back()->SetReceiveShadows(false);
        PrePassOutputs outputs;
        PrePassRenderLoop(m_Camera->GetRenderLoop(), list, c.shadowedMainLight ? shadowed : ActiveLights(), false,
                          outputs);
        // Both objects are still left for the forward loop; drawing them into the depth does not
        // take them off its list.
        EXPECT_EQ(outputs.forwardObjects.size(), 2u);
        EXPECT_EQ(s_PrePassDraws, c.expected) << c.depthMode << " " << c.shadowedMainLight;
        m_Camera->GetRenderLoop().ReleaseTemporaries(false);
    }
    RenderTexture::SetActive(nullptr);
}

TEST(PrePassLights, StencilPassesFollowTheLightmappingClassAndTheExcludedChannels) {
    LightLayerChannels channels;
    BuildLightLayerChannels(channels, (1u << 3) | (1u << 9));
    // Every layer but 9, whose channel is 2.
    const int32_t z = ComputeExcludedChannels(~(1u << 9), channels);
    // Layer 9 is the one the light's mask leaves out, and its channel 2 gives 1 << 2 = 4. With
    // both layers left out the sum is 8 + 4 = 12.
    EXPECT_EQ(z, 4);
    EXPECT_EQ(ComputeExcludedChannels(~0u, channels), 0);
    EXPECT_EQ(ComputeExcludedChannels(~((1u << 3) | (1u << 9)), channels), 12);
    struct Case {
        int32_t lightmapping;
        bool dual;
        int32_t count;
        int32_t reference[2];
        int32_t readMask[2];
    };
    // The channels go into the read mask but not the reference, so objects in a left-out layer
    // fail: a stored 196 under mask 196 stays 196 and misses 192. The second pass of a pair wants
    // 128 under 224 + 4, which takes baked objects within the shadow distance (128) and refuses
    // those beyond it (160).
    const Case cases[] = {
        {0, false, 1, {128, 0}, {128 + 4, 0}},
        {0, true, 1, {128, 0}, {128 + 4, 0}},
        {1, false, 1, {192, 0}, {192 + 4, 0}},
        {1, true, 2, {192, 128}, {192 + 4, 224 + 4}},
        {2, true, 2, {192, 128}, {192 + 4, 224 + 4}},
    };
    for (const Case& c : cases) {
        const PrePassLightPasses passes = GetPrePassLightPasses(c.lightmapping, c.dual, z);
        ASSERT_EQ(passes.count, c.count) << c.lightmapping << " " << c.dual;
        for (int32_t i = 0; i < c.count; ++i) {
            EXPECT_EQ(passes.reference[i], c.reference[i]) << c.lightmapping << " " << c.dual << " " << i;
            EXPECT_EQ(passes.readMask[i], c.readMask[i]) << c.lightmapping << " " << c.dual << " " << i;
        }
    }
    // A point light gets the finer sphere at 0.3 and the plainer one at 0.2, so the switch lies
    // between the two. A spot light gets the pyramid even at 0.9.
    EXPECT_STREQ(GetLightVolumeMeshName(kLightPoint, 0.3f), "icosphere.fbx");
    EXPECT_STREQ(GetLightVolumeMeshName(kLightPoint, 0.2f), "icosahedron.fbx");
    EXPECT_STREQ(GetLightVolumeMeshName(kLightSpot, 0.9f), "pyramid.fbx");
    // Hard only under quality 1, whatever the light asks.
    EXPECT_EQ(GetPrePassShadowType(2, 1), 1);
    EXPECT_EQ(GetPrePassShadowType(2, 2), 2);
    EXPECT_EQ(GetPrePassShadowType(0, 1), 0);
}

// Turns a property name into its ID by way of Init, which is handed an ID that still holds the
// not-initialised value.
int32_t PropertyIDForTest(const char* name) {
    int32_t id = FastPropertyName::kNotInitialised;
    FastPropertyName::Init(id, name);
    return id;
}

// The lighting shader, and the light volumes by file name (none when missing), with the names asked.
class PrePassBuiltins : public BuiltinShaderServices {
public:
    // Installs itself as the built-in shader service and uninstalls in the destructor, so only one
    // can be in use at a time and its lifetime bounds that of the service.
    explicit PrePassBuiltins(Shader& lighting) : m_Lighting(lighting) {
        InstallModuleInterface<BuiltinShaderServices>(this);
    }
    ~PrePassBuiltins() override { InstallModuleInterface<BuiltinShaderServices>(nullptr); }
    // The lighting shader also stands in for "Diffuse", the default material's, which marks volumes.
    Shader* LoadBuiltinShader(const char* name) override {
        const std::string wanted(name);
        return wanted == "Hidden/Internal-PrePassLighting" || wanted == "Diffuse" ? &m_Lighting : nullptr;
    }
    Mesh* LoadBuiltinMesh(const char* name) override {
        // Logged before the check for missing meshes, so a failed request shows up in the list as
        // well.
        m_MeshesAsked.emplace_back(name);
        if (!m_HasMeshes)
            return nullptr;
        // The handle is kept because the caller gets a bare pointer; without it the mesh would
        // have no owner in this class.
        m_Meshes.push_back(MakeMesh());
        return m_Meshes.back().get();
    }
    bool m_HasMeshes = true;
    std::vector<std::string> m_MeshesAsked;

private:
    Shader& m_Lighting;
    std::vector<MeshHandle> m_Meshes;
};

class PrePassLighting : public PrePass {
protected:
    void SetUp() override {
        PrePass::SetUp();
        m_Camera->SetCurrentTargetTexture(m_Target);
        // The shader needs a pass that lights can be drawn with, so one is borrowed from a
        // material made for the purpose. PrePass::SetUp has to run first, since MakeMaterial
        // relies on the shader services.
        m_Builtins = std::make_unique<PrePassBuiltins>(*MakeMaterial({"Always"}).GetShader());
    }
    void TearDown() override {
        // The lighting and default materials use the shader these builtins supply, so both are
        // cleaned up before the service is removed and the base destroys the shaders.
        CleanupPrePassLightingMaterial();
        if (Material* marker = Material::GetDefaultMaterial())
            DestroySingleObject(marker);
        m_Builtins.reset();
        PrePass::TearDown();
    }

    // The reference returned points into the lights vector, so it is good only until the next
    // light is added. The screen rectangle is half the width of the screen, and its height is what
    // the choice of volume mesh goes by.
    ActiveLight& AddLight(ActiveLights& lights, int32_t type, float screenHeight) {
        Light& light = MakeLight("lamp", type, Vector3f(0.0f, 0.0f, 5.0f));
        ActiveLight& active = lights.lights.emplace_back();
        active.light = &light;
        active.visibleOnScreen = true;
        active.screenRect = Rectf{0.25f, 0.25f, 0.5f, screenHeight};
        return active;
    }

    // Renders one object and the lights through the whole pre-pass.
    PrePassOutputs Render(const ActiveLights& lights) {
        RenderObjectList list;
        AddObject(list, "object", 5.0f, *m_PrePassMaterial);
        PrePassOutputs outputs;
        // Calls and stencil descriptions start afresh, so counts taken afterwards cover this
        // render alone. Mesh requests and s_PrePassDraws are not cleared here, and temporaries
        // stay until the caller releases them.
        m_Device->ClearCalls();
        static_cast<StencilRecordingDevice&>(*m_Device).m_Stencils.clear();
        PrePassRenderLoop(m_Camera->GetRenderLoop(), list, lights, false, outputs);
        return outputs;
    }

    size_t CountCalls(const std::string& prefix) const {
        const auto& calls = m_Device->GetCalls();
        return static_cast<size_t>(std::count_if(calls.begin(), calls.end(), [&](const std::string& call) {
            return call.rfind(prefix, 0) == 0;
        }));
    }

    std::unique_ptr<PrePassBuiltins> m_Builtins;
};

TEST_F(PrePassLighting, APointLightMarksItsVolumeThenLightsOnlyThePixelsInsideIt) {
    auto& device = static_cast<StencilRecordingDevice&>(*m_Device);
    ActiveLights lights;
    AddLight(lights, kLightPoint, 0.3f);
    // A value other than 0 shows that the loop puts back what it found and does not just set a
    // fixed flag. This call makes the first entry of the list checked at the end.
    device.SetRenderPassFlag(7);
    Render(lights);
    EXPECT_EQ(m_Builtins->m_MeshesAsked, (std::vector<std::string>{"icosphere.fbx"}));
    EXPECT_EQ(CountCalls("ImmediateBegin"), 0u) << "drawn as its volume";
    // Base pass, disabled, marking, lighting.
    ASSERT_EQ(device.m_Stencils.size(), 4u);
    // The descriptions come in order of creation, so index 2 is the marking state and index 3 the
    // lighting state.
    const StencilState& mark = device.m_Stencils[2];
    EXPECT_EQ(mark.writeMask, 16);
    EXPECT_EQ(mark.frontCompare, kFuncAlways);
    EXPECT_EQ(mark.frontDepthFail, 5);
    EXPECT_EQ(mark.backDepthFail, 5);
    EXPECT_EQ(mark.frontPass, 0);
    const StencilState& light = device.m_Stencils[3];
    // Together with the reference 144 = 128 + 16, the equal test passes only where the base pass
    // drew an object and the volume left its mark.
    EXPECT_EQ(light.readMask, 128 + 16);
    // Restricts the clearing below to the mark, so the bits that the base pass wrote survive for
    // later lights.
    EXPECT_EQ(light.writeMask, 16);
    EXPECT_EQ(light.frontCompare, kFuncEqual);
    // Drawing the light clears the marks for the next one.
    EXPECT_EQ(light.frontPass, 1);
    EXPECT_EQ(light.frontFail, 1);
    EXPECT_EQ(light.backDepthFail, 1);
    const std::vector<std::string> stencilCalls = StencilCalls();
    EXPECT_NE(std::find(stencilCalls.begin(), stencilCalls.end(), "SetStencilState(1 192)"), stencilCalls.end());
    EXPECT_NE(std::find(stencilCalls.begin(), stencilCalls.end(), "SetStencilState(1 144)"), stencilCalls.end());
    EXPECT_EQ(device.m_RenderPassFlags, (std::vector<int32_t>{7, 0, 7})) << "0 while the lights draw";
    m_Camera->GetRenderLoop().ReleaseTemporaries(false);
}

TEST_F(PrePassLighting, LightShapesFollowTypeSizeAndWhereTheCameraStands) {
    struct Case {
        int32_t type;
        float height;
        bool near;
        bool far;
        std::vector<std::string> meshes;
        size_t quads;
        const char* raster;
        const char* depth;
    };
    // The raster and depth strings tell the shapes apart: only the spot light that reaches the
    // near plane alone uses raster state 1 and depth state 5.
    const Case cases[] = {
        {kLightPoint, 0.2f, false, false, {"icosahedron.fbx"}, 0, "SetRasterState(2)", "SetDepthState(0 4)"},
        // Holding the camera: its back faces where the scene lies in front of them.
        {kLightSpot, 0.9f, true, false, {"pyramid.fbx"}, 0, "SetRasterState(1)", "SetDepthState(0 5)"},
        // Across both planes, and a directional light: a quad.
        {kLightPoint, 0.9f, true, true, {}, 1, "SetRasterState(2)", "SetDepthState(0 4)"},
        {kLightDirectional, 1.0f, false, false, {}, 1, "SetRasterState(2)", "SetDepthState(0 4)"},
    };
    for (const Case& c : cases) {
        ActiveLights lights;
        ActiveLight& active = AddLight(lights, c.type, c.height);
        active.intersectsNear = c.near;
        active.intersectsFar = c.far;
        // Render does not clear this list, so the names of the previous case would still be in it.
        m_Builtins->m_MeshesAsked.clear();
        Render(lights);
        EXPECT_EQ(m_Builtins->m_MeshesAsked, c.meshes) << c.type << " " << c.height;
        // Exactly one quad shows that these lights skip the marking step, which would have drawn a
        // second one.
        EXPECT_EQ(CountCalls("ImmediateBegin"), c.quads) << c.type << " " << c.height;
        // At least one and not exactly one, as other parts of the loop may set the same state.
        EXPECT_GE(CountCalls(c.raster), 1u) << c.type << " " << c.height;
        EXPECT_GE(CountCalls(c.depth), 1u) << c.type << " " << c.height;
        m_Camera->GetRenderLoop().ReleaseTemporaries(false);
    }
}

TEST_F(PrePassLighting, ALightWhoseVolumeMeshIsMissingDrawsAsAQuadWithOneError) {
    m_Builtins->m_HasMeshes = false;
    ActiveLights lights;
    AddLight(lights, kLightPoint, 0.3f);
    ConsoleCapture console;
    Render(lights);
    // Marking and lighting each draw the quad over the light's screen rectangle.
    EXPECT_EQ(CountCalls("ImmediateBegin"), 2u);
    const std::string text = console.GetText();
    const std::string message = "The light volume mesh icosphere.fbx is missing";
    const size_t at = text.find(message);
    ASSERT_NE(at, std::string::npos) << text;
    // The search goes on one character past the first hit, so a second report anywhere later in
    // the text would be found.
    EXPECT_EQ(text.find(message, at + 1), std::string::npos) << "reported once";
    // Found again: drawn as its volume.
    m_Camera->GetRenderLoop().ReleaseTemporaries(false);
    m_Builtins->m_HasMeshes = true;
    Render(lights);
    // The log was cleared by the second Render, so no quad here means that the earlier failure was
    // not remembered.
    EXPECT_EQ(CountCalls("ImmediateBegin"), 0u);
    m_Camera->GetRenderLoop().ReleaseTemporaries(false);
}

TEST_F(PrePassLighting, WithoutLightsTheLightBufferIsASixteenSquareOfTheEmptyValue) {
    Render(ActiveLights());
    const auto& calls = m_Device->GetCalls();
    // The buffer is cleared to ones in every colour channel.
    EXPECT_NE(std::find(calls.begin(), calls.end(), "Clear(1, 1 1 1 1, 1, 0)"), calls.end());
    // The final pass reads the light buffer as a global texture, so it has to be bound even when
    // no light was drawn. The check comes before the temporaries are released.
    const TexEnv* buffer = GetGlobalPropertySheet()->FindTexEnv(PropertyIDForTest("_LightBuffer"));
    ASSERT_NE(buffer, nullptr);
    EXPECT_TRUE(buffer->HasTexture());
    EXPECT_NE(std::find(calls.begin(), calls.end(), "SetViewport(0 0 16 16)"), calls.end());
    // The final pass still ran.
    EXPECT_EQ(s_PrePassDraws, (std::vector<std::string>{"object", "object"}));
    m_Camera->GetRenderLoop().ReleaseTemporaries(false);
}

TEST_F(PrePassLighting, ShadowsNeedAShadowedLightReceiversAndAQualityThatAllowsThem) {
    ActiveLights lights;
    ActiveLight& active = AddLight(lights, kLightSpot, 0.5f);
    const int32_t shadowed = 0;
    // Pointing at a local makes the light count as a shadowed one, which leaves the quality and
    // the receivers as the reasons for getting no map.
    active.shadowedLight = &shadowed;
    RenderTexture* buffer = m_Target;
    ShadowCullData data;
    LightLayerChannels channels;
    BuildLightLayerChannels(channels, 0);
    // The receiver bounds start as a box of two units a side, so they hold something and the first
    // call can fail on quality alone.
    PrePassLightState state{m_Camera->GetRenderLoop(), &data, 0, 0, buffer, *m_Target, nullptr,
                            MinMaxAABB(Vector3f(-1, -1, -1), Vector3f(1, 1, 1)), Matrix4x4f(), Matrix4x4f(),
                            Vector4f{}, channels, *m_PrePassMaterial};
    const int32_t off = GetShadowKeywordIndex(kShadowsOff);
    // Switched off beforehand, so finding the keyword on afterwards proves that the call itself
    // enabled it on its early way out.
    DisableGlobalKeyword(off);
    // Quality 0: no map, even for a light with soft shadows.
    active.light->SetShadows(2);
    EXPECT_EQ(RenderPrePassLightShadows(state, active), nullptr);
    EXPECT_NE(GetGlobalKeywordSet() & ShaderKeywords::Bit(off), 0u);
    // No receivers within the shadow distance.
    DisableGlobalKeyword(off);
    // Quality now allows soft shadows, so only the empty bounds can stop the map.
    state.qualityShadows = 2;
    // A minimum above the maximum is the empty box, what remains when no receiver was ever added
    // to it.
    state.receiverBounds = MinMaxAABB(Vector3f::infinity, -Vector3f::infinity);
    EXPECT_EQ(RenderPrePassLightShadows(state, active), nullptr);
    EXPECT_NE(GetGlobalKeywordSet() & ShaderKeywords::Bit(off), 0u);
}

TEST_F(PrePassLighting, TheFinalPassBindsHDRAndSRGBAsTheCameraDrawsAndSplitsRunsAtAnyFade) {
    const int32_t hdr = ShaderKeywords::Create("HDR_LIGHT_PREPASS_ON");
    struct Case {
        bool usingHDR;
        bool linear;
        bool toScreen;
        bool keyword;
        const char* srgb;
    };
    const Case cases[] = {
        {false, true, true, false, "SetSRGBWrite(1)"},
        // Off for an HDR camera even in linear space, and for a target without the sRGB flag.
        {true, true, true, true, "SetSRGBWrite(0)"},
        {false, true, false, false, "SetSRGBWrite(0)"},
        {false, false, true, false, "SetSRGBWrite(0)"},
    };
    for (const Case& c : cases) {
        // The fades are 0.5 and 0.51 in one static batch, close enough for the base pass to merge
        // them.
        RenderObjectList list = MakeFadedPair(1, 0.51f);
        BatchRenderer batch;
        PrePassContext context{m_Camera->GetRenderLoop(), list, batch, {0, 1}};
        m_Device->ClearCalls();
        s_PrePassDraws.clear();
        // A null target draws to the screen.
        RenderPrePassFinal(context, c.toScreen ? nullptr : m_Target, nullptr, c.usingHDR, c.linear);
        EXPECT_EQ((GetGlobalKeywordSet() & ShaderKeywords::Bit(hdr)) != 0, c.keyword) << c.usingHDR;
        const auto& calls = m_Device->GetCalls();
        // The first call is the setting the objects are drawn with; the last one in the log is the
        // switch back.
        const auto first = std::find_if(calls.begin(), calls.end(),
                                        [](const std::string& call) { return call.rfind("SetSRGBWrite", 0) == 0; });
        ASSERT_NE(first, calls.end());
        EXPECT_EQ(*first, c.srgb) << c.usingHDR << " " << c.linear << " " << c.toScreen;
        EXPECT_EQ(calls.back(), "SetSRGBWrite(0)") << "switched off again";
        // The base pass would share a run at fades 0.01 apart; the final pass does not.
        EXPECT_EQ(s_PrePassDraws, (std::vector<std::string>{"a", "b"}));
    }
    RenderTexture::SetActive(nullptr);
}

TEST_F(PrePassLighting, AnObjectWithoutProbesGetsOnlyTheScaledAmbientInTheConstantBand) {
    GetRenderSettings().SetAmbientLight(ColorRGBAf(0.2f, 0.4f, 0.5f, 1.0f));
    RenderObjectList list;
    AddObject(list, "object", 5.0f, *m_PrePassMaterial);
    BatchRenderer batch;
    PrePassContext context{m_Camera->GetRenderLoop(), list, batch, {0}};
    // The scale is already multiplied in here, because ComputePrePassSH is expected to copy the
    // ambient as it comes. For red that makes 0.2 * 3.5449078, about 0.709.
    const ColorRGBAf ambient(0.2f * kPrePassAmbientSHScale, 0.4f * kPrePassAmbientSHScale,
                             0.5f * kPrePassAmbientSHScale, 1.0f);
    // Nine coefficients for each of three colours, with the colours side by side: the first three
    // floats are red, green and blue of the constant band.
    float sh[27];
    ComputePrePassSH(context, 0, true, ambient, sh);
    EXPECT_FLOAT_EQ(sh[0], 0.2f * 3.5449078f);
    EXPECT_FLOAT_EQ(sh[1], 0.4f * 3.5449078f);
    EXPECT_FLOAT_EQ(sh[2], 0.5f * 3.5449078f);
    // The other 24 values are the directional bands, which have to be written as zero because the
    // array starts out uninitialised.
    for (int32_t i = 3; i < 27; ++i)
        EXPECT_EQ(sh[i], 0.0f) << i;
}

} // namespace
} // namespace Orvex
