#include "Classes/Orvex/GLESDeviceContext.h"
#include "Classes/RenderingApiSelection.h"
#include "Classes/Tests/GLESTestEnvironment.h"
#include "Game/DiffuseShader.h"
#include "Game/ForwardLitShader.h"
#include "Game/GLESSubPrograms.h"
#include "Assets/kit/Tests/TwoStateController.h"
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/Animator.h"
#include "Runtime/Animation/AnimatorController.h"
#include "Runtime/Animation/Avatar.h"
#include "Runtime/Animation/Motion.h"
#include "Runtime/Animation/ClipMuscleConstant.h"
#include "Runtime/Animation/ControllerBindingSet.h"
#include "Runtime/Animation/GenericAnimationBindingCache.h"
#include "Runtime/Animation/Runtime/RecordAllocation.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraRenderTextureServices.h"
#include "Runtime/Camera/Flare.h"
#include "Runtime/Camera/GraphicsBlit.h"
#include "Runtime/Camera/FlareLayer.h"
#include "Runtime/Camera/FlareManager.h"
#include "Runtime/Camera/Halo.h"
#include "Runtime/Camera/HaloManager.h"
#include "Runtime/Camera/LensFlare.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/PrePassLighting.h"
#include "Runtime/Camera/PrePassRenderLoop.h"
#include "Runtime/Camera/PrePassShadows.h"
#include "Runtime/Camera/LightProbes.h"
#include "Runtime/Camera/LightmapSettings.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/Camera/Shadows/ScreenSpaceShadows.h"
#include "Runtime/Camera/Tests/CameraTestEnvironment.h"
#include "Runtime/Camera/Tests/RedBlueLightProbes.h"
#include "Runtime/Camera/Tests/TestRenderer.h"
#include "Runtime/GfxDevice/GLES/RenderSurfaceBase.h"
#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/GfxDevice/GpuProgramFactory.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Loading/BuiltinResourceManager.h"
#include "Runtime/Loading/CreatePrimitive.h"
#include "Runtime/Loading/Tests/LoadedBuiltinResources.h"
#include "Runtime/Graphics/Tests/RenderTextureTestDevice.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/Managers/QualitySettings.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"
#include "Runtime/ObjectModel/Serialize/PathNamePersistentManager.h"
#include "Runtime/ObjectModel/Transform.h"
#include "Runtime/Renderers/MeshFilter.h"
#include "Runtime/Renderers/MeshRenderer.h"
#include "Runtime/Renderers/Renderer.h"
#include "Runtime/Renderers/RendererScene.h"
#include "Runtime/Renderers/SkinnedMeshRenderer.h"
#include "Runtime/Shaders/BuiltinShaderServices.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Parser/ShaderLanguageServices.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderKeywords.h"
#include "Runtime/Shaders/ShaderLangModule.h"
#include "Runtime/Shaders/ShaderLangServices.h"
#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/Core/Utilities/ITerrainManager.h"
#include "Runtime/Core/Utilities/ModuleInterfaces.h"
#include "Runtime/ObjectModel/Serialize/InMemorySerialization.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Terrain/TerrainInstance.h"
#include "Runtime/Terrain/TerrainShaderSources.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace Orvex {
namespace {

constexpr int32_t kSize = 16;

// The terrain data class, whose start-up installs the terrain manager, joins the classes before the
// first test of the program registers and starts them.
class TerrainClassEnvironment : public testing::Environment {
public:
    void SetUp() override { RegisterTerrainDataClassCallbacks(); }
};
testing::Environment* const g_TerrainClasses = testing::AddGlobalTestEnvironment(new TerrainClassEnvironment);

// So do the animator's classes, which the program's class set does not hold.
class AnimatorClassEnvironment : public testing::Environment {
public:
    void SetUp() override {
        RegisterMotionClassCallbacks();
        RegisterAnimationClipClassCallbacks();
        RegisterAvatarClassCallbacks();
        RegisterRuntimeAnimatorControllerClassCallbacks();
        RegisterAnimatorControllerClassCallbacks();
        RegisterAnimatorClassCallbacks();
    }
};
testing::Environment* const g_AnimatorClasses = testing::AddGlobalTestEnvironment(new AnimatorClassEnvironment);

// A forward base pass lit by the spherical harmonics alone, evaluated per vertex from all seven
// built-in vectors in the object's own normal (the sphere it lights is never turned).
constexpr const char* kProbeLitShader = R"(Shader "Test/ProbeLit" {
  SubShader {
    Pass {
      Tags { "LightMode" = "ForwardBase" }
      Cull Off
      Program "vp" { SubProgram { "!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
uniform highp mat4 glstate_matrix_mvp;
uniform vec4 orvex_SHAr;
uniform vec4 orvex_SHAg;
uniform vec4 orvex_SHAb;
uniform vec4 orvex_SHBr;
uniform vec4 orvex_SHBg;
uniform vec4 orvex_SHBb;
uniform vec4 orvex_SHC;
varying vec3 lighting;
void main() {
  gl_Position = glstate_matrix_mvp * _glesVertex;
  vec4 n = vec4(normalize(_glesNormal), 1.0);
  vec4 q = n.xyzz * n.yzzx;
  lighting = vec3(dot(orvex_SHAr, n), dot(orvex_SHAg, n), dot(orvex_SHAb, n)) +
             vec3(dot(orvex_SHBr, q), dot(orvex_SHBg, q), dot(orvex_SHBb, q)) +
             orvex_SHC.rgb * (n.x * n.x - n.y * n.y);
}
#endif
#ifdef FRAGMENT
precision mediump float;
varying vec3 lighting;
void main() { gl_FragColor = vec4(lighting, 1.0); }
#endif
" } }
    }
  }
})";

// A sphere of radius 0.5 round the origin, in rings of latitude, with its normals.
void FillSphere(Mesh& mesh) {
    constexpr int32_t kRings = 8;
    constexpr int32_t kSegments = 12;
    constexpr float kPi = 3.14159265f;
    std::vector<Vector3f> normals;
    for (int32_t ring = 0; ring <= kRings; ++ring) {
        const float polar = kPi * static_cast<float>(ring) / kRings;
        for (int32_t segment = 0; segment <= kSegments; ++segment) {
            const float azimuth = 2.0f * kPi * static_cast<float>(segment) / kSegments;
            normals.emplace_back(std::sin(polar) * std::cos(azimuth), std::cos(polar),
                                 std::sin(polar) * std::sin(azimuth));
        }
    }
    std::vector<Vector3f> positions;
    for (const Vector3f& normal : normals)
        positions.push_back(normal * 0.5f);
    std::vector<uint16_t> indices;
    for (int32_t ring = 0; ring < kRings; ++ring)
        for (int32_t segment = 0; segment < kSegments; ++segment) {
            const auto at = [](int32_t r, int32_t s) { return static_cast<uint16_t>(r * (kSegments + 1) + s); };
            for (const uint16_t index : {at(ring, segment), at(ring + 1, segment), at(ring, segment + 1),
                                         at(ring, segment + 1), at(ring + 1, segment), at(ring + 1, segment + 1)})
                indices.push_back(index);
        }
    mesh.SetVertices(positions);
    mesh.SetNormals(normals.data(), normals.size());
    mesh.SetIndices(0, indices, kPrimitiveTriangles);
}


using Pixel = std::array<uint8_t, 4>;

class ForwardRenderingGLES : public GLESTestEnvironment {
protected:
    void SetUp() override { SetUpForAPI(apiOpenGLES2); }

    void SetUpForAPI(int32_t api) {
        SetUpWithAPI(api);
        RegisterCameraTestClasses();
        ShaderLang::InstallShaderLangServices();
        ShaderLang::InitializeShaderLang();
        InstallGfxDeviceGLES(GLESDeviceContextHooks());
        SetUpMainBackBuffer(kSize);
        InstallModuleInterface<RenderLoopServices>(&GetRenderManager());
        GetRenderManager().SetWindowRect(Rectf{0.0f, 0.0f, kSize, kSize});
    }

    void TearDown() override {
        if (m_Quality != nullptr) {
            GetGfxDeviceCaps().videoMemoryMB = m_VideoMemory;
            SetManagerInContext(kQualitySettingsSlot, nullptr);
        }
        for (auto& renderer : m_Renderers)
            LeaveRendererScene(*renderer);
        m_Renderers.clear();
        for (auto object = m_Objects.rbegin(); object != m_Objects.rend(); ++object)
            DestroyObjectHighLevel(*object, true);
        if (m_BuiltinResourcesLoaded) {
            DestroyLoadedBuiltinResources();
            SetPersistentManager(nullptr);
        }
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

    template <class T>
    T& Own(T* object) {
        EXPECT_NE(object, nullptr);
        m_Objects.push_back(object);
        return *object;
    }

    // A shader asset given its text, as a loaded one is.
    Shader& MakeShader(const char* text) {
        auto& shader = Own(static_cast<Shader*>(
            Object::Produce(Shader::kClassID, 0, kMemBaseObject, kCreateObjectDefault)));
        ShaderLang::ShaderLanguageServices::Install(true);
        EXPECT_TRUE(shader.SetScript(text));
        ShaderLang::ShaderLanguageServices::Install(false);
        return shader;
    }

    Pixel ReadBack(int32_t x, int32_t y) { return ReadPixel(GetMainContext(), m_BackBufferFramebuffer, x, y); }

    // Quality settings of their defaults, which cast shadows, and video memory for the maps' budget:
    // the headless device knows none.
    void EnableShadows() {
        m_Quality = &Own(static_cast<QualitySettings*>(
            Object::Produce(QualitySettings::kClassID, 0, kMemBaseObject, kCreateObjectDefault)));
        m_Quality->Reset();
        SetManagerInContext(kQualitySettingsSlot, m_Quality);
        m_VideoMemory = GetGfxDeviceCaps().videoMemoryMB;
        GetGfxDeviceCaps().videoMemoryMB = 256.0f;
    }

    Light& MakeShadowedLight(int32_t type, const Vector3f& position, const Vector3f& angles) {
        GameObject& object = MakeObject(position);
        object.GetTransformComponent()->SetRotation(EulerToQuaternion(angles));
        Light& light = AddComponent<Light>(object);
        light.SetType(type);
        light.SetShadows(1);
        return light;
    }

    // A primitive over the demo data's built-in resources, loaded on first use.
    GameObject& MakePrimitive(int32_t type, const Vector3f& position) {
        LoadBuiltinResources();
        ShaderLang::ShaderLanguageServices::Install(true);
        GameObject* primitive = CreatePrimitive(type);
        ShaderLang::ShaderLanguageServices::Install(false);
        EXPECT_NE(primitive, nullptr);
        primitive->GetTransformComponent()->SetPosition(position);
        m_Objects.push_back(primitive);
        return *primitive;
    }

    // The demo data's built-in resources, loaded once.
    void LoadBuiltinResources() {
        if (m_BuiltinResourcesLoaded)
            return;
        SetPersistentManager(&m_Persistent);
        m_Persistent.SetPathRemap("library/orvex default resources", ORVEX_BUILTIN_RESOURCES);
        InitializeBuiltinResources();
        m_BuiltinResourcesLoaded = true;
    }

    PathNamePersistentManager m_Persistent;
    bool m_BuiltinResourcesLoaded = false;
    QualitySettings* m_Quality = nullptr;
    float m_VideoMemory = 0.0f;
    std::vector<Object*> m_Objects;
    std::vector<std::unique_ptr<TestRenderer>> m_Renderers;
};

void ExpectPixelNear(const Pixel& actual, const Pixel& expected, const char* where) {
    for (size_t channel = 0; channel < 3; ++channel)
        EXPECT_NEAR(actual[channel], expected[channel], 2) << where << ", channel " << channel;
}

constexpr const char* kPlacedVertex = R"(#ifdef VERTEX
attribute vec4 _glesVertex;
uniform highp mat4 glstate_matrix_mvp;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; }
#endif
)";

