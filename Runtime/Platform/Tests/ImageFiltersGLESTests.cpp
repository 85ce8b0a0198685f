// Image filters, blits and lens flares on the real OpenGL ES 2.0 device (Mesa, headless): a filter
// drawing its source through a material reaches the camera's target, a copy lands where it should,
// and a camera with a flare layer adds a visible flare over its picture with the built-in shader.
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraRenderTextureServices.h"
#include "Runtime/Camera/CullResults.h"
#include "Runtime/Camera/Flare.h"
#include "Runtime/Camera/FlareLayer.h"
#include "Runtime/Camera/FlareManager.h"
#include "Runtime/Camera/FlareShaderSource.h"
#include "Runtime/Camera/GraphicsBlit.h"
#include "Runtime/Camera/LensFlare.h"
#include "Runtime/Camera/Tests/BlitCopyTestShader.h"
#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Graphics/Tests/RenderTextureTestDevice.h"
#include "Runtime/Platform/Tests/GLESRenderTargetTest.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace Orvex {
namespace {

// Clear values of 0 and 1 become exactly 0 and 255 in 8-bit channels, so the tests compare texels
// without a tolerance.
constexpr GLESTestPixel kFilterRed = {255, 0, 0, 255};
constexpr GLESTestPixel kFilterCyan = {0, 255, 255, 255};
constexpr GLESTestPixel kFilterGreen = {0, 255, 0, 255};

// Each colour channel turned into its complement, alpha kept.
constexpr const char* kInvertShaderSource =
    "Shader \"Test/Invert\" {\n"
    "    Properties { _MainTex (\"Texture\", 2D) = \"white\" {} }\n"
    "    SubShader {\n"
    "        Pass {\n"
    "            ZTest Always Cull Off ZWrite Off Fog { Mode Off }\n"
    "            BindChannels { Bind \"vertex\", vertex Bind \"texcoord\", texcoord }\n"
    "            SetTexture [_MainTex] { combine one - texture, texture }\n"
    "        }\n"
    "    }\n"
    "}\n";

// Valid from SetUp to TearDown. The filter in the first test captures nothing and reaches its
// material through this pointer.
Material* s_Invert = nullptr;

// Adds to the device fixture what blits, filters and flares need at run time: the copy shader, the
// flare shader under its built-in name, a pool for temporary textures and the camera's render
// texture services.
class ImageFiltersGLES : public GLESRenderTargetTest {
protected:
    void SetUp() override {
        // Must come before the base SetUp, which creates both the context and the device from this
        // value.
        m_API = 2;
        GLESRenderTargetTest::SetUp();
        m_Blit.emplace();
        ASSERT_TRUE(m_Blit->IsParsed());
        s_Invert = m_Blit->MakeMaterial(kInvertShaderSource);
        ASSERT_NE(s_Invert, nullptr);
        m_FlareMaterial = m_Blit->MakeMaterial(kFlareShaderSource);
        ASSERT_NE(m_FlareMaterial, nullptr);
        // The material serves here only to get the parsed flare shader, which is then registered
        // under the name it is looked up by.
        m_Blit->AnswerAlso("Hidden/Internal-Flare", m_FlareMaterial->GetShader());
        m_Pool.emplace();
        InstallModuleInterface<RenderTextureCameraServices>(&GetCameraRenderTextureServices());
    }
    void TearDown() override {
        // Taken out first, so that the services are no longer reachable while the pool and the
        // shaders go.
        InstallModuleInterface<RenderTextureCameraServices>(nullptr);
        m_Pool.reset();
        s_Invert = nullptr;
        // The flare manager's material is static and not owned by the fixture. It is dropped
        // before the shaders go, so that the next test does not meet a material made from this
        // test's shader.
        FlareManager::CleanupMaterial();
        // Its shaders release their device state through the device still installed.
        m_Blit.reset();
        GLESRenderTargetTest::TearDown();
    }
    // A forward camera clearing all of its target to the colour.
    Camera& MakeClearingCamera(RenderTexture& target, const ColorRGBAf& color) {
        Camera& camera = MakeCamera("filtered");
        camera.SetRenderingPath(Camera::kPathForward);
        camera.SetClearFlags(Camera::kClearSolidColor);
        camera.SetBackgroundColor(color);
        camera.SetTargetTexture(&target);
        return camera;
    }
    // Each texel gets a view of its own, made, bound and destroyed by TexelOf, which is 16 x 8 =
    // 128 rounds for the usual target. The ASSERT leaves this helper at the first mismatch but
    // does not end the calling test.
    void ExpectEveryTexel(const RenderTexture& texture, const GLESTestPixel& expected, const char* what) {
        for (int32_t y = 0; y < texture.GetHeight(); ++y)
            for (int32_t x = 0; x < texture.GetWidth(); ++x)
                ASSERT_EQ(TexelOf(texture, x, y), expected) << what << " at (" << x << ", " << y << ")";
    }

