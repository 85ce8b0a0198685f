#include "Runtime/Terrain/TerrainShaderLookup.h"

#include "Runtime/Shaders/ScriptMapper.h"

#include <cstddef>
#include <optional>

namespace Orvex {

void ReportMissingTerrainShaders(MissingShadersReporter reporter) {
    // By the map's instance ID, 0 without one: instance IDs are never given twice.
    static std::optional<int32_t> s_ReportedForMap[2];
    std::optional<int32_t>& reported = s_ReportedForMap[static_cast<size_t>(reporter)];
    const ScriptMapper* mapper = GetScriptMapper();
    const int32_t map = mapper != nullptr ? mapper->GetInstanceID() : 0;
    if (reported == map)
        return;
    reported = map;
    ReportLogMessage(kMissingTerrainShadersMessage, 0, __FILE__, __LINE__, kLogError, 0, 0);
}

} // namespace Orvex
