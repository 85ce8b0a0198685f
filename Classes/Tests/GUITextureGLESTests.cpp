// The texture element and the GUI's textured quads drawn by the real ES 2.0 device on Mesa, with the
// built-in GUI texture shader's text, over a texture the device holds padded: the corners, borders and
// middle come out as the texture's nine regions say.
#include "Runtime/Camera/Tests/CameraTestEnvironment.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/GfxDevice/GLES/Tests/GLES2ScreenTest.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/IMGUI/DrawGUITexture.h"
#include "Runtime/IMGUI/GUITexture.h"
#include "Runtime/IMGUI/GUITextureShaderSource.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"
#include "Runtime/ObjectModel/Transform.h"
#include "Runtime/Shaders/BuiltinShaderServices.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Parser/ShaderLanguageServices.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderLangModule.h"
#include "Runtime/Shaders/ShaderLangServices.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace Orvex {

// 6 x 6 texels on an 8 x 8 device texture: nine regions of 2 x 2 texels, each its own colour, and
// magenta in the padding, which a quad without the padding correction would show at its far edges.
class PaddedGLTexture : public Texture {
public:
    static constexpr int32_t kClassID = 236;
    static constexpr int32_t kDataSize = 6;
    static constexpr int32_t kDeviceSize = 8;
    using Texture::Texture;
    int32_t GetClassID() const override { return kClassID; }
    int32_t GetDimension() const override { return kDimension2D; }
    int32_t GetDataWidth() const override { return kDataSize; }
    int32_t GetDataHeight() const override { return kDataSize; }
    int32_t GetDeviceWidth() const override { return kDeviceSize; }
    int32_t GetDeviceHeight() const override { return kDeviceSize; }
    bool HasMipMaps() const override { return false; }
    void UploadToGfxDevice() override {
        std::vector<GLESTestPixel> texels(kDeviceSize * kDeviceSize, GLESTestPixel{255, 0, 255, 255});
        for (int32_t y = 0; y < kDataSize; ++y)
            for (int32_t x = 0; x < kDataSize; ++x)
                texels[static_cast<size_t>(y * kDeviceSize + x)] = RegionColor(x / 2, y / 2);
        SetTextureID(static_cast<uint32_t>(GfxDevice::CreateTextureID()));
        const auto id = static_cast<TextureID>(GetTextureID());
        GetGfxDevice().UploadTexture2D(id, kDimension2D, texels[0].data(), static_cast<int32_t>(texels.size() * 4),
                                       kDeviceSize, kDeviceSize, kFormatRGBA32, 1, 0, 0, 0, 0);
        // Point sampling, clamped: every pixel shows one texel exactly.
        GetGfxDevice().SetTextureParams(id, kDimension2D, 0, 1, 1, false, 0);
    }
    void UnloadFromGfxDevice() override { GetGfxDevice().DeleteTexture(static_cast<TextureID>(GetTextureID())); }

    // Column and row of the region, rows from the bottom of the texture up.
    static GLESTestPixel RegionColor(int32_t column, int32_t row) {
        return {static_cast<uint8_t>(30 + 90 * column), static_cast<uint8_t>(30 + 90 * row), 200, 255};
    }

private:
    static constexpr int32_t kFormatRGBA32 = 4;
};

ORVEX_IMPLEMENT_CLASS(PaddedGLTexture, PaddedGLTexture::kClassID, Texture::kClassID)

