// Runtime/Animation/Runtime/Skeleton.cpp
#include "Runtime/Animation/Runtime/Skeleton.h"

#include "Runtime/Animation/Runtime/ValueArray.h"
#include "Runtime/Animation/Runtime/XForm.h"

#include <algorithm>
#include <new>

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

// `indices` needs room for one entry per source node. A source without IDs writes nothing, so the
// entries keep what they held.
void SkeletonBuildIndexArray(int32_t* indices, const Skeleton& source, const Skeleton& target) {
    const uint32_t* ids = source.m_ID.Get();
    for (uint32_t i = 0; ids != nullptr && i < source.m_NodeCount; ++i)
        indices[i] = target.FindNodeIndex(ids[i]);
}

// Indices {2, -1, 0} into a target of four nodes give {2, -1, 0, -1}. An entry other than -1 must
// be below the target's node count, since it is used as an index unchecked.
void SkeletonBuildReverseIndexArray(int32_t* reverse, const int32_t* indices, const Skeleton& source,
                                    const Skeleton& target) {
    std::fill(reverse, reverse + target.m_NodeCount, -1);
    for (uint32_t i = 0; i < source.m_NodeCount; ++i)
        if (indices[i] != -1)
            reverse[indices[i]] = static_cast<int32_t>(i);
}

SkeletonPose* CreateSkeletonPose(const Skeleton& skeleton, kinvar::memory::Allocator& allocator) {
    void* memory = allocator.Allocate(sizeof(SkeletonPose), 16);
    if (memory == nullptr)
        return nullptr;
    auto* pose = new (memory) SkeletonPose();
    // A skeleton without nodes still gets a pose, with an empty transform array.
    if (skeleton.m_NodeCount == 0)
        return pose;
    void* transforms = allocator.Allocate(sizeof(xform) * skeleton.m_NodeCount, 16);
    if (transforms == nullptr) {
        // The pose is already allocated at this point and would leak if the second allocation
        // failed without this.
        allocator.Deallocate(pose);
        return nullptr;
    }
    auto* x = static_cast<xform*>(transforms);
    // The allocator returns raw memory, so each transform is constructed in place before the array
    // is published in the pose.
    for (uint32_t i = 0; i < skeleton.m_NodeCount; ++i)
        new (x + i) xform();
    pose->m_X.size = skeleton.m_NodeCount;
    pose->m_X.data.Set(x);
    return pose;
}

// Takes the allocator that created the pose. The transforms go first because their pointer is read
// out of the pose itself.
void DestroySkeletonPose(SkeletonPose* pose, kinvar::memory::Allocator& allocator) {
    if (pose == nullptr)
        return;
    if (!pose->m_X.data.IsNull())
        allocator.Deallocate(pose->m_X.data.Get());
    allocator.Deallocate(pose);
}

void SkeletonPoseCopy(const SkeletonPose& source, SkeletonPose& destination) {
    std::copy(source.m_X.begin(), source.m_X.begin() + std::min(source.m_X.size, destination.m_X.size),
              destination.m_X.begin());
}

// No bounds are checked: the source needs `count` transforms and each index must name a
// destination node. A -1 is not skipped here, unlike in SkeletonBuildReverseIndexArray.
void SkeletonPoseCopyByIndex(const SkeletonPose& source, SkeletonPose& destination, uint32_t count,
                             const int32_t* index) {
    for (uint32_t i = 0; i < count; ++i)
        destination.m_X[static_cast<uint32_t>(index[i])] = source.m_X[i];
}

namespace {

int32_t ParentOf(const Skeleton& skeleton, int32_t node) {
    return skeleton.m_Node.Get()[node].m_ParentId;
}

// A const pose still yields a writable transform, so the compiler does not stop a chain walk from
// writing to its source pose.
xform& At(const SkeletonPose& pose, int32_t node) {
    return pose.m_X[static_cast<uint32_t>(node)];
}

// Normalizing at each node keeps rounding errors from building up in the rotation down a long
// chain.
void GlobalRotation(xform& global, const xform& parent, const xform& local) {
    global.q = QuatNormalize(QuatMul(parent.q, local.q));
}

void LocalRotation(xform& local, const xform& parent, const xform& global) {
    local.q = QuatNormalize(QuatMul(QuatConj(parent.q), global.q));
}

// `combine(target, parent, source)` writes a non-root node; a root copies what the walk carries.
template <class Combine, class Copy>
void GlobalChain(const Skeleton& skeleton, const SkeletonPose& local, SkeletonPose& global, int32_t node,
                 int32_t stop, Combine combine, Copy copy) {
    // The parent's index decides the case: a root has nothing to combine with and ends the
    // recursion whatever `stop` is.
    const int32_t parent = ParentOf(skeleton, node);
    if (parent == -1) {
        copy(At(global, node), At(local, node));
        return;
    }
    // The parent's global has to be finished before this node uses it. In a chain 0-1-2-3, node 3
    // with stop 2 computes 2 from the stored global of 1, then 3.
    if (node != stop)
        GlobalChain(skeleton, local, global, parent, stop, combine, copy);
    combine(At(global, node), At(global, parent), At(local, node));
}

template <class Combine, class Copy>
void LocalChain(const Skeleton& skeleton, const SkeletonPose& global, SkeletonPose& local, int32_t node,
                int32_t stop, Combine combine, Copy copy) {
    // Each step reads globals and writes a local, so no step depends on another and a plain loop
    // upward will do where GlobalChain has to recurse.
    for (;;) {
        const int32_t parent = ParentOf(skeleton, node);
        if (parent == -1) {
            copy(At(local, node), At(global, node));
            return;
        }
        combine(At(local, node), At(global, parent), At(global, node));
        // Tested after the write, so the stop node gets its local too; with node equal to stop
        // exactly one is computed.
        if (node == stop)
            return;
        node = parent;
    }
}

void CopyTransform(xform& to, const xform& from) {
    to = from;
}

// Translation and scale of the target stay, which keeps the Q walks to rotations at the root as
// well.
void CopyRotation(xform& to, const xform& from) {
    to.q = from.q;
}

} // namespace

