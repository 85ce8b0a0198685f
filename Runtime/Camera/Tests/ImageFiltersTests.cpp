// A camera's image filters on the recording device: their order, the intermediates they read and
// write, the textures they hand back, filters and cameras destroyed by a filter, and the blits.
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraRenderTextureServices.h"
#include "Runtime/Camera/CullResults.h"
#include "Runtime/Camera/GraphicsBlit.h"
#include "Runtime/Camera/ImageFilters.h"
#include "Runtime/Camera/RenderLoop.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Camera/Tests/CameraTestEnvironment.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/GfxDevice/GfxDeviceCaps.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/TemporaryRenderTexturePool.h"
#include "Runtime/Graphics/Tests/RenderTextureTestDevice.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"
#include "Runtime/Shaders/BuiltinShaderServices.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ShaderLangModule.h"
#include "Runtime/Shaders/ShaderLangServices.h"
#include "Runtime/Testing/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Orvex {
namespace {

// Hands out surfaces and combiners and answers formats 2 (HDR) and 0 (LDR) by default.
class FilterDevice : public RecordingGfxDevice {
public:
    FilterDevice() {
        HandOutRenderSurfaces();
        HandOutTextureCombiners();
    }
};

// What a filter callback saw, in the order they ran.
struct FilterRun {
    int32_t componentIndex;
    RenderTexture* source;
    RenderTexture* destination;
};
// Shared by the callbacks and the test bodies, because an image filter is a plain function pointer
// and cannot carry state. SetUp empties both, so runs do not leak from one test into the next.
std::vector<FilterRun> s_Runs;
std::function<void(Component&)> s_FilterAction;

void RecordingFilter(Component& component, RenderTexture* source, RenderTexture* destination) {
    // Recorded before the action runs: the action may destroy the component or its camera, and one
    // test counts s_Runs inside it to tell which filter is running.
    s_Runs.push_back({component.GetGameObject()->FindComponentIndex(&component), source, destination});
    if (s_FilterAction)
        s_FilterAction(component);
}

class BlitShader : public BuiltinShaderServices {
public:
    Shader* LoadBuiltinShader(const char* name) override {
        return std::string(name) == "Hidden/BlitCopy" ? m_Shader : nullptr;
    }
    Shader* m_Shader = nullptr;
};

class ImageFiltersTest : public CameraTest {
protected:
    // Order matters: the device comes before the shader setup, and the blit shader and pool are in
    // place before the camera that renders with them is made. The global device pointer is cleared
    // before m_Device is reassigned, which lets go of the device it held.
    void SetUp() override {
        CameraTest::SetUp();
        SetGfxDevice(nullptr);
        m_Device = std::make_unique<FilterDevice>();
        SetGfxDevice(m_Device.get());
        // The caps are global, so they are copied before the formats are switched on, and TearDown
        // puts them back.
        m_SavedCaps = GetGfxDeviceCaps();
        for (int32_t format : {0, 1, 2})
            GetGfxDeviceCaps().supportsRenderTextureFormat[format] = true;
        ShaderLang::InstallShaderLangServices();
        ShaderLang::InitializeShaderLang();
        m_Blit.m_Shader = MakePassMaterial(1).GetShader();
        InstallModuleInterface<BuiltinShaderServices>(&m_Blit);
        m_Pool.emplace();
        InstallModuleInterface<RenderTextureCameraServices>(&GetCameraRenderTextureServices());
        s_Runs.clear();
        s_FilterAction = nullptr;
        m_Camera = &MakeCamera("filtered");
        m_Camera->SetClearFlags(Camera::kClearSolidColor);
        m_Camera->SetRenderingPath(Camera::kPathForward);
    }
    // The blit material is cleaned up before the shader services are removed. m_Blit is a member,
    // so the registry has to drop its address before the fixture dies.
    void TearDown() override {
        s_FilterAction = nullptr;
        m_Pool.reset();
        CameraTest::TearDown();
        CleanupBlitMaterial();
        InstallModuleInterface<RenderTextureCameraServices>(nullptr);
        InstallModuleInterface<BuiltinShaderServices>(nullptr);
        ShaderLang::CleanupShaderLang();
        ShaderLang::RemoveShaderLangServices();
        static_cast<GfxDeviceCapsValues&>(GetGfxDeviceCaps()) = m_SavedCaps;
    }

