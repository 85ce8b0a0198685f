#include "Runtime/Terrain/TreeDatabase.h"

#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Terrain/TerrainChangedFlags.h"
#include "Runtime/Terrain/TerrainData.h"

#include <vector>

namespace Orvex {

bool TreeDatabase::AddTree(const TreeInstance& tree) {
    if (tree.index < 0 || size_t(tree.index) >= m_Prototypes.size()) {
        ReportErrorFormat(0, "Cannot add tree instance: invalid prototype index %d", tree.index);
        return false;
    }
    m_Instances.push_back(tree);
    const Heightmap& heightmap = m_Owner->GetHeightmap();
    const float height = heightmap.GetSize().y;
    TreeInstance& added = m_Instances.back();
    added.position.y =
        height > 0 ? heightmap.GetInterpolatedHeight(added.position.x, added.position.z) / height : 0;
    m_Owner->UpdateUsers(kTerrainTreeInstances);
    return true;
}

int32_t TreeDatabase::RemoveTrees(float x, float z, float radius, int32_t prototypeIndex) {
    const float radiusSquared = radius * radius;
    const auto removed = [&](const TreeInstance& tree) {
        if (prototypeIndex != -1 && tree.index != prototypeIndex)
            return false;
        const float dx = tree.position.x - x, dz = tree.position.z - z;
        return dx * dx + dz * dz <= radiusSquared;
    };
    const auto count = std::erase_if(m_Instances, removed);
    if (count != 0)
        m_Owner->UpdateUsers(kTerrainTreeInstances);
    return int32_t(count);
}

} // namespace Orvex