namespace {

constexpr int32_t kScreen = 32;

class OneBuiltinShader : public BuiltinShaderServices {
public:
    Shader* LoadBuiltinShader(const char* name) override {
        return std::string(name) == "Internal-GUITexture.shader" ? m_Shader : nullptr;
    }
    Shader* m_Shader = nullptr;
};

void RegisterGUITextureGLESClasses() {
    static const bool registered = [] {
        RegisterGUIElementClassCallbacks();
        RegisterGUITextureClassCallbacks();
        RegisterPaddedGLTextureClassCallbacks();
        RegisterCameraTestClasses();
        // The camera classes may have been registered by an earlier case, before these were added.
        Object::InitializeAllClasses();
        return true;
    }();
    (void)registered;
}

// A screen pixel and the region whose colour it shows.
struct Probe {
    int32_t x, y, column, row;
};

// Corners, the middle of each border and the middle, in GL's pixel rows (bottom up).
const Probe kNineSliceProbes[] = {
    {0, 0, 0, 0},   {31, 0, 2, 0},  {0, 31, 0, 2},  {31, 31, 2, 2}, {16, 16, 1, 1},
    {16, 1, 1, 0},  {16, 30, 1, 2}, {1, 16, 0, 1},  {30, 16, 2, 1},
    // Just inside the borders the middle begins.
    {2, 2, 1, 1},   {29, 29, 1, 1},
};

class GUITextureGLES : public GLES2ScreenTest {
protected:
    void SetUp() override {
        GLESTestContextTest::SetUp();
        RegisterGUITextureGLESClasses();
        SetUpScreen(kScreen);
        ShaderLang::InstallShaderLangServices();
        ShaderLang::InitializeShaderLang();
        ShaderLang::ShaderLanguageServices::Install(true);
        m_Shader = static_cast<Shader*>(Object::Produce(Shader::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        ASSERT_TRUE(m_Shader->SetScript(kGUITextureShaderSource));
        m_Builtins.m_Shader = m_Shader;
        InstallModuleInterface<BuiltinShaderServices>(&m_Builtins);
        m_Texture = static_cast<PaddedGLTexture*>(
            Object::Produce(PaddedGLTexture::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        m_Texture->UploadToGfxDevice();
        m_Device->SetViewport(0, 0, kScreen, kScreen);
        m_Device->Clear(GfxDeviceGLES20::kClearColor, ColorRGBAf(0.0f, 0.0f, 0.0f, 1.0f), 1.0f, 0);
    }

    void TearDown() override {
        if (m_GameObject != nullptr)
            DestroyObjectHighLevel(m_GameObject, true);
        if (Material* material = GUITexture::GetBuiltinMaterial())
            DestroySingleObject(material);
        GUITexture::CleanupClass();
        InstallModuleInterface<BuiltinShaderServices>(nullptr);
        if (m_Texture != nullptr) {
            m_Texture->UnloadFromGfxDevice();
            DestroySingleObject(m_Texture);
        }
        if (m_Shader != nullptr)
            DestroySingleObject(m_Shader);
        ShaderLang::ShaderLanguageServices::Install(false);
        ShaderLang::CleanupShaderLang();
        ShaderLang::RemoveShaderLangServices();
        TearDownScreen();
    }

    // An element over the whole screen with borders of 2 pixels.
    GUITexture& MakeElement() {
        m_GameObject = static_cast<GameObject*>(
            Object::Produce(GameObject::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        std::string error;
        auto* transform =
            static_cast<Transform*>(m_GameObject->ProduceAndAttachComponent(Transform::kClassID, error));
        transform->SetPosition(Vector3f(0.5f, 0.5f, 0.0f));
        auto* element =
            static_cast<GUITexture*>(m_GameObject->ProduceAndAttachComponent(GUITexture::kClassID, error));
        EXPECT_NE(element, nullptr) << error;
        m_GameObject->Activate();
        element->Reset();
        element->SetBorders(2, 2, 2, 2);
        element->SetTexture(m_Texture);
        return *element;
    }

    // GUI space as the immediate-mode GUI sets it: pixels with y running down the screen.
    void LoadGUIMatrix() {
        Matrix4x4f projection;
        projection.SetOrtho(0.0f, kScreen, kScreen, 0.0f, -1.0f, 100.0f);
        m_Device->SetProjectionMatrix(projection);
        Matrix4x4f identity;
        m_Device->SetViewMatrix(identity.SetIdentity());
    }

    static void ExpectPixel(int32_t x, int32_t y, const GLESTestPixel& expected, const char* what) {
        const GLESTestPixel pixel = ReadFramebufferPixel(x, y);
        for (size_t channel = 0; channel < 4; ++channel)
            EXPECT_LE(std::abs(pixel[channel] - expected[channel]), 2)
                << what << " at (" << x << ", " << y << ") channel " << channel << ": "
                << static_cast<int>(pixel[channel]) << " for " << static_cast<int>(expected[channel]);
    }

    static void ExpectNineSlice(const char* what) {
        for (const Probe& probe : kNineSliceProbes)
            ExpectPixel(probe.x, probe.y, PaddedGLTexture::RegionColor(probe.column, probe.row), what);
    }

    Shader* m_Shader = nullptr;
    OneBuiltinShader m_Builtins;
    PaddedGLTexture* m_Texture = nullptr;
    GameObject* m_GameObject = nullptr;
};

TEST_F(GUITextureGLES, ElementKeepsItsBordersAndStretchesTheMiddleWithYUpwards) {
    GUITexture& element = MakeElement();
    element.SetColor(ColorRGBAf(1.0f, 1.0f, 1.0f, 1.0f));
    element.RenderGUIElement(Rectf{0.0f, 0.0f, kScreen, kScreen});
    ExpectNineSlice("white element");
}

TEST_F(GUITextureGLES, ElementMultipliesTheTextureByItsColour) {
    GUITexture& element = MakeElement();
    element.SetColor(ColorRGBAf(0.5f, 1.0f, 0.0f, 1.0f));
    element.RenderGUIElement(Rectf{0.0f, 0.0f, kScreen, kScreen});
    const GLESTestPixel corner = PaddedGLTexture::RegionColor(2, 2);
    // 128 of 255 of the red, all the green, none of the blue.
    ExpectPixel(31, 31, {static_cast<uint8_t>(corner[0] * 128 / 255), corner[1], 0, 255}, "tinted corner");
}

TEST_F(GUITextureGLES, DrawGUITextureKeepsItsBordersWithYDownwards) {
    LoadGUIMatrix();
    DrawGUITexture(Rectf{0.0f, 0.0f, kScreen, kScreen}, m_Texture, 2, 2, 2, 2, ColorRGBA32(0xFFFFFFFFu), nullptr);
    ExpectNineSlice("bordered quad");
}

TEST_F(GUITextureGLES, DrawGUITextureFillsItsRectangleCountedFromTheTop) {
    LoadGUIMatrix();
    // The top-left quarter of the screen, the plain quad of the whole texture in half-strength blue.
    DrawGUITexture(Rectf{0.0f, 0.0f, 16.0f, 16.0f}, m_Texture, ColorRGBA32(0xFF80FFFFu), nullptr);
    const GLESTestPixel bottomLeft = PaddedGLTexture::RegionColor(0, 0);
    ExpectPixel(0, 16, {bottomLeft[0], bottomLeft[1], static_cast<uint8_t>(200 * 128 / 255), 255},
                "the quad's lower left");
    const GLESTestPixel topRight = PaddedGLTexture::RegionColor(2, 2);
    ExpectPixel(15, 31, {topRight[0], topRight[1], static_cast<uint8_t>(200 * 128 / 255), 255},
                "the quad's upper right");
    ExpectPixel(4, 4, {0, 0, 0, 255}, "below the quad");
    ExpectPixel(20, 28, {0, 0, 0, 255}, "right of the quad");
}

} // namespace
} // namespace Orvex
