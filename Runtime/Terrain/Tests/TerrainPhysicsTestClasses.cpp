/*
 * Registers the classes that terrain tests need to create objects by class ID, from textures and
 * shaders to the terrain collider and the dynamics test classes. Fixtures call it before they
 * produce an object.
 */
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/Dynamics/Tests/DynamicsTestClasses.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Renderers/MeshFilter.h"
#include "Runtime/Renderers/MeshRenderer.h"
#include "Runtime/Renderers/Renderer.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Renderers/WindZone.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Terrain/Tree.h"
#include "Runtime/Terrain/Tests/TerrainTestSupport.h"

#include <mutex>

namespace Orvex {

// Named here because no header of the collider is included, yet its callbacks are registered
// below.
ORVEX_DECLARE_CLASS(TerrainCollider)

void RegisterTerrainTestClasses() {
    // SetUp runs before each test, but registration must happen once in the process, so later
    // calls do nothing. A class newly needed by these tests belongs inside the lambda.
    static std::once_flag once;
    std::call_once(once, [] {
        RegisterTextureClassCallbacks();
        RegisterTexture2DClassCallbacks();
        // The renderers and materials of detail prototype meshes.
        RegisterShaderClassCallbacks();
        RegisterMaterialClassCallbacks();
        RegisterRendererClassCallbacks();
        RegisterMeshRendererClassCallbacks();
        RegisterMeshFilterClassCallbacks();
        // The detail renderer's cameras and its shaders found by name.
        RegisterCameraClassCallbacks();
        RegisterScriptMapperClassCallbacks();
        // The tree renderers' imposter atlas and their tree lights.
        RegisterRenderTextureClassCallbacks();
        RegisterLightClassCallbacks();
        RegisterTreeClassCallbacks();
        RegisterWindZoneClassCallbacks();
        RegisterTerrainDataClassCallbacks();
        RegisterTerrainColliderClassCallbacks();
        RegisterDynamicsTestClasses();
    });
}

} // namespace Orvex
