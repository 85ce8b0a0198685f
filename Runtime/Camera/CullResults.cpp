#include "Runtime/Camera/CullResults.h"

namespace Orvex {

const int32_t* CullResults::GetObjectLights(size_t node, int32_t& count) const {
    if (node + 1 >= objectLightOffsets.size()) {
        count = 0;
        return nullptr;
    }
    count = objectLightOffsets[node + 1] - objectLightOffsets[node];
    return objectLightIndices.data() + objectLightOffsets[node];
}

} // namespace Orvex
