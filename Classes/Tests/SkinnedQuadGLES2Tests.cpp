// A skinned quad drawn by a camera on the OpenGL ES 2.0 device on Mesa, skinned on the processor
// and read back from the back buffer.
#include "Classes/Orvex/GLESDeviceContext.h"
#include "Classes/RenderingApiSelection.h"
#include "Classes/Tests/GLESTestEnvironment.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Camera/Tests/CameraTestEnvironment.h"
#include "Runtime/GfxDevice/GpuProgramFactory.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"
#include "Runtime/ObjectModel/Transform.h"
#include "Runtime/Renderers/SkinnedMeshRenderer.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Parser/ShaderLanguageServices.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderLangModule.h"
#include "Runtime/Shaders/ShaderLangServices.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace Orvex {

ORVEX_DECLARE_CLASS(SkinnedMeshRenderer)

namespace {

// Side of the square back buffer and of the window in pixels. The centre lies between pixels 7 and
// 8, so the column 10 read by the test is right of it.
constexpr int32_t kSize = 16;

// White wherever it draws.
constexpr const char* kWhiteShader =
    "Shader \"Test/White\" {\n  SubShader {\n    Pass {\n      Cull Off\n"
    "      Program \"vp\" { SubProgram { \"!!GLES\n"
    "#ifdef VERTEX\nattribute vec4 _glesVertex;\nuniform highp mat4 glstate_matrix_mvp;\n"
    "void main() { gl_Position = glstate_matrix_mvp * _glesVertex; }\n#endif\n"
    "#ifdef FRAGMENT\nprecision mediump float;\nvoid main() { gl_FragColor = vec4(1.0); }\n#endif\n"
    "\" } }\n    }\n  }\n}\n";

using Pixel = std::array<uint8_t, 4>;

// Takes a quad through the whole frame: skinning, a camera's draw and a read-back of the pixels.
// It owns the objects it makes and undoes the engine-wide settings that SetUp puts in place.
class SkinnedQuadGLES2 : public GLESTestEnvironment {
protected:
    void SetUp() override {
        SetUpWithAPI(apiOpenGLES2);
        RegisterSkinnedMeshRendererClassCallbacks();
        RegisterCameraTestClasses();
        ShaderLang::InstallShaderLangServices();
        ShaderLang::InitializeShaderLang();
        InstallGfxDeviceGLES(GLESDeviceContextHooks());
        SetUpMainBackBuffer(kSize);
        InstallModuleInterface<RenderLoopServices>(&GetRenderManager());
        // The window covers the back buffer one to one, so the coordinates given to ReadBack are
        // the ones the camera drew to.
        GetRenderManager().SetWindowRect(Rectf{0.0f, 0.0f, kSize, kSize});
        Camera& camera = Add<Camera>(MakeObject(Vector3f::zero));
        camera.SetClearFlags(Camera::kClearSolidColor);
        // Black against the shader's white: a red channel of 0 means the background and 255 means
        // the quad.
        camera.SetBackgroundColor(ColorRGBAf(0, 0, 0, 1));
        camera.SetFar(50.0f);
        auto& shader = Own(static_cast<Shader*>(Object::Produce(Shader::kClassID, 0, kMemBaseObject, kCreateObjectDefault)));
        ShaderLang::ShaderLanguageServices::Install(true);
        EXPECT_TRUE(shader.SetScript(kWhiteShader));
        ShaderLang::ShaderLanguageServices::Install(false);
        // Made after the script is set, since the material is built from the shader.
        m_White = &Own(Material::CreateMaterial(shader, 0));
    }

    void TearDown() override {
        // Newest first, so users go before what they use: the renderer's object, then the bones,
        // the mesh, the material and last the shader and the camera.
        for (auto object = m_Objects.rbegin(); object != m_Objects.rend(); ++object)
            DestroyObjectHighLevel(*object, true);
        Renderer::ProcessUpdateList();
        // The render manager outlives the fixture, so the camera, the window and the installed
        // interface are cleared here and do not reach the next test.
        GetRenderManager().SetCurrentCamera(nullptr);
        GetRenderManager().SetWindowRect(Rectf{});
        InstallModuleInterface<RenderLoopServices>(nullptr);
        TearDownMainBackBuffer();
        SetGpuProgramConstructor(GpuProgramFamily::GLSLES, nullptr);
        ShaderLang::CleanupShaderLang();
        GLESTestEnvironment::TearDown();
    }

