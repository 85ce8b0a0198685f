// Runtime/Animation/Runtime/Skeleton.cpp
#include "Runtime/Animation/Runtime/Skeleton.h"

#include "Runtime/Animation/Runtime/ValueArray.h"

#include <algorithm>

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

namespace {

void StoreIfPresent(const OffsetArray<float4>& slots, int32_t index, const float4& value) {
    if (index >= 0 && static_cast<uint32_t>(index) < slots.size)
        slots[static_cast<uint32_t>(index)] = value;
}

} // namespace

void SkeletonPoseToValues(const Skeleton& skeleton, const SkeletonPose& pose, const SkeletonNodeValueIndices* indices,
                          ValueArray& values) {
    const uint32_t count = std::min(skeleton.m_NodeCount, pose.m_X.size);
    for (uint32_t i = 0; indices != nullptr && i < count; ++i) {
        const xform& x = pose.m_X[i];
        StoreIfPresent(values.m_PositionValues, indices[i].positionIndex, x.t);
        StoreIfPresent(values.m_QuaternionValues, indices[i].rotationIndex, x.q);
        StoreIfPresent(values.m_ScaleValues, indices[i].scaleIndex, x.s);
    }
}

} // namespace Orvex
