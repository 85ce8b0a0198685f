/*
 * Checks which renderers and lights a camera's cull puts into its results, and how a cull copes
 * with scripts and visibility handlers that move or destroy things while it runs. The fixture
 * makes one camera and owns test renderers that are joined to the renderer scene by hand and have
 * to leave it before they are freed. Tests place boxes along z, cull, and compare the visible
 * nodes with the order in which the renderers joined. Frames are played by calling the scene's
 * end-of-frame steps directly. The last test looks at lightmap indices on a lone renderer and
 * needs no camera.
 */
#include "Runtime/Camera/Camera.h"

#include "Runtime/Camera/CullResults.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/LightProbes.h"
#include "Runtime/Camera/LightmapSettings.h"
#include "Runtime/Camera/Tests/CameraTestEnvironment.h"
#include "Runtime/Camera/Tests/RedBlueLightProbes.h"
#include "Runtime/Camera/Tests/TestRenderer.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"
#include "Runtime/Renderers/IntermediateRenderer.h"
#include "Runtime/Renderers/MeshRenderer.h"
#include "Runtime/Renderers/RendererScene.h"
#include "Runtime/Renderers/RendererServices.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/Renderers/SceneOcclusion.h"
#include "Runtime/Testing/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Orvex {
namespace {

class CameraCulling : public CameraTest {
protected:
    void SetUp() override {
        CameraTest::SetUp();
        m_Camera = &MakeCamera("eye");
        // The tests count on this distance: a box at z 10, 30 or 40 is in reach, one at z 200 is
        // not.
        m_Camera->SetFar(100.0f);
    }
    void TearDown() override {
        // A slot is null when a test has freed its renderer itself, after making it leave the
        // scene. The others leave here, before clear() frees them, so the scene is not left with
        // pointers to dead renderers.
        for (auto& renderer : m_Renderers)
            if (renderer != nullptr)
                LeaveRendererScene(*renderer);
        m_Renderers.clear();
        CameraTest::TearDown();
    }

    // Makes a renderer, joins it to the scene and keeps it until TearDown. The vector holds
    // pointers, so the returned reference stays good when later calls make the vector grow.
    TestRenderer& AddRenderer(const Vector3f& centre, int32_t layer = 0, Component* owner = nullptr) {
        m_Renderers.push_back(std::make_unique<TestRenderer>(centre, 0.5f, layer));
        TestRenderer& renderer = *m_Renderers.back();
        renderer.SetOwnerComponent(owner);
        JoinRendererScene(renderer);
        // Possible only after joining, which gives the renderer its scene handle. With the flag
        // set, the cull sends OnWillRenderObject to the owner; the tests that act in the middle of
        // a cull rely on this.
        GetRendererScene().GetNodeForUpdate(renderer.GetSceneHandle()).willRender = owner != nullptr;
        return renderer;
    }

    // The nodes' renderers in node order. A renderer destroyed during the cull shows up as null
    // and is not skipped, so positions still match visibleNodes.
    std::vector<const BaseRenderer*> Visible(const CullResults& results) const {
        std::vector<const BaseRenderer*> renderers;
        for (const VisibleNode& node : results.visibleNodes)
            renderers.push_back(node.renderer);
        return renderers;
    }

