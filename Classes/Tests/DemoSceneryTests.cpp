// The demo level's scenery, as the content builder writes it, loaded as a level load reads its file
// and drawn through its camera on the OpenGL ES 2.0 device: the sky, the fog the GLSL programs are
// given, the LOD group's level, the projector's texture and the closed portal, read back; and the
// spot cookie the builder writes into the built-in resources. A cube shows the texture its procedural
// material generates as it loads.
#include "Classes/RenderingApiSelection.h"
#include "Classes/Tests/DemoRenderLoopTest.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/Flare.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/LightProbeGroup.h"
#include "Runtime/Camera/LightProbes.h"
#include "Runtime/Camera/LightmapSettings.h"
#include "Runtime/Camera/Projector.h"
#include "Runtime/Camera/CameraShaderServices.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/Camera/SceneSettings.h"
#include "Runtime/Camera/Skybox.h"
#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Graphics/TextureModule.h"
#include "Runtime/GfxDevice/TextureFormat.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Managers/CoreClassList.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/MessageHandlerTable.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"
#include "Runtime/ObjectModel/Serialize/PathNamePersistentManager.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Procedural/ProceduralMaterial.h"
#include "Runtime/Procedural/ProceduralTexture.h"
#include "Runtime/Procedural/SubstanceArchive.h"
#include "Runtime/Procedural/SubstanceSystem.h"
#include "Runtime/Renderers/BatchRenderer.h"
#include "Runtime/Renderers/LODGroup.h"
#include "Runtime/Renderers/MeshFilter.h"
#include "Runtime/Renderers/OcclusionArea.h"
#include "Runtime/Renderers/MeshRenderer.h"
#include "Runtime/Renderers/OcclusionPortal.h"
#include "Runtime/Renderers/RendererScene.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Parser/ShaderLanguageServices.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderKeywords.h"
#include "Runtime/Shaders/ShaderLangModule.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <mutex>
#include <string>
#include <vector>

