#include "Runtime/Dynamics/Tests/DynamicsTestClasses.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Terrain/Tests/TerrainTestSupport.h"

#include <mutex>

namespace Orvex {

ORVEX_DECLARE_CLASS(TerrainCollider)

void RegisterTerrainTestClasses() {
    static std::once_flag once;
    std::call_once(once, [] {
        RegisterTextureClassCallbacks();
        RegisterTexture2DClassCallbacks();
        RegisterTerrainDataClassCallbacks();
        RegisterTerrainColliderClassCallbacks();
        RegisterDynamicsTestClasses();
    });
}

} // namespace Orvex