constexpr const char* kShadowCoordVertex = R"(
void main() {
  gl_Position = glstate_matrix_mvp * _glesVertex;
  shadowCoord = _World2Shadow * (_Object2World * _glesVertex);
}
#endif
#ifdef FRAGMENT
precision highp float;
)";

// A program whose fragment stage's Lit() answers 0 where the map is nearer to the light, 1 elsewhere:
// on 3.0 through the native shadow map's comparison, on 2.0 comparing the depth texture's value
// itself. The main given writes OUT_COLOR.
std::string ShadowLookupProgram(int32_t api, const char* main) {
    if (api == apiOpenGLES3)
        return std::string(R"(!!GLES3
#version 300 es
#ifdef VERTEX
in vec4 _glesVertex;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp mat4 _World2Shadow;
out highp vec4 shadowCoord;)") + kShadowCoordVertex + R"(uniform highp sampler2DShadow _ShadowMapTexture;
in highp vec4 shadowCoord;
out vec4 fragColor;
#define OUT_COLOR fragColor
float Lit() {
  vec3 c = shadowCoord.xyz / shadowCoord.w;
  return texture(_ShadowMapTexture, vec3(c.xy, c.z - 0.001));
}
)" + main + "#endif\n";
    return std::string(R"(!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp mat4 _World2Shadow;
varying highp vec4 shadowCoord;)") + kShadowCoordVertex + R"(uniform highp sampler2D _ShadowMapTexture;
varying highp vec4 shadowCoord;
#define OUT_COLOR gl_FragColor
float Lit() {
  vec3 c = shadowCoord.xyz / shadowCoord.w;
  return texture2D(_ShadowMapTexture, c.xy).r < c.z - 0.001 ? 0.0 : 1.0;
}
)" + main + "#endif\n";
}

// The receiving variant: the light halves where the map is nearer to the light.
std::string ShadowedVariant(int32_t api, const std::string& light) {
    const std::string main = "void main() {\n  float lit = (" + light +
                             ") * (0.5 + 0.5 * Lit());\n  OUT_COLOR = vec4(lit, lit, lit, 1.0);\n}\n";
    const char* keywords = api == apiOpenGLES3 ? "\"SHADOWS_DEPTH\" \"SHADOWS_NATIVE\"" : "\"SHADOWS_DEPTH\"";
    return std::string("SubProgram { Keywords { ") + keywords + " } \"" + ShadowLookupProgram(api, main.c_str()) +
           "\" }";
}

// The caster pass, writing depth.
std::string CasterPass(const std::string& prefix) {
    return R"(Pass {
      Tags { "LightMode" = "ShadowCaster" }
      Cull Off
      Program "vp" { SubProgram { ")" + prefix + kPlacedVertex + R"(#ifdef FRAGMENT
void main() { gl_FragColor = vec4(1.0); }
#endif
" } }
    })";
}

// A caster pass that writes its distance from a point light over the light's range, packed into the
// four channels as the lighting shader unpacks them from the light's cube map; a depth map takes
// only its depth.
std::string DistanceCasterPass(const std::string& prefix) {
    return R"(Pass {
      Tags { "LightMode" = "ShadowCaster" }
      Cull Off
      Program "vp" { SubProgram { ")" + prefix + R"(#ifdef VERTEX
attribute vec4 _glesVertex;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
varying highp vec3 v_world;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; v_world = (_Object2World * _glesVertex).xyz; }
#endif
#ifdef FRAGMENT
precision highp float;
uniform highp vec4 _LightPositionRange;
varying highp vec3 v_world;
void main() {
  vec4 bytes = fract(vec4(1.0, 255.0, 65025.0, 16581375.0) * (length(v_world - _LightPositionRange.xyz) * _LightPositionRange.w));
  gl_FragColor = bytes - bytes.yzww * vec4(1.0 / 255.0, 1.0 / 255.0, 1.0 / 255.0, 0.0);
}
#endif
" } }
    })";
}

std::string ProgramPrefix(int32_t api) {
    return api == apiOpenGLES3 ? "!!GLES3\n" : "!!GLES\n";
}

// The receiving pass of the light mode, unshadowed or shadowed, then the caster pass, writing depth.
std::string ShadowedShader(int32_t api, const char* lightMode, const char* state, const char* light) {
    const std::string prefix = ProgramPrefix(api);
    return std::string(R"(Shader "Test/Shadowed" {
  SubShader {
    Pass {
      Tags { "LightMode" = ")") + lightMode + R"(" }
      Cull Off )" + state + R"(
      Program "vp" {
        SubProgram { Keywords { "SHADOWS_OFF" } ")" + prefix + kPlacedVertex + R"(#ifdef FRAGMENT
void main() { gl_FragColor = vec4(vec3()" + light + R"(), 1.0); }
#endif
" }
        )" + ShadowedVariant(api, light) + R"(
      }
    }
    )" + CasterPass(prefix) + R"(
  }
})";
}

// A vertex stage passing the clip position on as v_screen, and the fragment stage's start.
#define ORVEX_SCREEN_POSITION_VERTEX                                                                   \
    "\n" \
    "#ifdef VERTEX\n" \
    "attribute vec4 _glesVertex;\n" \
    "uniform highp mat4 glstate_matrix_mvp;\n" \
    "varying highp vec4 v_screen;\n" \
    "void main() { gl_Position = glstate_matrix_mvp * _glesVertex; v_screen = gl_Position; }\n" \
    "#endif\n" \
    "#ifdef FRAGMENT\n" \
    "precision highp float;\n"
constexpr const char* kScreenPositionVertex = ORVEX_SCREEN_POSITION_VERTEX;

// The shadow of the point for the collector: 0.5 where the map is nearer to the light, 1 elsewhere.
std::string CollectorProgram(int32_t api) {
    return ShadowLookupProgram(api, "void main() { OUT_COLOR = vec4(0.5 + 0.5 * Lit(), 1.0, 1.0, 0.0); }\n");
}

// A white base pass that takes the screen texture's red where shadows are collected on the screen.
std::string ScreenShadowedBasePass(const std::string& prefix) {
    return R"(Pass {
      Tags { "LightMode" = "ForwardBase" }
      Cull Off
      Program "vp" {
        SubProgram { Keywords { "SHADOWS_OFF" } ")" + prefix + kPlacedVertex + R"(#ifdef FRAGMENT
void main() { gl_FragColor = vec4(1.0); }
#endif
" }
        SubProgram { Keywords { "SHADOWS_SCREEN" } ")" + prefix + kScreenPositionVertex + R"(uniform sampler2D _ShadowMapTexture;
varying highp vec4 v_screen;
void main() {
  float lit = texture2D(_ShadowMapTexture, v_screen.xy / v_screen.w * 0.5 + 0.5).r;
  gl_FragColor = vec4(lit, lit, lit, 1.0);
}
#endif
" }
      }
    })";
}

// The screen-shadowed base pass, the collector pass, and the caster pass.
std::string ScreenShadowedShader(int32_t api) {
    const std::string prefix = ProgramPrefix(api);
    return std::string(R"(Shader "Test/ScreenShadowed" {
  SubShader {
    )") + ScreenShadowedBasePass(prefix) + R"(
    Pass {
      Tags { "LightMode" = "ShadowCollector" }
      Cull Off
      Program "vp" { SubProgram { ")" + CollectorProgram(api) + R"(" } }
    }
    )" + CasterPass(prefix) + R"(
  }
})";
}

// Quads lit by a shadow-casting light on each OpenGL ES device: 3.0 samples native shadow maps,
// 2.0 depth textures.
class ShadowsGLES : public ForwardRenderingGLES, public testing::WithParamInterface<int32_t> {
protected:
    void SetUp() override {
        SetUpForAPI(GetParam());
        EnableShadows();
        Camera& camera = AddComponent<Camera>(MakeObject(Vector3f::zero));
        camera.SetClearFlags(Camera::kClearSolidColor);
        camera.SetBackgroundColor(ColorRGBAf(0.0f, 0.0f, 0.0f, 1.0f));
        camera.SetFar(30.0f);
    }

