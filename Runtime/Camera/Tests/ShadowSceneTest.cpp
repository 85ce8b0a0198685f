/*
 * Sets up a small scene of renderers and runs shadow caster culling on it. A test adds renderers,
 * makes a light and calls CullCasters, which culls the camera first because the light's culling
 * needs the shadow data from that step, and leaves the outcome in m_Casters and m_Parts.
 */
#include "Runtime/Camera/Tests/ShadowSceneTest.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Transform.h"
#include "Runtime/Renderers/RendererScene.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ShaderLangModule.h"
#include "Runtime/Shaders/ShaderLangServices.h"

namespace Orvex {

void ShadowSceneTest::SetUp() {
    ShadowTest::SetUp();
    // The services are installed before the shader language starts and removed after it is cleaned
    // up, and the material made below needs both.
    ShaderLang::InstallShaderLangServices();
    ShaderLang::InitializeShaderLang();
    m_Camera = &MakeCamera("eye");
    m_Camera->SetFieldOfView(60.0f);
    m_Camera->SetFar(100.0f);
    m_CasterMaterial = &MakeLightModeMaterial({"FORWARDBASE", "SHADOWCASTER"});
}

void ShadowSceneTest::TearDown() {
    // Renderers leave the scene before they are destroyed, so that it holds no dangling entries.
    for (auto& renderer : m_Renderers)
        LeaveRendererScene(*renderer);
    m_Renderers.clear();
    m_Results = CullResults();
    ShadowTest::TearDown();
    ShaderLang::CleanupShaderLang();
    ShaderLang::RemoveShaderLangServices();
}

TestRenderer& ShadowSceneTest::AddRenderer(const Vector3f& centre, float halfSize, Material* material) {
    // Held through a pointer, so the returned reference stays valid when the vector grows.
    m_Renderers.push_back(std::make_unique<TestRenderer>(centre, halfSize));
    TestRenderer& renderer = *m_Renderers.back();
    renderer.AddMaterial(PPtr<Material>((material != nullptr ? material : m_CasterMaterial)->GetInstanceID()));
    JoinRendererScene(renderer);
    return renderer;
}

Light& ShadowSceneTest::MakeTurnedLight(const char* name, int32_t type, const Vector3f& position,
                                        const Vector3f& angles) {
    Light& light = MakeLight(name, type, position);
    light.GetGameObject()->GetTransformComponent()->SetRotation(EulerToQuaternion(angles));
    return light;
}

void ShadowSceneTest::CullCasters(const Light& light) {
    m_Results = CullResults();
    m_Camera->Cull(m_Results);
    // The shadow data is dereferenced below, so a failed cull has to stop here.
    ASSERT_TRUE(m_Results.isValid && m_Results.shadowCullData != nullptr);
    // Emptied so that a second call in the same test doesn't add to the first one's casters.
    m_VisibleCasterBounds = MinMaxAABB();
    m_Casters.clear();
    m_Parts.clear();
    CullShadowCasters(light, *m_Results.shadowCullData, false, m_Lists);
    GatherShadowCasters(light, *m_Results.shadowCullData, m_Lists, m_VisibleCasterBounds, m_Casters, m_Parts);
}

} // namespace Orvex
