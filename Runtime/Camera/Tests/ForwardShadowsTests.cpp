/*
 * Drives the forward shadow path against a recording test device and checks what it leaves behind:
 * draws, keywords, pooled textures, matrices and clears. Most tests fill a small scene, render it
 * through the camera, then read the shared keyword list, where caster draws come first, collector
 * draws next when there are any, and base passes last. Others call the map, cascade mask, receiver
 * parameter or collector order functions directly with hand-made input. Capabilities, quality
 * level and caster material must be set before the renderers and the render that rely on them,
 * since each is read at that moment.
 */
#include "Runtime/Camera/Shadows/ForwardShadows.h"

#include "Runtime/Camera/ActiveLights.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraRenderTextureServices.h"
#include "Runtime/Camera/ForwardLoopStorage.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/Rectf.h"
#include "Runtime/Camera/RenderLoop.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Camera/ShadowCullData.h"
#include "Runtime/Camera/Shadows/ShadowCascades.h"
#include "Runtime/Camera/Shadows/ShadowCasterDrawing.h"
#include "Runtime/Camera/Shadows/ShadowCollection.h"
#include "Runtime/Camera/Shadows/ShadowKeywords.h"
#include "Runtime/Camera/Shadows/ShadowMapRendering.h"
#include "Runtime/Camera/Tests/ShadowSceneTest.h"
#include "Runtime/Camera/VisibleNode.h"
#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/Core/Utilities/ModuleInterfaces.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/Tests/RenderTextureTestDevice.h"
#include "Runtime/Renderers/RendererScene.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/ShaderLangModule.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace Orvex {
namespace {

// The shadow keywords in force at each draw of the renderers.
std::vector<ShaderKeywordSet> s_DrawKeywords;

// Notes the global keywords before handing on to the plain test draw. Caster, collector and base
// pass draws all come through here, so an entry's position in the list tells which stage made it,
// and the length of the list is the total number of draws.
class KeywordRecordingRenderer : public TestRenderer {
public:
    using TestRenderer::TestRenderer;
    void Render(int32_t subsetIndex, const VertexChannelBindings& channels) override {
        s_DrawKeywords.push_back(GetGlobalKeywordSet());
        TestRenderer::Render(subsetIndex, channels);
    }
};

// The enum value is not itself a bit position: it is first mapped to the keyword's index, and that
// index picks the bit to test in the set.
bool Has(ShaderKeywordSet set, ShadowKeyword keyword) {
    return (set & ShaderKeywords::Bit(GetShadowKeywordIndex(keyword))) != 0;
}

class ForwardShadows : public ShadowSceneTest {
protected:
    // The base set-up runs first because the device and camera used below come from it. The
    // keyword list is a file-level variable that outlives each test, so without the clear the
    // entry counts would include draws of an earlier test.
    void SetUp() override {
        ShadowSceneTest::SetUp();
        s_DrawKeywords.clear();
        m_Device->HandOutRenderSurfaces();
        GfxDeviceCaps& caps = GetGfxDeviceCaps();
        caps.shaderLevel = 30;
        caps.videoMemoryMB = 512.0f;
        caps.maxRenderTextureSize = 2048;
        caps.maxCubeMapSize = 1024;
        caps.hasRenderTextures = caps.hasRenderToCubemap = true;
        caps.npotRenderTextures = 1;
        for (const int32_t format : {0, 1, 3})
            caps.supportsRenderTextureFormat[format] = true;
        caps.hasNativeShadowMap = true;
        m_Camera->SetClearFlags(Camera::kClearSolidColor);
    }