    // A component on the camera's object; the n-th made is at component index n + 2.
    Component& AddFilter(bool opaque, bool toLDR = false) {
        Component& component = AddScript(*m_Camera->GetGameObject());
        m_Camera->AddImageFilter({&component, &RecordingFilter, toLDR}, opaque);
        return component;
    }
    void Render() {
        // The results are local, so each call culls afresh before it renders. The render may
        // destroy the camera, and nothing here touches it afterwards.
        CullResults results;
        m_Camera->Cull(results);
        m_Camera->Render(results, Camera::kRenderSetTarget);
    }
    int32_t CountCalls(const char* prefix) const {
        const std::vector<std::string>& calls = m_Device->GetCalls();
        return static_cast<int32_t>(std::count_if(calls.begin(), calls.end(), [prefix](const std::string& call) {
            // rfind from position 0 can match at the start alone, so this is a prefix test.
            return call.rfind(prefix, 0) == 0;
        }));
    }

    std::optional<ScopedTemporaryPool> m_Pool;
    GfxDeviceCapsValues m_SavedCaps;
    BlitShader m_Blit;
    Camera* m_Camera = nullptr;
};

TEST_F(ImageFiltersTest, FiltersRunInTheOrderOfTheirComponentsWhateverTheOrderAdded) {
    Component& first = AddScript(*m_Camera->GetGameObject());
    AddScript(*m_Camera->GetGameObject());
    Component& third = AddScript(*m_Camera->GetGameObject());
    const int32_t firstIndex = m_Camera->GetGameObject()->FindComponentIndex(&first);
    const int32_t thirdIndex = m_Camera->GetGameObject()->FindComponentIndex(&third);
    // The later component is added first, so the run order checked below can come from the
    // component indices alone.
    m_Camera->AddImageFilter({&third, &RecordingFilter, false}, false);
    m_Camera->AddImageFilter({&first, &RecordingFilter, false}, false);
    // Equal indices keep the order they came in.
    m_Camera->AddImageFilter({&first, [](Component&, RenderTexture*, RenderTexture*) {}, false}, false);
    Render();
    // Three filters are listed but two runs recorded, as the lambda on the first component records
    // nothing.
    ASSERT_EQ(s_Runs.size(), 2u);
    EXPECT_EQ(s_Runs[0].componentIndex, firstIndex);
    EXPECT_EQ(s_Runs[1].componentIndex, thirdIndex);
    const std::vector<ImageFilter>& filters = m_Camera->GetRenderLoop().GetImageFilters().GetFilters();
    ASSERT_EQ(filters.size(), 3u);
    EXPECT_EQ(filters[0].callback, &RecordingFilter);
    EXPECT_NE(filters[1].callback, &RecordingFilter);

    // Removing takes every entry of the component and callback from both lists.
    m_Camera->RemoveImageFilter(first, &RecordingFilter);
    // The lambda's entry stays although it is on the same component, because its callback differs.
    // filters is a reference to the live list, so it shows the removal.
    EXPECT_EQ(filters.size(), 2u);
}

TEST_F(ImageFiltersTest, AChainReadsEachPictureFromThePreviousFilterAndEndsInTheTarget) {
    RenderTexture& target = MakeRenderTexture(64, 32);
    m_Camera->SetTargetTexture(&target);
    AddFilter(false);
    AddFilter(false);
    AddFilter(false);
    Render();
    ASSERT_EQ(s_Runs.size(), 3u);
    ASSERT_NE(s_Runs[0].source, nullptr);
    EXPECT_EQ(s_Runs[0].source->GetWidth(), 64) << "the camera's size";
    // Each filter reads what the one before it wrote, and the last writes the target itself, so
    // this chain needs no closing copy.
    EXPECT_EQ(s_Runs[1].source, s_Runs[0].destination);
    EXPECT_EQ(s_Runs[2].source, s_Runs[1].destination);
    EXPECT_EQ(s_Runs[2].destination, &target);
    EXPECT_EQ(m_Camera->GetRenderLoop().GetImageFilters().GetFinalTarget(), &target);
    EXPECT_NE(s_Runs[0].destination, s_Runs[0].source);
    EXPECT_NE(s_Runs[0].destination, &target);
}

TEST_F(ImageFiltersTest, OnlyOpaqueFiltersWithAnIntermediateCopyTheirPictureIntoTheTarget) {
    RenderTexture& target = MakeRenderTexture(64, 32);
    m_Camera->SetTargetTexture(&target);
    AddFilter(true);
    ASSERT_TRUE(m_Camera->NeedsImageFilterTexture());
    m_Device->ClearCalls();
    Render();
    ASSERT_EQ(s_Runs.size(), 1u);
    // The opaque filter writes the second intermediate, which the final pass blits into the target.
    EXPECT_NE(s_Runs[0].destination, &target);
    EXPECT_EQ(m_Camera->GetRenderLoop().GetImageFilters().GetFinalTarget(), &target);
    // RecordingFilter draws nothing itself, so the single quad is the copy from the intermediate
    // to the target.
    EXPECT_EQ(CountCalls("ImmediateBegin"), 1);
}

TEST_F(ImageFiltersTest, AFilterTurningHDRIntoLDRMakesTheLaterIntermediatesLDR) {
    m_Camera->SetTargetTexture(&MakeRenderTexture(64, 32));
    m_Camera->SetHDR(true);
    AddFilter(false);
    AddFilter(false, true);
    AddFilter(false);
    AddFilter(false);
    Render();
    ASSERT_EQ(s_Runs.size(), 4u);
    const int32_t hdr = m_Device->GetDefaultHDRRTFormat();
    const int32_t ldr = m_Device->GetDefaultRTFormat();
    // With equal formats the checks below would prove nothing.
    ASSERT_NE(hdr, ldr);
    EXPECT_EQ(s_Runs[0].source->GetColorFormat(), hdr);
    EXPECT_EQ(s_Runs[0].destination->GetColorFormat(), hdr);
    // The second filter has toLDR set: it still reads HDR but writes LDR, and the third keeps to
    // LDR. The fourth writes the target rather than an intermediate, so its destination is left
    // unchecked.
    EXPECT_EQ(s_Runs[1].destination->GetColorFormat(), ldr);
    EXPECT_EQ(s_Runs[2].destination->GetColorFormat(), ldr);
}

TEST_F(ImageFiltersTest, EveryTemporaryIsBackInThePoolAfterTheRender) {
    m_Camera->SetTargetTexture(&MakeRenderTexture(64, 32));
    m_Camera->SetHDR(true);
    AddFilter(true);
    AddFilter(false, true);
    AddFilter(false);
    AddFilter(false);
    Render();
    // The same four filters run again below, so a texture kept back by the first render would
    // force the pool to create another and raise this count.
    const int32_t made = GetTemporaryRenderTexturePool()->GetCreatedCount();
    ASSERT_GT(made, 0);
    // A second render takes only textures given back by the first.
    s_Runs.clear();
    Render();
    EXPECT_EQ(s_Runs.size(), 4u);
    EXPECT_EQ(GetTemporaryRenderTexturePool()->GetCreatedCount(), made);
}

TEST_F(ImageFiltersTest, AFilterDestroyedByAnEarlierOneIsSkippedAndThePictureStillReachesTheTarget) {
    RenderTexture& target = MakeRenderTexture(64, 32);
    m_Camera->SetTargetTexture(&target);
    AddFilter(false);
    static Component* s_Doomed = nullptr;
    s_Doomed = &AddFilter(false);
    // The first filter destroys the second while the chain is running, when its own destination
    // has already been chosen as an intermediate.
    s_FilterAction = [](Component& component) {
        if (&component != s_Doomed)
            DestroyObjectHighLevel(s_Doomed, true);
    };
    m_Device->ClearCalls();
    Render();
    ASSERT_EQ(s_Runs.size(), 1u);
    // The first filter wrote an intermediate; it is copied on into the target.
    EXPECT_NE(s_Runs[0].destination, &target);
    EXPECT_EQ(CountCalls("ImmediateBegin"), 1);
    const int32_t made = GetTemporaryRenderTexturePool()->GetCreatedCount();
    // s_Doomed points at a destroyed component by now, so the action has to go before the next
    // render.
    s_FilterAction = nullptr;
    Render();
    EXPECT_EQ(GetTemporaryRenderTexturePool()->GetCreatedCount(), made) << "all were handed back";
}

TEST_F(ImageFiltersTest, AFilterDestroyingTheCameraEndsTheRenderAndHandsTheTexturesBack) {
    m_Camera->SetTargetTexture(&MakeRenderTexture(64, 32));
    AddFilter(false);
    AddFilter(false);
    AddFilter(false);
    static Camera* s_Camera = nullptr;
    s_Camera = m_Camera;
    s_FilterAction = [](Component&) { DestroyObjectHighLevel(s_Camera, true); };
    Render();
    // The first filter destroys the camera, so the second and third do not run. m_Camera dangles
    // from then on and is replaced before further use.
    EXPECT_EQ(s_Runs.size(), 1u);
    m_Camera = &MakeCamera("again");
    m_Camera->SetTargetTexture(&MakeRenderTexture(64, 32));
    s_FilterAction = nullptr;
    // Two filters take a source and one intermediate, the pair the first render had in use when it
    // stopped; nothing new is needed if both were given back.
    const int32_t made = GetTemporaryRenderTexturePool()->GetCreatedCount();
    AddFilter(false);
    AddFilter(false);
    Render();
    // One run from the destroyed camera plus two from the new one, as s_Runs is not cleared in
    // between.
    EXPECT_EQ(s_Runs.size(), 3u);
    EXPECT_EQ(GetTemporaryRenderTexturePool()->GetCreatedCount(), made) << "the first render's came back";
}

TEST_F(ImageFiltersTest, BlitDrawsEveryPassForMinusOneAndNothingForAPassTheMaterialLacks) {
    Material& material = MakePassMaterial(3);
    RenderTexture& destination = MakeRenderTexture(16, 16);
    struct Case { int32_t pass; int32_t quads; bool reported; };
    // With three passes, -1 draws all of them, while 0 and 2 draw one quad. Pass 3 is one past the
    // end and -2 is not taken as another way to say all, so both draw nothing and are reported.
    const Case cases[] = {{-1, 3, false}, {0, 1, false}, {2, 1, false}, {3, 0, true}, {-2, 0, true}};
    for (const Case& c : cases) {
        m_Device->ClearCalls();
        ConsoleCapture console;
        BlitWithMaterial(nullptr, &destination, material, c.pass, true);
        EXPECT_EQ(CountCalls("ImmediateBegin"), c.quads) << c.pass;
        EXPECT_EQ(console.GetText().find("Invalid pass number for Graphics.Blit") != std::string::npos, c.reported)
            << c.pass << ": " << console.GetText();
        // The destination becomes active even when the pass is refused.
        EXPECT_EQ(RenderTexture::GetActive(), &destination) << c.pass;
    }
}

TEST_F(ImageFiltersTest, AFilterDrawingIntoTheLastDestinationKeepsTheScenesDepth) {
    RenderTexture& target = MakeRenderTexture(64, 32);
    m_Camera->SetTargetTexture(&target);
    AddFilter(true);
    AddFilter(false);
    static RenderSurfaceHandle s_Depth = nullptr;
    static RenderSurfaceHandle s_SceneDepth = nullptr;
    s_FilterAction = [](Component&) {
        // Sampled during the first run, since the scene's depth stands in for the destination's
        // own while the filter runs. RecordingFilter has already added the run, so the size is 1
        // here.
        if (s_Runs.size() == 1) {
            s_Depth = GetRenderTextureSurfaces(s_Runs[0].destination).depth;
            s_SceneDepth = s_Runs[0].source->GetDepthSurface();
        }
    };
    Render();
    ASSERT_EQ(s_Runs.size(), 2u);
    // Two null handles would also compare equal, so the scene depth must be shown to exist first.
    ASSERT_NE(s_SceneDepth, nullptr);
    EXPECT_EQ(s_Depth, s_SceneDepth);
    // Outside a filter the texture's own surfaces answer.
    EXPECT_EQ(GetRenderTextureSurfaces(&target).depth, target.GetDepthSurface());
}

} // namespace
} // namespace Orvex