namespace Orvex {

// The texture classes' own headers do not declare it.
ORVEX_DECLARE_CLASS(Texture2D)

namespace {

constexpr int32_t kSize = 320;
// Where the builder puts the scenery (its own copy: the shell's tests do not reach into the
// builder): the camera's viewport, view and position, the fog, the sky and the objects' colours.
constexpr float kViewportX = 0.6f * kSize;
constexpr float kViewportY = 0.8f * kSize;
constexpr float kViewportWidth = 0.4f * kSize;
constexpr float kViewportHeight = 0.2f * kSize;
constexpr float kTanHalfFieldOfView = 0.57735027f;
constexpr float kNear = 0.3f;
constexpr float kFar = 1000.0f;
const Vector3f kCamera(80.0f, 0.0f, 0.5f);
constexpr float kFogDensity = 0.1f;
const ColorRGBAf kFogColor(0.5f, 0.5f, 0.5f, 1.0f);
constexpr DemoPixel kSky{64, 128, 255, 255};
// Front faces, facing the camera. The LOD group's near level is the larger cube, so it would hide
// the far one were it drawn.
struct Face {
    const char* name;
    Vector3f centre;
    ColorRGBAf color;
};
const Face kNearCube{"near cube", {78.5f, -0.6f, 4.0f}, {0.0f, 0.0f, 1.0f, 1.0f}};
const Face kLODFarLevel{"LOD group's far level", {81.5f, -0.6f, 4.0f}, {0.0f, 1.0f, 0.0f, 1.0f}};
const Face kHiddenCube{"cube behind the portal", {80.0f, 0.0f, 13.5f}, {1.0f, 1.0f, 0.0f, 1.0f}};
const Face kBoard{"board", {80.0f, 1.2f, 6.4f}, {0.25f, 0.25f, 0.25f, 1.0f}};
// The procedural material's colour output: (0, 200, 100) with red driven by its tint of 0.8.
const Face kProceduralCube{"procedural cube", {80.0f, -1.8f, 7.0f}, {204.0f / 255.0f, 200.0f / 255.0f, 100.0f / 255.0f, 1.0f}};
// On the board right of the projector's spot, whose red reaches 0.25 either side of its middle.
const Face kBoardBesideSpot{"board beside the spot", {80.7f, 1.2f, 6.4f}, {0.25f, 0.25f, 0.25f, 1.0f}};
constexpr int32_t kBuiltinSpotCookiePathID = 10001;

// The pixel a world point falls on in the camera's viewport, bottom row 0.
std::pair<int32_t, int32_t> Project(const Vector3f& point) {
    const float depth = point.z - kCamera.z;
    const float aspect = kViewportWidth / kViewportHeight;
    const float x = (point.x - kCamera.x) / (depth * kTanHalfFieldOfView * aspect);
    const float y = (point.y - kCamera.y) / (depth * kTanHalfFieldOfView);
    return {static_cast<int32_t>(kViewportX + (x + 1.0f) * 0.5f * kViewportWidth),
            static_cast<int32_t>(kViewportY + (y + 1.0f) * 0.5f * kViewportHeight)};
}

// Exponential-squared fog over the clip-space depth of a point that far in front of the camera.
DemoPixel Fogged(const ColorRGBAf& color, float depth) {
    const float clipDepth = depth * (kFar + kNear) / (kFar - kNear) - 2.0f * kFar * kNear / (kFar - kNear);
    const float kept = std::exp(-(kFogDensity * clipDepth) * (kFogDensity * clipDepth));
    const auto channel = [kept](float value, float fog) {
        return static_cast<uint8_t>(std::lround(255.0f * (value * kept + fog * (1.0f - kept))));
    };
    return {channel(color.r, kFogColor.r), channel(color.g, kFogColor.g), channel(color.b, kFogColor.b), 255};
}

DemoPixel Fogged(const Face& face) {
    return Fogged(face.color, face.centre.z - kCamera.z);
}

std::string Describe(const DemoPixel& pixel) {
    return std::to_string(pixel[0]) + "," + std::to_string(pixel[1]) + "," + std::to_string(pixel[2]) + "," +
           std::to_string(pixel[3]);
}

void ExpectNear(const DemoPixel& actual, const DemoPixel& expected, const char* where) {
    for (size_t channel = 0; channel < 4; ++channel)
        EXPECT_LE(std::abs(actual[channel] - expected[channel]), 2)
            << where << ": " << Describe(actual) << ", expected " << Describe(expected);
}

void RegisterSceneryClasses() {
    static std::once_flag once;
    std::call_once(once, [] {
        for (void (*registration)() :
             {&RegisterTextureClassCallbacks, &RegisterTexture2DClassCallbacks, &RegisterRenderTextureClassCallbacks,
              &RegisterCameraClassCallbacks, &RegisterFlareClassCallbacks, &RegisterLightClassCallbacks,
              &RegisterShaderClassCallbacks, &RegisterMaterialClassCallbacks, &RegisterMeshClassCallbacks,
              &RegisterRendererClassCallbacks, &RegisterMeshFilterClassCallbacks, &RegisterMeshRendererClassCallbacks,
              &RegisterLODGroupClassCallbacks, &RegisterRenderSettingsClassCallbacks,
              &RegisterSceneSettingsClassCallbacks, &RegisterSkyboxClassCallbacks, &RegisterProjectorClassCallbacks,
              &RegisterOcclusionAreaClassCallbacks, &RegisterOcclusionPortalClassCallbacks,
              &RegisterLightmapSettingsClassCallbacks, &RegisterLightProbesClassCallbacks,
              &RegisterLightProbeGroupClassCallbacks, &RegisterSubstanceArchiveClassCallbacks,
              &RegisterProceduralMaterialClassCallbacks, &RegisterProceduralTextureClassCallbacks})
            registration();
        RegisterAllClasses();
        Object::InitializeAllClasses();
        EnsureMessageHandlerTable();
        Object::CallInitializeClassCallbacks();
        FinalizeMessageHandlers();
    });
}

class DemoSceneryTest : public DemoRenderLoopTest {
protected:
    void SetUp() override {
        RegisterSceneryClasses();
        InstallTextureModule();
        BatchRenderer::SetBatchFunction(kRendererMesh, &MeshRenderer::RenderBatch);
        SetUpWithAPI(apiOpenGLES2);
        SetUpBackBuffer(kSize, true);
        ShaderLang::ShaderLanguageServices::Install(true);
        ShaderLang::InitializeShaderLang();
        InstallModuleInterface<RenderLoopServices>(&GetRenderManager());
        // As the graphics start-up does: passes read the scene's fog mode through it.
        InstallModuleInterface<ShaderLang::ShaderCameraServices>(&GetCameraShaderServices());
        GetRenderManager().SetWindowRect(Rectf{0.0f, 0.0f, kSize, kSize});
        SetPersistentManager(&m_Persistent);
        // The queue with its worker, as the procedural area's start-up makes it.
        SetSubstanceSystem(new SubstanceSystem());
    }

    void TearDown() override {
        SetManagerInContext(kRenderSettingsSlot, nullptr);
        SetManagerInContext(kSceneSettingsSlot, nullptr);
        DestroyLevelObjects(m_LoadedIDs);
        SubstanceSystem* substances = GetSubstanceSystem();
        SetSubstanceSystem(nullptr);
        delete substances;
        GetRenderManager().SetCurrentCamera(nullptr);
        GetRenderManager().SetWindowRect(Rectf{});
        InstallModuleInterface<RenderLoopServices>(nullptr);
        InstallModuleInterface<ShaderLang::ShaderCameraServices>(nullptr);
        SetPersistentManager(nullptr);
        ShaderLang::CleanupShaderLang();
        ShaderLang::ShaderLanguageServices::Install(false);
        SetGlobalKeywordSet(0);
        BatchRenderer::SetBatchFunction(kRendererMesh, nullptr);
        DemoRenderLoopTest::TearDown();
    }

