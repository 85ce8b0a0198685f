// The camera's target decisions: antialiasing, HDR, the image filters' intermediate texture and
// back buffer, the depth textures, and render textures with sample counts on a device that hands
// out surfaces.
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraRenderTextureServices.h"
#include "Runtime/Camera/CullResults.h"
#include "Runtime/Camera/RenderLoop.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Camera/Tests/CameraTestEnvironment.h"
#include "Runtime/Camera/Tests/DepthTextureTestShaders.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/GfxDevice/GfxDeviceCaps.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/Tests/RenderTextureTestDevice.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/Managers/QualitySettings.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"
#include "Runtime/Shaders/ShaderLangModule.h"
#include "Runtime/Shaders/ShaderLangServices.h"
#include "Runtime/Testing/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace Orvex {
namespace {

// Records as its base does, hands out surfaces and answers a chosen default HDR format.
class TargetSurfaceDevice : public RecordingGfxDevice {
public:
    TargetSurfaceDevice() { HandOutRenderSurfaces(); }
    // Asked anew each time, so a test can change the field while the device is in use.
    int32_t GetDefaultHDRRTFormat() const override { return m_HDRFormat; }

    int32_t m_HDRFormat = 2;
};

// Written by image filter callbacks, which capture nothing and so need a place outside the test.
// SetUp empties it for each test.
std::vector<std::string> s_TargetEvents;

// Replaces the base fixture's device with one that hands out surfaces, and puts the device
// capabilities back afterwards, so tests may change them freely.
class CameraTargets : public CameraTest {
protected:
    void SetUp() override {
        CameraTest::SetUp();
        // Assigning m_Device destroys the device the base installed, so that one is unset first.
        SetGfxDevice(nullptr);
        m_Device = std::make_unique<TargetSurfaceDevice>();
        SetGfxDevice(m_Device.get());
        // Copied before the first change below, so that TearDown restores the values the tests
        // started from.
        m_SavedCaps = GetGfxDeviceCaps();
        // Render textures are made in the device's one always-renderable 32-bit format.
        GetGfxDeviceCaps().supportsRenderTextureFormat[0] = true;
        s_TargetEvents.clear();
    }
    void TearDown() override {
        // The base goes first, while the quality settings and the changed capabilities are still
        // in place. The slot is emptied before the settings are destroyed, so the context does not
        // point at a dead manager.
        CameraTest::TearDown();
        if (m_Quality != nullptr) {
            SetManagerInContext(kQualitySettingsSlot, nullptr);
            DestroySingleObject(m_Quality);
        }
        // The cast limits the assignment to the base part of the capabilities, the part that was
        // saved.
        static_cast<GfxDeviceCapsValues&>(GetGfxDeviceCaps()) = m_SavedCaps;
    }

    // The base declares m_Device with a more general type. The cast holds once SetUp has put its
    // own device there.
    TargetSurfaceDevice& Device() { return static_cast<TargetSurfaceDevice&>(*m_Device); }

