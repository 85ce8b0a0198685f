// Runtime/Animation/Runtime/Skeleton.cpp
#include "Runtime/Animation/Runtime/Skeleton.h"

namespace Orvex {

int32_t Skeleton::FindNodeIndex(uint32_t id) const {
    const uint32_t* ids = m_ID.Get();
    if (ids == nullptr)
        return -1;
    for (uint32_t i = 0; i < m_NodeCount; ++i)
        if (ids[i] == id)
            return static_cast<int32_t>(i);
    return -1;
}

void SkeletonBuildIndexArray(int32_t* indices, const Skeleton& source, const Skeleton& target) {
    const uint32_t* ids = source.m_ID.Get();
    for (uint32_t i = 0; ids != nullptr && i < source.m_NodeCount; ++i)
        indices[i] = target.FindNodeIndex(ids[i]);
}

} // namespace Orvex
