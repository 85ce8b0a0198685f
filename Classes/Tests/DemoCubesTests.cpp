// The demo level's cubes, as the content builder writes them, loaded as a level load reads its file
// and drawn by the demo's render loop through their camera on the OpenGL ES 2.0 device, lit by their
// sun in the demo sun's colour, which throws their shadows on their ground.
#include "Classes/RenderingApiSelection.h"
#include "Classes/Tests/DemoRenderLoopTest.h"
#include "Runtime/Camera/Tests/CameraTestEnvironment.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraRenderTextureServices.h"
#include "Runtime/Camera/GraphicsBlit.h"
#include "Runtime/Camera/PrePassLighting.h"
#include "Runtime/GfxDevice/GfxDeviceCaps.h"
#include "Runtime/Loading/BuiltinResourceManager.h"
#include "Runtime/Loading/Tests/LoadedBuiltinResources.h"
#include "Runtime/Graphics/Tests/RenderTextureTestDevice.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Managers/BuildSettings.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/Managers/QualitySettings.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"
#include "Runtime/ObjectModel/Serialize/PathNamePersistentManager.h"
#include "Runtime/Renderers/BatchRenderer.h"
#include "Runtime/Renderers/MeshRenderer.h"
#include "Runtime/Shaders/Parser/ShaderLanguageServices.h"
#include "Runtime/Shaders/ShaderKeywords.h"
#include "Runtime/Shaders/ShaderLangModule.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace Orvex {
namespace {

constexpr int32_t kCubesBackBufferSize = 64;

// Where the cubes, 5 in front of their camera and 2.1 below it, fall on the 64-pixel back buffer:
// the small ones about 7 pixels a side, the tall one between them twice as high.
struct Place {
    const char* name;
    int32_t x, y;
    bool lit;
};
constexpr Place kPlaces[] = {
    {"raw cube", 20, 8, true},
    {"tall cube", 32, 8, true},
    {"tall cube's upper half", 32, 14, true},
    {"compressed cube", 43, 8, true},
    {"between the raw and the tall cube", 26, 8, false},
    {"above the compressed cube", 43, 14, false},
    {"left of the cubes", 5, 8, false},
};

struct DrawnFrame {
    std::vector<DemoPixel> pixels;
    uint32_t drawCalls = 0;
    uint32_t batches = 0;
    uint32_t batchedCalls = 0;
};

class DemoCubesTest : public DemoRenderLoopTest {
protected:
    void SetUp() override {
        RegisterCameraTestClasses();
        // The cubes draw through the mesh renderers' batching, as in the player; the other tests'
        // renderers of the mesh kind are no mesh renderers, so it is withdrawn again after.
        BatchRenderer::SetBatchFunction(kRendererMesh, &MeshRenderer::RenderBatch);
        SetUpWithAPI(apiOpenGLES2);
        SetUpBackBuffer(kCubesBackBufferSize);
        ShaderLang::ShaderLanguageServices::Install(true);
        ShaderLang::InitializeShaderLang();
        InstallModuleInterface<RenderLoopServices>(&m_Loop);
        m_Loop.SetWindowRect(Rectf{0.0f, 0.0f, kCubesBackBufferSize, kCubesBackBufferSize});
        SetManagerInContext(kBuildSettingsSlot, &m_BuildSettings);
        SetPersistentManager(&m_Persistent);
    }

    void TearDown() override {
        DestroyLevelObjects(m_LevelIDs);
        m_Loop.ReleaseProgram();
        InstallModuleInterface<RenderLoopServices>(nullptr);
        SetPersistentManager(nullptr);
        SetManagerInContext(kBuildSettingsSlot, nullptr);
        ShaderLang::CleanupShaderLang();
        ShaderLang::ShaderLanguageServices::Install(false);
        SetGlobalKeywordSet(0);
        BatchRenderer::SetBatchFunction(kRendererMesh, nullptr);
        DemoRenderLoopTest::TearDown();
    }

    void LoadCubesLevel() {
        m_LevelIDs = LoadLevelFile(m_Persistent, ORVEX_DEMO_CUBES_LEVEL);
        ASSERT_FALSE(m_LevelIDs.empty());
    }