    // Every object of the level, with its scene's managers in their slots as a level load leaves them.
    void LoadScenery() {
        m_LoadedIDs = LoadLevelFile(m_Persistent, ORVEX_DEMO_SCENERY_LEVEL);
        ASSERT_FALSE(m_LoadedIDs.empty());
        ASSERT_EQ(LoadedOf<RenderSettings>().size(), 1u);
        ASSERT_EQ(LoadedOf<SceneSettings>().size(), 1u);
        SetManagerInContext(kRenderSettingsSlot, LoadedOf<RenderSettings>()[0]);
        SetManagerInContext(kSceneSettingsSlot, LoadedOf<SceneSettings>()[0]);
    }

    // One frame as the player loop draws it; its draw calls.
    uint32_t DrawFrame() {
        GetDevice().GetFrameStats().ResetCounters();
        GetRenderManager().UpdateAllRenderers();
        GetRenderManager().RenderCameras();
        return GetDevice().GetFrameStats().GetDraw().calls;
    }

    DemoPixel At(const Face& face) {
        const auto [x, y] = Project(face.centre);
        return ReadBack(x, y);
    }

    template <class T>
    std::vector<T*> LoadedOf() const {
        std::vector<T*> found;
        for (int32_t id : m_LoadedIDs)
            if (auto* object = dynamic_cast<T*>(InstanceIDToObjectThreadSafe(id)))
                found.push_back(object);
        return found;
    }

    PathNamePersistentManager m_Persistent;
    std::vector<int32_t> m_LoadedIDs;
};

TEST_F(DemoSceneryTest, TheCameraShowsSkyFogLODLevelProjectorAndProceduralTextureWhileTheClosedPortalHidesTheFarRoom) {
    LoadScenery();
    ASSERT_TRUE(LoadedOf<SceneSettings>()[0]->HasOcclusionData());
    ASSERT_EQ(LoadedOf<ProceduralMaterial>().size(), 1u);
    GetSubstanceSystem()->WaitForIntegration(nullptr);
    // The sky, the near cube, the LOD group's far level, the board, the projector's pass on it and
    // the procedural cube.
    EXPECT_EQ(DrawFrame(), 6u);
    EXPECT_NE(GetRendererScene().GetOcclusionQuery(), nullptr) << "the scene's occlusion data in use";
    ExpectNear(ReadBack(static_cast<int32_t>(kViewportX) + 4, kSize - 4), kSky, "the sky in the corner");
    ExpectNear(At(kNearCube), Fogged(kNearCube), kNearCube.name);
    ExpectNear(At(kLODFarLevel), Fogged(kLODFarLevel), kLODFarLevel.name);
    ExpectNear(At(kBoardBesideSpot), Fogged(kBoardBesideSpot), kBoardBesideSpot.name);
    DemoPixel spot = Fogged(kBoard);
    spot[0] = 255;
    ExpectNear(At(kBoard), spot, "the projector's spot on the board");
    ExpectNear(At(kProceduralCube), Fogged(kProceduralCube), kProceduralCube.name);
    ExpectNear(At(kHiddenCube), kSky, "behind the closed portal");

    // Deactivating the portal's game object opens its gate.
    const std::vector<OcclusionPortal*> portals = LoadedOf<OcclusionPortal>();
    ASSERT_EQ(portals.size(), 1u);
    portals[0]->GetGameObject()->SetActive(false);
    EXPECT_EQ(DrawFrame(), 7u);
    ExpectNear(At(kHiddenCube), Fogged(kHiddenCube), kHiddenCube.name);
}

// Spot lights without a cookie of their own throw the built-in soft one: opaque in its middle, clear
// at its rim and outside the circle, clamped at the edges.
TEST_F(DemoSceneryTest, TheBuiltinSpotCookieIsASoftRoundSpot) {
    m_LoadedIDs.assign(1, 0);
    const int32_t pathID = kBuiltinSpotCookiePathID;
    ASSERT_EQ(m_Persistent.LoadObjectsOfFile(ORVEX_BUILTIN_RESOURCES, &pathID, m_LoadedIDs.data(), 1, false, nullptr),
              0);
    m_Persistent.IntegrateAllLoadedObjects();
    auto* cookie = dynamic_cast<Texture2D*>(InstanceIDToObjectThreadSafe(m_LoadedIDs[0]));
    ASSERT_NE(cookie, nullptr);
    ASSERT_EQ(cookie->GetDataWidth(), 32);
    ASSERT_EQ(cookie->GetDataHeight(), 32);
    ASSERT_EQ(cookie->GetTextureFormat(), kTexFormatAlpha8);
    EXPECT_EQ(cookie->GetWrapMode(), 1);
    const uint8_t* alpha = cookie->GetRawImageData();
    ASSERT_NE(alpha, nullptr);
    const auto at = [alpha](int32_t x, int32_t y) { return alpha[y * 32 + x]; };
    EXPECT_EQ(at(16, 16), 255);
    EXPECT_EQ(at(16 + 7, 16), 255) << "inside the inner half";
    EXPECT_EQ(at(0, 0), 0);
    EXPECT_EQ(at(0, 16), 0) << "the rim";
    EXPECT_GT(at(16 + 11, 16), 0);
    EXPECT_LT(at(16 + 11, 16), 255) << "fading between";
}

} // namespace
} // namespace Orvex