// Relies on parents having lower indices than their children, so a parent's global is ready when
// read. Node 0 is copied without a count check, so both poses need at least one transform.
void SkeletonPoseComputeGlobal(const Skeleton& skeleton, const SkeletonPose& local, SkeletonPose& global) {
    global.m_X[0] = local.m_X[0];
    for (uint32_t i = 1; i < skeleton.m_NodeCount; ++i)
        global.m_X[i] = XFormMul(At(global, ParentOf(skeleton, static_cast<int32_t>(i))), local.m_X[i]);
}

void SkeletonPoseComputeGlobal(const Skeleton& skeleton, const SkeletonPose& local, SkeletonPose& global,
                               int32_t node, int32_t stop) {
    GlobalChain(
        skeleton, local, global, node, stop,
        [](xform& to, const xform& parent, const xform& from) { to = XFormMul(parent, from); },
        CopyTransform);
}

void SkeletonPoseComputeGlobalQ(const Skeleton& skeleton, const SkeletonPose& local, SkeletonPose& global,
                                int32_t node, int32_t stop) {
    GlobalChain(skeleton, local, global, node, stop, GlobalRotation, CopyRotation);
}

// Undoes the global walk node by node: the parent's inverse times the node's global. The global
// pose must already hold the parent of each node visited, the stop's parent included.
void SkeletonPoseComputeLocal(const Skeleton& skeleton, const SkeletonPose& global, SkeletonPose& local,
                              int32_t node, int32_t stop) {
    LocalChain(
        skeleton, global, local, node, stop,
        [](xform& to, const xform& parent, const xform& from) { to = XFormInvMul(parent, from); },
        CopyTransform);
}

void SkeletonPoseComputeLocalQ(const Skeleton& skeleton, const SkeletonPose& global, SkeletonPose& local,
                               int32_t node, int32_t stop) {
    LocalChain(skeleton, global, local, node, stop, LocalRotation, CopyRotation);
}

namespace {

// A slot past the end is dropped like -1, so indices built for a larger value array do not write
// outside this one.
void StoreIfPresent(const OffsetArray<float4>& slots, int32_t index, const float4& value) {
    if (index >= 0 && static_cast<uint32_t>(index) < slots.size)
        slots[static_cast<uint32_t>(index)] = value;
}

// A slot outside the array counts as none.
const float4& LoadOrDefault(const OffsetArray<float4>& slots, int32_t index, const float4& fallback) {
    return index >= 0 && static_cast<uint32_t>(index) < slots.size ? slots[static_cast<uint32_t>(index)]
                                                                   : fallback;
}

} // namespace

void SkeletonPoseToValues(const Skeleton& skeleton, const SkeletonPose& pose,
                          const SkeletonNodeValueIndices* indices, ValueArray& values) {
    // A pose shorter than the skeleton limits the loop; `indices` has no size of its own and must
    // cover this many nodes.
    const uint32_t count = std::min(skeleton.m_NodeCount, pose.m_X.size);
    for (uint32_t i = 0; indices != nullptr && i < count; ++i) {
        const xform& x = pose.m_X[i];
        StoreIfPresent(values.m_PositionValues, indices[i].positionIndex, x.t);
        StoreIfPresent(values.m_QuaternionValues, indices[i].rotationIndex, x.q);
        StoreIfPresent(values.m_ScaleValues, indices[i].scaleIndex, x.s);
    }
}

void SkeletonPoseFromValues(const Skeleton& skeleton, const SkeletonPose& defaultPose,
                            const ValueArray& values, const SkeletonNodeValueIndices* indices,
                            SkeletonPose& pose, const int32_t* humanReverse, uint32_t firstNode) {
    // The default pose counts too, since its entry is read for each node written. A `firstNode` at
    // or past the count changes nothing.
    const uint32_t count = std::min({skeleton.m_NodeCount, pose.m_X.size, defaultPose.m_X.size});
    for (uint32_t i = firstNode; indices != nullptr && i < count; ++i) {
        // `humanReverse` is indexed by this skeleton's nodes and needs an entry for each one
        // visited.
        if (humanReverse != nullptr && humanReverse[i] != -1)
            continue;
        const xform& fallback = defaultPose.m_X[i];
        xform& x = pose.m_X[i];
        // Each component falls back separately: a node with rotation slot 4 and -1 for the others
        // takes its rotation from the values and its position and scale from the default pose.
        x.t = LoadOrDefault(values.m_PositionValues, indices[i].positionIndex, fallback.t);
        x.q = LoadOrDefault(values.m_QuaternionValues, indices[i].rotationIndex, fallback.q);
        x.s = LoadOrDefault(values.m_ScaleValues, indices[i].scaleIndex, fallback.s);
    }
}

} // namespace Orvex