    // One frame as the player loop draws it: the renderers' update, then the cameras.
    DrawnFrame DrawFrame(bool dynamicBatching) {
        m_BuildSettings.SetEnableDynamicBatching(dynamicBatching);
        GetDevice().GetFrameStats().ResetCounters();
        m_Loop.UpdateAllRenderers();
        m_Loop.RenderCameras();
        const GfxDeviceStats::DrawStats& stats = GetDevice().GetFrameStats().GetDraw();
        DrawnFrame frame{{}, stats.calls, stats.batches, stats.batchedCalls};
        for (const Place& place : kPlaces)
            frame.pixels.push_back(ReadBack(place.x, place.y));
        return frame;
    }

    template <class T>
    std::vector<T*> LevelObjectsOf() const {
        std::vector<T*> found;
        for (int32_t id : m_LevelIDs)
            if (auto* object = dynamic_cast<T*>(InstanceIDToObjectThreadSafe(id)))
                found.push_back(object);
        return found;
    }

    BuildSettings m_BuildSettings{kMemManager, kCreateObjectDefault};
    PathNamePersistentManager m_Persistent;
    std::vector<int32_t> m_LevelIDs;
};

TEST_F(DemoCubesTest, TheLevelHoldsThreeCubesOfOneMaterialOverARawAndACompressedMesh) {
    LoadCubesLevel();
    std::vector<MeshRenderer*> renderers = LevelObjectsOf<MeshRenderer>();
    // The cubes, and their ground, which only receives their shadows.
    ASSERT_EQ(renderers.size(), 4u);
    const auto ground = std::find_if(renderers.begin(), renderers.end(),
                                     [](MeshRenderer* renderer) { return !renderer->GetCastShadows(); });
    ASSERT_NE(ground, renderers.end());
    renderers.erase(ground);
    std::set<int32_t> materials;
    std::set<Mesh*> meshes;
    for (MeshRenderer* renderer : renderers) {
        EXPECT_FALSE(renderer->GetReceiveShadows());
        materials.insert(renderer->GetMaterial(0).GetInstanceID());
        meshes.insert(renderer->GetCachedMesh());
    }
    EXPECT_EQ(materials.size(), 1u);
    ASSERT_EQ(meshes.size(), 2u);
    std::multiset<int32_t> compression;
    for (Mesh* mesh : meshes) {
        ASSERT_NE(mesh, nullptr);
        EXPECT_EQ(mesh->GetVertexCount(), 24u) << mesh->GetName();
        compression.insert(mesh->GetMeshCompression());
    }
    EXPECT_EQ(compression, (std::multiset<int32_t>{0, 3}));
}

// Both ways the cubes show the sun's colour where they are and the clear colour around them; with
// dynamic batching the two small cubes, whose meshes have the same channels, draw as one.
TEST_F(DemoCubesTest, TheCubesDrawLitAlikeWithBatchingOnAndOffInFewerDrawsWhenOn) {
    LoadCubesLevel();
    const DrawnFrame unbatched = DrawFrame(false);
    const DrawnFrame batched = DrawFrame(true);
    for (size_t i = 0; i < std::size(kPlaces); ++i) {
        const Place& place = kPlaces[i];
        ExpectDemoPixelNear(unbatched.pixels[i], place.lit ? kSunLit : kClear, place.name);
        EXPECT_EQ(batched.pixels[i], unbatched.pixels[i]) << place.name;
    }
    EXPECT_EQ(batched.drawCalls + 1, unbatched.drawCalls);
    EXPECT_EQ(unbatched.batches, 0u);
    EXPECT_EQ(batched.batches, 1u);
    EXPECT_EQ(batched.batchedCalls, 2u);
}

// With the quality level's shadows the cubes' sun, shining down along (1, -1, 1), throws the right
// cube's shadow onto the ground right of it and behind it, black at full strength; before the shadow
// and right of it the ground shows the sun's colour, as the cube does. The ground reads the sun's map
// itself, or, where the device collects shadows on the screen, what its collector pass collected.
TEST_F(DemoCubesTest, TheCubesSunThrowsTheRightCubesShadowOnTheGround) {
    QualitySettings quality(kMemManager, kCreateObjectDefault);
    quality.Reset();
    // One cascade, as the OpenGL ES devices draw it, also with their screen-space switch on.
    const_cast<QualitySettings::QualitySetting&>(quality.GetCurrent()).shadowCascades = 1;
    SetManagerInContext(kQualitySettingsSlot, &quality);
    // The screen texture the collection draws into takes the camera's size.
    InstallModuleInterface<RenderTextureCameraServices>(&GetCameraRenderTextureServices());
    // The headless device knows no video memory; the map's budget is a share of it.
    const float videoMemory = GetGfxDeviceCaps().videoMemoryMB;
    GetGfxDeviceCaps().videoMemoryMB = 256.0f;
    // Where the maps come from.
    ScopedTemporaryPool pool;
    LoadCubesLevel();
    int32_t madeForTheMap = 0;
    for (const bool screenSpace : {false, true}) {
        GetGfxDeviceCaps().hasScreenSpaceShadows = screenSpace;
        if (screenSpace)
            madeForTheMap = pool->GetCreatedCount();
        for (int frame = 0; frame < 2; ++frame) {
            DrawFrame(true);
            const std::string how = screenSpace ? "collected on the screen: " : "from the map: ";
            ExpectDemoPixelNear(ReadBack(48, 7), DemoPixel{0, 0, 0, 255}, (how + "the right cube's shadow").c_str());
            ExpectDemoPixelNear(ReadBack(48, 5), kSunLit, (how + "the ground before the shadow").c_str());
            ExpectDemoPixelNear(ReadBack(51, 6), kSunLit, (how + "the ground right of the shadow").c_str());
            ExpectDemoPixelNear(ReadBack(43, 8), kSunLit, (how + "the right cube").c_str());
        }
    }
    // Collected, not read from the map: the screen texture the shadows were collected in was made.
    EXPECT_GT(pool->GetCreatedCount(), madeForTheMap);
    GetGfxDeviceCaps().hasScreenSpaceShadows = false;
    InstallModuleInterface<RenderTextureCameraServices>(nullptr);
    GetGfxDeviceCaps().videoMemoryMB = videoMemory;
    SetManagerInContext(kQualitySettingsSlot, nullptr);
}

// On the light pre-pass path the cubes' camera draws them as on the forward path: their shader has
// no pre-pass passes, so the pre-pass hands them all to the forward loop, in the camera's
// intermediate texture, which is then copied to the screen. That texture holds nothing of what was
// drawn before the camera, so here it clears to the demo's clear colour.
TEST_F(DemoCubesTest, TheCubesCameraOnTheLightPrePassPathDrawsThemAsTheForwardPathDoes) {
    GetGfxDeviceCaps().hasLightPrePass = true;
    // The camera's intermediate texture and the pre-pass's buffers.
    InstallModuleInterface<RenderTextureCameraServices>(&GetCameraRenderTextureServices());
    ScopedTemporaryPool pool;
    // The lighting shader, the light volumes and the blit to the screen, parsed as they load.
    m_Persistent.SetPathRemap("library/orvex default resources", ORVEX_BUILTIN_RESOURCES);
    InitializeBuiltinResources();
    LoadCubesLevel();
    const std::vector<Camera*> cameras = LevelObjectsOf<Camera>();
    ASSERT_EQ(cameras.size(), 1u);
    cameras[0]->SetRenderingPath(Camera::kPathPrePass);
    cameras[0]->SetClearFlags(Camera::kClearSolidColor);
    cameras[0]->SetBackgroundColor(ColorRGBAf(0.1f, 0.2f, 0.5f, 1.0f));
    ASSERT_EQ(cameras[0]->GetRenderingPath(), Camera::kPathPrePass);
    for (int frame = 0; frame < 2; ++frame) {
        const DrawnFrame drawn = DrawFrame(true);
        for (size_t i = 0; i < std::size(kPlaces); ++i)
            ExpectDemoPixelNear(drawn.pixels[i], kPlaces[i].lit ? kSunLit : kClear, kPlaces[i].name);
    }
    CleanupPrePassLightingMaterial();
    CleanupBlitMaterial();
    DestroyLoadedBuiltinResources();
    InstallModuleInterface<RenderTextureCameraServices>(nullptr);
    GetGfxDeviceCaps().hasLightPrePass = false;
}

} // namespace
} // namespace Orvex