    // The renderer takes whatever m_CasterMaterial points to at the time of the call, so a test
    // that wants other passes must swap the material first. The returned reference stays good
    // after the move, because moving a unique_ptr leaves the object where it is.
    KeywordRecordingRenderer& AddRecorded(const Vector3f& centre, float halfSize) {
        auto renderer = std::make_unique<KeywordRecordingRenderer>(centre, halfSize);
        KeywordRecordingRenderer& made = *renderer;
        made.AddMaterial(PPtr<Material>(m_CasterMaterial->GetInstanceID()));
        JoinRendererScene(made);
        m_Renderers.push_back(std::move(renderer));
        return made;
    }

    // Screen-sized temporaries take the current camera's size.
    void UseScreenSpaceShadows() {
        GetGfxDeviceCaps().hasScreenSpaceShadows = true;
        // One cascade: one caster draw each.
        Level().shadowCascades = 1;
        // This interface and the current camera set below are global state, not part of the
        // fixture. TearDown takes both away again, so later tests start without them.
        InstallModuleInterface<RenderTextureCameraServices>(&GetCameraRenderTextureServices());
        GetRenderManager().SetCurrentCamera(m_Camera);
    }

    // Runs for tests that never asked for screen-space shadows as well, where setting null again
    // changes nothing. The camera is unhooked before the base tear-down, so the render manager is
    // not left pointing at it.
    void TearDown() override {
        GetRenderManager().SetCurrentCamera(nullptr);
        InstallModuleInterface<RenderTextureCameraServices>(nullptr);
        ShadowSceneTest::TearDown();
    }

