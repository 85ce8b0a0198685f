// Runtime/Camera/Tests/ShadowSceneTest.h
#pragma once
#include "Runtime/Camera/CullResults.h"
#include "Runtime/Camera/Shadows/ShadowCasterCulling.h"
#include "Runtime/Camera/Tests/ShadowTest.h"
#include "Runtime/Camera/Tests/TestRenderer.h"

#include <memory>
#include <vector>

namespace Orvex {

// Quads in the renderer scene seen by a camera at the origin looking down +Z (60 degrees, far
// 100), with the shader language running and a material whose shader casts shadows.
class ShadowSceneTest : public ShadowTest {
protected:
    void SetUp() override;
    void TearDown() override;

    TestRenderer& AddRenderer(const Vector3f& centre, float halfSize = 0.5f, Material* material = nullptr);
    // The light's object turned by the angles (radians) from looking down +Z.
    Light& MakeTurnedLight(const char* name, int32_t type, const Vector3f& position, const Vector3f& angles);
    // Culls the camera, then the light's casters, and gathers them.
    void CullCasters(const Light& light);

    Camera* m_Camera = nullptr;
    Material* m_CasterMaterial = nullptr;
    std::vector<std::unique_ptr<TestRenderer>> m_Renderers;
    CullResults m_Results;
    VisibleIndexLists m_Lists;
    MinMaxAABB m_VisibleCasterBounds;
    ShadowCasterList m_Casters;
    ShadowCasterPartList m_Parts;
};

} // namespace Orvex
