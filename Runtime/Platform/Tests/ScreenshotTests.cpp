/*
 * Takes screenshots of a small offscreen OpenGL ES 3.0 window and reads the written PNG files
 * back. RequestScreenshot records a path and a factor, CaptureScreenshotIfPending reads the
 * pixels, and a background job writes the file, which ShutdownScreenshotStore waits for. A factor
 * of 2 or more renders the scene factor times factor times with sub-pixel shifts and interleaves
 * the results. The render loop here clears each render to its own colour and notes the state it
 * saw, so that a test can trace an output pixel to its tile.
 */
#include "Runtime/Platform/Screenshots/Screenshot.h"

#include "Platform/AppFramework/EglContext.h"
#include "Platform/AppFramework/Image.h"
#include "Runtime/Camera/RenderLoopServices.h"
#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/GfxDevice/GLES/GfxDeviceGLES.h"
#include "Runtime/Graphics/AnisotropyLimits.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/IMGUI/GUIServices.h"
#include "Runtime/ObjectModel/Managers/CoreClassList.h"
#include "Runtime/ObjectModel/PlayerLoopHooks.h"
#include "Runtime/Testing/ConsoleCapture.h"
#include "Runtime/Testing/FileEnvironments.h"
#include "Runtime/Testing/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <map>
#include <memory>
#include <vector>

namespace Orvex {

// A texture that is never uploaded, with or without mip maps.
template <int32_t kID, bool kMipMaps>
class BiasTexture : public Texture {
public:
    static constexpr int32_t kClassID = kID;
    using Texture::Texture;
    int32_t GetClassID() const override { return kClassID; }
    int32_t GetDimension() const override { return kDimension2D; }
    int32_t GetDataWidth() const override { return 4; }
    int32_t GetDataHeight() const override { return 4; }
    bool HasMipMaps() const override { return kMipMaps; }
    void UploadToGfxDevice() override {}
    void UnloadFromGfxDevice() override {}
};

using MippedTexture = BiasTexture<233, true>;
using UnmippedTexture = BiasTexture<235, false>;
ORVEX_DECLARE_CLASS(MippedTexture)
ORVEX_DECLARE_CLASS(UnmippedTexture)
ORVEX_IMPLEMENT_CLASS(MippedTexture, MippedTexture::kClassID, Texture::kClassID)
ORVEX_IMPLEMENT_CLASS(UnmippedTexture, UnmippedTexture::kClassID, Texture::kClassID)

namespace {

class TextureClassEnvironment : public testing::Environment {
public:
    void SetUp() override {
        // Base before derived, and all registration before the final call that initializes the
        // classes: the two test textures name Texture as their parent.
        RegisterTextureClassCallbacks();
        RegisterMippedTextureClassCallbacks();
        RegisterUnmippedTextureClassCallbacks();
        RegisterAllClasses();
        Object::InitializeAllClasses();
    }
};

testing::Environment* const g_Environment =
    FileEnvironments::Add(new TextureClassEnvironment, {"ScreenshotTests.cpp"});

// Unequal sides make a mix-up of rows and columns visible.
constexpr int32_t kWidth = 8;
constexpr int32_t kHeight = 6;

using Pixel = std::array<uint8_t, 4>;

// The colour the n-th render clears to; each channel is exact in 8 bits.
Pixel RenderColor(int n) {
    // Render 1 gives (20, 235, 5) and render 9 (180, 75, 45), so the nine tiles checked by colour
    // all differ. From n = 13 on, 20 * n passes 255 and the cast wraps.
    return {static_cast<uint8_t>(20 * n), static_cast<uint8_t>(255 - 20 * n), static_cast<uint8_t>(5 * n), 255};
}

// The render loop's cameras as screenshots see them: each render clears the window to the next
// colour and records the projections the cameras had and the anisotropy limits then.
class TileRenderLoop : public RenderLoopServices {
public:
    struct Camera {
        // This projection stays as AddCamera set it, while current is what a tile's render sees.
        CameraProjection own;
        Matrix4x4f current;
        bool restored = false;
        Rectf restoredViewport;
    };
    struct Render {
        std::map<int32_t, Matrix4x4f> projections;
        int32_t minAniso, maxAniso;
        std::vector<float> mipBiases;
    };