    // A wide ground quad at z 10 and a small caster in front of it.
    void AddGroundAndCaster(const std::string& shader, const Vector3f& caster, float casterHalfSize) {
        const Material& material = Own(Material::CreateMaterial(MakeShader(shader.c_str()), 0));
        m_Renderers.push_back(std::make_unique<TestRenderer>(Vector3f(0.0f, 0.0f, 10.0f), 6.0f));
        // The ground only receives, so that its own depth cannot shade it.
        m_Renderers.back()->SetCastShadows(false);
        m_Renderers.push_back(std::make_unique<TestRenderer>(caster, casterHalfSize));
        for (auto& renderer : m_Renderers) {
            renderer->AddMaterial(PPtr<Material>(material.GetInstanceID()));
            JoinRendererScene(*renderer);
        }
    }

    ScopedTemporaryPool m_Pool;
};

// A sun shining along (1, 0, 1) past a small quad at (-2, 0, 8) onto the ground: the small one's
// shadow falls on the middle of the view, the ground right of it stays lit.
TEST_P(ShadowsGLES, ASunThrowsAQuadsShadowOnTheGround) {
    MakeShadowedLight(kLightDirectional, Vector3f::zero, Vector3f(0.0f, 0.785398f, 0.0f));
    AddGroundAndCaster(ShadowedShader(GetParam(), "ForwardBase", "", "1.0"), Vector3f(-2.0f, 0.0f, 8.0f), 1.0f);
    for (int frame = 0; frame < 2; ++frame) {
        GetRenderManager().RenderCameras();
        ExpectPixelNear(ReadBack(8, 8), Pixel{128, 128, 128, 255}, "the shadow on the ground");
        ExpectPixelNear(ReadBack(13, 8), Pixel{255, 255, 255, 255}, "the lit ground beside it");
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// A spot light at (3, 0, 2) looking down +Z past a small quad at (1.5, 0, 6): its shadow on the
// ground is round x 0, the middle of the view; left of it the ground is lit. The base pass is
// black, the spot adds a half in its pass.
TEST_P(ShadowsGLES, ASpotLightThrowsAQuadsShadowOnTheGround) {
    Light& spot = MakeShadowedLight(kLightSpot, Vector3f(3.0f, 0.0f, 2.0f), Vector3f::zero);
    spot.SetSpotAngle(90.0f);
    spot.SetRange(30.0f);
    spot.SetRenderMode(1);
    std::string shader = ShadowedShader(GetParam(), "ForwardAdd", "Blend One One", "0.5");
    const std::string black = "Pass { Tags { \"LightMode\" = \"ForwardBase\" } Cull Off Color (0,0,0,1) }\n    Pass {";
    shader.replace(shader.find("Pass {"), 6, black);
    AddGroundAndCaster(shader, Vector3f(1.5f, 0.0f, 6.0f), 0.5f);
    for (int frame = 0; frame < 2; ++frame) {
        GetRenderManager().RenderCameras();
        ExpectPixelNear(ReadBack(8, 8), Pixel{64, 64, 64, 255}, "the shadow on the ground");
        ExpectPixelNear(ReadBack(4, 8), Pixel{128, 128, 128, 255}, "the lit ground beside it");
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// The built-in shadow shaders run on the device; the blur softens a shadow's edge within one depth
// and keeps it hard where the depth jumps (red the shadow, green the depth).
TEST_P(ShadowsGLES, TheBuiltinShadowShadersRunAndTheBlurStopsAtDepthEdges) {
    LoadBuiltinResources();
    ShaderLang::ShaderLanguageServices::Install(true);
    for (const char* name : {"Shadow-ScreenBlur.shader", "Shadow-ScreenBlurRotated.shader",
                             "Internal-PrePassCollectShadows.shader"}) {
        const Shader* shader = Shader::Find(name);
        ASSERT_NE(shader, nullptr) << name;
        EXPECT_TRUE(shader->IsSupported()) << name;
    }
    Camera& eye = AddComponent<Camera>(MakeObject(Vector3f::zero));
    InstallModuleInterface<RenderTextureCameraServices>(&GetCameraRenderTextureServices());
    GetRenderManager().SetCurrentCamera(&eye);
    struct Case {
        float rightDepth;
        int32_t minEdgeRed, maxEdgeRed;
    };
    for (const Case c : {Case{0.1f, 20, 235}, Case{0.9f, 0, 2}}) {
        RenderTexture* source = m_Pool->GetTemporary(kSize, kSize, 0, 0, 0, 1, 1);
        ASSERT_NE(source, nullptr);
        RenderTexture::SetActive(source, 0, -1, 0);
        GfxDevice& device = GetGfxDevice();
        device.Clear(GfxDevice::kClearColor, ColorRGBAf(1.0f, c.rightDepth, 0.0f, 0.0f), 1.0f, 0);
        device.SetScissorRect(0, 0, kSize / 2, kSize);
        device.Clear(GfxDevice::kClearColor, ColorRGBAf(0.0f, 0.1f, 0.0f, 0.0f), 1.0f, 0);
        device.DisableScissor();
        RenderTexture* blurred = BlurScreenSpaceShadows(source, 100.0f, 4.0f, 1.0f);
        ASSERT_NE(blurred, source) << "blurred through the built-in shader";
        RenderTexture::SetActive(blurred, 0, -1, 0);
        const auto red = [](int32_t x) {
            std::array<uint8_t, 4> pixel{};
            glReadPixels(x, kSize / 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel.data());
            return static_cast<int32_t>(pixel[0]);
        };
        EXPECT_NEAR(red(1), 0, 2) << c.rightDepth << ": deep in the shadow";
        EXPECT_NEAR(red(kSize - 2), 255, 2) << c.rightDepth << ": far from it";
        EXPECT_GE(red(kSize / 2 - 1), c.minEdgeRed) << c.rightDepth << ": the shadow's edge";
        EXPECT_LE(red(kSize / 2 - 1), c.maxEdgeRed) << c.rightDepth << ": the shadow's edge";
        RenderTexture::SetActive(nullptr, 0, -1, 0);
        m_Pool->ReleaseTemporary(blurred);
    }
    CleanupShadowBlurMaterials();
    GetRenderManager().SetCurrentCamera(nullptr);
    InstallModuleInterface<RenderTextureCameraServices>(nullptr);
    ShaderLang::ShaderLanguageServices::Install(false);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// Where the device collects shadows on the screen, the sun's map is looked up by the receivers'
// collector passes into a screen texture, which the base passes then read, with one cascade or two
// (both points lie in the first).
TEST_P(ShadowsGLES, ASunsShadowIsCollectedOnTheScreenAndReadByTheReceivers) {
    GetGfxDeviceCaps().hasScreenSpaceShadows = true;
    InstallModuleInterface<RenderTextureCameraServices>(&GetCameraRenderTextureServices());
    MakeShadowedLight(kLightDirectional, Vector3f::zero, Vector3f(0.0f, 0.785398f, 0.0f));
    AddGroundAndCaster(ScreenShadowedShader(GetParam()), Vector3f(-2.0f, 0.0f, 8.0f), 1.0f);
    for (const int32_t cascades : {1, 2}) {
        SCOPED_TRACE(cascades);
        const_cast<QualitySettings::QualitySetting&>(m_Quality->GetCurrent()).shadowCascades = cascades;
        for (int frame = 0; frame < 2; ++frame) {
            GetRenderManager().RenderCameras();
            // A native map collected on the screen is filtered: its comparisons blend near the edges.
            if (GetParam() == apiOpenGLES3) {
                EXPECT_GE(ReadBack(8, 8)[0], 126) << "the shadow on the ground";
                EXPECT_LE(ReadBack(8, 8)[0], 200) << "the shadow on the ground";
            } else {
                ExpectPixelNear(ReadBack(8, 8), Pixel{128, 128, 128, 255}, "the shadow on the ground");
            }
            ExpectPixelNear(ReadBack(13, 8), Pixel{255, 255, 255, 255}, "the lit ground beside it");
        }
    }
    InstallModuleInterface<RenderTextureCameraServices>(nullptr);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// The forward-lit shader's built-in collector pass collects the sun's shadows on the screen, on 3.0
// through its native-map variants, with and without split spheres, and its base pass reads them:
// the caster's shadow on the ground is dark, the ground beside it lit.
TEST_P(ShadowsGLES, TheBuiltinCollectorPassCollectsTheSunsShadows) {
    GetGfxDeviceCaps().hasScreenSpaceShadows = true;
    InstallModuleInterface<RenderTextureCameraServices>(&GetCameraRenderTextureServices());
    MakeShadowedLight(kLightDirectional, Vector3f::zero, Vector3f(0.0f, 0.785398f, 0.0f));
    const Material& lit = MakeLitMaterial();
    m_Renderers.push_back(std::make_unique<TestRenderer>(Vector3f(0.0f, 0.0f, 10.0f), 6.0f));
    m_Renderers.back()->SetCastShadows(false);
    m_Renderers.push_back(std::make_unique<TestRenderer>(Vector3f(-2.0f, 0.0f, 8.0f), 1.0f));
    for (auto& renderer : m_Renderers) {
        renderer->AddMaterial(PPtr<Material>(lit.GetInstanceID()));
        JoinRendererScene(*renderer);
    }
    auto& quality = const_cast<QualitySettings::QualitySetting&>(m_Quality->GetCurrent());
    for (const int32_t projection : {0, 1}) {
        SCOPED_TRACE(projection);
        quality.shadowProjection = projection;
        for (int frame = 0; frame < 2; ++frame) {
            GetRenderManager().RenderCameras();
            EXPECT_LE(ReadBack(8, 8)[0], 40) << "the shadow on the ground";
            EXPECT_GE(ReadBack(13, 8)[0], 150) << "the lit ground beside it";
        }
    }
    InstallModuleInterface<RenderTextureCameraServices>(nullptr);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

INSTANTIATE_TEST_SUITE_P(Devices, ShadowsGLES, testing::Values(apiOpenGLES2, apiOpenGLES3));

// Writes the quads' world normal, encoded, into the normals buffer (by default -Z), and adds the
// decoded light buffer to the ambient light in the final pass.
std::string PrePassBaseProgram(const char* encodedNormal) {
    return std::string(kPlacedVertex) + "#ifdef FRAGMENT\nprecision mediump float;\nvoid main() { gl_FragColor = vec4(" +
           encodedNormal + ", 1.0); }\n#endif\n";
}
constexpr const char* kPrePassFinalProgram = ORVEX_SCREEN_POSITION_VERTEX R"(uniform sampler2D _LightBuffer;
uniform vec4 orvex_Ambient;
varying highp vec4 v_screen;
void main() {
  vec2 uv = v_screen.xy / v_screen.w * 0.5 + 0.5;
  gl_FragColor = vec4(-log2(texture2D(_LightBuffer, uv).rgb) + orvex_Ambient.rgb, 1.0);
}
#endif
)";

// The base and final passes, and the passes given after them.
std::string PrePassLitShader(const char* encodedNormal = "0.5, 0.5, 0.0", const std::string& morePasses = "") {
    return std::string(R"(Shader "Test/PrePassLit" {
  SubShader {
    Pass {
      Tags { "LightMode" = "PrePassBase" }
      Cull Off
      Program "vp" { )") + GLESSubPrograms(PrePassBaseProgram(encodedNormal)) + R"(}
    }
    Pass {
      Tags { "LightMode" = "PrePassFinal" }
      Cull Off
      Program "vp" { )" + GLESSubPrograms(kPrePassFinalProgram) + R"(}
    }
    )" + morePasses + R"(
  }
})";
}

// A camera on the light pre-pass path on each OpenGL ES device, with the built-in lighting shader
// and light volumes: 2.0 draws its own depth texture, 3.0 resolves the target's depth into one.
class PrePassGLES : public ForwardRenderingGLES, public testing::WithParamInterface<int32_t> {
protected:
    void SetUp() override {
        SetUpForAPI(GetParam());
        GetGfxDeviceCaps().hasLightPrePass = true;
        m_Ambient = GetRenderSettings().GetAmbientLight();
        // The camera's intermediate texture and the pre-pass's buffers take its size.
        InstallModuleInterface<RenderTextureCameraServices>(&GetCameraRenderTextureServices());
    }
    // A camera on the pre-pass path at the origin looking down +Z, cleared to the colour.
    Camera& MakePrePassCamera(float far, const ColorRGBAf& background = ColorRGBAf(0.0f, 0.0f, 0.0f, 1.0f)) {
        Camera& camera = AddComponent<Camera>(MakeObject(Vector3f::zero));
        camera.SetClearFlags(Camera::kClearSolidColor);
        camera.SetBackgroundColor(background);
        camera.SetFar(far);
        camera.SetRenderingPath(Camera::kPathPrePass);
        return camera;
    }

    // The camera over a wide pre-pass ground at z 5 (0.36 units a pixel), the built-in lighting
    // shader loaded, the ambient black.
    void LightTheGround() {
        GetRenderSettings().SetAmbientLight(ColorRGBAf(0.0f, 0.0f, 0.0f, 1.0f));
        MakePrePassCamera(50.0f);
        m_Renderers.push_back(std::make_unique<TestRenderer>(Vector3f(0.0f, 0.0f, 5.0f), 6.0f));
        m_Renderers.back()->AddMaterial(
            PPtr<Material>(Own(Material::CreateMaterial(MakeShader(PrePassLitShader().c_str()), 0)).GetInstanceID()));
        JoinRendererScene(*m_Renderers.back());
        LoadBuiltinResources();
    }

    // A 4x4 cookie, opaque in its left half and clear in its right.
    RenderTexture& HalfCookie() {
        RenderTexture* cookie = m_Pool->GetTemporary(4, 4, 0, 0, 0, 1, 1);
        EXPECT_NE(cookie, nullptr);
        RenderTexture::SetActive(cookie, 0, -1, 0);
        GfxDevice& device = GetGfxDevice();
        device.Clear(GfxDevice::kClearColor, ColorRGBAf(1.0f, 1.0f, 1.0f, 1.0f), 1.0f, 0);
        device.SetScissorRect(2, 0, 2, 4);
        device.Clear(GfxDevice::kClearColor, ColorRGBAf(1.0f, 1.0f, 1.0f, 0.0f), 1.0f, 0);
        device.DisableScissor();
        RenderTexture::SetActive(nullptr, 0, -1, 0);
        return *cookie;
    }

    // The red of the given pixels of the frames the cameras draw, over two frames.
    std::vector<int32_t> RedsOf(std::initializer_list<std::array<int32_t, 2>> pixels) {
        ShaderLang::ShaderLanguageServices::Install(true);
        std::vector<int32_t> reds;
        for (int frame = 0; frame < 2; ++frame) {
            GetRenderManager().RenderCameras();
            for (const auto& [x, y] : pixels)
                reds.push_back(ReadBack(x, y)[0]);
        }
        ShaderLang::ShaderLanguageServices::Install(false);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        return reds;
    }

    void TearDown() override {
        GetRenderSettings().SetAmbientLight(m_Ambient);
        CleanupPrePassLightingMaterial();
        CleanupPrePassCollectMaterial();
        CleanupCombineDepthNormalsMaterial();
        CleanupBlitMaterial();
        InstallModuleInterface<RenderTextureCameraServices>(nullptr);
        ForwardRenderingGLES::TearDown();
    }
    ScopedTemporaryPool m_Pool;
    ColorRGBAf m_Ambient;
};

// A red point light of range 2 half a unit before the left quad lights it; a green spot light of
// 30 degrees two units before the right quad lights the middle of it only, inside its pyramid.
TEST_P(PrePassGLES, PointAndSpotLightsLightThePixelsTheyReachAndTheAmbientShowsElsewhere) {
    auto& mapper = Own(static_cast<ScriptMapper*>(
        Object::Produce(ScriptMapper::kClassID, 0, kMemBaseObject, kCreateObjectDefault)));
    // The default material's, with which the light marks its volume.
    mapper.AddShader(MakeShader(GetDiffuseShaderText().data()), kDiffuseShaderName);
    SetManagerInContext(kScriptMapperSlot, &mapper);
    const ColorRGBAf ambient = GetRenderSettings().GetAmbientLight();
    GetRenderSettings().SetAmbientLight(ColorRGBAf(0.0f, 0.0f, 0.25f, 1.0f));
    MakePrePassCamera(50.0f, ColorRGBAf(0.0f, 0.5f, 0.0f, 1.0f));
    Light& lamp = AddComponent<Light>(MakeObject(Vector3f(-1.5f, 0.0f, 4.5f)));
    lamp.SetColor(ColorRGBAf(0.5f, 0.0f, 0.0f, 1.0f));
    lamp.SetRange(2.0f);
    Light& spot = AddComponent<Light>(MakeObject(Vector3f(1.5f, 0.0f, 3.0f)));
    spot.SetType(kLightSpot);
    spot.SetColor(ColorRGBAf(0.0f, 0.5f, 0.0f, 1.0f));
    spot.SetSpotAngle(30.0f);
    spot.SetRange(4.0f);
    const Material& material = Own(Material::CreateMaterial(MakeShader(PrePassLitShader().c_str()), 0));
    AddQuad(Vector3f(-1.5f, 0.0f, 5.0f), material);
    AddQuad(Vector3f(1.5f, 0.0f, 5.0f), material);
    // The lighting shader, the light volumes and the blit to the screen, parsed as they load.
    LoadBuiltinResources();
    ShaderLang::ShaderLanguageServices::Install(true);
    for (int frame = 0; frame < 2; ++frame) {
        GetRenderManager().RenderCameras();
        // The pixel's point (-1.26, 0.18, 5) lies 0.58 from the lamp: attenuation 0.915 and a cosine
        // of 0.859 give red 0.786, over the ambient blue.
        ExpectPixelNear(ReadBack(4, 8), Pixel{200, 0, 64, 255}, "left quad: the lamp within its range");
        // (1.26, 0.18, 5) lies 2.02 from the spot: attenuation 0.744 and a cosine of 0.989, through
        // the built-in soft cookie, 0.9 at 0.6 of its radius (this device's, not an earlier one's).
        ExpectPixelNear(ReadBack(11, 8), Pixel{0, 169, 64, 255}, "right quad: the spot's middle");
        ExpectPixelNear(ReadBack(14, 8), Pixel{0, 0, 64, 255}, "right quad: outside the spot's cone");
        ExpectPixelNear(ReadBack(8, 1), Pixel{0, 128, 0, 255}, "background");
    }
    ShaderLang::ShaderLanguageServices::Install(false);
    SetManagerInContext(kScriptMapperSlot, nullptr);
    GetRenderSettings().SetAmbientLight(ambient);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// Shows the camera's depth-normals texture where it is drawn, over everything.
constexpr const char* kShowDepthNormalsShader = R"(Shader "Test/ShowDepthNormals" {
  SubShader {
    Tags { "Queue" = "Transparent" }
    Pass {
      ZTest Always ZWrite Off Cull Off
      Program "vp" { )";
constexpr const char* kShowDepthNormalsProgram = ORVEX_SCREEN_POSITION_VERTEX R"(uniform sampler2D _CameraDepthNormalsTexture;
varying highp vec4 v_screen;
void main() { gl_FragColor = texture2D(_CameraDepthNormalsTexture, v_screen.xy / v_screen.w * 0.5 + 0.5); }
#endif
)";

// Asked for its depth-normals texture, the camera packs the normals buffer and its depth with the
// built-in combine shader: the view-space normal projected into red and green, the depth over the
// far plane in blue and alpha, the clear where nothing was drawn.
TEST_P(PrePassGLES, TheDepthNormalsTextureHoldsTheCombinedNormalsAndDepth) {
    Camera& camera = AddComponent<Camera>(MakeObject(Vector3f::zero));
    camera.SetFar(50.0f);
    camera.SetRenderingPath(Camera::kPathPrePass);
    camera.SetDepthTextureMode(Camera::kDepthTextureDepthNormals);
    AddQuad(Vector3f(1.5f, 0.0f, 5.0f), Own(Material::CreateMaterial(
                                            MakeShader(PrePassLitShader("0.8, 0.5, 0.1").c_str()), 0)));
    const std::string show = kShowDepthNormalsShader + GLESSubPrograms(kShowDepthNormalsProgram) + "}\n    }\n  }\n}\n";
    m_Renderers.push_back(std::make_unique<TestRenderer>(Vector3f(0.0f, 0.0f, 1.0f), 2.0f));
    m_Renderers.back()->AddMaterial(PPtr<Material>(Own(Material::CreateMaterial(MakeShader(show.c_str()), 0)).GetInstanceID()));
    JoinRendererScene(*m_Renderers.back());
    LoadBuiltinResources();
    ShaderLang::ShaderLanguageServices::Install(true);
    const Shader* combine = Shader::Find("Internal-CombineDepthNormals.shader");
    ASSERT_NE(combine, nullptr);
    EXPECT_TRUE(combine->IsSupported());
    for (int frame = 0; frame < 2; ++frame) {
        GetRenderManager().RenderCameras();
        // Seen from the camera the normal is (0.6, 0, 0.8): 0.6 / (1.8 * 1.7777) * 0.5 + 0.5 = 0.594.
        const Pixel quad = ReadBack(11, 8);
        EXPECT_NEAR(quad[0], 151, 2) << "the normal's projected x";
        EXPECT_NEAR(quad[1], 128, 2) << "the normal's projected y";
        EXPECT_NEAR(quad[2] / 255.0 + quad[3] / (255.0 * 255.0), 0.1, 0.004) << "5 units deep of 50";
        ExpectPixelNear(ReadBack(3, 8), Pixel{128, 128, 255, 255}, "nothing drawn: the clear");
    }
    ShaderLang::ShaderLanguageServices::Install(false);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// The sun's shadows the pre-pass collected on the screen fall on the objects it leaves to the forward
// loop: a forward quad without a collector pass of its own, in front of a pre-pass ground, takes the
// pre-pass caster's shadow where the sun along (1, 0, 1) throws it, and stays lit right of it.
TEST_P(PrePassGLES, TheSunsCollectedShadowsFallOnTheForwardObjects) {
    EnableShadows();
    GetGfxDeviceCaps().hasScreenSpaceShadows = true;
    const_cast<QualitySettings::QualitySetting&>(m_Quality->GetCurrent()).shadowCascades = 1;
    MakePrePassCamera(30.0f);
    MakeShadowedLight(kLightDirectional, Vector3f::zero, Vector3f(0.0f, 0.785398f, 0.0f));
    const std::string prefix = ProgramPrefix(GetParam());
    const Material& prePass =
        Own(Material::CreateMaterial(MakeShader(PrePassLitShader("0.5, 0.5, 0.0", CasterPass(prefix)).c_str()), 0));
    // Tagged so that the pre-pass draws it into the depth its collection reads.
    const std::string forwardShader = R"(Shader "Test/ForwardScreenShadowed" {
  SubShader {
    Tags { "RenderType" = "Opaque" }
    )" + ScreenShadowedBasePass(prefix) + "\n  }\n}\n";
    const Material& forward = Own(Material::CreateMaterial(MakeShader(forwardShader.c_str()), 0));
    struct Quad {
        Vector3f centre;
        float halfSize;
        const Material& material;
        bool casts;
    };
    for (const Quad& quad : {Quad{Vector3f(0.0f, 0.0f, 10.0f), 6.0f, prePass, false},
                             Quad{Vector3f(-2.0f, 0.0f, 8.0f), 1.0f, prePass, true},
                             Quad{Vector3f(1.0f, 0.0f, 9.95f), 2.0f, forward, false}}) {
        m_Renderers.push_back(std::make_unique<TestRenderer>(quad.centre, quad.halfSize));
        m_Renderers.back()->SetCastShadows(quad.casts);
        m_Renderers.back()->AddMaterial(PPtr<Material>(quad.material.GetInstanceID()));
        JoinRendererScene(*m_Renderers.back());
    }
    LoadBuiltinResources();
    ShaderLang::ShaderLanguageServices::Install(true);
    for (int frame = 0; frame < 2; ++frame) {
        GetRenderManager().RenderCameras();
        // Darker than half: 3.0's native map is filtered, which lightens the shadow towards its edge.
        EXPECT_LE(ReadBack(8, 8)[0], 127) << "the forward quad in the caster's shadow";
        ExpectPixelNear(ReadBack(11, 8), Pixel{255, 255, 255, 255}, "the forward quad beside the shadow");
    }
    ShaderLang::ShaderLanguageServices::Install(false);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// A spot of 60 degrees three units before the ground lights the circle of its cone, not the corners
// of its pyramid (it used to fill them), and only where its cookie is opaque: the cookie's left
// half, the world's -X.
TEST_P(PrePassGLES, ASpotLightsItsConeThroughItsCookie) {
    LightTheGround();
    Light& spot = AddComponent<Light>(MakeObject(Vector3f(0.0f, 0.0f, 2.0f)));
    spot.SetType(kLightSpot);
    spot.SetColor(ColorRGBAf(0.5f, 0.5f, 0.5f, 1.0f));
    spot.SetSpotAngle(60.0f);
    spot.SetRange(6.0f);
    struct Case {
        bool cookie;
        std::vector<int32_t> lit;
    };
    // (6, 8) and (10, 8) lie 0.7 either side of the axis, (12, 12) at (1.5, 1.5): inside the pyramid,
    // 2.1 from the axis where the cone reaches 1.7.
    for (const Case& c : {Case{false, {1, 1, 0}}, Case{true, {1, 0, 0}}}) {
        if (c.cookie)
            spot.SetCookie(&HalfCookie());
        const std::vector<int32_t> reds = RedsOf({{6, 8}, {10, 8}, {12, 12}});
        for (size_t i = 0; i < reds.size(); ++i) {
            if (c.lit[i % 3] != 0)
                EXPECT_GT(reds[i], 150) << "cookie " << c.cookie << ", pixel " << i % 3 << " lit";
            else
                EXPECT_LE(reds[i], 2) << "cookie " << c.cookie << ", pixel " << i % 3 << " dark";
        }
    }
}

// A sun shining down +Z through its cookie, ten units across, lights the ground left of the middle
// and leaves the right dark.
TEST_P(PrePassGLES, ASunLightsTheGroundThroughItsCookie) {
    LightTheGround();
    Light& sun = AddComponent<Light>(MakeObject(Vector3f::zero));
    sun.SetType(kLightDirectional);
    sun.SetColor(ColorRGBAf(0.5f, 0.5f, 0.5f, 1.0f));
    sun.SetCookie(&HalfCookie());
    const std::vector<int32_t> reds = RedsOf({{4, 8}, {12, 8}});
    for (size_t i = 0; i < reds.size(); i += 2) {
        EXPECT_GE(reds[i], 253) << "left: the cookie's opaque half";
        EXPECT_LE(reds[i + 1], 2) << "right: its clear half";
    }
}

// Shadow-casting lights on the pre-pass ground, a small pre-pass caster before it: the sun along
// (1, 0, 1) reads the shadows collected on the screen, the spot at (3, 0, 2) its own map (native on
// 3.0), a point light there its cube map; the caster's shadow falls on the middle of the view, the
// ground beside it stays lit (for the spot on its right, as the built-in soft cookie fades the spot's
// light towards the left edge). The light used to take no shadows at all.
TEST_P(PrePassGLES, ShadowedLightsLeaveTheCastersShadowDark) {
    EnableShadows();
    const_cast<QualitySettings::QualitySetting&>(m_Quality->GetCurrent()).shadowCascades = 1;
    GetRenderSettings().SetAmbientLight(ColorRGBAf(0.0f, 0.0f, 0.0f, 1.0f));
    MakePrePassCamera(30.0f);
    const Material& material = Own(Material::CreateMaterial(
        MakeShader(PrePassLitShader("0.5, 0.5, 0.0", DistanceCasterPass(ProgramPrefix(GetParam()))).c_str()), 0));
    struct Quad {
        Vector3f centre;
        float halfSize;
        bool casts;
    };
    struct Case {
        int32_t type;
        Vector3f position, angles, caster;
        float casterHalfSize;
        int32_t litX;
    };
    const Case cases[] = {
        {kLightDirectional, Vector3f::zero, Vector3f(0.0f, 0.785398f, 0.0f), Vector3f(-2.0f, 0.0f, 8.0f), 1.0f, 13},
        {kLightSpot, Vector3f(3.0f, 0.0f, 2.0f), Vector3f::zero, Vector3f(1.5f, 0.0f, 6.0f), 0.5f, 10},
        {kLightPoint, Vector3f(3.0f, 0.0f, 2.0f), Vector3f::zero, Vector3f(1.5f, 0.0f, 6.0f), 0.5f, 4},
    };
    LoadBuiltinResources();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        for (auto& renderer : m_Renderers)
            LeaveRendererScene(*renderer);
        m_Renderers.clear();
        for (const Quad& quad : {Quad{Vector3f(0.0f, 0.0f, 10.0f), 6.0f, false}, Quad{c.caster, c.casterHalfSize, true}}) {
            m_Renderers.push_back(std::make_unique<TestRenderer>(quad.centre, quad.halfSize));
            m_Renderers.back()->SetCastShadows(quad.casts);
            m_Renderers.back()->AddMaterial(PPtr<Material>(material.GetInstanceID()));
            JoinRendererScene(*m_Renderers.back());
        }
        Light& light = MakeShadowedLight(c.type, c.position, c.angles);
        light.SetColor(ColorRGBAf(0.5f, 0.5f, 0.5f, 1.0f));
        light.SetSpotAngle(90.0f);
        light.SetRange(30.0f);
        const std::vector<int32_t> reds = RedsOf({{8, 8}, {c.litX, 8}});
        { const std::vector<int32_t> all = RedsOf({{0, 8}, {1, 8}, {2, 8}, {3, 8}, {4, 8}, {5, 8}, {6, 8}, {7, 8}, {8, 8}, {9, 8}, {10, 8}, {11, 8}, {12, 8}, {13, 8}, {14, 8}, {15, 8}, {0, 4}, {1, 4}, {2, 4}, {3, 4}, {4, 4}, {5, 4}, {6, 4}, {7, 4}, {8, 4}, {9, 4}, {10, 4}, {11, 4}, {12, 4}, {13, 4}, {14, 4}, {15, 4}}); fprintf(stderr, "DBG type %d:", c.type); for (int v : all) fprintf(stderr, " %d", v); fprintf(stderr, "\n"); }
        for (size_t i = 0; i < reds.size(); i += 2) {
            EXPECT_LE(reds[i], 40) << "the caster's shadow";
            EXPECT_GT(reds[i + 1], 150) << "the lit ground beside it";
        }
        light.SetEnabled(false);
    }
}

INSTANTIATE_TEST_SUITE_P(Devices, PrePassGLES, testing::Values(apiOpenGLES2, apiOpenGLES3));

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

TEST_F(ForwardRenderingGLES, ASphereBetweenARedAndABlueProbeIsPurpleAndRedAtTheRedOne) {
    Camera& camera = AddComponent<Camera>(MakeObject(Vector3f::zero));
    camera.SetClearFlags(Camera::kClearSolidColor);
    camera.SetBackgroundColor(ColorRGBAf(0.0f, 0.0f, 0.0f, 1.0f));
    camera.SetFar(50.0f);
    const ColorRGBAf ambient = GetRenderSettings().GetAmbientLight();
    GetRenderSettings().SetAmbientLight(ColorRGBAf(0.0f, 0.0f, 0.0f, 1.0f));
    auto& settings = Own(static_cast<LightmapSettings*>(
        Object::Produce(LightmapSettings::kClassID, 0, kMemBaseObject, kCreateObjectDefault)));
    settings.SetLightmapsMode(LightmapSettings::kSingleLightmaps);
    settings.SetLightProbes(&Own(RedBlueLightProbes::Make()));
    SetManagerInContext(kLightmapSettingsSlot, &settings);

    auto& sphere = Own(static_cast<Mesh*>(Object::Produce(Mesh::kClassID, 0, kMemGeometry, kCreateObjectDefault)));
    FillSphere(sphere);
    GameObject& object = MakeObject(RedBlueLightProbes::kCentre);
    AddComponent<MeshFilter>(object).SetSharedMesh(PPtr<Mesh>(sphere.GetInstanceID()));
    auto& renderer = AddComponent<MeshRenderer>(object);
    Material* material = Material::CreateMaterial(MakeShader(kProbeLitShader), 0);
    renderer.SetMaterialCount(1);
    renderer.SetMaterial(PPtr<Material>(Own(material).GetInstanceID()), 0);
    renderer.SetUseLightProbes(true);

    const auto render = [&] {
        GetRenderManager().UpdateAllRenderers();
        GetRenderManager().RenderCameras();
    };
    render();
    ExpectPixelNear(ReadBack(8, 8), Pixel{128, 0, 128, 255}, "in the middle: as much red as blue");
    ExpectPixelNear(ReadBack(1, 1), Pixel{0, 0, 0, 255}, "background");
    // The red probe sits at (-1.5, 0, 5): left of the centre, on its row.
    object.GetTransformComponent()->SetPosition(RedBlueLightProbes::kRedProbe);
    render();
    ExpectPixelNear(ReadBack(3, 8), Pixel{255, 0, 0, 255}, "at the red probe");
    ExpectPixelNear(ReadBack(8, 8), Pixel{0, 0, 0, 255}, "where it was");
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

    SetManagerInContext(kLightmapSettingsSlot, nullptr);
    GetRenderSettings().SetAmbientLight(ambient);
}

// Six passes, pass i painting the colour of row i; a shader the sky draws face by face.
std::string SixFacedSkyShader() {
    constexpr const char* kColours[6] = {"1.0, 0.0, 0.0", "0.0, 1.0, 0.0", "0.0, 0.0, 1.0",
                                         "1.0, 1.0, 0.0", "0.0, 1.0, 1.0", "1.0, 0.0, 1.0"};
    std::string text = "Shader \"Test/SixFacedSky\" {\n  SubShader {\n";
    for (const char* colour : kColours) {
        text += "    Pass {\n      Cull Off ZWrite Off\n      Program \"vp\" { SubProgram { \"!!GLES\n"
                "#ifdef VERTEX\nattribute vec4 _glesVertex;\nuniform highp mat4 glstate_matrix_mvp;\n"
                "void main() { gl_Position = glstate_matrix_mvp * _glesVertex; }\n#endif\n"
                "#ifdef FRAGMENT\nprecision mediump float;\nvoid main() { gl_FragColor = vec4(";
        text += colour;
        text += ", 1.0); }\n#endif\n\" } }\n    }\n";
    }
    return text + "  }\n}\n";
}

TEST_F(ForwardRenderingGLES, ASixPassSkyShowsEachFaceWithItsOwnPass) {
    GameObject& eye = MakeObject(Vector3f(3.0f, 1.0f, -2.0f));
    Camera& camera = AddComponent<Camera>(eye);
    camera.SetClearFlags(Camera::kClearSkybox);
    camera.SetNear(0.3f);
    camera.SetFar(1000.0f);
    Material& sky = Own(Material::CreateMaterial(MakeShader(SixFacedSkyShader().c_str()), 0));
    GetRenderSettings().SetSkyboxMaterial(PPtr<Material>(sky.GetInstanceID()));
    struct Case {
        const char* face;
        Vector3f angles;
        Pixel colour;
    };
    const Case cases[] = {
        {"+Z", Vector3f(0, 0, 0), Pixel{255, 0, 0, 255}},     {"-Z", Vector3f(0, 180, 0), Pixel{0, 255, 0, 255}},
        {"+X", Vector3f(0, 90, 0), Pixel{0, 0, 255, 255}},    {"-X", Vector3f(0, -90, 0), Pixel{255, 255, 0, 255}},
        {"+Y", Vector3f(-90, 0, 0), Pixel{0, 255, 255, 255}}, {"-Y", Vector3f(90, 0, 0), Pixel{255, 0, 255, 255}},
    };
    for (const Case& c : cases) {
        eye.GetTransformComponent()->SetLocalEulerAngles(c.angles);
        GetRenderManager().RenderCameras();
        ExpectPixelNear(ReadBack(8, 8), c.colour, c.face);
    }
    GetRenderSettings().SetSkyboxMaterial(PPtr<Material>());
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// White wherever it draws.
constexpr const char* kWhiteShader =
    "Shader \"Test/White\" {\n  SubShader {\n    Pass {\n      Cull Off\n"
    "      Program \"vp\" { SubProgram { \"!!GLES\n"
    "#ifdef VERTEX\nattribute vec4 _glesVertex;\nuniform highp mat4 glstate_matrix_mvp;\n"
    "void main() { gl_Position = glstate_matrix_mvp * _glesVertex; }\n#endif\n"
    "#ifdef FRAGMENT\nprecision mediump float;\nvoid main() { gl_FragColor = vec4(1.0); }\n#endif\n"
    "\" } }\n    }\n  }\n}\n";

// Skinned on the processor into the renderer's own buffer, then drawn by the camera.
TEST_F(ForwardRenderingGLES, ASkinnedQuadFollowsTheBoneThatMovesItsRightHalf) {
    Mesh* mesh = &Own(static_cast<Mesh*>(Object::Produce(Mesh::kClassID, 0, kMemGeometry, kCreateObjectDefault)));
    std::vector<BoneInfluence> skin(4);
    for (int32_t i = 0; i < 4; ++i)
        skin[size_t(i)] = {{1, 0, 0, 0}, {i % 2, 0, 0, 0}};
    mesh->SetBoneWeights(skin.data(), skin.size());
    mesh->SetVertices({{-2, -1, 5}, {-1, -1, 5}, {-2, 1, 5}, {-1, 1, 5}});
    mesh->SetIndices(0, {0, 1, 2, 2, 1, 3}, kPrimitiveTriangles);
    Matrix4x4f poses[2];
    poses[0].SetIdentity();
    poses[1].SetIdentity();
    mesh->SetBindPoses(poses, 2);
    GameObject& left = MakeObject(Vector3f::zero);
    GameObject& right = MakeObject(Vector3f::zero);
    SkinnedMeshRenderer& renderer = AddComponent<SkinnedMeshRenderer>(MakeObject(Vector3f::zero));
    renderer.SetBones({PPtr<Transform>(left.GetTransformComponent()->GetInstanceID()),
                       PPtr<Transform>(right.GetTransformComponent()->GetInstanceID())});
    renderer.SetQuality(1);
    renderer.SetUpdateWhenOffscreen(true);
    renderer.SetMesh(PPtr<Mesh>(mesh->GetInstanceID()));
    renderer.SetMaterial(PPtr<Material>(Own(Material::CreateMaterial(MakeShader(kWhiteShader), 0)).GetInstanceID()), 0);
    renderer.OnLoaded(4);
    Camera& camera = AddComponent<Camera>(MakeObject(Vector3f::zero));
    camera.SetClearFlags(Camera::kClearSolidColor);
    camera.SetBackgroundColor(ColorRGBAf(0, 0, 0, 1));
    camera.SetFar(50.0f);
    const auto draw = [] {
        GetRenderManager().UpdateAllRenderers();
        SkinnedMeshRenderer::UpdateAllSkinnedMeshes(1, nullptr);
        GetRenderManager().RenderCameras();
    };
    draw();
    const Pixel beforeRight = ReadBack(10, 8);
    // The right bone carries the right edge across the view: the quad now covers the centre.
    right.GetTransformComponent()->SetPosition(Vector3f(3, 0, 0));
    draw();
    draw();
    EXPECT_EQ(beforeRight[0], 0) << "the quad starts left of the centre";
    EXPECT_EQ(ReadBack(10, 8)[0], 255) << "bent by the right bone";
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// A looping generic clip of a second holding the transform at the path below the animator's object
// at the local position.
AnimationClip* MakeHoldingClip(const char* path, const Vector3f& position) {
    auto* clip = static_cast<AnimationClip*>(
        Object::Produce(AnimationClip::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    clip->m_AnimationType = AnimationClip::kGeneric;
    ClipMuscleConstant* muscle = clip->EditMuscleClip(sizeof(ClipMuscleConstant) + sizeof(Clip) + 256);
    Clip* values = muscle != nullptr ? NewRecord<Clip>(clip->GetClipAllocator()) : nullptr;
    float* constants = nullptr;
    if (values == nullptr || !NewArray(constants, 3, clip->GetClipAllocator())) {
        DestroySingleObject(clip);
        return nullptr;
    }
    constants[0] = position.x;
    constants[1] = position.y;
    constants[2] = position.z;
    GenericBinding binding;
    binding.path = ComputeAnimationCRC32(path);
    binding.attribute = kTransformPosition;
    binding.classID = Transform::kClassID;
    clip->m_ClipBindingConstant.genericBindings.push_back(binding);
    values->m_ConstantClip.data.size = 3;
    values->m_ConstantClip.data.data.Set(constants);
    muscle->m_Clip.Set(values);
    muscle->m_StopTime = 1.0f;
    muscle->m_LoopTime = true;
    return clip;
}

// An animator on "Rig" over a chain Bone0, Bone1, Bone2 a unit apart upwards: "Idle" holds Bone1
// where it stands, "Wave", which the trigger "Jump" starts, two units to the left. A white square
// skinned to Bone2 alone shows where the animator's pose put the chain's tip.
TEST_F(ForwardRenderingGLES, ASkinnedSquareIsDrawnWhereTheAnimatorsStatePutsItsBone) {
    AnimationClip& idle = Own(MakeHoldingClip("Bone0/Bone1", Vector3f(0, 1, 0)));
    AnimationClip& wave = Own(MakeHoldingClip("Bone0/Bone1", Vector3f(-2, 1, 0)));
    Game::KitTests::TwoStateController controller("Wave", {&idle, &wave});
    GameObject& rig = MakeObject(Vector3f(0, -1.5f, 5));
    std::vector<PPtr<Transform>> bones;
    std::vector<Matrix4x4f> bindPoses(3);
    Transform* parent = rig.GetTransformComponent();
    for (int32_t bone = 0; bone < 3; ++bone) {
        GameObject& object = MakeObject(Vector3f::zero);
        object.SetName(("Bone" + std::to_string(bone)).c_str());
        Transform& transform = *object.GetTransformComponent();
        transform.SetParent(parent);
        transform.SetLocalPosition(Vector3f(0, bone == 0 ? 0.0f : 1.0f, 0));
        bindPoses[size_t(bone)].SetTranslate(-transform.GetPosition());
        bones.emplace_back(transform.GetInstanceID());
        parent = &transform;
    }
    Mesh* mesh = &Own(static_cast<Mesh*>(Object::Produce(Mesh::kClassID, 0, kMemGeometry, kCreateObjectDefault)));
    const std::vector<BoneInfluence> skin(4, BoneInfluence{{1, 0, 0, 0}, {2, 0, 0, 0}});
    mesh->SetBoneWeights(skin.data(), skin.size());
    // A unit across, centred half a unit above Bone2.
    mesh->SetVertices({{-0.5f, 0.5f, 5}, {0.5f, 0.5f, 5}, {-0.5f, 1.5f, 5}, {0.5f, 1.5f, 5}});
    mesh->SetIndices(0, {0, 1, 2, 2, 1, 3}, kPrimitiveTriangles);
    mesh->SetBindPoses(bindPoses.data(), bindPoses.size());
    SkinnedMeshRenderer& renderer = AddComponent<SkinnedMeshRenderer>(MakeObject(Vector3f::zero));
    renderer.SetBones(bones);
    renderer.SetQuality(1);
    renderer.SetUpdateWhenOffscreen(true);
    renderer.SetMesh(PPtr<Mesh>(mesh->GetInstanceID()));
    renderer.SetMaterial(PPtr<Material>(Own(Material::CreateMaterial(MakeShader(kWhiteShader), 0)).GetInstanceID()), 0);
    renderer.OnLoaded(4);
    Animator& animator = AddComponent<Animator>(rig);
    animator.SetController(PPtr<RuntimeAnimatorController>(controller.Get().GetInstanceID()));
    animator.Rebind();
    Camera& camera = AddComponent<Camera>(MakeObject(Vector3f::zero));
    camera.SetClearFlags(Camera::kClearSolidColor);
    camera.SetBackgroundColor(ColorRGBAf(0, 0, 0, 1));
    camera.SetFar(50.0f);
    // Pixels are 0.36 units at the chain's depth: the square stands at (0, 1), or at (-2, 1) with the
    // chain moved.
    const auto drawnAfter = [&](int32_t frames) {
        for (int32_t frame = 0; frame < frames; ++frame)
            animator.Update(0.1f);
        GetRenderManager().UpdateAllRenderers();
        SkinnedMeshRenderer::UpdateAllSkinnedMeshes(1, nullptr);
        GetRenderManager().RenderCameras();
        return std::array<uint8_t, 2>{ReadBack(8, 10)[0], ReadBack(2, 10)[0]};
    };
    // Bone1 starts a unit to the right: only Idle's pose brings it back.
    rig.GetTransformComponent()->Find("Bone0/Bone1")->SetLocalPosition(Vector3f(1, 1, 0));
    EXPECT_EQ(drawnAfter(3), (std::array<uint8_t, 2>{255, 0})) << "idle, where Idle holds it";
    animator.SetTriggerString("Jump");
    EXPECT_EQ(drawnAfter(2), (std::array<uint8_t, 2>{0, 255})) << "waving, two units to the left";
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// Lit per vertex by the device's fixed-function lights, white and matte.
constexpr const char* kVertexLitShader =
    "Shader \"Test/VertexLit\" {\n  SubShader {\n    Pass {\n      Tags { \"LightMode\" = \"Vertex\" }\n"
    "      Material { Diffuse (1,1,1,1) Ambient (0,0,0,1) }\n      Lighting On\n    }\n  }\n}\n";

TEST_F(ForwardRenderingGLES, AVertexLitPlaneIsBrighterNearAPointLight) {
    const ColorRGBAf ambient = GetRenderSettings().GetAmbientLight();
    GetRenderSettings().SetAmbientLight(ColorRGBAf(0.0f, 0.0f, 0.0f, 1.0f));
    // Looking straight down onto the plane: screen right is +X.
    GameObject& eye = MakeObject(Vector3f(0.0f, 3.0f, 0.0f));
    eye.GetTransformComponent()->SetLocalEulerAngles(Vector3f(90, 0, 0));
    Camera& camera = AddComponent<Camera>(eye);
    camera.SetRenderingPath(Camera::kPathVertexLit);
    camera.SetClearFlags(Camera::kClearSolidColor);
    camera.SetBackgroundColor(ColorRGBAf(0.0f, 0.0f, 0.25f, 1.0f));
    camera.SetFar(50.0f);
    Light& lamp = AddComponent<Light>(MakeObject(Vector3f(-1.5f, 0.3f, 0.0f)));
    lamp.SetColor(ColorRGBAf(1.0f, 1.0f, 1.0f, 1.0f));
    lamp.SetRange(2.0f);
    GameObject& plane = MakePrimitive(kPrimitivePlane, Vector3f::zero);
    auto* renderer = static_cast<Renderer*>(plane.QueryComponentDerivedFrom(Renderer::kClassID));
    ASSERT_NE(renderer, nullptr);
    renderer->SetMaterial(PPtr<Material>(Own(Material::CreateMaterial(MakeShader(kVertexLitShader), 0)).GetInstanceID()), 0);

    GetRenderManager().UpdateAllRenderers();
    GetRenderManager().RenderCameras();
    const Pixel nearLamp = ReadBack(2, 8), farAway = ReadBack(14, 8);
    EXPECT_GT(nearLamp[0], 30) << "under the lamp";
    EXPECT_LT(farAway[0], 10) << "out of its range";
    EXPECT_LT(farAway[2], 10) << "the plane, not the background, fills the view";
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    GetRenderSettings().SetAmbientLight(ambient);
}

// Red where its front faces draw.
constexpr const char* kCulledRedShader =
    "Shader \"Test/CulledRed\" {\n  SubShader {\n    Pass {\n      Cull Back\n"
    "      Program \"vp\" { SubProgram { \"!!GLES\n"
    "#ifdef VERTEX\nattribute vec4 _glesVertex;\nuniform highp mat4 glstate_matrix_mvp;\n"
    "void main() { gl_Position = glstate_matrix_mvp * _glesVertex; }\n#endif\n"
    "#ifdef FRAGMENT\nprecision mediump float;\nvoid main() { gl_FragColor = vec4(1.0, 0.0, 0.0, 1.0); }\n#endif\n"
    "\" } }\n    }\n  }\n}\n";

TEST_F(ForwardRenderingGLES, ACameraDrawsTheFrontFacesOfACubePrimitive) {
    Camera& camera = AddComponent<Camera>(MakeObject(Vector3f::zero));
    camera.SetClearFlags(Camera::kClearSolidColor);
    camera.SetBackgroundColor(ColorRGBAf(0.0f, 0.0f, 0.0f, 1.0f));
    camera.SetFar(50.0f);
    GameObject& cube = MakePrimitive(kPrimitiveCube, Vector3f(0.0f, 0.0f, 3.0f));
    // Culled as most shaders are, so a face wound inside out would leave the view empty.
    auto* renderer = static_cast<Renderer*>(cube.QueryComponentDerivedFrom(Renderer::kClassID));
    ASSERT_NE(renderer, nullptr);
    EXPECT_NE(PPtr<Material>::Resolve(renderer->GetMaterial(0).GetInstanceID()), nullptr) << "the default material";
    renderer->SetMaterial(PPtr<Material>(Own(Material::CreateMaterial(MakeShader(kCulledRedShader), 0)).GetInstanceID()), 0);

    GetRenderManager().UpdateAllRenderers();
    GetRenderManager().RenderCameras();
    ExpectPixelNear(ReadBack(8, 8), Pixel{255, 0, 0, 255}, "the cube");
    ExpectPixelNear(ReadBack(1, 1), Pixel{0, 0, 0, 255}, "background");
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// The default material finds "Diffuse" in the script mapper: the cube's face towards the sun shows
// the sun's colour over the ambient light, and only the ambient light once the sun shines from behind.
TEST_F(ForwardRenderingGLES, APrimitivesDefaultMaterialIsDiffuseLitByTheSun) {
    auto& mapper = Own(static_cast<ScriptMapper*>(
        Object::Produce(ScriptMapper::kClassID, 0, kMemBaseObject, kCreateObjectDefault)));
    mapper.AddShader(MakeShader(GetDiffuseShaderText().data()), kDiffuseShaderName);
    SetManagerInContext(kScriptMapperSlot, &mapper);
    const ColorRGBAf ambient = GetRenderSettings().GetAmbientLight();
    GetRenderSettings().SetAmbientLight(ColorRGBAf(0.2f, 0.2f, 0.2f, 1.0f));
    Camera& camera = AddComponent<Camera>(MakeObject(Vector3f::zero));
    camera.SetClearFlags(Camera::kClearSolidColor);
    camera.SetBackgroundColor(ColorRGBAf(0.0f, 0.0f, 0.0f, 1.0f));
    camera.SetFar(50.0f);
    GameObject& sunObject = MakeObject(Vector3f::zero);
    Light& sun = AddComponent<Light>(sunObject);
    sun.SetType(kLightDirectional);
    sun.SetColor(ColorRGBAf(0.6f, 0.4f, 0.0f, 1.0f));
    sun.SetIntensity(1.0f);
    MakePrimitive(kPrimitiveCube, Vector3f(0.0f, 0.0f, 3.0f));
    const auto draw = [this] {
        GetRenderManager().UpdateAllRenderers();
        GetRenderManager().RenderCameras();
        return ReadBack(8, 8);
    };

    const Pixel lit = draw();
    sunObject.GetTransformComponent()->SetLocalEulerAngles(Vector3f(0, 180, 0));
    const Pixel behind = draw();
    SetManagerInContext(kScriptMapperSlot, nullptr);
    GetRenderSettings().SetAmbientLight(ambient);
    // The device passes half the scene's ambient light, as the lighting model has it.
    ExpectPixelNear(lit, Pixel{179, 128, 26, 255}, "ambient and sun");
    ExpectPixelNear(behind, Pixel{26, 26, 26, 255}, "ambient alone");
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// The built-in halo shader's state without its falloff texture: the discs in their vertex colours.
constexpr const char* kUntexturedHaloShader = R"(Shader "Hidden/Internal-Halo" {
  SubShader {
    Pass {
      Lighting Off Cull Off ZWrite Off Fog { Mode Off }
      Blend One One
      BindChannels { Bind "vertex", vertex Bind "color", color }
      SetTexture [_HaloFalloff] { combine primary }
    }
  }
})";

// The built-in resources holding the halo shader alone.
class HaloShaderResource : public BuiltinShaderServices {
public:
    explicit HaloShaderResource(Shader& shader) : m_Shader(shader) {}
    Shader* LoadBuiltinShader(const char* name) override {
        return std::string(name) == "Hidden/Internal-Halo" ? &m_Shader : nullptr;
    }

private:
    Shader& m_Shader;
};

TEST_F(ForwardRenderingGLES, AHaloDrawsAGlowingDiscRoundItsLight) {
    HaloShaderResource resource(MakeShader(kUntexturedHaloShader));
    InstallModuleInterface<BuiltinShaderServices>(&resource);
    HaloManager manager(kMemManager, kCreateObjectDefault);
    SetManagerInContext(kHaloManagerSlot, &manager);
    manager.OnLoaded(4);
    Halo& halo = AddComponent<Halo>(MakeObject(Vector3f(0, 0, 5)));
    halo.SetColor(ColorRGBA32(0xFF0000FFu));
    halo.SetSize(1);
    // As after an inspector edit: the entry takes the new colour and size.
    halo.OnLoaded(4);
    Camera& camera = AddComponent<Camera>(MakeObject(Vector3f::zero));
    camera.SetClearFlags(Camera::kClearSolidColor);
    camera.SetBackgroundColor(ColorRGBAf(0, 0, 0, 1));
    camera.SetFar(50.0f);
    GetRenderManager().RenderCameras();
    const Pixel centre = ReadBack(8, 8);
    const Pixel corner = ReadBack(1, 1);
    HaloManager::CleanupMaterial();
    SetManagerInContext(kHaloManagerSlot, nullptr);
    InstallModuleInterface<BuiltinShaderServices>(nullptr);
    EXPECT_EQ(centre, (Pixel{255, 0, 0, 255})) << "the disc, added in the halo's red";
    EXPECT_EQ(corner, (Pixel{0, 0, 0, 255})) << "beyond its size";
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// A sun shining towards the camera shows its flare where it stands, over what the camera drew.
TEST_F(ForwardRenderingGLES, ASunsFlareShowsWhereItStandsOverTheScene) {
    MakePrimitive(kPrimitiveCube, Vector3f(-1.5f, 0.0f, 4.0f));
    Camera& camera = AddComponent<Camera>(MakeObject(Vector3f::zero));
    camera.SetClearFlags(Camera::kClearSolidColor);
    camera.SetBackgroundColor(ColorRGBAf(0, 0, 0, 1));
    camera.SetFar(50.0f);
    AddComponent<FlareLayer>(*camera.GetGameObject());
    auto& atlas = Own(static_cast<RenderTexture*>(
        Object::Produce(RenderTexture::kClassID, 0, kMemBaseObject, kCreateObjectDefault)));
    atlas.SetSize(8, 8);
    ASSERT_TRUE(atlas.Create());
    ASSERT_TRUE(RenderTexture::SetActive(&atlas));
    GetGfxDevice().Clear(GfxDevice::kClearColor, ColorRGBAf(1, 1, 1, 1), 1.0f, 0);
    RenderTexture::SetActive(nullptr);
    auto& flare = Own(static_cast<Flare*>(Object::Produce(Flare::kClassID, 0, kMemBaseObject, kCreateObjectDefault)));
    flare.Reset();
    flare.SetTexture(PPtr<Texture>(atlas.GetInstanceID()));
    flare.GetElements()[0].m_Size = 30.0f;
    flare.GetElements()[0].m_Color = ColorRGBAf(1, 1, 1, 1);
    GameObject& sunObject = MakeObject(Vector3f::zero);
    sunObject.GetTransformComponent()->SetLocalEulerAngles(Vector3f(0, 180, 0));
    Light& sun = AddComponent<Light>(sunObject);
    sun.SetType(kLightDirectional);
    LensFlare& lensFlare = AddComponent<LensFlare>(sunObject);
    lensFlare.SetDirectional(true);
    lensFlare.SetColor(ColorRGBAf(1, 0, 0, 1));
    lensFlare.SetFlare(&flare);
    GetRenderManager().UpdateAllRenderers();
    // The flare's built-in shader is parsed as it is first drawn.
    ShaderLang::ShaderLanguageServices::Install(true);
    GetRenderManager().RenderCameras();
    ShaderLang::ShaderLanguageServices::Install(false);
    const Pixel centre = ReadBack(8, 8);
    FlareManager::CleanupMaterial();
    EXPECT_EQ(centre, (Pixel{255, 0, 0, 255})) << "the flare, in its colour";
    EXPECT_EQ(ReadBack(1, 1), (Pixel{0, 0, 0, 255})) << "beyond it";
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// The splat shaders the content builder writes parse on the device, and the first pass finds the
// other two by the names it stores with them, as a loaded one does.
TEST_F(ForwardRenderingGLES, TheTerrainShadersParseAndTheFirstPassFindsItsDependencies) {
    Shader& add = MakeShader(kTerrainAddPassShaderSource);
    Shader& base = MakeShader(kTerrainBaseMapShaderSource);
    auto& first = Own(static_cast<Shader*>(Object::Produce(Shader::kClassID, 0, kMemBaseObject, kCreateObjectDefault)));
    first.TextAsset::SetScript(kTerrainFirstPassShaderSource);
    first.GetDependencies() = {PPtr<Shader>(add.GetInstanceID()), PPtr<Shader>(base.GetInstanceID())};
    DynamicArray<uint8_t> stored;
    ASSERT_TRUE(WriteObjectToVector(first, stored, 0) && ReadObjectFromVector(first, stored, 0));
    ShaderLang::ShaderLanguageServices::Install(true);
    first.OnLoaded(0);
    ShaderLang::ShaderLanguageServices::Install(false);
    for (Shader* shader : {&first, &add, &base})
        EXPECT_TRUE(shader->IsSupported()) << shader->GetShaderName();
    EXPECT_EQ(first.GetShaderName(), "Hidden/TerrainEngine/Splatmap/Lightmap-FirstPass");
    EXPECT_EQ(first.GetDependency("AddPassShader"), &add);
    EXPECT_EQ(first.GetDependency("BaseMapShader"), &base);
}

// A flat terrain 2 units below the camera, culled by the camera through the terrain manager and
// drawn in the one pass of its template's tint: the ground below the horizon, the clear colour above.
TEST_F(ForwardRenderingGLES, ATerrainDrawsItsPatchesBelowTheHorizon) {
    Shader& tint = MakeShader("Shader \"Test/TerrainTint\" { SubShader { Pass { SetTexture [_Dummy] { constantColor (0.45,0.62,0.3,1) combine constant } } } }");
    auto& data = Own(static_cast<TerrainData*>(
        Object::Produce(TerrainData::kClassID, 0, kMemBaseObject, kCreateObjectDefault)));
    data.GetHeightmap().Reset(1, Vector3f(1, 10, 1));
    data.GetHeightmap().RecomputeInvalidPatches();
    ITerrainManager* manager = GetITerrainManager();
    ASSERT_NE(manager, nullptr);
    TerrainInstance terrain(&MakeObject(Vector3f(-16, -2, 2)));
    terrain.SetTerrainData(PPtr<TerrainData>(data.GetInstanceID()));
    terrain.materialTemplate = PPtr<Material>(Own(Material::CreateMaterial(tint, 0)).GetInstanceID());
    terrain.OnEnable();
    manager->AddTerrainAndSetActive(&terrain);
    Camera& camera = AddComponent<Camera>(MakeObject(Vector3f::zero));
    camera.SetClearFlags(Camera::kClearSolidColor);
    camera.SetBackgroundColor(ColorRGBAf(0.0f, 0.0f, 0.25f, 1.0f));
    camera.SetFar(100.0f);
    GetRenderManager().RenderCameras();
    const Pixel ground = ReadBack(8, 2);
    const Pixel sky = ReadBack(8, 14);
    manager->RemoveTerrain(&terrain);
    terrain.OnDisable();
    terrain.Flush();
    ExpectPixelNear(ground, Pixel{115, 158, 77, 255}, "the ground in the template's tint");
    ExpectPixelNear(sky, Pixel{0, 0, 64, 255}, "above the horizon");
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

} // namespace
} // namespace Orvex
