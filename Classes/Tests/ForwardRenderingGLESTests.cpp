#include "Classes/Orvex/GLESDeviceContext.h"
#include "Classes/RenderingApiSelection.h"
#include "Classes/Tests/GLESTestEnvironment.h"
#include "Game/ForwardLitShader.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Camera/Tests/CameraTestEnvironment.h"
#include "Runtime/Camera/Tests/TestRenderer.h"
#include "Runtime/GfxDevice/GLES/RenderSurfaceBase.h"
#include "Runtime/GfxDevice/GpuProgramFactory.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"
#include "Runtime/ObjectModel/Transform.h"
#include "Runtime/Renderers/RendererScene.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderKeywords.h"
#include "Runtime/Shaders/ShaderLangModule.h"
#include "Runtime/Shaders/ShaderLangServices.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace Orvex {
namespace {

constexpr int32_t kSize = 16;


using Pixel = std::array<uint8_t, 4>;

class ForwardRenderingGLES : public GLESTestEnvironment {
protected:
    void SetUp() override {
        SetUpWithAPI(apiOpenGLES2);
        RegisterCameraTestClasses();
        ShaderLang::InstallShaderLangServices();
        ShaderLang::InitializeShaderLang();
        InstallGfxDeviceGLES(GLESDeviceContextHooks());
        SetUpMainBackBuffer(kSize);
        InstallModuleInterface<RenderLoopServices>(&GetRenderManager());
        GetRenderManager().SetWindowRect(Rectf{0.0f, 0.0f, kSize, kSize});
    }

    void TearDown() override {
        for (auto& renderer : m_Renderers)
            LeaveRendererScene(*renderer);
        m_Renderers.clear();
        for (auto object = m_Objects.rbegin(); object != m_Objects.rend(); ++object)
            DestroyObjectHighLevel(*object, true);
        GetRenderManager().SetCurrentCamera(nullptr);
        GetRenderManager().SetWindowRect(Rectf{});
        InstallModuleInterface<RenderLoopServices>(nullptr);
        TearDownMainBackBuffer();
        SetGpuProgramConstructor(GpuProgramFamily::GLSLES, nullptr);
        ShaderLang::CleanupShaderLang();
        SetGlobalKeywordSet(0);
        GLESTestEnvironment::TearDown();
    }

    template <class T>
    T& AddComponent(GameObject& gameObject) {
        std::string error;
        auto* component = static_cast<T*>(gameObject.ProduceAndAttachComponent(T::kClassID, error));
        EXPECT_NE(component, nullptr) << error;
        return *component;
    }

    GameObject& MakeObject(const Vector3f& position) {
        auto* gameObject = static_cast<GameObject*>(
            Object::Produce(GameObject::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        AddComponent<Transform>(*gameObject).SetPosition(position);
        m_Objects.push_back(gameObject);
        gameObject->Activate();
        return *gameObject;
    }

    Material& MakeLitMaterial() {
        Shader* shader = CreateForwardLitShader(GetDevice());
        EXPECT_NE(shader, nullptr);
        m_Objects.push_back(shader);
        Material* material = Material::CreateMaterial(*shader, 0);
        m_Objects.push_back(material);
        return *material;
    }

    void AddQuad(const Vector3f& centre, const Material& material) {
        m_Renderers.push_back(std::make_unique<TestRenderer>(centre, 1.0f));
        m_Renderers.back()->AddMaterial(PPtr<Material>(material.GetInstanceID()));
        JoinRendererScene(*m_Renderers.back());
    }

    Pixel ReadBack(int32_t x, int32_t y) { return ReadPixel(GetMainContext(), m_BackBufferFramebuffer, x, y); }

    std::vector<Object*> m_Objects;
    std::vector<std::unique_ptr<TestRenderer>> m_Renderers;
};

void ExpectPixelNear(const Pixel& actual, const Pixel& expected, const char* where) {
    for (size_t channel = 0; channel < 3; ++channel)
        EXPECT_NEAR(actual[channel], expected[channel], 2) << where << ", channel " << channel;
}

TEST_F(ForwardRenderingGLES, CameraDrawsQuadsLitByTheBaseAndAdditivePasses) {
    Camera& camera = AddComponent<Camera>(MakeObject(Vector3f::zero));
    camera.SetClearFlags(Camera::kClearSolidColor);
    camera.SetBackgroundColor(ColorRGBAf(0.0f, 0.0f, 0.25f, 1.0f));
    camera.SetFar(50.0f);
    // A red sun shining along +Z onto both quads, a green point light by the left one only.
    Light& sun = AddComponent<Light>(MakeObject(Vector3f::zero));
    sun.SetType(kLightDirectional);
    sun.SetColor(ColorRGBAf(0.5f, 0.0f, 0.0f, 1.0f));
    Light& lamp = AddComponent<Light>(MakeObject(Vector3f(-1.5f, 0.0f, 4.5f)));
    lamp.SetColor(ColorRGBAf(0.0f, 1.0f, 0.0f, 1.0f));
    lamp.SetRange(1.4f);
    lamp.SetRenderMode(1);
    Material& material = MakeLitMaterial();
    AddQuad(Vector3f(-1.5f, 0.0f, 5.0f), material);
    AddQuad(Vector3f(1.5f, 0.0f, 5.0f), material);

    for (int frame = 0; frame < 2; ++frame) {
        GetRenderManager().RenderCameras();
        ExpectPixelNear(ReadBack(4, 8), Pixel{128, 255, 0, 255}, "left quad: sun and lamp");
        ExpectPixelNear(ReadBack(11, 8), Pixel{128, 0, 0, 255}, "right quad: sun only");
        ExpectPixelNear(ReadBack(8, 1), Pixel{0, 0, 64, 255}, "background");
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

} // namespace
} // namespace Orvex
