/*
 * Renders small scenes through the camera, the render manager and the render loops on a recording
 * device, then compares what was drawn, and in which order, with what is expected. Renderers,
 * batches, queue callbacks and script reactions append names to the shared s_Events, so a test
 * that renders repeatedly clears it or allows for the earlier events. Many tests let a callback
 * destroy a camera, renderer, light or material in mid-render and check that nothing reaches it
 * afterwards. Manager slots, module interfaces and device capabilities are process-wide, so they
 * are put back by the test or by the destructor of a scope object.
 */
#include "Runtime/Camera/Camera.h"

#include "Runtime/Camera/CameraShaderServices.h"
#include "Runtime/Camera/CameraUtility.h"
#include "Runtime/Camera/CanvasRendering.h"
#include "Runtime/Camera/CullResults.h"
#include "Runtime/Camera/ForwardRenderLoop.h"
#include "Runtime/Camera/GUILayerRendering.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/LightmapSettings.h"
#include "Runtime/Camera/ObjectDrawState.h"
#include "Runtime/Camera/RenderLoop.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Camera/CameraRenderTextureServices.h"
#include "Runtime/Camera/Tests/CameraTestEnvironment.h"
#include "Runtime/Camera/Tests/DepthTextureTestShaders.h"
#include "Runtime/Camera/Tests/TestRenderer.h"
#include "Runtime/Camera/VertexLitRenderLoop.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceCaps.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/TemporaryRenderTexturePool.h"
#include "Runtime/Graphics/Tests/RenderTextureTestDevice.h"
#include "Runtime/ObjectModel/BehaviourListNode.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/Managers/QualitySettings.h"
#include "Runtime/ObjectModel/Managers/TimeManager.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"
#include "Runtime/Renderers/BatchRenderer.h"
#include "Runtime/Renderers/IntermediateRenderer.h"
#include "Runtime/Renderers/IntermediateRendererList.h"
#include "Runtime/Renderers/RendererScene.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Pass.h"
#include "Runtime/Shaders/PassLightMode.h"
#include "Runtime/Shaders/RuntimeShader.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderCameraServices.h"
#include "Runtime/Shaders/ShaderKeywords.h"
#include "Runtime/Shaders/ShaderLangModule.h"
#include "Runtime/Shaders/ShaderLangServices.h"
#include "Runtime/Shaders/ShaderTags.h"
#include "Runtime/Shaders/SubShader.h"
#include "Runtime/Testing/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Orvex {
namespace {

using namespace ShaderLang;

// What the test draws and calls, in order.
std::vector<std::string> s_Events;

// Leaves one event per Render call, so an object drawn in two passes appears twice. Objects that
// join a batch are drawn through the batch function instead and leave no event under their own
// names.
class NamedRenderer : public TestRenderer {
public:
    NamedRenderer(const char* name, const Vector3f& centre) : TestRenderer(centre, 0.5f), m_Name(name) {}
    void Render(int32_t subsetIndex, const VertexChannelBindings& channels) override {
        s_Events.push_back(m_Name);
        TestRenderer::Render(subsetIndex, channels);
    }

private:
    std::string m_Name;
};

// Installed as the batch function for mesh renderers. Two objects joined in one draw leave the
// single event "batch of 2", which tells them from two separate draws.
void RecordBatch(const BatchInstance*, size_t count, const VertexChannelBindings&) {
    s_Events.push_back("batch of " + std::to_string(count));
}

// Lives on the test's stack while the render manager refers to it, so it has to be removed from
// the manager before the test returns.
struct RecordingCallback : Renderable {
    explicit RecordingCallback(const char* name) : name(name) {}
    void RenderRenderable(const CullResults&) override { s_Events.push_back(name); }
    std::string name;
};

// A queue callback that records itself, then does what a script's would.
struct ScriptedQueueCallback : Renderable {
    ScriptedQueueCallback(const char* name, std::function<void()> action)
        : name(name), action(std::move(action)) {}
    void RenderRenderable(const CullResults&) override {
        // Recorded before the action runs, so the event is there even when the action destroys the
        // camera that is rendering.
        s_Events.push_back(name);
        action();
    }
    std::string name;
    std::function<void()> action;
};

// "OnRenderObject" of every listed script runs the action.
struct ScriptedRenderObjects : RenderObjectCallbacks {
    // Takes the process-wide slot for these callbacks. The destructor sets the slot to null and
    // not to an earlier value, so two of these must not overlap in time.
    explicit ScriptedRenderObjects(std::function<void()> action) : action(std::move(action)) {
        InstallModuleInterface<RenderObjectCallbacks>(this);
    }
    ~ScriptedRenderObjects() override { InstallModuleInterface<RenderObjectCallbacks>(nullptr); }
    void CallOnRenderObject(Behaviour&) override { action(); }
    std::function<void()> action;
};

// Gives a test one camera, one shader with a base and an additive pass, and a material of it.
// Renderers are owned here but are also linked into the renderer scene, so they have to leave the
// scene before they are freed.
class ForwardRendering : public CameraTest {
protected:
    void SetUp() override {
        CameraTest::SetUp();
        // The shader language is started before the shader and material below are made, because
        // building their passes looks up its tag IDs.
        InstallShaderLangServices();
        InitializeShaderLang();
        s_Events.clear();
        m_Camera = &MakeCamera("eye");
        m_Camera->SetFar(100.0f);
        m_Camera->SetClearFlags(Camera::kClearSolidColor);
        m_Shader = &MakeShader({"ForwardBase", "ForwardAdd"});
        m_Material = Material::CreateMaterial(*m_Shader, 0);
        Own(*m_Material);
    }
    void TearDown() override {
        // All renderers leave the scene first, since its nodes hold plain pointers that would
        // dangle once the vector is cleared.
        for (auto& renderer : m_Renderers)
            LeaveRendererScene(*renderer);
        m_Renderers.clear();
        // The batch function is static state. Left installed, it would swallow the single draws
        // that later tests expect under the objects' names.
        BatchRenderer::SetBatchFunction(kRendererMesh, nullptr);
        CameraTest::TearDown();
        // Shut down in the reverse order of SetUp, so the shader language is still running while
        // the base fixture tears down.
        CleanupShaderLang();
        RemoveShaderLangServices();
        // Global keywords outlive a test too, and some tests turn on the LOD fade or soft particle
        // keyword.
        SetGlobalKeywordSet(0);
    }