    // The component belongs to its game object and goes with it, so it is not put in m_Objects;
    // listing it there would destroy it twice.
    template <class T>
    T& Add(GameObject& object) {
        std::string error;
        auto* component = static_cast<T*>(object.ProduceAndAttachComponent(T::kClassID, error));
        EXPECT_NE(component, nullptr) << error;
        return *component;
    }
    // Takes charge of destroying the object. Since TearDown works backwards, call it for an object
    // after the ones it depends on.
    template <class T>
    T& Own(T* object) {
        m_Objects.push_back(object);
        return *object;
    }
    GameObject& MakeObject(const Vector3f& position) {
        auto& object =
            Own(static_cast<GameObject*>(Object::Produce(GameObject::kClassID, 0, kMemBaseObject, kCreateObjectDefault)));
        Add<Transform>(object).SetPosition(position);
        object.Activate();
        return object;
    }
    // One frame in the order it needs: renderers are updated, then skinned, and only then do the
    // cameras draw the skinned vertices.
    void Draw() {
        GetRenderManager().UpdateAllRenderers();
        SkinnedMeshRenderer::UpdateAllSkinnedMeshes(1, nullptr);
        GetRenderManager().RenderCameras();
    }
    Pixel ReadBack(int32_t x, int32_t y) { return ReadPixel(GetMainContext(), m_BackBufferFramebuffer, x, y); }

    Material* m_White = nullptr;
    std::vector<Object*> m_Objects;
};

TEST_F(SkinnedQuadGLES2, ASkinnedQuadFollowsTheBoneThatMovesItsRightHalf) {
    Mesh* mesh = &Own(static_cast<Mesh*>(Object::Produce(Mesh::kClassID, 0, kMemGeometry, kCreateObjectDefault)));
    std::vector<BoneInfluence> skin(4);
    for (int32_t i = 0; i < 4; ++i)
        skin[size_t(i)] = {{1, 0, 0, 0}, {i % 2, 0, 0, 0}};
    mesh->SetBoneWeights(skin.data(), skin.size());
    // The quad spans x from -2 to -1 at depth 5. Odd vertices are its right edge and follow the
    // right bone, the even ones stay with the left.
    mesh->SetVertices({{-2, -1, 5}, {-1, -1, 5}, {-2, 1, 5}, {-1, 1, 5}});
    mesh->SetIndices(0, {0, 1, 2, 2, 1, 3}, kPrimitiveTriangles);
    Matrix4x4f poses[2];
    poses[0].SetIdentity();
    poses[1].SetIdentity();
    mesh->SetBindPoses(poses, 2);
    GameObject& left = MakeObject(Vector3f::zero);
    GameObject& right = MakeObject(Vector3f::zero);
    SkinnedMeshRenderer& renderer = Add<SkinnedMeshRenderer>(MakeObject(Vector3f::zero));
    renderer.SetBones({PPtr<Transform>(left.GetTransformComponent()->GetInstanceID()),
                       PPtr<Transform>(right.GetTransformComponent()->GetInstanceID())});
    renderer.SetQuality(1);
    // Skinning comes before the camera's draw in a frame, so the quad must be skinned without
    // having been seen first.
    renderer.SetUpdateWhenOffscreen(true);
    renderer.SetMesh(PPtr<Mesh>(mesh->GetInstanceID()));
    renderer.SetMaterial(PPtr<Material>(m_White->GetInstanceID()), 0);
    renderer.OnLoaded(4);
    Draw();
    // Taken while both bones rest at the origin: the quad ends at x = -1, left of this pixel,
    // which therefore shows the background.
    const Pixel beforeRight = ReadBack(10, 8);
    // The right bone carries the right edge across the view: the quad now covers the centre.
    right.GetTransformComponent()->SetPosition(Vector3f(3, 0, 0));
    // The right edge goes from -1 to 2 and the left edge stays at -2, so the quad now spans the
    // centre. Two frames are drawn before the read, so the check does not rest on the first one
    // alone.
    Draw();
    Draw();
    EXPECT_EQ(beforeRight[0], 0) << "the quad starts left of the centre";
    EXPECT_EQ(ReadBack(10, 8)[0], 255) << "bent by the right bone";
    // GL keeps an error flag until it is asked for, so an error from either stage of the test that
    // was not read earlier shows up here.
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

} // namespace
} // namespace Orvex
