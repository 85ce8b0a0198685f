/*
 * Tests the render manager's camera lists, renderables, OnRenderObject walk and renderer update,
 * and then the lightmap setup. In the tests of camera order, scripts on the cameras send their
 * messages to one shared reaction, which notes the current camera's name with the message and may
 * run a hook that changes cameras in the middle of a pass. The OnPreRender notes, read in order,
 * tell which cameras were rendered. Local objects installed as module interfaces are uninstalled
 * before they go out of scope.
 */
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraUtility.h"
#include "Runtime/Camera/LightmapSettings.h"
#include "Runtime/Camera/ParticleSystemJobs.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Camera/Tests/CameraTestEnvironment.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/ObjectModel/BehaviourListNode.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"
#include "Runtime/Renderers/MeshRenderer.h"
#include "Runtime/Shaders/ShaderKeywords.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace Orvex {
namespace {

class RenderManagerTest : public CameraTest {
protected:
    // A camera whose script records "<name> <message>" for its pre-cull and pre-render.
    Camera& MakeRecordedCamera(const char* name, float depth) {
        Camera& camera = MakeCamera(name);
        camera.SetDepth(depth);
        AddScript(*camera.GetGameObject());
        return camera;
    }
    // The note names the manager's current camera, not the owner of the script, so it also shows
    // that the right camera was current when the message came. The current camera is used without
    // a check, so messages may come only while there is one.
    void Record() {
        ScriptReaction() = [this](const char* message) {
            const Camera* current = GetRenderManager().GetCurrentCamera();
            const std::string event = std::string(current->GetGameObject()->GetName()) + " " + message;
            // Noted before the hook runs, so that a hook that disables or destroys cameras cannot
            // change the entry.
            m_Events.push_back(event);
            if (m_OnEvent)
                m_OnEvent(event);
        };
    }
    std::vector<std::string> RenderedCameras() const {
        std::vector<std::string> rendered;
        for (const std::string& event : m_Events)
            if (event.ends_with(" OnPreRender"))
                rendered.push_back(event.substr(0, event.size() - 12));
        return rendered;
    }
    void RenderFrame() {
        GetRenderManager().RenderOffscreenCameras();
        GetRenderManager().RenderCameras();
    }