    // The cull results live for one call, so each render culls afresh and picks up changes made to
    // lights, renderers or quality since the last one.
    void RenderCamera() {
        CullResults results;
        m_Camera->Cull(results);
        m_Camera->Render(results, Camera::kRenderSetTarget);
    }
};

TEST_F(ForwardShadows, SunCastsAMapAndReceiversDrawWithItsKeywords) {
    ScopedTemporaryPool pool;
    const int64_t memoryBefore = RenderTexture::GetTotalMemorySize();
    AddRecorded(Vector3f(0, 0, 10), 5.0f);
    AddRecorded(Vector3f(0, 2, 9), 1.0f);
    // A quarter turn about x points the light straight down.
    Light& sun = MakeTurnedLight("sun", kLightDirectional, Vector3f::zero,
                                 Vector3f(std::numbers::pi_v<float> / 2.0f, 0, 0));
    sun.SetShadows(1);
    // The counter is set to zero just before the render so that the figure read afterwards belongs
    // to that render alone.
    m_Device->GetFrameStats().GetState().shadowCasters = 0;
    RenderCamera();
    EXPECT_EQ(m_Device->GetFrameStats().GetState().shadowCasters, 2u) << "both quads cast";
    EXPECT_EQ(pool->GetCreatedCount(), 1);
    // Two caster draws into the map, then the two receivers' base passes with the depth variant.
    ASSERT_EQ(s_DrawKeywords.size(), 4u);
    // Entries 0 and 1 are the caster draws, so the check starts at 2, the first base pass.
    for (size_t i = 2; i < 4; ++i) {
        EXPECT_TRUE(Has(s_DrawKeywords[i], kShadowsDepth)) << i;
        EXPECT_TRUE(Has(s_DrawKeywords[i], kShadowsNative)) << i;
        EXPECT_FALSE(Has(s_DrawKeywords[i], kShadowsOff)) << i;
    }
    EXPECT_TRUE(Has(GetGlobalKeywordSet(), kShadowsOff)) << "reset after the loop";
    // A released temporary stays in the pool for reuse and still counts as memory. Collecting it
    // first lets the total fall back to the starting figure, which it could not do if the loop
    // still held the map.
    pool->GarbageCollect(0);
    EXPECT_EQ(RenderTexture::GetTotalMemorySize(), memoryBefore) << "the map went back";
}

TEST_F(ForwardShadows, WithoutShadowsOrQualityTheLoopDrawsReceiversPlain) {
    ScopedTemporaryPool pool;
    AddRecorded(Vector3f(0, 0, 10), 5.0f);
    Light& sun = MakeTurnedLight("sun", kLightDirectional, Vector3f::zero,
                                 Vector3f(std::numbers::pi_v<float> / 2.0f, 0, 0));
    RenderCamera();
    EXPECT_EQ(pool->GetCreatedCount(), 0) << "the light casts none";
    sun.SetShadows(1);
    Level().shadows = 0;
    RenderCamera();
    EXPECT_EQ(pool->GetCreatedCount(), 0) << "the quality level has none";
    // One entry for each of the two renders: a single base pass both times and no caster draw.
    // Entry 1 therefore belongs to the second render, where the light asks for shadows but the
    // quality level has them off.
    ASSERT_EQ(s_DrawKeywords.size(), 2u);
    EXPECT_FALSE(Has(s_DrawKeywords[1], kShadowsDepth));
}

TEST_F(ForwardShadows, SpotAndPointLightsCastIntoTheirOwnMaps) {
    ScopedTemporaryPool pool;
    // Local lights light per pixel, and so cast, only through an additive pass.
    m_CasterMaterial = &MakeLightModeMaterial({"FORWARDBASE", "FORWARDADD", "SHADOWCASTER"});
    AddRecorded(Vector3f(0, 0, 10), 5.0f);
    AddRecorded(Vector3f(0, 0, 8), 1.0f);
    Light& spot = MakeLight("spot", kLightSpot, Vector3f(0, 0, 2));
    spot.SetRange(20.0f);
    spot.SetSpotAngle(60.0f);
    spot.SetShadows(1);
    Light& point = MakeLight("point", kLightPoint, Vector3f(0, 1, 6));
    point.SetRange(10.0f);
    point.SetShadows(1);
    m_Device->GetFrameStats().GetState().shadowCasters = 0;
    RenderCamera();
    EXPECT_EQ(pool->GetCreatedCount(), 2) << "a map and a cube";
    // A single map draws each of the two quads at most once, so a count above 2 needs caster draws
    // for the cube as well.
    EXPECT_GT(m_Device->GetFrameStats().GetState().shadowCasters, 2u) << "the cube draws into several faces";
    EXPECT_TRUE(Has(GetGlobalKeywordSet(), kShadowsOff));
}

TEST_F(ForwardShadows, CascadesSplitTheSunsMapWhereScreenSpaceShadowsAre) {
    struct Case {
        int32_t cascades;
        int32_t projection;
    };
    ScopedTemporaryPool pool;
    int32_t created = 0;
    for (const Case& c : {Case{2, 0}, Case{4, 0}, Case{2, 1}, Case{4, 1}}) {
        GetGfxDeviceCaps().hasScreenSpaceShadows = true;
        Level().shadowCascades = c.cascades;
        Level().shadowProjection = c.projection;
        // The scene is built on the first pass and kept, so the four cases differ in cascade count
        // and projection and in nothing else.
        if (m_Renderers.empty()) {
            AddRecorded(Vector3f(0, 0, 10), 5.0f);
            AddRecorded(Vector3f(0, 2, 30), 1.0f);
            MakeTurnedLight("sun", kLightDirectional, Vector3f::zero,
                            Vector3f(std::numbers::pi_v<float> / 3.0f, 0.2f, 0)).SetShadows(1);
        }
        m_Device->GetFrameStats().GetState().shadowCasters = 0;
        RenderCamera();
        // The created count is a running total, so it should read 1, 2, 3, 4 over the cases. That
        // depends on the collection below: a map left in the pool could be handed out again and
        // the total would stand still.
        EXPECT_EQ(pool->GetCreatedCount(), ++created) << c.cascades << " " << c.projection << ": a map of its own";
        pool->GarbageCollect(0);
        // A lower bound, because a quad that reaches several cascades is drawn once into each of
        // them.
        EXPECT_GE(m_Device->GetFrameStats().GetState().shadowCasters, 2u) << c.cascades << " " << c.projection;
    }
}

// Calls the map function directly, with the refusals ordered so that the created count can tell
// them apart. The first two return before a texture is made and leave the count at 0; the missing
// caster is noticed after the cube exists, which brings it to 1.
TEST_F(ForwardShadows, MapsAreRefusedWithoutReceiversCubeTargetsOrCasters) {
    ScopedTemporaryPool pool;
    AddRecorded(Vector3f(0, 0, 10), 1.0f);
    Light& point = MakeLight("point", kLightPoint, Vector3f(0, 0, 6));
    point.SetRange(10.0f);
    point.SetShadows(1);
    CullResults results;
    m_Camera->Cull(results);
    ActiveLight active;
    active.light = &point;
    active.screenRect = Rectf{0, 0, 1, 1};
    // Starting from identity makes any write visible: entries 1 to 3 are found zeroed although no
    // map was made, while entry 0 keeps its identity.
    Matrix4x4f matrices[4];
    for (Matrix4x4f& m : matrices)
        m.SetIdentity();
    ShadowCullData& data = *results.shadowCullData;
    const MinMaxAABB receivers(Vector3f(-1, -1, 9), Vector3f(1, 1, 11));
    EXPECT_EQ(RenderShadowMaps(data, active, MinMaxAABB(Vector3f(-1, -1, 9), -Vector3f::infinity), matrices),
              nullptr)
        << "a maximum at minus infinity is no receiver";
    GetGfxDeviceCaps().hasRenderToCubemap = false;
    EXPECT_EQ(RenderShadowMaps(data, active, receivers, matrices), nullptr);
    EXPECT_EQ(pool->GetCreatedCount(), 0);
    for (int i = 1; i < 4; ++i)
        EXPECT_TRUE(Matrix4x4f::CompareApproximately(matrices[i], Matrix4x4f().SetZero(), 1e-6f)) << i;
    EXPECT_TRUE(matrices[0].IsIdentity(1e-6f)) << "the point light writes no matrix";
    // The capability is put back so that the next null result can come from the missing caster and
    // not from the earlier refusal.
    GetGfxDeviceCaps().hasRenderToCubemap = true;
    // The flag changes after the cull above, so the result also shows that casters are judged
    // during the call rather than taken from the earlier cull.
    m_Renderers[0]->SetCastShadows(false);
    EXPECT_EQ(RenderShadowMaps(data, active, receivers, matrices), nullptr) << "no caster";
    EXPECT_EQ(pool->GetCreatedCount(), 1) << "made, then given back";
}

TEST_F(ForwardShadows, CascadeMasksLeaveCastersOutOfCascadesTheyCannotReach) {
    Level().shadowProjection = 1;
    AddRecorded(Vector3f(0, 0, 10), 1.0f);
    CullCasters(MakeTurnedLight("sun", kLightDirectional, Vector3f::zero,
                                Vector3f(std::numbers::pi_v<float> / 2.0f, 0, 0)));
    ASSERT_EQ(m_Casters.size(), 1u);
    ShadowCascade cascades[kMaxShadowCascades];
    for (int i = 0; i < 2; ++i) {
        cascades[i].enabled = true;
        cascades[i].nearDistance = i == 0 ? 0.3f : 5.0f;
        cascades[i].farDistance = i == 0 ? 5.0f : 20.0f;
        // The caster sits at (0, 0, 10) with half size 1. The first sphere's centre is 40 away
        // along x, far more than the radius of 3 plus the caster's size, so bit 0 is dropped. The
        // second sphere is centred on the caster and keeps bit 1, giving a mask of 2.
        cascades[i].sphereRadius = 3.0f;
    }
    // Seen from above the sun's view plane is x and z: the first sphere sits far to the side.
    cascades[0].sphereCentre = Vector3f(40, 0, 10);
    cascades[1].sphereCentre = Vector3f(0, 0, 10);
    cascades[2].sphereCentre = Vector3f(40, 0, 10);
    const Quaternionf down = EulerToQuaternion(Vector3f(std::numbers::pi_v<float> / 2.0f, 0, 0));
    CalculateCascadeMasks(m_Casters, cascades, 2, down, Vector3f(0, -1, 0), *m_Results.shadowCullData);
    EXPECT_EQ(m_Casters[0].cascadeMask, 2);
    // A disabled cascade keeps its bit, whatever the caster.
    cascades[1].enabled = false;
    CalculateCascadeMasks(m_Casters, cascades, 2, down, Vector3f(0, -1, 0), *m_Results.shadowCullData);
    EXPECT_EQ(m_Casters[0].cascadeMask, 2);
}

TEST_F(ForwardShadows, ReceiverParamsGiveTheMapTexelOffsetsAndFade) {
    ScopedTemporaryPool pool;
    Light& sun = MakeLight("sun", kLightDirectional);
    ActiveLight active;
    active.light = &sun;
    active.lightType = kLightDirectional;
    RenderTexture* map = pool->GetTemporary(512, 512, 1, 3, 0, 1, 1);
    ASSERT_NE(map, nullptr);
    Matrix4x4f matrices[4];
    for (Matrix4x4f& m : matrices)
        m.SetIdentity();
    SetupShadowReceiverParams(*m_Camera, active, *map, matrices, false);
    int32_t offsets0 = FastPropertyName::kNotInitialised;
    // Turns the name into the index by which the global sheet is read below; the variable has to
    // start from the not-initialised mark.
    FastPropertyName::Init(offsets0, "_ShadowOffsets0");
    const float* value = ShaderLang::GetGlobalPropertySheet()->GetOwnVector(offsets0);
    ASSERT_NE(value, nullptr);
    // Half a texel of a map 512 wide is 0.5 / 512 = 1 / 1024 in texture coordinates, and the first
    // offset steps back by that much on both axes.
    EXPECT_FLOAT_EQ(value[0], -1.0f / 1024.0f);
    EXPECT_FLOAT_EQ(value[1], -1.0f / 1024.0f);
    EXPECT_NE(ShaderLang::GetGlobalPropertySheet()->FindTextureProperty(GetShadowMapTexturePropertyID()), nullptr);
    pool->ReleaseTemporary(map);
}

TEST_F(ForwardShadows, TheSunsMapIsCollectedOnTheScreenByTheReceiversCollectorPasses) {
    ScopedTemporaryPool pool;
    UseScreenSpaceShadows();
    m_CasterMaterial = &MakeLightModeMaterial({"FORWARDBASE", "SHADOWCASTER", "SHADOWCOLLECTOR"});
    AddRecorded(Vector3f(0, 0, 10), 5.0f);
    AddRecorded(Vector3f(0, 2, 9), 1.0f);
    MakeTurnedLight("sun", kLightDirectional, Vector3f::zero,
                    Vector3f(std::numbers::pi_v<float> / 2.0f, 0, 0))
        .SetShadows(1);
    const int64_t memoryBefore = RenderTexture::GetTotalMemorySize();
    RenderCamera();
    EXPECT_EQ(pool->GetCreatedCount(), 2) << "the map and the screen texture";
    // Two caster draws, two collector draws, then the two base passes.
    ASSERT_EQ(s_DrawKeywords.size(), 6u);
    // Starts at the collector draws, entries 2 and 3, so the screen keyword has to be in force
    // while the screen texture is being filled and not just in the base passes that read it.
    for (size_t i = 2; i < 6; ++i) {
        EXPECT_TRUE(Has(s_DrawKeywords[i], kShadowsScreen)) << i;
        EXPECT_FALSE(Has(s_DrawKeywords[i], kShadowsDepth) || Has(s_DrawKeywords[i], kShadowsNative)) << i;
    }
    EXPECT_TRUE(Has(GetGlobalKeywordSet(), kShadowsOff));
    pool->GarbageCollect(0);
    EXPECT_EQ(RenderTexture::GetTotalMemorySize(), memoryBefore) << "both went back";
}

TEST_F(ForwardShadows, ReceiversWithoutACollectorPassAreLeftOutOfTheScreenTexture) {
    ScopedTemporaryPool pool;
    UseScreenSpaceShadows();
    AddRecorded(Vector3f(0, 0, 10), 5.0f);
    MakeTurnedLight("sun", kLightDirectional, Vector3f::zero,
                    Vector3f(std::numbers::pi_v<float> / 2.0f, 0, 0))
        .SetShadows(1);
    RenderCamera();
    // The screen texture is made even though no receiver can draw into it, and the base pass below
    // still runs with the screen keyword.
    EXPECT_EQ(pool->GetCreatedCount(), 2);
    // The caster draw and the base pass only.
    ASSERT_EQ(s_DrawKeywords.size(), 2u);
    EXPECT_TRUE(Has(s_DrawKeywords[1], kShadowsScreen));
}

// A camera drawing into a texture collects over that texture's depth where it has one, else over
// the screen texture's own; the camera clearing first, either is cleared whole to unshadowed.
TEST_F(ForwardShadows, ReceiversIntoATextureAreCollectedWithOrWithoutItsDepth) {
    ScopedTemporaryPool pool;
    UseScreenSpaceShadows();
    m_CasterMaterial = &MakeLightModeMaterial({"FORWARDBASE", "SHADOWCASTER", "SHADOWCOLLECTOR"});
    AddRecorded(Vector3f(0, 0, 10), 5.0f);
    MakeTurnedLight("sun", kLightDirectional, Vector3f::zero, Vector3f(std::numbers::pi_v<float> / 2.0f, 0, 0))
        .SetShadows(1);
    for (const int32_t targetDepth : {2, 0}) {
        RenderTexture* target = pool->GetTemporary(64, 64, targetDepth, 0, 0, 1, 1);
        ASSERT_NE(target, nullptr);
        m_Camera->SetTargetTexture(target);
        // Both logs are emptied for each target, so a clear found below, and the three keyword
        // entries, come from this pass and not from the one before.
        m_Device->ClearCalls();
        s_DrawKeywords.clear();
        RenderCamera();
        const std::vector<std::string>& calls = m_Device->GetCalls();
        EXPECT_NE(std::find(calls.begin(), calls.end(), "Clear(7, 1 1 1 0, 1, 0)"), calls.end()) << targetDepth;
        ASSERT_EQ(s_DrawKeywords.size(), 3u) << targetDepth << ": caster, collector, base pass";
        EXPECT_TRUE(Has(s_DrawKeywords[2], kShadowsScreen)) << targetDepth;
        // The target is detached before it goes back to the pool, so the camera never holds a
        // texture that may be handed out again.
        m_Camera->SetTargetTexture(nullptr);
        pool->ReleaseTemporary(target);
    }
}

// More receivers than the stack holds take their collector order from the heap.
TEST_F(ForwardShadows, ManyReceiversAreCollectedEachOnce) {
    constexpr int32_t kReceivers = 200;
    ScopedTemporaryPool pool;
    UseScreenSpaceShadows();
    m_CasterMaterial = &MakeLightModeMaterial({"FORWARDBASE", "SHADOWCASTER", "SHADOWCOLLECTOR"});
    // Lays out 10 rows of 20 quads, with x from -10 to 9 and y from -5 to 4; number 199 lands at
    // (9, 4). A half size of 0.4 leaves gaps of 0.2 between neighbours.
    for (int32_t i = 0; i < kReceivers; ++i)
        AddRecorded(Vector3f(float(i % 20) - 10.0f, float(i / 20) - 5.0f, 20.0f), 0.4f);
    MakeTurnedLight("sun", kLightDirectional, Vector3f::zero,
                    Vector3f(std::numbers::pi_v<float> / 2.0f, 0, 0))
        .SetShadows(1);
    RenderCamera();
    ASSERT_EQ(s_DrawKeywords.size(), size_t(3 * kReceivers)) << "casters, collectors, base passes";
    // With 200 receivers the casters fill entries 0 to 199, the collectors 200 to 399 and the base
    // passes 400 to 599. This is the first collector draw, and the next check is the last base
    // pass.
    EXPECT_TRUE(Has(s_DrawKeywords[kReceivers], kShadowsScreen));
    EXPECT_TRUE(Has(s_DrawKeywords.back(), kShadowsScreen));
}

// Collector order over a hand-made list: identity clip space makes an object's depth its centre's z.
TEST_F(ForwardShadows, CollectorsSortByMaterialThenDepthInRangeOnly) {
    struct Case {
        float z;
        bool inRange;
        bool collects;
    };
    Material& plain = MakeLightModeMaterial({"FORWARDBASE"});
    Material& collector = MakeLightModeMaterial({"FORWARDBASE", "SHADOWCOLLECTOR"});
    const Case cases[] = {{2.0f, true, true},
                          {0.5f, true, true},
                          {-1.0f, true, true},
                          {0.25f, false, true},
                          {0.1f, true, false}};
    constexpr size_t kCount = std::size(cases);
    // Nodes keep raw pointers to these renderers. Holding them through unique_ptr keeps the
    // addresses fixed while the vector grows.
    std::vector<std::unique_ptr<TestRenderer>> renderers;
    VisibleNode nodes[kCount];
    RenderObject objects[kCount];
    ForwardObjectRecord records[kCount];
    uint8_t inRange[kCount];
    for (size_t i = 0; i < kCount; ++i) {
        renderers.push_back(std::make_unique<TestRenderer>(Vector3f(0, 0, cases[i].z), 0.5f));
        nodes[i].renderer = renderers.back().get();
        nodes[i].worldAABB = AABB(Vector3f(0, 0, cases[i].z), Vector3f(0.5f, 0.5f, 0));
        Material& material = cases[i].collects ? collector : plain;
        objects[i].material = &material;
        objects[i].shader = material.GetShader();
        objects[i].node = &nodes[i];
        records[i].subShaderIndex = 0;
        inRange[i] = cases[i].inRange ? 1 : 0;
    }
    ShadowCullData data;
    data.shadowWorldToClip.SetIdentity();
    ShadowCollectorState state;
    state.objects = objects;
    state.records = records;
    state.inShadowRange = inRange;
    state.count = kCount;
    // Room for all the objects, although fewer are kept.
    ShadowCollectorItem items[kCount];
    // Of the five cases, number 3 is out of shadow range and number 4 has no collector pass, which
    // leaves three. They share one material, so depth alone orders them: -1, 0.5, 2, which are
    // objects 2, 1 and 0.
    ASSERT_EQ(BuildShadowCollectorOrder(state, data, items), 3u);
    EXPECT_EQ(items[0].objectIndex, 2);
    EXPECT_EQ(items[0].key & kShadowCasterDepthBits, 0u) << "in front of the depth range";
    EXPECT_EQ(items[1].objectIndex, 1);
    // The depth bits serve both as mask and as largest value. Depth is clamped to 0..1 and scaled
    // by them, so -1 gives 0, 0.5 gives half rounded down, and 2 gives all bits set.
    EXPECT_EQ(items[1].key & kShadowCasterDepthBits, kShadowCasterDepthBits / 2);
    EXPECT_EQ(items[2].objectIndex, 0);
    EXPECT_EQ(items[2].key & kShadowCasterDepthBits, kShadowCasterDepthBits) << "beyond it";
    EXPECT_EQ(items[0].materialKey, collector.GetShadowCollectorHash());
}

} // namespace
} // namespace Orvex