    Camera* m_Camera = nullptr;
    std::vector<std::unique_ptr<TestRenderer>> m_Renderers;
};

// Of five boxes two are left: z -10 lies behind the camera, z 200 beyond the far distance of 100,
// and the box on layer 3 is taken out by the mask, which has every bit but bit 3. Layer 4 shows
// that the neighbouring bit is untouched.
TEST_F(CameraCulling, KeepsRenderersInTheFrustumAndTheCullingMask) {
    TestRenderer& ahead = AddRenderer(Vector3f(0, 0, 10));
    AddRenderer(Vector3f(0, 0, -10));
    AddRenderer(Vector3f(0, 0, 200));
    AddRenderer(Vector3f(0, 0, 10), 3);
    TestRenderer& layered = AddRenderer(Vector3f(1, 0, 10), 4);
    m_Camera->SetCullingMask(~(1u << 3));
    CullResults results;
    m_Camera->Cull(results);
    ASSERT_TRUE(results.isValid);
    EXPECT_EQ(Visible(results), (std::vector<const BaseRenderer*>{&ahead, &layered}));
    EXPECT_EQ(results.visibleNodes[0].worldAABB.m_Center, Vector3f(0, 0, 10)) << "placement copied";
    EXPECT_EQ(results.visibleNodes[1].layer, 4) << "layer copied";
    EXPECT_TRUE(ahead.IsVisibleInScene());
}

// A renderer turns invisible only at the end of a frame in which no cull kept it. Frame 1 sees it,
// so the first NotifyInvisible changes nothing; frame 2 culls without it, so the second one clears
// its state.
TEST_F(CameraCulling, VisibilityNoticesComeInTheFramesTheyBelongTo) {
    TestRenderer& renderer = AddRenderer(Vector3f(0, 0, 10));
    {
        CullResults results;
        m_Camera->Cull(results);
    }
    EXPECT_TRUE(renderer.IsVisibleInScene()) << "during frame 1's culling";
    GetRendererScene().NotifyInvisible();
    renderer.MoveTo(Vector3f(0, 0, -10));
    {
        CullResults results;
        m_Camera->Cull(results);
        EXPECT_TRUE(Visible(results).empty()) << "the moved bounds were brought up to date";
    }
    EXPECT_TRUE(renderer.IsVisibleInScene()) << "until frame 2 ends";
    GetRendererScene().NotifyInvisible();
    EXPECT_FALSE(renderer.IsVisibleInScene());
}

// Only the first of the three mesh renderers can be seen: the second stands behind the cameras and
// the third is on layer 3, which both masks leave out. Each camera must find the same one.
TEST_F(CameraCulling, OneFrameRenderersWithoutACameraAreCulledByEveryCameraOfTheFrame) {
    Matrix4x4f ahead, behind;
    ahead.SetTranslate(Vector3f(0, 0, 10));
    behind.SetTranslate(Vector3f(0, 0, -10));
    const BaseRenderer* seen =
        AddMeshIntermediateRenderer(ahead, nullptr, PPtr<Material>(), 0, true, true, 0, nullptr);
    AddMeshIntermediateRenderer(behind, nullptr, PPtr<Material>(), 0, true, true, 0, nullptr);
    AddMeshIntermediateRenderer(ahead, nullptr, PPtr<Material>(), 3, true, true, 0, nullptr);
    m_Camera->SetCullingMask(~(1u << 3));
    Camera& second = MakeCamera("second");
    second.SetCullingMask(~(1u << 3));
    for (Camera* camera : {m_Camera, &second}) {
        CullResults results;
        camera->Cull(results);
        EXPECT_EQ(Visible(results), (std::vector<const BaseRenderer*>{seen}));
    }
    // Cuts the list of one-frame renderers back to none, as the end of a frame does. The pointer
    // in seen is not used after this.
    RendererServices().TruncateIntermediateRenderers(0);
    CullResults results;
    m_Camera->Cull(results);
    EXPECT_TRUE(Visible(results).empty()) << "gone once the frame ended";
}

// Occlusion data that hides every box right of x = 0.
class HidingRightOfCentre : public SceneOcclusion {
public:
    bool HasOcclusionData() const override { return true; }
    // Lets the frustum cull fill the index lists first, then erases from each set the indices
    // whose bounds are centred at a positive x; a box at exactly 0 stays. The count tells a test
    // whether the camera asked at all.
    void CullRendererSets(SceneCullingParameters& parameters, VisibleIndexLists& visible) override {
        CullRendererSetsFrustum(parameters, visible);
        for (int32_t set = 0; set < kCullingSetCount; ++set)
            std::erase_if(visible[set], [&](int32_t index) {
                return parameters.cullingSets[set].bounds[index].m_Center.x > 0.0f;
            });
        ++calls;
    }
    int32_t calls = 0;
};

// Three culls of the same two boxes: without occlusion data, with it, and with it but a camera
// that has opted out. The camera asks for occlusion unless told otherwise, as the second cull
// shows.
TEST_F(CameraCulling, OcclusionDataHidesBoxesFromCamerasThatAskForIt) {
    TestRenderer& left = AddRenderer(Vector3f(-1, 0, 10));
    TestRenderer& right = AddRenderer(Vector3f(1, 0, 10));
    {
        CullResults results;
        m_Camera->Cull(results);
        EXPECT_EQ(Visible(results), (std::vector<const BaseRenderer*>{&left, &right}))
            << "no data: frustum only";
    }
    // Ends the frame in which both boxes were seen, so that the next cull alone decides whether
    // the right one stays visible.
    GetRendererScene().NotifyInvisible();
    HidingRightOfCentre occlusion;
    // The registry is handed the address of a local object, so it has to be taken out again before
    // the test returns. The checks up to there are EXPECT, which do not return early.
    InstallModuleInterface<SceneOcclusion>(&occlusion);
    {
        CullResults results;
        m_Camera->Cull(results);
        EXPECT_TRUE(results.sceneCullParameters.useOcclusionCulling);
        EXPECT_EQ(Visible(results), (std::vector<const BaseRenderer*>{&left}));
        // Indices count renderers in the order they joined: left is 0, and right, which was 1, has
        // been erased.
        EXPECT_EQ(results.visibleIndices[kCullDynamicRenderers], (std::vector<int32_t>{0}));
    }
    GetRendererScene().NotifyInvisible();
    EXPECT_TRUE(left.IsVisibleInScene());
    EXPECT_FALSE(right.IsVisibleInScene()) << "a hidden box hears no became-visible notice";
    m_Camera->SetOcclusionCulling(false);
    {
        CullResults results;
        m_Camera->Cull(results);
        EXPECT_EQ(Visible(results).size(), 2u) << "a camera that does not ask keeps the frustum";
    }
    // Only the second cull went through the occlusion data: the first ran before it was installed,
    // and the third camera setting bypassed it.
    EXPECT_EQ(occlusion.calls, 1);
    InstallModuleInterface<SceneOcclusion>(nullptr);
}

// Layer 2 is cut at 20, so its box at z 10 stays and the one at z 30 goes. The box on layer 0 also
// stands at z 30 but stays.
TEST_F(CameraCulling, LayerDistancesCutPerLayer) {
    AddRenderer(Vector3f(0, 0, 30));
    TestRenderer& near = AddRenderer(Vector3f(0, 0, 10), 2);
    AddRenderer(Vector3f(0, 0, 30), 2);
    float distances[32] = {};
    distances[2] = 20.0f;
    m_Camera->SetLayerCullDistances(distances, false);
    CullResults results;
    m_Camera->Cull(results);
    // Layer 0's distance 0 means the far plane.
    EXPECT_EQ(results.visibleNodes.size(), 2u);
    EXPECT_EQ(results.visibleNodes[1].renderer, &near);

    // The same distances with the flag set. Layer 0 must reach the cull as 0, not replaced by the
    // far distance, and its box at z 30 must still be kept.
    m_Camera->SetLayerCullDistances(distances, true);
    CullResults spherical;
    m_Camera->Cull(spherical);
    EXPECT_EQ(spherical.sceneCullParameters.layerFarCullDistances[0], 0.0f) << "passed on unchanged";
    EXPECT_EQ(spherical.visibleNodes.size(), 2u);
}

// Cull refuses a disabled camera and leaves the results invalid; StandaloneCull does not look at
// the enabled state and finds the one box.
TEST_F(CameraCulling, DisabledCamerasCullOnlyStandalone) {
    AddRenderer(Vector3f(0, 0, 10));
    m_Camera->SetEnabled(false);
    CullResults results;
    m_Camera->Cull(results);
    EXPECT_FALSE(results.isValid);
    CullResults standalone;
    m_Camera->StandaloneCull(nullptr, EngineString(), standalone);
    EXPECT_TRUE(standalone.isValid);
    EXPECT_EQ(standalone.visibleNodes.size(), 1u);
}

// The render manager culls into the same results every frame: each cull starts them anew, and one
// that stops early leaves nothing of the frame before.
TEST_F(CameraCulling, ResultsCulledAgainHoldOnlyTheLatestCull) {
    TestRenderer& first = AddRenderer(Vector3f(0, 0, 10));
    // The light gives the first cull entries in the light lists too, so leftovers in them would
    // show below.
    MakeLight("lamp", kLightPoint, Vector3f(0, 0, 12));
    CullResults kept;
    m_Camera->Cull(kept);
    ASSERT_TRUE(kept.isValid);

    // A disabled camera's cull stops early, and must still have emptied what the previous cull
    // left in the results.
    m_Camera->SetEnabled(false);
    m_Camera->Cull(kept);
    EXPECT_FALSE(kept.isValid);
    EXPECT_TRUE(kept.visibleNodes.empty());
    EXPECT_TRUE(kept.activeLights.lights.empty());
    EXPECT_TRUE(kept.objectLightOffsets.empty());

    m_Camera->SetEnabled(true);
    TestRenderer& second = AddRenderer(Vector3f(1, 0, 10));
    m_Camera->Cull(kept);
    // New results from the same scene are the yardstick: had the reused ones been added to, their
    // light count and offsets would differ from these.
    CullResults fresh;
    m_Camera->Cull(fresh);
    EXPECT_EQ(Visible(kept), (std::vector<const BaseRenderer*>{&first, &second}));
    EXPECT_EQ(kept.activeLights.lights.size(), fresh.activeLights.lights.size());
    EXPECT_EQ(kept.objectLightOffsets, fresh.objectLightOffsets);
    EXPECT_EQ(kept.objectLightIndices, fresh.objectLightIndices);
}

// The lists hold indices into the active lights, here 0 for the sun and 1 for the lamp at z 12.
// The first box is 2 away from the lamp and lists both; the second, at z 40, is 28 away, out of
// the lamp's reach, and lists the sun alone.
TEST_F(CameraCulling, ObjectsListTheLightsThatReachThem) {
    AddRenderer(Vector3f(0, 0, 10));
    AddRenderer(Vector3f(0, 0, 40));
    MakeLight("sun", kLightDirectional);
    MakeLight("lamp", kLightPoint, Vector3f(0, 0, 12));
    CullResults results;
    m_Camera->Cull(results);
    ASSERT_EQ(results.activeLights.lights.size(), 2u);
    int32_t count = 0;
    const int32_t* lights = results.GetObjectLights(0, count);
    EXPECT_EQ(std::vector<int32_t>(lights, lights + count), (std::vector<int32_t>{0, 1}));
    lights = results.GetObjectLights(1, count);
    EXPECT_EQ(std::vector<int32_t>(lights, lights + count), (std::vector<int32_t>{0}));
    EXPECT_TRUE(results.shadowedLightIndices.empty()) << "no shadows at this quality level";
}

TEST_F(CameraCulling, ProbeLitObjectsLeaveOutLightsBakedIntoTheProbesOutsideDualLightmaps) {
    auto* settings = static_cast<LightmapSettings*>(
        Object::Produce(LightmapSettings::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    Own(*settings);
    LightProbes* probes = RedBlueLightProbes::Make();
    ASSERT_NE(probes, nullptr);
    Own(*probes);
    settings->SetLightProbes(probes);
    SetManagerInContext(kLightmapSettingsSlot, settings);
    std::string error;
    GameObject& object = MakeObject("probe-lit", Vector3f(0, 0, 10));
    auto* component = static_cast<MeshRenderer*>(object.ProduceAndAttachComponent(MeshRenderer::kClassID, error));
    ASSERT_NE(component, nullptr) << error;
    // The component owns the test renderer, and the loop below switches the probe setting on the
    // component.
    AddRenderer(Vector3f(0, 0, 10), 0, component);
    Light& lamp = MakeLight("lamp", kLightPoint, Vector3f(0, 0, 12));
    lamp.SetLightmapping(1, true);

    struct Case {
        const char* what;
        bool useProbes;
        int32_t lightmapsMode;
        size_t lights;
    };
    // The lamp is left out only when both conditions hold, probes in use and single lightmaps. The
    // other two rows change one condition each and get the lamp back.
    const Case cases[] = {
        {"probe-lit", true, LightmapSettings::kSingleLightmaps, 0},
        {"not asking for probes", false, LightmapSettings::kSingleLightmaps, 1},
        {"dual lightmaps light it in real time near by", true, LightmapSettings::kDualLightmaps, 1},
    };
    for (const Case& c : cases) {
        component->SetUseLightProbes(c.useProbes);
        settings->SetLightmapsMode(c.lightmapsMode);
        CullResults results;
        m_Camera->Cull(results);
        int32_t count = 0;
        results.GetObjectLights(0, count);
        EXPECT_EQ(static_cast<size_t>(count), c.lights) << c.what;
    }
    // Emptied before the fixture tears down, so the context does not keep pointing at settings
    // that are about to go.
    SetManagerInContext(kLightmapSettingsSlot, nullptr);
}

// The owner's script culls with the same camera while that camera's cull is under way. The inner
// call must report an error and leave its results invalid, and the outer one must finish as if
// nothing had happened.
TEST_F(CameraCulling, RecursiveCullingOfTheSameCameraIsRefused) {
    GameObject& scripted = MakeObject("scripted", Vector3f(0, 0, 10));
    AddRenderer(Vector3f(0, 0, 10), 0, &AddScript(scripted));
    CullResults inner;
    ScriptReaction() = [&](const char* message) {
        if (std::string(message) == "OnWillRenderObject")
            m_Camera->Cull(inner);
    };
    ConsoleCapture console;
    CullResults outer;
    m_Camera->Cull(outer);
    EXPECT_TRUE(outer.isValid);
    EXPECT_FALSE(inner.isValid);
    EXPECT_NE(console.GetText().find("Recursive culling with the same camera is not possible."),
              std::string::npos);
}

// A renderer that moves the first time it becomes visible, as a handler of that notice may.
class MovedOnFirstSight : public TestRenderer {
public:
    MovedOnFirstSight(const Vector3f& centre, const Vector3f& destination)
        : TestRenderer(centre, 0.5f), m_Destination(destination) {}
    // The base handles the notice first; the move then happens while the cull that sent the notice
    // is still running.
    void RendererBecameVisible() override {
        TestRenderer::RendererBecameVisible();
        MoveTo(m_Destination);
    }

private:
    Vector3f m_Destination;
};

// The lights are culled over the transforms before the cull's handlers run; what a handler moves
// is still found in the results where it stands after them.
TEST_F(CameraCulling, RenderersMovedByTheCullsHandlersAreListedWhereTheyStandAfter) {
    // The destination is 2 to the side at the same depth, still in view, so the renderer stays in
    // the results and only its copied bounds can tell whether the move was noticed.
    const Vector3f start(0, 0, 10);
    const Vector3f destination(2, 0, 10);
    GameObject& scripted = MakeObject("scripted", start);
    TestRenderer& scriptMoved = AddRenderer(start, 0, &AddScript(scripted));
    ScriptReaction() = [&](const char* message) {
        if (std::string(message) == "OnWillRenderObject")
            scriptMoved.MoveTo(destination);
    };
    {
        CullResults results;
        m_Camera->Cull(results);
        ASSERT_EQ(Visible(results), (std::vector<const BaseRenderer*>{&scriptMoved}));
        EXPECT_EQ(results.visibleNodes[0].worldAABB.m_Center, destination) << "moved by its script";
    }
    // The reaction refers to scriptMoved, which is freed just below, so it goes first. The second
    // half then starts with an empty fixture list.
    ScriptReaction() = nullptr;
    LeaveRendererScene(scriptMoved);
    m_Renderers.clear();

    // Joined by hand, as AddRenderer makes only plain test renderers. This one has no owner, so
    // the visibility notice is its only chance to move.
    m_Renderers.push_back(std::make_unique<MovedOnFirstSight>(start, destination));
    JoinRendererScene(*m_Renderers.back());
    CullResults results;
    m_Camera->Cull(results);
    ASSERT_EQ(results.visibleNodes.size(), 1u);
    EXPECT_EQ(results.visibleNodes[0].worldAABB.m_Center, destination) << "moved on becoming visible";
}

TEST_F(CameraCulling, ARendererDestroyedByAScriptLeavesTheResults) {
    GameObject& scripted = MakeObject("scripted", Vector3f(0, 0, 10));
    TestRenderer& doomed = AddRenderer(Vector3f(0, 0, 10), 0, &AddScript(scripted));
    TestRenderer& kept = AddRenderer(Vector3f(1, 0, 10));
    // Leaves the scene before it is freed. Resetting the pointer keeps an empty slot in the
    // fixture's list, which TearDown skips.
    ScriptReaction() = [&](const char*) {
        LeaveRendererScene(doomed);
        for (auto& renderer : m_Renderers)
            if (renderer.get() == &doomed)
                renderer.reset();
    };
    CullResults results;
    m_Camera->Cull(results);
    ASSERT_TRUE(results.isValid);
    // The node stays in place with a null renderer, so the nodes after it keep their indices; code
    // that reads the results has to expect null.
    EXPECT_EQ(Visible(results), (std::vector<const BaseRenderer*>{nullptr, &kept}));
    EXPECT_EQ(GetRendererScene().GetRendererCount(), 2) << "the slot waits for the pending removals";
    GetRendererScene().ApplyPendingRemovals();
    EXPECT_EQ(GetRendererScene().GetRendererCount(), 1);
    // Applying the removal closes the gap: kept joined second, with handle 1, and moves down to 0.
    // Handles are therefore not stable across pending removals.
    EXPECT_EQ(kept.GetSceneHandle(), 0);
}

// The script destroys the camera whose cull is running. The cull has to notice this once the
// script returns and stop, leaving the results invalid.
TEST_F(CameraCulling, ACameraDestroyedInItsOwnCullingEndsIt) {
    GameObject& scripted = MakeObject("scripted", Vector3f(0, 0, 10));
    AddRenderer(Vector3f(0, 0, 10), 0, &AddScript(scripted));
    ScriptReaction() = [&](const char*) {
        DestroyObjectHighLevel(m_Camera, true);
        m_Camera = nullptr;
    };
    CullResults results;
    // The reaction sets m_Camera to null during the call. This copy is only used to start the cull
    // and dangles afterwards.
    Camera* camera = m_Camera;
    camera->Cull(results);
    EXPECT_EQ(m_Camera, nullptr);
    EXPECT_FALSE(results.isValid);
}

TEST(BaseRenderer, LightmapIndexOutsideAByteIsRefused) {
    struct Case {
        int32_t index;
        int32_t stored;
        bool reported;
        bool lightmapped, forRendering;
    };
    // Up to 253 an index is an ordinary lightmap. 254 counts as lightmapped but not for rendering,
    // 255 reads back as -1, no lightmap, without a message, and 256 does not fit a byte: it is
    // reported and reads back as -1 as well.
    const Case cases[] = {
        {-1, -1, false, false, false},  {0, 0, false, true, true},      {253, 253, false, true, true},
        {254, 254, false, true, false}, {255, -1, false, false, false}, {256, -1, true, false, false},
    };
    TestRenderer renderer(Vector3f::zero, 1.0f);
    for (const Case& c : cases) {
        ConsoleCapture console;
        renderer.SetLightmapIndex(c.index);
        EXPECT_EQ(renderer.GetLightmapIndexInt(), c.stored) << c.index;
        EXPECT_EQ(console.GetText().find("Lightmap index must be less than 256") != std::string::npos,
                  c.reported)
            << c.index;
        EXPECT_EQ(renderer.IsLightmapped(), c.lightmapped) << c.index;
        EXPECT_EQ(renderer.IsLightmappedForRendering(), c.forRendering) << c.index;
    }
}

} // namespace
} // namespace Orvex