    std::optional<BlitCopyTestShader> m_Blit;
    std::optional<ScopedTemporaryPool> m_Pool;
    Material* m_FlareMaterial = nullptr;
};

// The camera clears to red, and the filter gets that picture as its source. The complement of (1,
// 0, 0) is (0, 1, 1), with alpha kept at 1, so the target must be cyan. Red in the target would
// mean that the picture arrived without passing through the filter.
TEST_F(ImageFiltersGLES, AScriptFilterInvertsTheCamerasPictureIntoItsTarget) {
    RenderTexture& target = MakeRenderTexture(kContextWidth, kContextHeight);
    Camera& camera = MakeClearingCamera(target, ColorRGBAf(1.0f, 0.0f, 0.0f, 1.0f));
    camera.AddImageFilter({&AddScript(*camera.GetGameObject()),
                           [](Component&, RenderTexture* source, RenderTexture* destination) {
                               BlitWithMaterial(source, destination, *s_Invert, -1, true);
                           }},
                          false);
    CullResults results;
    camera.Cull(results);
    camera.Render(results, Camera::kRenderSetTarget);
    // The target is left before TexelOf reads its texture through another surface.
    RenderTexture::SetActive(nullptr);
    ExpectEveryTexel(target, kFilterCyan, "inverted red");
    EXPECT_EQ(GetGLError(), 0u);
}

// The same camera and clear colour as above without a filter, so the red arrives unchanged. If
// this test fails together with the one above, look at the camera or the target before the filter.
TEST_F(ImageFiltersGLES, ACameraWithoutFiltersDrawsItsTargetItself) {
    RenderTexture& target = MakeRenderTexture(kContextWidth, kContextHeight);
    Camera& camera = MakeClearingCamera(target, ColorRGBAf(1.0f, 0.0f, 0.0f, 1.0f));
    CullResults results;
    camera.Cull(results);
    camera.Render(results, Camera::kRenderSetTarget);
    RenderTexture::SetActive(nullptr);
    ExpectEveryTexel(target, kFilterRed, "cleared");
}

TEST_F(ImageFiltersGLES, GraphicsBlitCopiesATextureIntoAnother) {
    RenderTexture& source = MakeRenderTexture(kContextWidth, kContextHeight);
    ASSERT_TRUE(RenderTexture::SetActive(&source));
    // The clear goes to the render target just made active, so it fills the source with green.
    GetGfxDevice().Clear(GfxDevice::kClearColor, ColorRGBAf(0.0f, 1.0f, 0.0f, 1.0f), 1.0f, 0);
    // Nothing else in the test draws into this texture, so green in it can only come from the
    // copy.
    RenderTexture& destination = MakeRenderTexture(kContextWidth, kContextHeight);
    GraphicsBlit(&source, &destination);
    RenderTexture::SetActive(nullptr);
    ExpectEveryTexel(destination, kFilterGreen, "copied");
    EXPECT_EQ(GetGLError(), 0u);
}

// The camera clears to opaque black, so white in the middle of the picture has to come from the
// flare.
TEST_F(ImageFiltersGLES, AFlareInFrontOfTheCameraBrightensTheMiddleOfItsPicture) {
    RenderTexture& target = MakeRenderTexture(kContextWidth, kContextHeight);
    Camera& camera = MakeClearingCamera(target, ColorRGBAf(0.0f, 0.0f, 0.0f, 1.0f));
    std::string error;
    ASSERT_NE(camera.GetGameObject()->ProduceAndAttachComponent(FlareLayer::kClassID, error), nullptr) << error;
    // The atlas is cleared to white all over, so the result does not depend on which part of it
    // the element samples.
    RenderTexture& atlas = MakeRenderTexture(8, 8);
    ASSERT_TRUE(RenderTexture::SetActive(&atlas));
    GetGfxDevice().Clear(GfxDevice::kClearColor, ColorRGBAf(1.0f, 1.0f, 1.0f, 1.0f), 1.0f, 0);
    RenderTexture::SetActive(nullptr);
    auto* flare = static_cast<Flare*>(Object::Produce(Flare::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    Own(*flare);
    // The test adds no element itself, so the accesses to element 0 below rely on the flare having
    // one after Reset.
    flare->Reset();
    flare->SetUseFog(false);
    flare->SetTexture(PPtr<Texture>(atlas.GetInstanceID()));
    // One quad at the light, large enough at 10 units to cover the middle of the picture.
    flare->GetElements()[0].m_Size = 20.0f;
    flare->GetElements()[0].m_Zoom = false;
    GameObject& source = MakeObject("source", Vector3f(0, 0, 10));
    auto* lensFlare = static_cast<LensFlare*>(source.ProduceAndAttachComponent(LensFlare::kClassID, error));
    ASSERT_NE(lensFlare, nullptr) << error;
    lensFlare->SetFlare(flare);
    CullResults results;
    camera.Cull(results);
    camera.Render(results, Camera::kRenderSetTarget);
    RenderTexture::SetActive(nullptr);
    const std::vector<float>* fades = GetFlareManager().GetFades(camera.GetInstanceID());
    ASSERT_NE(fades, nullptr);
    // Fades are kept per camera, and the flare's handle is the index. The fade is already full
    // after this single render. A negative handle would become a huge index in the cast, and at()
    // throws on it where operator[] would read out of bounds.
    EXPECT_EQ(fades->at(static_cast<size_t>(lensFlare->GetFlareHandle())), 1.0f);
    // This is texel (8, 4), whose centre lies half a texel from the centre of the picture in both
    // directions, well inside the quad.
    EXPECT_EQ(TexelOf(target, kContextWidth / 2, kContextHeight / 2), (GLESTestPixel{255, 255, 255, 255}));
    EXPECT_EQ(GetGLError(), 0u);
}

} // namespace
} // namespace Orvex