    void RenderCameras() override {
        Render render{};
        for (const auto& [id, camera] : cameras)
            render.projections[id] = camera.current;
        GetUserAnisotropyLimits(render.minAniso, render.maxAniso);
        for (const Texture* texture : watchedTextures)
            render.mipBiases.push_back(texture->GetMipBias());
        renders.push_back(render);
        // The record is pushed first, so the size is already 1 for the first render and colours
        // count from 1.
        const Pixel color = RenderColor(static_cast<int>(renders.size()));
        const ColorRGBAf clear{color[0] / 255.0f, color[1] / 255.0f, color[2] / 255.0f, 1.0f};
        GetGfxDevice().Clear(GfxDevice::kClearColor, clear, 1.0f, 0);
    }
    std::vector<int32_t> GetOnscreenCameraIDs() const override {
        std::vector<int32_t> ids;
        for (const auto& entry : cameras)
            ids.push_back(entry.first);
        return ids;
    }
    bool GetCameraProjection(int32_t id, CameraProjection& camera) const override {
        const auto found = cameras.find(id);
        if (found == cameras.end())
            return false;
        // Hands out the own projection even while a shifted one is set. Returning current would
        // let the shift of one tile add to the next.
        camera = found->second.own;
        return true;
    }
    void SetCameraProjection(int32_t id, const Matrix4x4f& projection) override { cameras[id].current = projection; }
    void RestoreCameraProjection(int32_t id, const Rectf& viewport) override {
        cameras[id].current = cameras[id].own.projection;
        cameras[id].restored = true;
        cameras[id].restoredViewport = viewport;
    }

    void AddCamera(int32_t id, bool orthographic) {
        Camera camera;
        // Entry i holds i + 1, which is no usable projection but makes a changed entry easy to
        // tell: m_Data[8] must read 9 plus its shift, and untouched ones stay whole numbers.
        for (int index = 0; index < 16; ++index)
            camera.own.projection.m_Data[index] = static_cast<float>(index + 1);
        camera.own.orthographic = orthographic;
        camera.own.pixelRect = {0, 0, kWidth, kHeight};
        // Half height, so that a restore with a full viewport would be noticed.
        camera.own.normalizedViewport = {0.0f, 0.0f, 1.0f, 0.5f};
        camera.current = camera.own.projection;
        cameras[id] = camera;
    }

    std::map<int32_t, Camera> cameras;
    std::vector<Render> renders;
    std::vector<const Texture*> watchedTextures;
};

class CountingGUI : public GUIServices {
public:
    void RepaintAll() override { ++repaints; }
    int repaints = 0;
};

// The hook is set to a plain function without arguments, so its counter has to live outside the
// fixture; SetUp sets it back to zero.
int s_CanvasRenders = 0;
void CountCanvasRender() {
    ++s_CanvasRenders;
}

class ScreenshotTest : public testing::Test {
protected:
    void SetUp() override {
        m_Context = EglContext::CreateOffscreen(3, kWidth, kHeight);
        ASSERT_NE(m_Context, nullptr);
        // The context must be current before the device is created, because OpenGL calls go to the
        // calling thread's current context.
        ASSERT_TRUE(m_Context->MakeCurrent());
        m_Device = CreateGfxDeviceGLES(3, GLESDeviceContextHooks());
        ASSERT_NE(m_Device, nullptr);
        SetGfxDevice(m_Device.get());
        m_RenderLoop.SetWindowRect({0, 0, kWidth, kHeight});
        InstallModuleInterface<RenderLoopServices>(&m_RenderLoop);
        InstallModuleInterface<GUIServices>(&m_GUI);
        s_CanvasRenders = 0;
        GetPlayerLoopHooks().canvasRenderOverlay = CountCanvasRender;
    }
    void TearDown() override {
        // Waiting for the writer first keeps it from outliving what the test set up. Further down,
        // the device goes while its context is still current, so that its destructor can still
        // reach OpenGL.
        ShutdownScreenshotStore();
        GetPlayerLoopHooks().canvasRenderOverlay = nullptr;
        InstallModuleInterface<GUIServices>(nullptr);
        InstallModuleInterface<RenderLoopServices>(nullptr);
        SetGfxDevice(nullptr);
        m_Device.reset();
        EglContext::ClearCurrent();
    }