    // A shader of one sub-shader whose passes have the light modes; "Grab" is a grab pass.
    Shader& MakeShader(std::initializer_list<const char*> lightModes) {
        auto form = std::make_unique<RuntimeShader>();
        auto subShader = std::make_unique<SubShader>();
        for (const char* lightMode : lightModes) {
            if (std::string(lightMode) == "Grab") {
                subShader->AddPass(new Pass(kPassGrab));
                continue;
            }
            Pass* pass = new Pass(kPassNormal);
            pass->GetTags()[GetShaderTagID("LIGHTMODE")] = GetShaderTagID(lightMode);
            // The light mode is worked out from the tags, so this has to follow the line that sets
            // the tag.
            pass->UpdateLightMode();
            subShader->AddPass(pass);
        }
        form->subShaders.push_back(std::move(subShader));
        // Runs once the sub-shader with all its passes is in place, and before the shader object
        // takes the form over.
        form->PostLoad();
        auto* shader =
            static_cast<Shader*>(Object::Produce(Shader::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        // The form is moved away here. Tests that want to change a pass or tag later go through
        // GetRuntimeShader.
        shader->SetRuntimeShader(std::move(form), "Test/Forward");
        Own(*shader);
        return *shader;
    }

    NamedRenderer& AddRenderer(const char* name, const Vector3f& centre, Material* material = nullptr) {
        // Held by unique_ptr, so references handed out earlier stay valid when the vector grows.
        m_Renderers.push_back(std::make_unique<NamedRenderer>(name, centre));
        NamedRenderer& renderer = *m_Renderers.back();
        // The renderer refers to its material by instance ID, not by pointer. This is what lets a
        // test destroy a material that is still in use and have the reference resolve as missing.
        renderer.AddMaterial(PPtr<Material>((material != nullptr ? material : m_Material)->GetInstanceID()));
        JoinRendererScene(renderer);
        return renderer;
    }

    // Out of the scene and freed, as when a script destroys the renderer's component.
    void DestroyRenderer(const BaseRenderer& renderer) {
        LeaveRendererScene(const_cast<BaseRenderer&>(renderer));
        // Matches by address and frees the renderer, so the caller's reference is dead from here
        // on. A caller may keep the address for comparing, but must not read through it.
        std::erase_if(m_Renderers, [&renderer](const auto& owned) { return owned.get() == &renderer; });
    }

    // A material of the test shader in the queue; the test destroys it or leaves it to the fixture.
    Material& MakeMaterial(int32_t queue, bool owned = true) {
        Material& material = *Material::CreateMaterial(*m_Shader, 0);
        // A material that the test destroys itself must not also be handed to the fixture, which
        // would be left owning an object that is gone.
        if (owned)
            Own(material);
        material.SetCustomRenderQueue(queue);
        return material;
    }

    // Culls and renders the camera while the script runs the action: a message of the script's
    // name, or a queue callback of that name at callbackQueue when it is not 0.
    void RenderWithScript(const char* script, int32_t callbackQueue, const std::function<void()>& action,
                          CullResults& results) {
        const std::string name = script;
        // Set before culling, so that messages sent by Cull reach the reaction as well as those
        // sent by Render. A name such as "queue 1000" matches no message, and then just the queue
        // callback runs the action.
        ScriptReaction() = [&](const char* message) {
            if (name == message)
                action();
        };
        ScriptedQueueCallback callback(script, action);
        // A queue of 0 means that the script is a message, so the callback object exists but is
        // not added.
        if (callbackQueue != 0)
            GetRenderManager().AddRenderable(callback, callbackQueue);
        m_Camera->Cull(results);
        m_Camera->Render(results, Camera::kRenderSetTarget);
        GetRenderManager().RemoveRenderable(callback);
        // The reaction refers to this call's name and action, so it must not stay installed after
        // the return.
        ScriptReaction() = nullptr;
    }

    // Tests that destroy the camera set this to null, which keeps their reaction from destroying
    // it twice and lets them check that it ran.
    Camera* m_Camera = nullptr;
    Shader* m_Shader = nullptr;
    Material* m_Material = nullptr;
    std::vector<std::unique_ptr<NamedRenderer>> m_Renderers;
};

TEST_F(ForwardRendering, BasePassForEveryObjectAndAnAdditivePassPerAddedLight) {
    AddRenderer("lit", Vector3f(-2, 0, 10));
    AddRenderer("unlit", Vector3f(2, 0, 10));
    // The lamp is 1 away from "lit" and about 4.1 from "unlit", so a range of 2 reaches just the
    // first and adds one pass for it.
    Light& lamp = MakeLight("lamp", kLightPoint, Vector3f(-2, 0, 9));
    lamp.SetRange(2.0f);
    lamp.SetRenderMode(1);
    GetRenderManager().RenderCameras();
    // The base passes first (sorted by material, then nearer first), then the light's pass.
    std::vector<std::string> draws;
    for (const std::string& event : s_Events)
        draws.push_back(event);
    EXPECT_EQ(draws, (std::vector<std::string>{"lit", "unlit", "lit"}));
    const std::vector<std::string>& calls = m_Device->GetCalls();
    // Looking backwards from position 0 can match nowhere but at the start, so this finds the call
    // by its name whatever rectangle follows.
    const auto scissor = std::find_if(calls.begin(), calls.end(), [](const std::string& call) {
        return call.rfind("SetScissorRect", 0) == 0;
    });
    EXPECT_NE(scissor, calls.end()) << "the clear and the point light's pass are scissored";
}

TEST_F(ForwardRendering, ObjectsWithoutAddedLightsBatchTheirSinglePass) {
    BatchRenderer::SetBatchFunction(kRendererMesh, &RecordBatch);
    // The shader has an additive pass as well, but with no light in the scene each object comes
    // down to its base pass.
    AddRenderer("a", Vector3f(-1, 0, 10));
    AddRenderer("b", Vector3f(1, 0, 10));
    GetRenderManager().RenderCameras();
    // One entry each without the several-passes bit, so the matching draws join one batch.
    EXPECT_EQ(s_Events, (std::vector<std::string>{"batch of 2"}));
}

// Lightmapped on the vertex-lit path: an index below the scene's lightmap count whose entry has a
// texture, where the forward loop takes every index below 254.
TEST_F(ForwardRendering, VertexLitDrawsVertexPassesForALightmapIndexPastTheScenesLightmaps) {
    m_Camera->SetRenderingPath(Camera::kPathVertexLit);
    // The pass counts tell the two outcomes apart: two draws mean the object was taken as
    // unlightmapped, one draw means lightmapped.
    Material& material = *Material::CreateMaterial(MakeShader({"Vertex", "Vertex", "VertexLM"}), 0);
    Own(material);
    auto* settings = static_cast<LightmapSettings*>(
        Object::Produce(LightmapSettings::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    Own(*settings);
    LightmapData entry;
    entry.m_Lightmap = PPtr<Texture>(MakeTexture(false, 4, 4).GetInstanceID());
    // Two entries make 0 and 1 the valid indices, so index 3 lies past the end although it is far
    // below 254.
    settings->AppendLightmaps({entry, entry});
    SetManagerInContext(kLightmapSettingsSlot, settings);
    NamedRenderer& renderer = AddRenderer("object", Vector3f(0, 0, 10), &material);
    struct Case { int32_t lightmapIndex; size_t draws; };
    // Two vertex passes unlightmapped, the one lightmapped pass otherwise.
    for (const Case& c : {Case{3, 2}, Case{1, 1}, Case{255, 2}}) {
        renderer.SetLightmapIndex(c.lightmapIndex);
        // Without this the count would include the draws of the cases before.
        s_Events.clear();
        GetRenderManager().RenderCameras();
        EXPECT_EQ(s_Events.size(), c.draws) << c.lightmapIndex;
    }
    // The slot holds a plain pointer to an object the fixture owns, so it is emptied before the
    // fixture lets that object go.
    SetManagerInContext(kLightmapSettingsSlot, nullptr);
}

TEST_F(ForwardRendering, VertexLitBatchesSinglePassObjectsButNeverOneOfSeveralPasses) {
    m_Camera->SetRenderingPath(Camera::kPathVertexLit);
    BatchRenderer::SetBatchFunction(kRendererMesh, &RecordBatch);
    Material& single = *Material::CreateMaterial(MakeShader({"Vertex"}), 0);
    Own(single);
    AddRenderer("a", Vector3f(-1, 0, 10), &single);
    AddRenderer("b", Vector3f(1, 0, 10), &single);
    GetRenderManager().RenderCameras();
    EXPECT_EQ(s_Events, (std::vector<std::string>{"batch of 2"}));

    Material& twoPasses = *Material::CreateMaterial(MakeShader({"Vertex", "Always"}), 0);
    Own(twoPasses);
    // Takes "a" and "b" out of the scene, so the second half records nothing but the two-pass
    // objects.
    while (!m_Renderers.empty())
        DestroyRenderer(*m_Renderers.back());
    AddRenderer("c", Vector3f(-1, 0, 10), &twoPasses);
    AddRenderer("d", Vector3f(1, 0, 10), &twoPasses);
    s_Events.clear();
    GetRenderManager().RenderCameras();
    // Each pass drawn on its own, first passes first.
    EXPECT_EQ(s_Events, (std::vector<std::string>{"c", "d", "c", "d"}));
}

TEST(ObjectDrawState, LODFadesCloserThanASixteenthShareARun) {
    struct Case { float a; float b; bool shared; };
    // The difference between the fades decides, and it must be below 0.0625: 0.5 and 0.55 differ
    // by 0.05 and share, while 0 and 0.0625 do not. Rounding each fade down to sixteenths would be
    // a different rule: it would part 1.0 from 0.95, at 16 and 15, yet they share.
    const Case cases[] = {{0.5f, 0.55f, true}, {0.5f, 0.6f, false}, {0.0f, 0.0625f, false}, {1.0f, 0.95f, true}};
    for (const Case& c : cases) {
        ObjectDrawState first;
        ObjectDrawState second;
        first.lodFade = c.a;
        second.lodFade = c.b;
        EXPECT_EQ(first.Matches(second), c.shared) << c.a << " " << c.b;
    }
}

TEST_F(ForwardRendering, VertexLitPassesFollowTheLightmapAndTheOptions) {
    struct Case { int32_t lightMode; bool lightmapped; bool rgbm; uint32_t required; bool applies; };
    // A "Vertex" pass is for objects without a lightmap, and the two lightmapped modes exclude
    // each other by encoding. The call passes 0 as the options available, so the last row fails on
    // its required option alone, its light mode being right.
    const Case cases[] = {
        {kPassAlways, true, false, 0, true},       {kPassVertex, false, false, 0, true},
        {kPassVertex, true, false, 0, false},      {kPassVertexLM, true, false, 0, true},
        {kPassVertexLM, true, true, 0, false},     {kPassVertexLMRGBM, true, true, 0, true},
        {kPassForwardBase, false, false, 0, false}, {kPassVertex, false, false, 1, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VertexLitPassApplies(0, c.required, c.lightMode, c.lightmapped, c.rgbm), c.applies)
            << c.lightMode << " " << c.lightmapped << " " << c.rgbm << " " << c.required;
}

TEST_F(ForwardRendering, QueuesSplitAt2500AndCallbacksRunBetweenThem) {
    AddRenderer("geometry", Vector3f(0, 0, 10));
    AddRenderer("2500", Vector3f(1, 0, 10), &MakeMaterial(2500));
    AddRenderer("2501", Vector3f(2, 0, 10), &MakeMaterial(2501));
    AddRenderer("overlay", Vector3f(-1, 0, 10), &MakeMaterial(3000));
    RecordingCallback early("callback 2000");
    RecordingCallback between("callback 2501");
    RecordingCallback late("callback 4000");
    // Added out of queue order on purpose: the events must follow the queues and not the order of
    // adding.
    GetRenderManager().AddRenderable(late, 4000);
    GetRenderManager().AddRenderable(early, 2000);
    GetRenderManager().AddRenderable(between, 2501);
    GetRenderManager().RenderCameras();
    GetRenderManager().RemoveRenderable(early);
    GetRenderManager().RemoveRenderable(between);
    GetRenderManager().RemoveRenderable(late);
    // The transparent list starts at queue 2501, so its callback runs once the list moves past it.
    EXPECT_EQ(s_Events, (std::vector<std::string>{"callback 2000", "geometry", "2500", "2501",
                                                  "callback 2501", "overlay", "callback 4000"}));
    // The loop still holds its two object lists after the render, so the split can be checked
    // directly and not just through the draw order.
    RenderLoop& loop = m_Camera->GetRenderLoop();
    ASSERT_EQ(loop.GetOpaqueObjects().size(), 2u);
    ASSERT_EQ(loop.GetTransparentObjects().size(), 2u);
    for (const RenderObject& object : loop.GetOpaqueObjects())
        EXPECT_LE(object.queue, 2500);
    for (const RenderObject& object : loop.GetTransparentObjects())
        EXPECT_GE(object.queue, 2501);
}

TEST_F(ForwardRendering, TransparentObjectsAtEqualDistanceKeepListOrder) {
    RenderObjectList list(3);
    for (int i = 0; i < 3; ++i)
        list[i].sortDistance = -4.0f;
    list[2].sortDistance = -9.0f;
    // Objects 0 and 1 tie at -4 and are entered as 1, 0, so keeping the input order would fail.
    // Object 2, at -9, is the farthest and leads the transparent order.
    std::vector<ForwardPassEntry> entries = {
        {1, kForwardFirstPassBit}, {0, kForwardFirstPassBit}, {2, kForwardFirstPassBit}};
    SortForwardPassEntries(entries, list, false);
    EXPECT_EQ((std::vector<int32_t>{entries[0].objectIndex, entries[1].objectIndex, entries[2].objectIndex}),
              (std::vector<int32_t>{2, 0, 1}))
        << "farthest first, then list order";
    // Object 0 is still as near as object 1, but its higher queue now outweighs distance and sends
    // it behind object 2 as well.
    list[0].queue = 3001;
    SortForwardPassEntries(entries, list, true);
    EXPECT_EQ((std::vector<int32_t>{entries[0].objectIndex, entries[1].objectIndex, entries[2].objectIndex}),
              (std::vector<int32_t>{1, 2, 0}))
        << "queue first, then nearest";
}

TEST_F(ForwardRendering, CameraConstantsFollowClipPlanesAndTime) {
    // Lives on the stack, so its slot has to be emptied again before the test returns.
    TimeManager time(kMemManager, kCreateObjectDefault);
    GetManagerContext().m_Managers[kTimeManagerSlot] = &time;
    time.SetTime(2.0);
    m_Camera->SetFar(1000.0f);
    // The constants are computed here, so the far plane and the time have to be set beforehand.
    m_Camera->SetupRender(Camera::kRenderSetTarget);
    const BuiltinParamValues& values = m_Device->GetBuiltinParamValues();
    const ShaderVector4 z = values.GetVector(GetBuiltinVectorIndex("_ZBufferParams"));
    // The four values are 1 - far/near, far/near, and those two divided by far. With far at 1000
    // and a ratio of 3333.333 the near plane is 0.3, and z is -3332.333 / 1000 = -3.332333.
    EXPECT_NEAR(z.x, 1.0f - 3333.333f, 1e-2f);
    EXPECT_NEAR(z.y, 3333.333f, 1e-2f);
    EXPECT_NEAR(z.z, -3.332333f, 1e-5f);
    EXPECT_NEAR(z.w, 3.333333f, 1e-5f);
    const ShaderVector4 t = values.GetVector(GetBuiltinVectorIndex("_Time"));
    // A time of 2 gives t/20, t, 2t and 3t.
    EXPECT_EQ(t, (ShaderVector4{0.1f, 2.0f, 4.0f, 6.0f}));
    GetManagerContext().m_Managers[kTimeManagerSlot] = nullptr;
}

TEST_F(ForwardRendering, LodFadeKeywordIsOffOnlyAtExactly0999) {
    const int32_t keyword = ShaderKeywords::Create("ENABLE_LOD_FADE");
    // A fade of 1.0 still turns the keyword on, so the check is for equality with 0.999 and not
    // for a threshold. Starting with 0.999 and then leaving it shows that the keyword is set again
    // afterwards.
    for (const float fade : {0.999f, 1.0f, 0.0f}) {
        SetObjectScaleAndLODFade(*m_Device, fade, 0.5f);
        EXPECT_EQ((GetGlobalKeywordSet() & ShaderKeywords::Bit(keyword)) != 0, fade != 0.999f) << fade;
        EXPECT_EQ(m_Device->GetBuiltinParamValues().GetInstanceScale(), (ShaderVector4{0, 0, fade, 0.5f}));
    }
}

TEST_F(ForwardRendering, EveryTemporaryGoesBackAfterTheCameraRenders) {
    ScopedTemporaryPool pool;
    // IDs are kept instead of pointers, because the textures are expected to be gone when they are
    // looked up.
    std::vector<int32_t> ids;
    for (int i = 0; i < 12; ++i) {
        RenderTexture* texture = pool->GetTemporary(8, 8, 0, 0, 0, 0, 1);
        ASSERT_NE(texture, nullptr);
        ids.push_back(texture->GetInstanceID());
        // From here the loop is responsible for handing the texture back. The test itself returns
        // none of them.
        m_Camera->GetRenderLoop().AddTemporary(*texture);
    }
    GetRenderManager().RenderCameras();
    EXPECT_EQ(m_Camera->GetRenderLoop().GetTemporaryCount(), 0u);
    // Collecting destroys textures that were returned to the pool, so an ID that still resolves
    // afterwards would belong to one the loop kept.
    pool->GarbageCollect(0);
    for (const int32_t id : ids)
        EXPECT_EQ(ResolvePPtr(id), nullptr) << "the ninth and later were returned too";
}

TEST_F(ForwardRendering, RenderingTheCameraFromItsOwnRenderIsRefused) {
    GameObject& scripted = *m_Camera->GetGameObject();
    AddScript(scripted);
    // OnPreRender is sent while the camera is already rendering, so the Render call inside is a
    // nested one. If it went ahead it would send the message again and never come to an end.
    ScriptReaction() = [this](const char* message) {
        if (std::string(message) == "OnPreRender") {
            CullResults inner;
            m_Camera->Cull(inner);
            m_Camera->Render(inner, Camera::kRenderSetTarget);
        }
    };
    ConsoleCapture console;
    GetRenderManager().RenderCameras();
    // The message is compared character for character, so this text and the one the camera logs
    // have to change together.
    EXPECT_NE(console.GetText().find(
                  "Attempting to render from a camera that is currently rendering. Create a copy "
                  "of the camera (Camear.CopyFrom) if you wish to do this."),
              std::string::npos);
}

TEST_F(ForwardRendering, ACameraDestroyedInItsOwnRenderEndsIt) {
    AddRenderer("object", Vector3f(0, 0, 10));
    AddScript(*m_Camera->GetGameObject());
    ScriptReaction() = [this](const char* message) {
        // The null check makes the reaction run once, since a second message after the destruction
        // would otherwise pass a null camera on.
        if (std::string(message) == "OnPreRender" && m_Camera != nullptr) {
            DestroyObjectHighLevel(m_Camera, true);
            m_Camera = nullptr;
        }
    };
    GetRenderManager().RenderCameras();
    EXPECT_EQ(m_Camera, nullptr);
    EXPECT_TRUE(s_Events.empty()) << "nothing drawn for a camera that is gone";
    // The manager holds a plain pointer to the current camera, so it must let go of one that is
    // destroyed during its render.
    EXPECT_EQ(GetRenderManager().GetCurrentCamera(), nullptr);
}

TEST_F(ForwardRendering, RenderersDestroyedByScriptsWhileRenderingAreNotReached) {
    struct Case {
        const char* script;
        // A queue callback's queue, 0 for a message.
        int32_t callbackQueue;
        int32_t doomedQueue;
        bool doomedDrawn;
    };
    const Case cases[] = {
        {"OnPreRender", 0, 2000, false},
        {"queue 1000", 1000, 2000, false},
        // After the opaque list, before the transparent one is built.
        {"queue 2400", 2400, 3000, false},
        {"OnPostRender", 0, 2000, true},
        {"OnRenderObject", 0, 2000, true},
    };
    AddScript(*m_Camera->GetGameObject());
    // Puts the camera on the list of scripts that get OnRenderObject, so that the installed
    // callbacks are called once the scene is drawn.
    BehaviourListNode listed(m_Camera);
    GetRenderObjectScripts().Append(listed);
    for (const Case& c : cases) {
        s_Events.clear();
        const std::string script = c.script;
        // Kept as a pointer because its address is compared after the renderer is freed. It must
        // not be dereferenced once destroy has run.
        const BaseRenderer* doomed = &AddRenderer("doomed", Vector3f(1, 0, 10), &MakeMaterial(c.doomedQueue));
        const BaseRenderer& kept = AddRenderer("kept", Vector3f(-1, 0, 10));
        bool destroyed = false;
        const auto destroy = [&] {
            // The action may be called more than once in a render, and a second run would use a
            // renderer that is already freed.
            if (!destroyed)
                DestroyRenderer(*doomed);
            destroyed = true;
        };
        // Installed for all cases but acting in the last one alone, since that callback arrives
        // through an interface and not through the script messages.
        ScriptedRenderObjects renderObjects([&] {
            if (script == "OnRenderObject")
                destroy();
        });
        CullResults results;
        RenderWithScript(c.script, c.callbackQueue, destroy, results);
        // As the render manager does after each camera.
        GetRendererScene().ApplyPendingRemovals();

        EXPECT_TRUE(destroyed) << c.script;
        // A renderer destroyed after the draws, in OnPostRender or OnRenderObject, has been drawn
        // once. One destroyed earlier must not appear at all.
        EXPECT_EQ(std::count(s_Events.begin(), s_Events.end(), "doomed"), c.doomedDrawn ? 1 : 0) << c.script;
        EXPECT_EQ(std::count(s_Events.begin(), s_Events.end(), "kept"), 1) << c.script;
        for (const VisibleNode& node : results.visibleNodes)
            EXPECT_NE(node.renderer, doomed) << c.script << ": the results still point at it";
        ASSERT_EQ(GetRendererScene().GetRendererCount(), 1) << c.script;
        EXPECT_EQ(GetRendererScene().GetNodes()[0].renderer, &kept) << c.script;
        // Empties the scene for the next case, which counts on finding one renderer left at its
        // end.
        DestroyRenderer(kept);
    }
}

TEST_F(ForwardRendering, ACameraDestroyedByAQueueCallbackEndsItsRender) {
    AddRenderer("first", Vector3f(-1, 0, 10));
    AddRenderer("second", Vector3f(1, 0, 10), &MakeMaterial(2450));
    AddRenderer("transparent", Vector3f(0, 0, 10), &MakeMaterial(3000));
    ScriptedQueueCallback destroyer("destroyer", [this] {
        DestroyObjectHighLevel(m_Camera, true);
        m_Camera = nullptr;
    });
    RecordingCallback late("late");
    // The queue lies between those of "first" and "second". Ending the render here must therefore
    // cut off the rest of the opaque list, the later callback and the whole transparent list.
    GetRenderManager().AddRenderable(destroyer, 2100);
    GetRenderManager().AddRenderable(late, 2200);
    GetRenderManager().RenderCameras();
    GetRenderManager().RemoveRenderable(destroyer);
    GetRenderManager().RemoveRenderable(late);
    EXPECT_EQ(m_Camera, nullptr);
    EXPECT_EQ(s_Events, (std::vector<std::string>{"first", "destroyer"}));
    EXPECT_EQ(GetRenderManager().GetCurrentCamera(), nullptr);
}

TEST_F(ForwardRendering, AMaterialDestroyedByAQueueCallbackIsNotDrawn) {
    // Its object later in the opaque list, and first in the transparent one, whose queue is the
    // list's start so no callback comes before it there.
    for (const int32_t queue : {2450, 2501}) {
        s_Events.clear();
        // Not handed to the fixture, because the callback destroys it.
        Material* doomed = &MakeMaterial(queue, false);
        AddRenderer("kept", Vector3f(-1, 0, 10));
        AddRenderer("doomed", Vector3f(1, 0, 10), doomed);
        // Captures the pointer by reference and clears it, which is how the check below knows that
        // the callback ran. It has no guard against a second run, as there is one camera and one
        // render per round.
        ScriptedQueueCallback destroyer("destroyer", [&doomed] {
            DestroyObjectHighLevel(doomed, true);
            doomed = nullptr;
        });
        GetRenderManager().AddRenderable(destroyer, 2100);
        GetRenderManager().RenderCameras();
        GetRenderManager().RemoveRenderable(destroyer);
        EXPECT_EQ(doomed, nullptr) << queue;
        EXPECT_EQ(s_Events, (std::vector<std::string>{"kept", "destroyer"})) << queue;
        // The renderers of this round, one of them with a material that is gone, must not be drawn
        // in the next.
        while (!m_Renderers.empty())
            DestroyRenderer(*m_Renderers.back());
    }
}

TEST_F(ForwardRendering, EveryRenderResolvesTheMaterialsAfresh) {
    Material* shared = &MakeMaterial(2000, false);
    AddRenderer("a", Vector3f(-1, 0, 10), shared);
    AddRenderer("b", Vector3f(1, 0, 10), shared);
    // The same loop serves all three renders, and its lists are rebuilt in each, so this reference
    // shows the latest one.
    const RenderLoop& loop = m_Camera->GetRenderLoop();
    GetRenderManager().RenderCameras();
    EXPECT_EQ(loop.GetOpaqueObjects().size(), 2u);
    // A queue changed between renders moves both renderers to the other list.
    shared->SetCustomRenderQueue(3000);
    GetRenderManager().RenderCameras();
    EXPECT_EQ(loop.GetOpaqueObjects().size(), 0u);
    ASSERT_EQ(loop.GetTransparentObjects().size(), 2u);
    // A material destroyed between renders is not reached: its references resolve as missing.
    const int32_t sharedID = shared->GetInstanceID();
    DestroyObjectHighLevel(shared, true);
    GetRenderManager().RenderCameras();
    // Both lists are searched, because an object whose material is missing need not stay in the
    // list it was in before.
    for (const RenderObjectList* list : {&loop.GetOpaqueObjects(), &loop.GetTransparentObjects()})
        for (const RenderObject& object : *list)
            EXPECT_NE(object.materialID, sharedID);
}

TEST_F(ForwardRendering, LightsDestroyedByScriptsWhileRenderingAreNotReached) {
    struct Case {
        const char* script;
        // A queue callback's queue, 0 for a message.
        int32_t callbackQueue;
        int32_t lightType;
    };
    // The object comes after the callback, so its light block is built before the light goes.
    const Case cases[] = {
        {"OnPreRender", 0, kLightPoint},
        {"queue 2100", 2100, kLightPoint},
        {"queue 2100", 2100, kLightDirectional},
    };
    AddScript(*m_Camera->GetGameObject());
    AddRenderer("lit", Vector3f(0, 0, 10), &MakeMaterial(2450));
    for (const Case& c : cases) {
        s_Events.clear();
        Light* doomed = &MakeLight("doomed", c.lightType, Vector3f(0, 0, 9));
        doomed->SetRange(3.0f);
        doomed->SetRenderMode(1);
        // A copy of the address for the comparison at the end, since destroying the light sets the
        // other pointer to null.
        const Light* freed = doomed;
        const auto destroy = [&doomed] {
            if (doomed != nullptr)
                DestroyObjectHighLevel(doomed, true);
            doomed = nullptr;
        };
        CullResults results;
        RenderWithScript(c.script, c.callbackQueue, destroy, results);

        EXPECT_EQ(doomed, nullptr) << c.script;
        // The light is within reach of the object, 1 away with a range of 3, so an additive pass
        // for it would show up as a second draw.
        EXPECT_EQ(std::count(s_Events.begin(), s_Events.end(), "lit"), 1) << c.script << ": base pass only";
        // Culling filled these records before the script ran, so the destruction has to clear the
        // light out of results that are already in use.
        for (const ActiveLight& record : results.activeLights.lights)
            EXPECT_NE(record.light, freed) << c.script << ": the results still point at it";
    }
}

TEST_F(ForwardRendering, GrabPassTexturesGoBackAfterTheCameraRenders) {
    // Grabbing creates the texture's surfaces, so its memory shows whether it is still alive.
    m_Device->HandOutRenderSurfaces();
    // Copies the plain values of the capabilities. The last line of the test assigns them back
    // through the same base type, undoing both changes below.
    const GfxDeviceCapsValues savedCaps = GetGfxDeviceCaps();
    GetGfxDeviceCaps().maxRenderTextureSize = 2048;
    GetGfxDeviceCaps().supportsRenderTextureFormat[0] = true;
    ScopedTemporaryPool pool;
    const int64_t memoryBefore = RenderTexture::GetTotalMemorySize();
    InstallModuleInterface<ShaderCameraServices>(&GetCameraShaderServices());
    Shader& refracting = MakeShader({"Grab", "ForwardBase"});
    Material& glass = *Material::CreateMaterial(refracting, 0);
    Own(glass);
    AddRenderer("glass", Vector3f(0, 0, 10), &glass);
    GetRenderManager().RenderCameras();
    EXPECT_EQ(pool->GetCreatedCount(), 1);
    EXPECT_GT(RenderTexture::GetTotalMemorySize(), memoryBefore);
    // The pool can free just what was returned to it, so memory falling back to its starting value
    // proves that the render gave up its grabbed texture.
    pool->GarbageCollect(0);
    EXPECT_EQ(RenderTexture::GetTotalMemorySize(), memoryBefore) << "returned, then destroyed";

    // A camera destroyed in its own render hands back what its render grabbed.
    AddScript(*m_Camera->GetGameObject());
    ScriptReaction() = [this](const char* message) {
        // By OnPostRender the grab pass has been drawn, so the camera is destroyed while its
        // render still holds the texture.
        if (std::string(message) == "OnPostRender" && m_Camera != nullptr) {
            DestroyObjectHighLevel(m_Camera, true);
            m_Camera = nullptr;
        }
    };
    GetRenderManager().RenderCameras();
    EXPECT_EQ(m_Camera, nullptr);
    // The first texture was collected above and cannot be reused, so the second render had to
    // create another.
    EXPECT_EQ(pool->GetCreatedCount(), 2);
    pool->GarbageCollect(0);
    EXPECT_EQ(RenderTexture::GetTotalMemorySize(), memoryBefore);
    InstallModuleInterface<ShaderCameraServices>(nullptr);
    static_cast<GfxDeviceCapsValues&>(GetGfxDeviceCaps()) = savedCaps;
}

// A device whose state cannot be rendered with, as after a lost context.
struct LostDevice : RecordingGfxDevice {
    bool IsValidState() override { return false; }
};

TEST_F(ForwardRendering, StandaloneRenderRestoresTheCurrentCameraWhenTheDeviceIsLost) {
    Camera& other = MakeCamera("other");
    // Some other camera has to be current beforehand, otherwise a render that merely cleared the
    // current camera would pass as well.
    GetRenderManager().SetCurrentCamera(&other);
    LostDevice lost;
    SetGfxDevice(&lost);
    m_Camera->StandaloneRender(0, nullptr, EngineString());
    EXPECT_EQ(GetRenderManager().GetCurrentCamera(), &other);
    EXPECT_FALSE(lost.IsInsideFrame()) << "the frame begun for it is ended";
    // The lost device is on the stack, so the fixture's device goes back before the test returns
    // and tears down.
    SetGfxDevice(m_Device.get());
}


// Render textures usable, with the depth and HDR formats, for as long as it lives.
struct RenderTextureDevice {
    // Saves all the capability values and not just the two changed here, so whatever else a test
    // changes while this lives, such as the light pre-pass flag, is undone too.
    RenderTextureDevice() : saved(GetGfxDeviceCaps()) {
        GetGfxDeviceCaps().supportsRenderTextureFormat[1] = true;
        GetGfxDeviceCaps().supportsRenderTextureFormat[2] = true;
    }
    ~RenderTextureDevice() { static_cast<GfxDeviceCapsValues&>(GetGfxDeviceCaps()) = saved; }
    GfxDeviceCapsValues saved;
};

// The depth textures drawn for real into a temporary pool, and the areas above the camera
// recording that they were called, until the scope ends. Needs the shader language started.
struct RecordingEntries {
    // By the time this body runs the members are initialised, so the two saved pointers already
    // hold the interfaces that are replaced here.
    RecordingEntries() {
        InstallModuleInterface<RenderTextureCameraServices>(&GetCameraRenderTextureServices());
        InstallModuleInterface<GUILayerRendering>(&guiLayer);
        InstallModuleInterface<CanvasRendering>(&canvases);
    }
    // Runs before the members are destroyed, so the recorders are out of the slots by the time
    // they end. The render texture services go to null, the other two back to what they were.
    ~RecordingEntries() {
        InstallModuleInterface<RenderTextureCameraServices>(nullptr);
        InstallModuleInterface<GUILayerRendering>(savedGUILayer);
        InstallModuleInterface<CanvasRendering>(savedCanvases);
    }
    struct RecordingGUILayer : GUILayerRendering {
        void RenderGUILayer(Camera&) override { s_Events.push_back("GUI layer"); }
    };
    struct RecordingCanvases : CanvasRendering {
        void WillRender() override { s_Events.push_back("canvas will render"); }
        void PrepareRender() override { s_Events.push_back("canvas prepare"); }
        void PrepareCanvases(Camera&) override { s_Events.push_back("prepare canvases"); }
    };
    ScopedTemporaryPool pool;
    DepthTextureTestShaders shaders;
    GUILayerRendering* savedGUILayer = FindModuleInterface<GUILayerRendering>();
    CanvasRendering* savedCanvases = FindModuleInterface<CanvasRendering>();
    RecordingGUILayer guiLayer;
    RecordingCanvases canvases;
};

TEST_F(ForwardRendering, LaterAreasAreCalledAtTheirPlacesInTheCameraRender) {
    RenderTextureDevice device;
    RecordingEntries entries;
    // Opaque, so that the depth texture draws it too.
    Shader& opaque = MakeShader({"ForwardBase"});
    opaque.GetRuntimeShader()->subShaders[0]->tags[GetShaderTagID("RenderType")] = GetShaderTagID("Opaque");
    Material& material = *Material::CreateMaterial(opaque, 0);
    Own(material);
    AddRenderer("object", Vector3f(0, 0, 10), &material);
    m_Camera->SetDepthTextureMode(Camera::kDepthTextureDepth);
    Component& script = AddScript(*m_Camera->GetGameObject());
    // The last argument sorts the filter in: true puts it right after the opaque objects, false at
    // the end of the camera's render.
    m_Camera->AddImageFilter({&script, [](Component&, RenderTexture*, RenderTexture*) {
                                  s_Events.push_back("opaque filters");
                              }},
                             true);
    m_Camera->AddImageFilter({&script, [](Component&, RenderTexture*, RenderTexture*) {
                                  s_Events.push_back("final filters");
                              }},
                             false);
    ScriptReaction() = [](const char* message) { s_Events.push_back(message); };
    BehaviourListNode listed(m_Camera);
    GetRenderObjectScripts().Append(listed);
    ScriptedRenderObjects renderObjects([] { s_Events.push_back("OnRenderObject"); });
    {
        CullResults results;
        m_Camera->Cull(results);
        // Drops what culling recorded, such as OnPreCull and the canvas events, so the list below
        // covers the render alone.
        s_Events.clear();
        m_Camera->Render(results, Camera::kRenderSetTarget);
    }
    // The depth texture's draw comes first; it is handed back after the render.
    EXPECT_EQ(s_Events, (std::vector<std::string>{"object", "OnPreRender", "object", "opaque filters",
                                                  "OnPostRender", "OnRenderObject", "final filters",
                                                  "GUI layer"}));
    EXPECT_EQ(m_Camera->GetDepthTexture(), nullptr);

    // A replacement render: no messages, flares, render objects or GUI layer; the filters still run.
    s_Events.clear();
    m_Camera->StandaloneRender(0, m_Shader, EngineString());
    // The draws are left out because this part is about which areas are called, not how often the
    // object is drawn.
    std::erase(s_Events, std::string("object"));
    // Culling still tells the scripts; the camera current before is set up again last.
    EXPECT_EQ(s_Events, (std::vector<std::string>{"canvas will render", "canvas prepare", "prepare canvases",
                                                  "OnPreCull", "opaque filters", "final filters"}));
    ScriptReaction() = nullptr;
}

TEST_F(ForwardRendering, DepthTexturesNeedTheFormatAndFollowThePath) {
    RecordingEntries entries;
    m_Camera->SetDepthTextureMode(Camera::kDepthTextureDepth | Camera::kDepthTextureDepthNormals);
    // No render is running to make the camera current, so the test does it before calling the
    // depth texture step on its own.
    GetRenderManager().SetCurrentCamera(m_Camera);
    {
        CullResults results;
        m_Camera->Cull(results);
        m_Camera->UpdateDepthTextures(results);
        EXPECT_EQ(m_Camera->GetDepthTexture(), nullptr) << "no render textures";
        EXPECT_EQ(m_Camera->GetDepthNormalsTexture(), nullptr) << "no render textures";
    }
    RenderTextureDevice device;
    GetGfxDeviceCaps().hasLightPrePass = true;
    const int32_t softParticles = ShaderKeywords::Create("SOFTPARTICLES_ON");
    struct Case { int32_t path; uint32_t mode; bool depth; bool depthNormals; };
    // Mode 2 asks for depth with normals and 3 for both textures. The forward path gives what the
    // mode asks for, while the pre-pass path ends up with a depth texture even for mode 0.
    const Case cases[] = {
        {Camera::kPathForward, 3, true, true},
        {Camera::kPathForward, 2, false, true},
        // The pre-pass draws its normals itself and supplies no depth texture here.
        {Camera::kPathPrePass, 2, true, false},
        {Camera::kPathPrePass, 0, true, false},
    };
    for (const Case& c : cases) {
        Camera& camera = MakeCamera("depth");
        camera.SetFar(100.0f);
        GetRenderManager().SetCurrentCamera(&camera);
        camera.SetRenderingPath(c.path);
        camera.SetDepthTextureMode(c.mode);
        CullResults results;
        camera.Cull(results);
        // Turned on beforehand, so the check below shows that the update switches the keyword off
        // and not merely that it was off from the start.
        EnableGlobalKeyword(softParticles);
        camera.UpdateDepthTextures(results);
        EXPECT_EQ(camera.GetDepthTexture() != nullptr, c.depth) << c.path << " " << c.mode;
        EXPECT_EQ(camera.GetDepthNormalsTexture() != nullptr, c.depthNormals) << c.path << " " << c.mode;
        EXPECT_EQ(GetGlobalKeywordSet() & ShaderKeywords::Bit(softParticles), ShaderKeywordSet())
            << "soft particles are off at this quality level";
    }
    // The current camera is the one made for the last case, so it is not left set for what
    // follows.
    GetRenderManager().SetCurrentCamera(nullptr);
}

TEST_F(ForwardRendering, ImageFilterTargetsFollowTheClearFlagsAndTheFilters) {
    EXPECT_FALSE(m_Camera->NeedsImageFilterTexture()) << "no opaque-only filters";
    Component& script = AddScript(*m_Camera->GetGameObject());
    const ImageFilterCallback callback = [](Component&, RenderTexture*, RenderTexture*) {};
    m_Camera->AddImageFilter({&script, callback}, true);
    EXPECT_TRUE(m_Camera->NeedsImageFilterTexture());
    // A filter is removed by script and function together, so the same callback value has to be
    // passed as when it was added.
    m_Camera->RemoveImageFilter(script, callback);
    EXPECT_EQ(m_Camera->CalculateAntiAliasing(), 1);

    struct Case { uint32_t clearFlags; bool needsTexture; bool target; bool expected; };
    // The back buffer is read when three things hold: the flags keep the old picture, no separate
    // texture is needed and the camera has no target. The last two rows each break one of them.
    const Case cases[] = {
        {Camera::kClearSolidColor, false, false, false},
        {Camera::kClearSkybox, false, false, false},
        // These keep the old picture, which the filters then read from the back buffer.
        {Camera::kClearDepth, false, false, true},
        {Camera::kClearNothing, false, false, true},
        {Camera::kClearNothing, true, false, false},
        {Camera::kClearNothing, false, true, false},
    };
    EXPECT_FALSE(m_Camera->UsesBackBufferForImageFilters(false)) << "a device without a back buffer";
    // Only compared, never drawn into.
    alignas(16) static unsigned char surface[16];
    m_Device->SetBackBufferColorDepthSurface(reinterpret_cast<RenderSurfaceHandle>(surface), nullptr);
    Camera& camera = MakeCamera("filtered");
    for (const Case& c : cases) {
        camera.SetClearFlags(c.clearFlags);
        camera.SetTargetTexture(c.target ? &MakeRenderTexture(8, 8) : nullptr);
        EXPECT_EQ(camera.UsesBackBufferForImageFilters(c.needsTexture), c.expected)
            << c.clearFlags << " " << c.needsTexture << " " << c.target;
    }
    // The handle points at a plain byte array, so it is withdrawn before anything could draw
    // through it.
    m_Device->SetBackBufferColorDepthSurface(nullptr, nullptr);
}

TEST_F(ForwardRendering, HDRNeedsItsFormat) {
    m_Camera->SetHDR(true);
    {
        // The capture ends with this block, so the message logged here does not reach the second
        // capture, which is expected to stay empty.
        ConsoleCapture console;
        EXPECT_FALSE(m_Camera->CheckHDRSupport());
        EXPECT_NE(console.GetText().find("HDR RenderTexture format is not supported on this platform. This "
                                         "camera will render without HDR buffers."),
                  std::string::npos);
    }
    // The camera still has HDR switched on, yet the result follows the missing format.
    EXPECT_FALSE(m_Camera->CalculateUsingHDR());
    RenderTextureDevice device;
    ConsoleCapture console;
    EXPECT_TRUE(m_Camera->CheckHDRSupport());
    EXPECT_TRUE(console.GetText().empty()) << "no antialiasing at this quality level";
    EXPECT_TRUE(m_Camera->CalculateUsingHDR());
    m_Camera->SetHDR(false);
    EXPECT_FALSE(m_Camera->CalculateUsingHDR());
}

TEST_F(ForwardRendering, ACamerasOwnOneFrameRendererIsDrawnByThatCameraOnlyUntilItRenders) {
    Camera& other = MakeCamera("other");
    other.SetFar(100.0f);
    Matrix4x4f ahead;
    ahead.SetTranslate(Vector3f(0, 0, 7));
    // The world matrix the loop sets for the draw, column by column.
    const std::string drawn = "SetWorldMatrix(1 0 0 0 0 1 0 0 0 0 1 0 0 0 7 1)";
    // Clears the recorded calls first, so the count covers this one render. The draw is recognised
    // by its world matrix, as a one-frame renderer has no name to leave in s_Events.
    const auto draws = [&](Camera& camera, uint32_t flags) {
        m_Device->ClearCalls();
        CullResults results;
        camera.Cull(results);
        camera.Render(results, Camera::kRenderSetTarget | flags);
        return std::count(m_Device->GetCalls().begin(), m_Device->GetCalls().end(), drawn);
    };
    const auto submit = [&] {
        // The last argument files the renderer under the camera's own list instead of one shared
        // by all cameras. The mesh can be null because the matrix is all the check looks for.
        AddMeshIntermediateRenderer(ahead, nullptr, PPtr<Material>(m_Material->GetInstanceID()), 0, true, true,
                                    0, &m_Camera->GetIntermediateRenderers());
    };
    submit();
    EXPECT_EQ(draws(other, 0), 0) << "another camera does not draw it";
    EXPECT_EQ(draws(*m_Camera, Camera::kRenderKeepIntermediates), 1);
    EXPECT_EQ(m_Camera->GetIntermediateRenderers().GetRendererCount(), 1u) << "kept when the render asks";
    // This render comes without the keep flag, so it still draws the renderer but empties the list
    // afterwards.
    EXPECT_EQ(draws(*m_Camera, 0), 1);
    EXPECT_EQ(m_Camera->GetIntermediateRenderers().GetRendererCount(), 0u);
    EXPECT_EQ(draws(*m_Camera, 0), 0) << "gone after the camera's render";
    // Submitted afresh because the list is empty by now. This time the other camera renders first
    // and must leave the entry where it is.
    submit();
    EXPECT_EQ(draws(other, 0), 0);
    EXPECT_EQ(m_Camera->GetIntermediateRenderers().GetRendererCount(), 1u) << "another camera's render keeps it";
}

TEST_F(ForwardRendering, AShaderQueuedForUnloadDuringACameraIsUnloadedBeforeTheNextCameraDraws) {
    Camera& later = MakeCamera("later");
    later.SetFar(100.0f);
    // The greater depth makes this camera render after the fixture's one, which the order of
    // events below relies on.
    later.SetDepth(1.0f);
    later.SetClearFlags(Camera::kClearSolidColor);
    AddRenderer("object", Vector3f(0, 0, 10));
    // A queue callback ahead of the object queues the shader once, as the pass state does when a
    // pass's programs fail to build.
    bool queued = false;
    ScriptedQueueCallback failure("program fails", [&] {
        // The callback runs for both cameras, but the shader is queued in the first run alone.
        if (queued)
            return;
        queued = true;
        Shader::QueueForUnload(m_Shader);
    });
    GetRenderManager().AddRenderable(failure, 2000);
    GetRenderManager().RenderCameras();
    GetRenderManager().RemoveRenderable(failure);
    EXPECT_EQ(s_Events, (std::vector<std::string>{"program fails", "object", "program fails"}))
        << "the first camera still draws with the shader; the later one no longer does";
    // The queue is worked off between the two cameras: the shader is unsupported and nothing is
    // left waiting once both are done.
    EXPECT_FALSE(m_Shader->IsSupported());
    EXPECT_TRUE(Shader::GetQueuedUnloads().empty());
}

TEST_F(ForwardRendering, APassRequiringSoftVegetationIsAllowedOnlyAtQualityLevelsWithIt) {
    Shader& shader = MakeShader({"ForwardBase", "ForwardBase"});
    Pass& vegetation = *shader.GetRuntimeShader()->GetActiveSubShader().passes[1];
    vegetation.GetTags()[GetShaderTagID("REQUIREOPTIONS")] = GetShaderTagID("SoftVegetation");
    // MakeShader already called this, but the required option was added to the tags afterwards, so
    // they have to be read again.
    vegetation.UpdateLightMode();
    Material& material = *Material::CreateMaterial(shader, 0);
    Own(material);
    // The first pass has no requirement, so it is allowed even while no quality settings are
    // installed.
    EXPECT_TRUE(IsPassAllowedForQualityLevel(0, material));
    EXPECT_FALSE(IsPassAllowedForQualityLevel(1, material)) << "no quality level, no options";
    auto* quality = static_cast<QualitySettings*>(
        Object::Produce(QualitySettings::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    // "Good", which has soft vegetation.
    quality->Reset();
    SetManagerInContext(kQualitySettingsSlot, quality);
    EXPECT_TRUE(IsPassAllowedForQualityLevel(0, material));
    EXPECT_TRUE(IsPassAllowedForQualityLevel(1, material));
    // The slot is emptied before the settings are destroyed, so it does not point at a dead
    // object. They were not handed to the fixture, so the test destroys them itself.
    SetManagerInContext(kQualitySettingsSlot, nullptr);
    DestroySingleObject(quality);
}

} // namespace
} // namespace Orvex
