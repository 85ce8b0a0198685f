/*
 * Registers the terrain data, script mapper and camera test classes, once however many fixtures
 * call it, before any of their objects are made.
 */
#include "Runtime/Camera/Tests/CameraTestEnvironment.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Terrain/Tests/TerrainTestSupport.h"

#include <mutex>

namespace Orvex {

void RegisterTerrainRenderTestClasses() {
    static std::once_flag once;
    std::call_once(once, [] {
        RegisterTerrainDataClassCallbacks();
        RegisterScriptMapperClassCallbacks();
        RegisterCameraTestClasses();
    });
}

} // namespace Orvex