    // The present-time capture, then the stored file once written.
    std::shared_ptr<Image> CaptureAndStore(const std::string& name) {
        EXPECT_TRUE(IsScreenshotPending());
        CaptureScreenshotIfPending();
        EXPECT_FALSE(IsScreenshotPending());
        // Waits until the background write has ended; without it the existence check could run
        // before the file is there. Later requests still work, as the test that calls this helper
        // in a loop shows.
        ShutdownScreenshotStore();
        return std::filesystem::exists(m_Folder.Path(name)) ? Image::FromFile(m_Folder.Path(name)) : nullptr;
    }

    static Pixel PixelAt(const Image& image, uint32_t x, uint32_t yFromBottom) {
        // Image rows are stored from the top while y counts from the bottom, hence the flip. In a
        // 24x18 image the bottom left pixel is in row 17 and starts at byte 17 * 24 * 4 = 1632.
        const size_t index = ((image.GetPixelHeight() - 1 - yFromBottom) * image.GetPixelWidth() + x) * 4;
        const std::vector<uint8_t>& pixels = image.GetPixels();
        return {pixels[index], pixels[index + 1], pixels[index + 2], pixels[index + 3]};
    }

    TemporaryFolder m_Folder;
    std::unique_ptr<EglContext> m_Context;
    std::unique_ptr<GfxDeviceGLES> m_Device;
    TileRenderLoop m_RenderLoop;
    CountingGUI m_GUI;
};

TEST_F(ScreenshotTest, FactorsBelowTwoCaptureTheWindowAsItIs) {
    for (int32_t factor : {0, 1}) {
        m_Device->Clear(GfxDevice::kClearColor, ColorRGBAf{1.0f, 0.0f, 0.0f, 1.0f}, 1.0f, 0);
        const std::string name = "shot" + std::to_string(factor) + ".png";
        ASSERT_TRUE(RequestScreenshot(m_Folder.Path(name), factor));
        const std::shared_ptr<Image> image = CaptureAndStore(name);
        ASSERT_NE(image, nullptr) << factor;
        EXPECT_EQ(image->GetPixelWidth(), static_cast<uint32_t>(kWidth));
        EXPECT_EQ(image->GetPixelHeight(), static_cast<uint32_t>(kHeight));
        EXPECT_EQ(PixelAt(*image, 3, 2), (Pixel{255, 0, 0, 255}));
    }
    // A factor below 2 reads the window's existing pixels and does not ask the cameras to render.
    EXPECT_TRUE(m_RenderLoop.renders.empty());
}

TEST_F(ScreenshotTest, FactorThreeRendersNineInterleavedTilesWithSubPixelOffsets) {
    m_RenderLoop.AddCamera(1, false);
    m_RenderLoop.AddCamera(2, true);
    SetUserAnisotropyLimits(2, 9);
    ASSERT_TRUE(RequestScreenshot(m_Folder.Path("big.png"), 3));
    const std::shared_ptr<Image> image = CaptureAndStore("big.png");
    ASSERT_NE(image, nullptr);
    ASSERT_EQ(image->GetPixelWidth(), 3u * kWidth);
    ASSERT_EQ(image->GetPixelHeight(), 3u * kHeight);
    ASSERT_EQ(m_RenderLoop.renders.size(), 9u);
    EXPECT_EQ(m_GUI.repaints, 9);
    EXPECT_EQ(s_CanvasRenders, 9);

    for (int32_t row = 0; row < 3; ++row) {
        for (int32_t column = 0; column < 3; ++column) {
            // Tiles are rendered row by row from the bottom, the column changing fastest: row 1,
            // column 2 is render 5, counted from 0.
            const int render = row * 3 + column;
            const TileRenderLoop::Render& seen = m_RenderLoop.renders[static_cast<size_t>(render)];
            EXPECT_EQ(seen.minAniso, 16);
            EXPECT_EQ(seen.maxAniso, 16);
            // Clip space is 2 wide, so one of the 8 pixels spans 0.25. Column 0 gives -0.5 / 4 =
            // -0.125, half a pixel, and each further column adds a third of a pixel, about 0.083.
            const float offsetX = (column / 3.0f - 0.5f) / (kWidth * 0.5f);
            const float offsetY = (row / 3.0f - 0.5f) / (kHeight * 0.5f);
            // Each offset applies to the camera's own projection, never to the last tile's.
            const Matrix4x4f& perspective = seen.projections.at(1);
            // In a perspective matrix entries 8 and 9 are multiplied by z, and the later divide by
            // w = -z turns the added offset into a constant shift of minus that amount, the same
            // at every depth.
            EXPECT_FLOAT_EQ(perspective.m_Data[8], 9.0f + offsetX) << render;
            EXPECT_FLOAT_EQ(perspective.m_Data[9], 10.0f + offsetY) << render;
            EXPECT_FLOAT_EQ(perspective.m_Data[12], 13.0f) << render;
            const Matrix4x4f& orthographic = seen.projections.at(2);
            // Here w is 1, so the shift goes into the translation, entries 12 and 13. It is
            // subtracted to move the image the same way as the perspective divide does.
            EXPECT_FLOAT_EQ(orthographic.m_Data[12], 13.0f - offsetX) << render;
            EXPECT_FLOAT_EQ(orthographic.m_Data[13], 14.0f - offsetY) << render;
            EXPECT_FLOAT_EQ(orthographic.m_Data[8], 9.0f) << render;
            // Tile pixel (x, y) lands at (x·3 + column, y·3 + row).
            for (uint32_t y : {0u, 5u})
                for (uint32_t x : {0u, 7u})
                    EXPECT_EQ(PixelAt(*image, x * 3 + column, y * 3 + row), RenderColor(render + 1)) << render;
        }
    }
    int32_t minAniso = 0;
    int32_t maxAniso = 0;
    GetUserAnisotropyLimits(minAniso, maxAniso);
    EXPECT_EQ(minAniso, 2);
    EXPECT_EQ(maxAniso, 9);
    for (const auto& [id, camera] : m_RenderLoop.cameras) {
        EXPECT_TRUE(camera.restored) << id;
        EXPECT_EQ(camera.restoredViewport, (Rectf{0.0f, 0.0f, 1.0f, 0.5f})) << id;
    }
    // The limits are global and TearDown leaves them alone, so the test sets them again itself.
    SetUserAnisotropyLimits(1, 16);
}

TEST_F(ScreenshotTest, SuperSizingSamplesFinerMipsOfTexturesWithMipsOnlyAndRestoresTheirBias) {
    auto* mipped = static_cast<Texture*>(
        Object::Produce(MippedTexture::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    auto* unmipped = static_cast<Texture*>(
        Object::Produce(UnmippedTexture::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    mipped->SetMipBias(0.25f);
    unmipped->SetMipBias(0.5f);
    m_RenderLoop.watchedTextures = {mipped, unmipped};

    // Factor 4 samples 1 + log2(4) = 3 levels finer while its tiles render.
    ASSERT_TRUE(RequestScreenshot(m_Folder.Path("big.png"), 4));
    ASSERT_NE(CaptureAndStore("big.png"), nullptr);
    ASSERT_EQ(m_RenderLoop.renders.size(), 16u);
    // 0.25 - 3 = -2.75 for the texture with mip maps; the other keeps its 0.5. These values are
    // exact in binary, so floats can be compared for equality.
    for (const TileRenderLoop::Render& render : m_RenderLoop.renders)
        EXPECT_EQ(render.mipBiases, (std::vector<float>{-2.75f, 0.5f}));
    EXPECT_EQ(mipped->GetMipBias(), 0.25f);
    EXPECT_EQ(unmipped->GetMipBias(), 0.5f);

    DestroySingleObject(mipped);
    DestroySingleObject(unmipped);
}

TEST_F(ScreenshotTest, AFailedDeviceCaptureIsLoggedAndWritesNothing) {
    // The device reads nothing from an empty window.
    m_RenderLoop.SetWindowRect({0, 0, 0, kHeight});
    ConsoleCapture console;
    ASSERT_TRUE(RequestScreenshot(m_Folder.Path("none.png"), 1));
    // The helper also checks that a failed capture consumes the request, so it is not tried again
    // at the next present.
    EXPECT_EQ(CaptureAndStore("none.png"), nullptr);
    EXPECT_EQ(console.GetText(), EngineErrorText("Failed to capture screen shot", 0));
    EXPECT_FALSE(std::filesystem::exists(m_Folder.Path("none.png")));
}

TEST_F(ScreenshotTest, FactorsPastTheLargestSideAreRefusedByTheRequest) {
    m_RenderLoop.SetWindowRect({0, 0, 750, 1334});
    struct Case {
        int32_t factor;
        bool taken;
    };
    // 12 × 1334 = 16008 fits; 13 × 1334 = 17342 does not; the largest factor overflows 32 bits.
    const Case cases[] = {{1, true}, {12, true}, {13, false}, {1 << 20, false}, {INT32_MAX, false}};
    for (const Case& c : cases) {
        // The end of each round shrinks the window, and the limit is judged at request time from
        // the window's size then.
        m_RenderLoop.SetWindowRect({0, 0, 750, 1334});
        ConsoleCapture console;
        EXPECT_EQ(RequestScreenshot(m_Folder.Path("x.png"), c.factor), c.taken) << c.factor;
        // A refused request leaves nothing pending, so the capture call below has nothing to do
        // for it.
        EXPECT_EQ(IsScreenshotPending(), c.taken) << c.factor;
        EXPECT_EQ(console.GetText().find("too large") != std::string::npos, !c.taken) << console.GetText();
        // Taken requests are consumed from a small window, to keep the test quick.
        m_RenderLoop.SetWindowRect({0, 0, kWidth, kHeight});
        CaptureScreenshotIfPending();
        ShutdownScreenshotStore();
    }
}

TEST_F(ScreenshotTest, ASecondCaptureWaitsForTheFirstFile) {
    // Large enough that encoding takes a while; what lies outside the surface reads as anything.
    m_RenderLoop.SetWindowRect({0, 0, 750, 1334});
    ASSERT_TRUE(RequestScreenshot(m_Folder.Path("first.png"), 1));
    CaptureScreenshotIfPending();
    ASSERT_TRUE(RequestScreenshot(m_Folder.Path("second.png"), 1));
    CaptureScreenshotIfPending();
    // The first job is joined before the second starts, so its file is whole already.
    const std::shared_ptr<Image> first = Image::FromFile(m_Folder.Path("first.png"));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetPixelWidth(), 750u);
    // This waits for the second job. Calling it before reading the first file would hide whether
    // the second capture did the joining.
    ShutdownScreenshotStore();
    EXPECT_TRUE(std::filesystem::exists(m_Folder.Path("second.png")));
}

} // namespace
} // namespace Orvex