    // The built-in levels with the current one's sample count (0, 2, 4 or 8).
    void SetQualityAntiAliasing(int32_t samples) {
        // Made at the first call and kept for later ones, so a test that never calls this runs
        // without quality settings from the fixture.
        if (m_Quality == nullptr) {
            m_Quality = static_cast<QualitySettings*>(
                Object::Produce(QualitySettings::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
            m_Quality->Reset();
            SetManagerInContext(kQualitySettingsSlot, m_Quality);
        }
        m_Quality->SetAntiAliasing(samples);
    }

    // A target of 16 by 8, or 16 by 16 for a cube map, whose faces must be square. Its surfaces
    // are not created here: dimension and sample count have to be set before they exist.
    RenderTexture& MakeTarget(int32_t samples, int32_t dimension = RenderTexture::kDimension2D) {
        RenderTexture& texture = MakeRenderTexture(16, dimension == RenderTexture::kDimensionCube ? 16 : 8);
        texture.SetDimension(dimension);
        texture.SetAntiAliasing(samples);
        return texture;
    }

    // Matches only at the start of a recorded call. A prefix that ends in a bracket picks a single
    // function; one without, such as CreateRender, takes in the colour and the depth calls
    // together, in the order they were made.
    std::vector<std::string> CallsStartingWith(const char* prefix) const {
        std::vector<std::string> found;
        for (const std::string& call : m_Device->GetCalls())
            if (call.rfind(prefix, 0) == 0)
                found.push_back(call);
        return found;
    }

    GfxDeviceCapsValues m_SavedCaps;
    // Null until a test first sets a sample count; destroyed in TearDown.
    QualitySettings* m_Quality = nullptr;
};

TEST_F(CameraTargets, AntiAliasingDecisionsFollowTheDeviceTheQualityLevelThePathAndTheTarget) {
    // Only compared, never drawn into.
    alignas(16) static unsigned char backBuffer[16];
    m_Device->SetBackBufferColorDepthSurface(reinterpret_cast<RenderSurfaceHandle>(backBuffer), nullptr);
    GetGfxDeviceCaps().hasLightPrePass = true;
    ScopedTemporaryPool pool;
    InstallModuleInterface<RenderTextureCameraServices>(&GetCameraRenderTextureServices());

    // targetSamples 0: no target texture.
    struct Case {
        // The first four fields set up the case, quality being the sample count of the quality
        // level; the last three are what the camera must answer.
        bool multisampling;
        int32_t quality;
        int32_t path;
        int32_t targetSamples;
        int32_t antiAliasing;
        bool needsTexture;
        bool backBuffer;
    };
    const int32_t forward = Camera::kPathForward;
    const int32_t prePass = Camera::kPathPrePass;
    // The rows follow three rules. The sample count is the target's own, but 1 without
    // multisampling, without a target or in the pre-pass. An intermediate texture is needed
    // without multisampling, at quality 0 or in the pre-pass. The back buffer serves only a
    // forward camera with multisampling, a quality above 0 and no target. Thus quality 0 with a
    // 4-sample target gives 4 samples and still needs a texture.
    const Case cases[] = {
        {false, 4, forward, 4, 1, true, false},
        {false, 4, forward, 0, 1, true, false},
        {true, 4, forward, 4, 4, false, false},
        {true, 0, forward, 4, 4, true, false},
        {true, 2, forward, 2, 2, false, false},
        {true, 2, forward, 1, 1, false, false},
        // Multisampled frames are read back from the back buffer, not from a texture.
        {true, 4, forward, 0, 1, false, true},
        {true, 2, forward, 0, 1, false, true},
        {true, 0, forward, 0, 1, true, false},
        // The light pre-pass always draws into a single-sampled intermediate texture.
        {true, 4, prePass, 4, 1, true, false},
        {true, 4, prePass, 0, 1, true, false},
    };
    for (const Case& c : cases) {
        GetGfxDeviceCaps().hasMultisampling = c.multisampling;
        SetQualityAntiAliasing(c.quality);
        Camera& camera = MakeCamera("aa");
        // Opaque-only filters, so that only multisampling keeps the camera out of an intermediate
        // texture.
        camera.AddImageFilter({&AddScript(*camera.GetGameObject()), [](Component&, RenderTexture*, RenderTexture*) {}},
                              true);
        camera.SetClearFlags(Camera::kClearSolidColor);
        camera.SetRenderingPath(c.path);
        if (c.targetSamples != 0)
            camera.SetTargetTexture(&MakeTarget(c.targetSamples));
        const std::string what = std::to_string(c.multisampling) + " quality " + std::to_string(c.quality) +
                                 " path " + std::to_string(c.path) + " target " +
                                 std::to_string(c.targetSamples);
        EXPECT_EQ(camera.CalculateAntiAliasing(), c.antiAliasing) << what;
        EXPECT_EQ(camera.NeedsImageFilterTexture(), c.needsTexture) << what;
        EXPECT_EQ(camera.UsesBackBufferForImageFilters(c.needsTexture), c.backBuffer) << what;

        // The temporary pool takes its sizes from the current camera, so it has to be set before
        // SetupRender asks for the intermediate texture.
        GetRenderManager().SetCurrentCamera(&camera);
        // The flag asks for the filters to be prepared, so a temporary texture exists in every
        // case, also where NeedsImageFilterTexture says no. Its sample count must agree with
        // CalculateAntiAliasing.
        camera.SetupRender(Camera::kRenderPrepareImageFilters);
        const RenderTexture* intermediate = camera.GetRenderLoop().GetImageFilters().GetTemporaryTexture();
        ASSERT_NE(intermediate, nullptr) << what;
        EXPECT_EQ(intermediate->GetAntiAliasing(), c.antiAliasing) << what;
        // The final pass hands the intermediates back before the pool goes.
        RenderLoopImageFilters(camera.GetRenderLoop(), nullptr, false);
        // Cleared at the end of each turn, so the render manager does not hold on to this case's
        // camera.
        GetRenderManager().SetCurrentCamera(nullptr);
    }
    InstallModuleInterface<RenderTextureCameraServices>(nullptr);
    m_Device->SetBackBufferColorDepthSurface(nullptr, nullptr);
}

TEST_F(CameraTargets, HDRCheckOnLoadWarnsOfAntiAliasingAndOfAMissingFormat) {
    const std::string antiAliasing =
        "HDR and MultisampleAntiAliasing (in Forward Rendering Path) is not supported. This camera will "
        "render without HDR buffers. Disable Antialiasing in the Quality settings if you want to use HDR.";
    const std::string format =
        "HDR RenderTexture format is not supported on this platform. This camera will render without HDR "
        "buffers.";
    GetGfxDeviceCaps().hasLightPrePass = true;
    GetGfxDeviceCaps().supportsRenderTextureFormat[0] = true;
    // hdrFormat is the device's default HDR format; of formats 0 and 2 only 0 is renderable.
    struct Case {
        bool hdr;
        int32_t quality;
        int32_t path;
        int32_t hdrFormat;
        bool warnsOfAntiAliasing;
        bool warnsOfFormat;
        bool usingHDR;
    };
    // The two warnings are independent: quality 2 with format 2 prints both. HDR is used only if
    // the camera asks for it, the format is renderable and, in forward, the quality level has no
    // samples. The vertex-lit camera goes without HDR and without a word, and a camera that does
    // not ask hears nothing, even with 4 samples and an unsupported format.
    const Case cases[] = {
        {true, 4, Camera::kPathForward, 0, true, false, false},
        {true, 2, Camera::kPathForward, 2, true, true, false},
        {true, 0, Camera::kPathForward, 2, false, true, false},
        {true, 0, Camera::kPathForward, 0, false, false, true},
        // The pre-pass keeps HDR with antialiasing.
        {true, 4, Camera::kPathPrePass, 0, false, false, true},
        {true, 4, Camera::kPathVertexLit, 0, false, false, false},
        {false, 4, Camera::kPathForward, 2, false, false, false},
    };
    for (const Case& c : cases) {
        Device().m_HDRFormat = c.hdrFormat;
        SetQualityAntiAliasing(c.quality);
        Camera& camera = MakeCamera("hdr");
        camera.SetHDR(c.hdr);
        camera.SetRenderingPath(c.path);
        // Opened after the setters, so the text compared below is what OnLoaded prints.
        ConsoleCapture console;
        camera.OnLoaded(0);
        const std::string text = console.GetText();
        const std::string what = std::to_string(c.hdr) + " quality " + std::to_string(c.quality) + " path " +
                                 std::to_string(c.path) + " format " + std::to_string(c.hdrFormat);
        EXPECT_EQ(text.find(antiAliasing) != std::string::npos, c.warnsOfAntiAliasing) << what;
        EXPECT_EQ(text.find(format) != std::string::npos, c.warnsOfFormat) << what;
        EXPECT_EQ(camera.CalculateUsingHDR(), c.usingHDR) << what;
    }
}

// Depth textures drawn for real: the shader language, the two depth shaders, a temporary pool
// sized after the current camera, render textures as large as the window. The fixture restores
// the capabilities.
struct DepthTextureScope {
    // The order matters: the language is started before the two shaders are made. The pool, a
    // member, is already there when this body runs.
    DepthTextureScope() {
        GetGfxDeviceCaps().maxRenderTextureSize = 256;
        ShaderLang::InstallShaderLangServices();
        ShaderLang::InitializeShaderLang();
        shaders.emplace();
        InstallModuleInterface<RenderTextureCameraServices>(&GetCameraRenderTextureServices());
    }
    // Undoes the constructor from the end: the shaders go while the language is still up. The pool
    // is destroyed after this body, as members are.
    ~DepthTextureScope() {
        GetRenderManager().SetCurrentCamera(nullptr);
        InstallModuleInterface<RenderTextureCameraServices>(nullptr);
        shaders.reset();
        ShaderLang::CleanupShaderLang();
        ShaderLang::RemoveShaderLangServices();
    }
    ScopedTemporaryPool pool;
    // Optional so that the shaders can be made after the language has started and dropped before
    // it is cleaned up, which a plain member would not allow.
    std::optional<DepthTextureTestShaders> shaders;
};

TEST_F(CameraTargets, PrePassSuppliesTheDepthTextureWhereDepthIsATexture) {
    GetGfxDeviceCaps().hasLightPrePass = true;
    // Format 1 is the one the depth texture is made in, as checked below; the fixture enables only
    // format 0.
    GetGfxDeviceCaps().supportsRenderTextureFormat[1] = true;
    DepthTextureScope scope;
    struct Case {
        bool depthTextures;
        int32_t path;
        uint32_t mode;
        bool depth;
        bool depthNormals;
    };
    // In the mode, 1 asks for depth and 2 for depth with normals. With depth textures the pre-pass
    // rows get nothing extra from UpdateDepthTextures, whatever the mode. Without them the
    // pre-pass gets a depth texture even at mode 0, and at mode 2 still no normals. The forward
    // rows get exactly what the mode asks for.
    const Case cases[] = {
        {true, Camera::kPathPrePass, 1, false, false},
        {true, Camera::kPathPrePass, 3, false, false},
        {true, Camera::kPathPrePass, 0, false, false},
        {true, Camera::kPathForward, 3, true, true},
        {true, Camera::kPathForward, 2, false, true},
        {false, Camera::kPathPrePass, 0, true, false},
        {false, Camera::kPathPrePass, 2, true, false},
    };
    for (const Case& c : cases) {
        Camera& camera = MakeCamera("depth");
        // The pool sizes the depth textures after the current camera, so this comes before they
        // are drawn.
        GetRenderManager().SetCurrentCamera(&camera);
        GetGfxDeviceCaps().hasDepthTextures = c.depthTextures;
        camera.SetRenderingPath(c.path);
        camera.SetDepthTextureMode(c.mode);
        CullResults results;
        camera.Cull(results);
        camera.UpdateDepthTextures(results);
        const std::string what =
            std::to_string(c.depthTextures) + " path " + std::to_string(c.path) + " mode " + std::to_string(c.mode);
        // ASSERT, as the checks below read through these pointers.
        ASSERT_EQ(camera.GetDepthTexture() != nullptr, c.depth) << what;
        ASSERT_EQ(camera.GetDepthNormalsTexture() != nullptr, c.depthNormals) << what;
        // A depth-format texture and a colour one, both of the camera's pixel size.
        if (c.depth) {
            EXPECT_EQ(camera.GetDepthTexture()->GetColorFormat(), 1) << what;
        }
        if (c.depthNormals) {
            EXPECT_EQ(camera.GetDepthNormalsTexture()->GetColorFormat(), 0) << what;
        }
    }
}

TEST_F(CameraTargets, DepthTexturesLiveFromTheirDrawingToTheEndOfTheRender) {
    GetGfxDeviceCaps().supportsRenderTextureFormat[1] = true;
    DepthTextureScope scope;
    // Static so that the filter callback can read it without capturing anything.
    static Camera* s_Camera = nullptr;
    Camera& camera = MakeCamera("depth");
    s_Camera = &camera;
    camera.AddImageFilter({&AddScript(*camera.GetGameObject()), [](Component&, RenderTexture*, RenderTexture*) {
                               // Runs inside Render and notes which of the two textures the camera
                               // offers at that moment. With both there, the event reads "filters
                               // see depth normals".
                               s_TargetEvents.push_back(
                                   std::string("filters see ") +
                                   (s_Camera->GetDepthTexture() != nullptr ? "depth" : "-") +
                                   (s_Camera->GetDepthNormalsTexture() != nullptr ? " normals" : " -"));
                           }},
                          false);
    camera.SetDepthTextureMode(Camera::kDepthTextureDepth | Camera::kDepthTextureDepthNormals);
    EXPECT_EQ(camera.GetDepthTexture(), nullptr);
    int32_t createdByFirstRender = 0;
    // The second render shows whether the textures went back to the pool: if the first had kept
    // them, the pool would have to create more.
    for (int render = 0; render < 2; ++render) {
        CullResults results;
        camera.Cull(results);
        camera.Render(results, Camera::kRenderSetTarget);
        if (render == 0)
            createdByFirstRender = scope.pool->GetCreatedCount();
    }
    EXPECT_EQ(s_TargetEvents, (std::vector<std::string>{"filters see depth normals", "filters see depth normals"}));
    // Both getters answer null again outside a render, so a depth texture must not be fetched from
    // the camera after Render has returned.
    EXPECT_EQ(camera.GetDepthTexture(), nullptr);
    EXPECT_EQ(camera.GetDepthNormalsTexture(), nullptr);
    // Handed back after the first render and taken again by the second.
    EXPECT_GE(createdByFirstRender, 2);
    EXPECT_EQ(scope.pool->GetCreatedCount(), createdByFirstRender);
}

TEST_F(CameraTargets, ACubeMapTargetIsDrawnIntoAtTheCamerasFace) {
    for (const int32_t dimension : {RenderTexture::kDimensionCube, RenderTexture::kDimension2D}) {
        Camera& camera = MakeCamera("cube");
        camera.SetTargetTexture(&MakeTarget(1, dimension));
        // Drops the calls made while setting up, so exactly one target binding and one viewport
        // are expected from SetupRender.
        m_Device->ClearCalls();
        camera.SetupRender(Camera::kRenderSetTarget);
        // The face is the camera's own, -1; a 2D target has none, -1 as well.
        EXPECT_EQ(camera.GetTargetCubeFace(), -1);
        EXPECT_EQ(CallsStartingWith("SetRenderTargets("),
                  (std::vector<std::string>{"SetRenderTargets(1 set 0 -1)"}))
            << dimension;
        // The camera sets its own viewport; activating the target keeps it.
        const std::string viewport =
            dimension == RenderTexture::kDimensionCube ? "SetViewport(0 0 16 16)" : "SetViewport(0 0 16 8)";
        EXPECT_EQ(CallsStartingWith("SetViewport("), std::vector<std::string>{viewport}) << dimension;
        // The target is deactivated and taken off the camera before the next turn makes another
        // camera and target.
        RenderTexture::SetActive(nullptr);
        camera.SetTargetTexture(nullptr);
    }
}

// ---------------------------------------------------------------------------------------------
// Render textures' sample counts

TEST_F(CameraTargets, RenderTextureSurfacesTakeTheSampleCountTheDeviceCanDraw) {
    struct Case {
        bool multisampling;
        bool renderToTexture;
        int32_t dimension;
        int32_t samples;
        // Colour surface over the texture (else a surface of its own resolved into the texture),
        // and the samples of the colour and depth surfaces.
        bool colorOverTexture;
        int32_t surfaceSamples;
    };
    const int32_t cube = RenderTexture::kDimensionCube;
    const int32_t flat = RenderTexture::kDimension2D;
    // A surface of its own is made only when the device multisamples, cannot do so into a texture,
    // and more than one sample is asked of a flat texture. Without multisampling, 4 samples fall
    // back to 1.
    const Case cases[] = {
        {false, false, flat, 4, true, 1},
        {true, false, flat, 4, false, 4},
        {true, true, flat, 4, true, 4},
        {true, false, flat, 8, false, 8},
        {true, false, flat, 1, true, 1},
        // Cube maps are never multisampled.
        {true, false, cube, 8, true, 1},
    };
    for (const Case& c : cases) {
        GetGfxDeviceCaps().hasMultisampling = c.multisampling;
        GetGfxDeviceCaps().hasMultisampledRenderToTexture = c.renderToTexture;
        RenderTexture& texture = MakeTarget(c.samples, c.dimension);
        m_Device->ClearCalls();
        ASSERT_TRUE(texture.Create());
        const std::string id = std::to_string(texture.GetTextureID());
        const std::string size = c.dimension == cube ? " 16 16 " : " 16 8 ";
        const std::string samples = std::to_string(c.surfaceSamples);
        const std::string dimension = std::to_string(c.dimension);
        // For a flat texture with 4 samples and no multisampled render to texture, three calls are
        // due: a 4-sample colour surface without a texture, a 1-sample one over the texture to
        // resolve into, and a 4-sample depth surface. Where colour lies over the texture, the
        // middle call drops out.
        std::vector<std::string> expected;
        // Colour surfaces regenerate their mips after rendering (flag 128).
        expected.push_back("CreateRenderColorSurface(" + (c.colorOverTexture ? id : "0") + size + samples +
                           " 1 " + dimension + " 0 128)");
        if (!c.colorOverTexture)
            expected.push_back("CreateRenderColorSurface(" + id + size + "1 1 " + dimension + " 0 128)");
        // Depth takes the sample count of the surface drawn into, not that of the resolved one, as
        // the two are bound together.
        expected.push_back("CreateRenderDepthSurface(0" + size + samples + " " + dimension + " 2 0)");
        EXPECT_EQ(CallsStartingWith("CreateRender"), expected) << c.multisampling << c.renderToTexture << " " << c.samples;
        // The texture keeps answering the count it was asked for, even where its surfaces got only
        // 1.
        EXPECT_EQ(texture.GetAntiAliasing(), c.samples);
    }
}

TEST_F(CameraTargets, AntiAliasingTakesOnlySampleCountsAndOnlyBeforeTheSurfacesExist) {
    RenderTexture& texture = MakeRenderTexture(8, 8);
    EXPECT_EQ(texture.GetAntiAliasing(), 1);
    {
        ConsoleCapture console;
        // Refused with a message, and the old count stays.
        texture.SetAntiAliasing(3);
        EXPECT_NE(console.GetText().find("Invalid antiAliasing value (must be 1, 2, 4 or 8)"),
                  std::string::npos);
        EXPECT_EQ(texture.GetAntiAliasing(), 1);
    }
    texture.SetAntiAliasing(8);
    EXPECT_EQ(texture.GetAntiAliasing(), 8);
    ASSERT_TRUE(texture.Create());
    ConsoleCapture console;
    texture.SetAntiAliasing(8);
    EXPECT_TRUE(console.GetText().empty()) << "the same count is no change";
    // The surfaces exist by now, yet the message is about the value: the range is checked before
    // the state of the texture.
    texture.SetAntiAliasing(0);
    EXPECT_NE(console.GetText().find("Invalid antiAliasing value"), std::string::npos) << "refused first";
    // The earlier message is dropped, so the next check reads only what the next call prints.
    console.Clear();
    texture.SetAntiAliasing(2);
    EXPECT_NE(
        console.GetText().find("Setting anti-aliasing of already created render texture is not supported!"),
        std::string::npos);
    EXPECT_EQ(texture.GetAntiAliasing(), 8);
    texture.Release();
    texture.SetAntiAliasing(2);
    EXPECT_EQ(texture.GetAntiAliasing(), 2) << "a released texture takes parameters again";
}

TEST_F(CameraTargets, LeavingAMultisampledTargetResolvesItIntoItsTexture) {
    GetGfxDeviceCaps().hasMultisampling = true;
    RenderTexture& multisampled = MakeTarget(4);
    RenderTexture& single = MakeTarget(1);
    // Created ahead of time, so that no creation calls come before the resolve that is expected as
    // the first call below.
    ASSERT_TRUE(single.Create());
    ASSERT_TRUE(RenderTexture::SetActive(&multisampled));
    m_Device->ClearCalls();
    // Activating the target that is already active is not leaving it, so nothing is resolved; the
    // call after this one asks for the resolve explicitly.
    RenderTexture::SetActive(&multisampled);
    EXPECT_TRUE(CallsStartingWith("ResolveColorSurface(").empty()) << "still drawn into";
    RenderTexture::SetActive(&multisampled, 0, -1, RenderTexture::kAlwaysResolve);
    EXPECT_EQ(CallsStartingWith("ResolveColorSurface(").size(), 1u) << "resolved when asked";
    m_Device->ClearCalls();
    RenderTexture::SetActive(&single);
    // Leaving for another target resolves without being asked. The order counts, not just the
    // presence of the call: the resolve has to be the very first.
    const std::vector<std::string> calls = m_Device->GetCalls();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front(), "ResolveColorSurface(set set)") << "before the next target is bound";
    m_Device->ClearCalls();
    RenderTexture::SetActive(nullptr);
    EXPECT_TRUE(CallsStartingWith("ResolveColorSurface(").empty())
        << "a single-sampled target has nothing to resolve";

    // Drawn into and sampled as it is: no resolve.
    GetGfxDeviceCaps().hasMultisampledRenderToTexture = true;
    // Made only after the capability is switched on, since the surfaces are chosen when the
    // texture is created.
    RenderTexture& direct = MakeTarget(4);
    RenderTexture::SetActive(&direct);
    m_Device->ClearCalls();
    RenderTexture::SetActive(nullptr);
    EXPECT_TRUE(CallsStartingWith("ResolveColorSurface(").empty());
}

} // namespace
} // namespace Orvex
