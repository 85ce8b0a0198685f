// Runtime/Terrain/TerrainShaderLookup.h
#pragma once
// What the terrain's renderers share when they find their shaders and properties by name.
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/GfxDevice/FastPropertyName.h"

#include <cstdint>

namespace Orvex {

inline int32_t TerrainPropertyID(const char* name) {
    int32_t id = FastPropertyName::kNotInitialised;
    FastPropertyName::Init(id, name);
    return id;
}

// The name ids of one renderer's set of properties, looked up at first use and again after the
// name table's clean-up, after which the names have other ids.
template <class PropertySet>
const PropertySet& TerrainPropertyIDs() {
    static PropertySet ids;
    static uint32_t cleanups = FastPropertyName::GetCleanupCount();
    if (cleanups != FastPropertyName::GetCleanupCount()) {
        ids = PropertySet();
        cleanups = FastPropertyName::GetCleanupCount();
    }
    return ids;
}

inline constexpr const char* kMissingTerrainShadersMessage =
    "Unable to find shaders used for the terrain engine. Please include Nature/Terrain/Diffuse shader in "
    "Graphics settings.";

// Every camera's renderer set makes its own renderers: the log hears of missing shaders once for the
// shader map they are missing from. The game keeps one map; another map (a test's) is heard of anew.
// The detail and tree renderers share one record, the splat materials keep their own.
enum class MissingShadersReporter { kRenderers, kSplatMaterials };
void ReportMissingTerrainShaders(MissingShadersReporter reporter = MissingShadersReporter::kRenderers);

} // namespace Orvex