    std::vector<std::string> m_Events;
    // Empty unless a test sets it; it gets the same text that was just noted.
    std::function<void(const std::string&)> m_OnEvent;
};

using Names = std::vector<std::string>;

TEST_F(RenderManagerTest, CamerasRenderOffscreenFirstThenByDepthInTheOrderEnabled) {
    MakeRecordedCamera("first", 0.0f);
    MakeRecordedCamera("second", 0.0f);
    MakeRecordedCamera("behind", -1.0f);
    Camera& target = MakeRecordedCamera("target", 5.0f);
    // The target texture puts this camera among the offscreen ones, so it comes first in spite of
    // having the greatest depth. Of the others, "behind" leads with -1, and the two at depth 0
    // keep the order in which they were enabled.
    target.SetTargetTexture(&MakeRenderTexture(16, 16));
    Record();
    RenderFrame();
    EXPECT_EQ(RenderedCameras(), (Names{"target", "behind", "first", "second"}));
}

TEST_F(RenderManagerTest, CameraChangesDuringAPassWaitForItsEnd) {
    Camera& main = MakeRecordedCamera("main", 0.0f);
    Camera& late = MakeRecordedCamera("late", 1.0f);
    Camera& flicker = MakeRecordedCamera("flicker", 2.0f);
    late.SetEnabled(false);
    flicker.SetEnabled(false);
    Record();
    // The changes happen while the pass is already under way, at main's pre-cull. For flicker,
    // enabling and disabling must cancel out, so that it is in no list afterwards.
    m_OnEvent = [&](const std::string& event) {
        if (event != "main OnPreCull")
            return;
        late.SetEnabled(true);
        flicker.SetEnabled(true);
        flicker.SetEnabled(false);
    };
    GetRenderManager().RenderCameras();
    EXPECT_EQ(RenderedCameras(), (Names{"main"}));
    const RenderManager::CameraList expected{&main, &late};
    // The pass has ended, so late is now listed, though it was not rendered in that pass.
    EXPECT_EQ(GetRenderManager().GetOnscreenCameras(), expected);
    m_Events.clear();
    // Without the hook, the second pass shows the settled list alone.
    m_OnEvent = nullptr;
    GetRenderManager().RenderCameras();
    EXPECT_EQ(RenderedCameras(), (Names{"main", "late"}));
}

TEST_F(RenderManagerTest, ACameraDisabledWhileCullingIsNotRendered) {
    MakeRecordedCamera("main", 0.0f);
    Camera& shy = MakeRecordedCamera("shy", 1.0f);
    Record();
    // The camera goes away between its own pre-cull and its rendering, so the manager has to look
    // again after culling and skip the OnPreRender step.
    m_OnEvent = [&](const std::string& event) {
        if (event == "shy OnPreCull")
            shy.SetEnabled(false);
    };
    GetRenderManager().RenderCameras();
    EXPECT_EQ(RenderedCameras(), (Names{"main"}));
    EXPECT_EQ(GetRenderManager().GetOnscreenCameraIDs().size(), 1u);
}

TEST_F(RenderManagerTest, ACameraDestroyedDuringAPassLeavesTheListsAfterIt) {
    Camera& main = MakeRecordedCamera("main", 0.0f);
    Camera& doomed = MakeRecordedCamera("doomed", 1.0f);
    Camera& after = MakeRecordedCamera("after", 2.0f);
    Record();
    m_OnEvent = [&](const std::string& event) {
        // The reference to doomed is dead after this call, so the rest of the test uses main and
        // after only. The running pass must step over the lost camera and still reach the one
        // behind it.
        if (event == "main OnPreCull")
            DestroyObjectHighLevel(&doomed, true);
    };
    GetRenderManager().RenderCameras();
    EXPECT_EQ(RenderedCameras(), (Names{"main", "after"}));
    const RenderManager::CameraList expected{&main, &after};
    EXPECT_EQ(GetRenderManager().GetOnscreenCameras(), expected);
    EXPECT_EQ(GetRenderManager().GetOnscreenCameraIDs().size(), 2u);
}

TEST_F(RenderManagerTest, RemovingTheCurrentCameraMakesTheFirstOnscreenOneCurrent) {
    Camera& main = MakeCamera("main");
    Camera& other = MakeCamera("other");
    other.SetDepth(1.0f);
    GetRenderManager().SetCurrentCamera(&other);
    // The current camera leaves, so main, the first one still onscreen, takes its place. Once main
    // leaves too there is no candidate, and the current camera becomes null.
    other.SetEnabled(false);
    EXPECT_EQ(GetRenderManager().GetCurrentCamera(), &main);
    main.SetEnabled(false);
    EXPECT_EQ(GetRenderManager().GetCurrentCamera(), nullptr);
}

TEST_F(RenderManagerTest, OnRenderObjectReachesEachListedScriptOnceThoughTheListChanges) {
    struct Recorder : RenderObjectCallbacks {
        std::function<void(Behaviour&)> call;
        void CallOnRenderObject(Behaviour& script) override { call(script); }
    } recorder;
    Camera& a = MakeCamera("a");
    Camera& b = MakeCamera("b");
    Camera& c = MakeCamera("c");
    // The nodes only borrow the cameras as owners; nothing is rendered here, and the cameras serve
    // as ready-made behaviours.
    BehaviourListNode nodeA(&a), nodeB(&b), nodeC(&c);
    BehaviourListNode& scripts = GetRenderObjectScripts();
    scripts.Append(nodeA);
    scripts.Append(nodeB);
    scripts.Append(nodeC);
    std::vector<Behaviour*> called;
    recorder.call = [&](Behaviour& script) {
        called.push_back(&script);
        // a relinks itself and drops c: the walk neither repeats a nor reaches c.
        if (&script == &a) {
            scripts.Append(nodeA);
            nodeC.Unlink();
        }
    };
    InstallModuleInterface<RenderObjectCallbacks>(&recorder);
    GetRenderManager().InvokeOnRenderObject();
    InstallModuleInterface<RenderObjectCallbacks>(nullptr);
    EXPECT_EQ(called, (std::vector<Behaviour*>{&a, &b}));
    std::vector<Behaviour*> listed;
    // The list is a ring with the head node in it, so the walk ends when it comes back to the
    // head, which stands for no script.
    for (const BehaviourListNode* node = scripts.next; node != &scripts; node = node->next)
        listed.push_back(node->owner);
    // Script a still comes before b, although a appended itself while b was waiting for its turn.
    EXPECT_EQ(listed, (std::vector<Behaviour*>{&a, &b}));
    // The nodes are locals in a shared list, so the two still linked are taken out here; nodeC
    // already left in the callback.
    nodeA.Unlink();
    nodeB.Unlink();
}

TEST_F(RenderManagerTest, CamerasLeavingAfterTheRenderManagerIsDestroyedDoNotMakeItAgain) {
    Camera& camera = MakeCamera("late");
    // The manager itself is the installed RenderLoopServices, so the interface is cleared before
    // the manager is destroyed, and the new manager is installed at the end.
    InstallModuleInterface<RenderLoopServices>(nullptr);
    DestroyRenderManager();
    // Disabling makes the camera leave the manager's lists at a time when there is no manager. It
    // has to accept that, and the pointer read next must still be null.
    camera.SetEnabled(false);
    EXPECT_EQ(GetRenderManagerPtr(), nullptr);
    CreateRenderManager();
    ASSERT_NE(GetRenderManagerPtr(), nullptr);
    EXPECT_TRUE(GetRenderManager().GetOnscreenCameras().empty()) << "a new manager starts without cameras";
    InstallModuleInterface<RenderLoopServices>(&GetRenderManager());
}

// Notes where the renderer stood when the particle jobs were waited for.
struct RecordingParticleJobs : ParticleSystemJobs {
    void SyncJobs() override { handles.push_back(renderer->GetSceneHandle()); }
    // Must be set before the jobs are installed, as SyncJobs reads it without a check.
    const Renderer* renderer = nullptr;
    std::vector<int32_t> handles;
};

TEST_F(RenderManagerTest, UpdatingRenderersWaitsForParticleJobsThenBringsQueuedRenderersIntoTheScene) {
    GameObject& box = MakeObject("box", Vector3f(0, 0, 10));
    std::string error;
    auto* renderer = static_cast<Renderer*>(box.ProduceAndAttachComponent(MeshRenderer::kClassID, error));
    ASSERT_NE(renderer, nullptr) << error;
    // A newly attached renderer is only queued for an update; the handle -1 means that it has no
    // place in the scene yet.
    ASSERT_TRUE(renderer->IsInUpdateList());
    ASSERT_EQ(renderer->GetSceneHandle(), -1);
    RecordingParticleJobs jobs;
    jobs.renderer = renderer;
    InstallModuleInterface<ParticleSystemJobs>(&jobs);
    GetRenderManager().UpdateAllRenderers();
    InstallModuleInterface<ParticleSystemJobs>(nullptr);
    // A single entry of -1 proves two things: the jobs were waited for exactly once, and the
    // renderer had not yet entered the scene at that moment.
    EXPECT_EQ(jobs.handles, std::vector<int32_t>{-1}) << "the jobs are waited for first";
    EXPECT_NE(renderer->GetSceneHandle(), -1);
    EXPECT_FALSE(renderer->IsInUpdateList());
}

TEST_F(RenderManagerTest, RenderablesStayInQueueOrderAndLeaveByObject) {
    struct Drawn : Renderable {
        void RenderRenderable(const CullResults&) override {}
    } first, second;
    RenderManager& manager = GetRenderManager();
    // Added out of order on purpose. The entries must come back sorted by queue, with first ahead
    // of second at 2501 as they were added, and one object may stand in two queues.
    manager.AddRenderable(second, 3000);
    manager.AddRenderable(first, 2501);
    manager.AddRenderable(second, 2501);
    std::vector<std::pair<int32_t, Renderable*>> entries(manager.GetRenderables().begin(),
                                                         manager.GetRenderables().end());
    EXPECT_EQ(entries, (std::vector<std::pair<int32_t, Renderable*>>{{2501, &first}, {2501, &second}, {3000, &second}}));
    // Removal goes by object and takes no queue, so both entries of second leave at once; the list
    // found empty after first is removed confirms it.
    manager.RemoveRenderable(second);
    EXPECT_FALSE(manager.HasRenderable(&second, 3000));
    EXPECT_TRUE(manager.HasRenderable(&first, 2501));
    manager.RemoveRenderable(first);
    EXPECT_TRUE(manager.GetRenderables().empty());
}

// Gives each test settings with two entries: 0 has no texture and 1 has one, so 2 is the first
// index past the end. The keyword set is global, so it is cleared before and after a test to keep
// bits from carrying over.
class LightmapSetupTest : public CameraTest {
protected:
    void SetUp() override {
        CameraTest::SetUp();
        m_Settings = static_cast<LightmapSettings*>(
            Object::Produce(LightmapSettings::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        Own(*m_Settings);
        Texture& lightmap = MakeTexture(false, 4, 4);
        lightmap.SetTextureID(41);
        LightmapData entry;
        entry.m_Lightmap = PPtr<Texture>(lightmap.GetInstanceID());
        m_Settings->AppendLightmaps({LightmapData(), entry});
        SetGlobalKeywordSet(0);
    }
    void TearDown() override {
        SetGlobalKeywordSet(0);
        CameraTest::TearDown();
    }
    static bool Enabled(const char* keyword) {
        return (GetGlobalKeywordSet() & ShaderKeywords::Bit(ShaderKeywords::Create(keyword))) != 0;
    }
    // Lists the enabled ones of the four lightmap keywords in a fixed order, parted by spaces, so
    // that a test can compare the whole state with one string.
    static std::string Keywords() {
        std::string text;
        for (const char* keyword : {"LIGHTMAP_OFF", "LIGHTMAP_ON", "DIRLIGHTMAP_OFF", "DIRLIGHTMAP_ON"})
            if (Enabled(keyword))
                text += std::string(text.empty() ? "" : " ") + keyword;
        return text;
    }

    LightmapSettings* m_Settings = nullptr;
};

TEST_F(LightmapSetupTest, WithoutALightmapBothOffKeywordsAreOnAndBothOnKeywordsOff) {
    const float tilingOffset[4] = {1, 1, 0, 0};
    struct Case {
        const char* what;
        const LightmapSettings* settings;
        int32_t index;
    };
    const Case cases[] = {
        {"no lightmap", m_Settings, 255},
        {"entry without texture", m_Settings, 0},
        {"past the entries", m_Settings, 2},
        {"no settings", nullptr, 1},
    };
    for (const Case& c : cases) {
        // Starts with all the bits set, so that the call must actively clear the "on" keywords;
        // from an empty set a call that never cleared them would pass.
        SetGlobalKeywordSet(~0ull);
        EXPECT_FALSE(SetupLightmaps(c.settings, c.index, tilingOffset, true)) << c.what;
        EXPECT_TRUE(Enabled("LIGHTMAP_OFF") && Enabled("DIRLIGHTMAP_OFF")) << c.what;
        EXPECT_FALSE(Enabled("LIGHTMAP_ON") || Enabled("DIRLIGHTMAP_ON")) << c.what;
    }
}

TEST_F(LightmapSetupTest, ALightmapSwitchesItsKeywordsByModeAndSetsTilingAndMatrix) {
    const float tilingOffset[4] = {0.5f, 0.25f, 0.125f, 0.75f};
    m_Settings->SetLightmapsMode(LightmapSettings::kDirectionalLightmaps);
    EXPECT_TRUE(SetupLightmaps(m_Settings, 1, tilingOffset, true));
    EXPECT_EQ(Keywords(), "LIGHTMAP_ON DIRLIGHTMAP_ON");
    // The keywords are not reset between the two calls, so the second one has to turn
    // DIRLIGHTMAP_ON off again and its "off" counterpart on.
    m_Settings->SetLightmapsMode(LightmapSettings::kDualLightmaps);
    EXPECT_TRUE(SetupLightmaps(m_Settings, 1, tilingOffset, true));
    EXPECT_EQ(Keywords(), "LIGHTMAP_ON DIRLIGHTMAP_OFF");

    const BuiltinParamValues& values = GetGfxDevice().GetBuiltinParamValues();
    EXPECT_EQ(values.GetVector(GetBuiltinVectorIndex("orvex_LightmapST")),
              (ShaderVector4{0.5f, 0.25f, 0.125f, 0.75f}));
    // The matrix carries the same tiling and offset as the vector: scale on the diagonal, offset
    // in the last column. The point (1, 1) goes to 0.5 + 0.125 = 0.625 and 0.25 + 0.75 = 1.
    Matrix4x4f expected;
    expected.SetIdentity();
    expected.Get(0, 0) = 0.5f;
    expected.Get(1, 1) = 0.25f;
    expected.Get(0, 3) = 0.125f;
    expected.Get(1, 3) = 0.75f;
    const Matrix4x4f& matrix = values.GetMatrix(GetBuiltinMatrixIndex("orvex_LightmapMatrix"));
    for (int32_t row = 0; row < 4; ++row)
        for (int32_t column = 0; column < 4; ++column)
            EXPECT_EQ(matrix.Get(row, column), expected.Get(row, column)) << row << "," << column;
}

} // namespace
} // namespace Orvex
