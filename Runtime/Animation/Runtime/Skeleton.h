// Runtime/Animation/Runtime/Skeleton.h
#pragma once
// A rig's node hierarchy as it lies in an avatar's memory (parents precede their children, node 0
// is the root, each node has a path-hash ID), its joint axes, and poses of one transform a node.
#include "Runtime/Animation/OffsetArray.h"
#include "Runtime/Animation/PoseRecords.h"

#include <cstdint>

namespace Orvex {

struct Node {
    int32_t m_ParentId = -1;
    int32_t m_AxesId = -1;

    static constexpr size_t kMinimumStoredSize = 8;
    static const char* GetTypeString() { return "Node"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        transfer.Transfer(m_ParentId, "m_ParentId");
        transfer.Transfer(m_AxesId, "m_AxesId");
    }
};

struct alignas(16) Limit {
    float4 m_Min;
    float4 m_Max;

    static const char* GetTypeString() { return "Limit"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        transfer.Transfer(m_Min, "m_Min");
        transfer.Transfer(m_Max, "m_Max");
    }
};

// A new element's limit is the empty range (min above max) until its stored one is read.
struct alignas(16) Axes {
    float4 m_PreQ{0.0f, 0.0f, 0.0f, 1.0f};
    float4 m_PostQ{0.0f, 0.0f, 0.0f, 1.0f};
    float4 m_Sgn{1.0f, 1.0f, 1.0f, 1.0f};
    Limit m_Limit{{1.0f, 1.0f, 1.0f, 1.0f}, {-1.0f, -1.0f, -1.0f, -1.0f}};
    float m_Length = 1.0f;
    uint32_t m_Type = 3;
    uint32_t m_Padding[2] = {};

    static constexpr size_t kMinimumStoredSize = 88;
    static constexpr size_t kBlobAlignment = 16;
    static const char* GetTypeString() { return "Axes"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        transfer.Transfer(m_PreQ, "m_PreQ");
        transfer.Transfer(m_PostQ, "m_PostQ");
        transfer.Transfer(m_Sgn, "m_Sgn");
        transfer.Transfer(m_Limit, "m_Limit");
        transfer.Transfer(m_Length, "m_Length");
        transfer.Transfer(m_Type, "m_Type");
    }
};

struct Skeleton {
    uint32_t m_NodeCount = 0;
    OffsetPtr<Node> m_Node;
    OffsetPtr<uint32_t> m_ID;
    OffsetArray<Axes> m_AxesArray;

    static const char* GetTypeString() { return "Skeleton"; }
    // The node count is stored as the count of both arrays; reading keeps the later one.
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer, kinvar::memory::Allocator& allocator) {
        TransferCountedOffsetArray(transfer, m_NodeCount, m_Node, "m_Node", allocator);
        uint32_t idCount = m_NodeCount;
        TransferCountedOffsetArray(transfer, idCount, m_ID, "m_ID", allocator);
        m_NodeCount = idCount;
        if (m_ID.IsNull() || m_Node.IsNull())
            m_NodeCount = 0;
        TransferOffsetArray(transfer, m_AxesArray, "m_AxesArray", allocator);
    }

    // The first node with the ID, or -1.
    int32_t FindNodeIndex(uint32_t id) const;
};

struct alignas(16) SkeletonPose {
    OffsetArray<xform> m_X;
    uint32_t m_Padding = 0;

    static const char* GetTypeString() { return "SkeletonPose"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer, kinvar::memory::Allocator& allocator) {
        TransferOffsetArray(transfer, m_X, "m_X", allocator);
    }
};

static_assert(sizeof(Node) == 8 && sizeof(Axes) == 96 && sizeof(Limit) == 32);
static_assert(sizeof(Skeleton) == 32 && sizeof(SkeletonPose) == 16);

// For each node of the source, the index of the first target node with the same ID, or -1.
void SkeletonBuildIndexArray(int32_t* indices, const Skeleton& source, const Skeleton& target);
// The inverse of such a map over the target's nodes, -1 where no source node maps; a later source
// node wins.
void SkeletonBuildReverseIndexArray(int32_t* reverse, const int32_t* indices, const Skeleton& source,
                                    const Skeleton& target);

// One identity transform a node; null when no memory.
SkeletonPose* CreateSkeletonPose(const Skeleton& skeleton, kinvar::memory::Allocator& allocator);
void DestroySkeletonPose(SkeletonPose* pose, kinvar::memory::Allocator& allocator);
// The first min(source, destination) transforms.
void SkeletonPoseCopy(const SkeletonPose& source, SkeletonPose& destination);
// destination[index[i]] = source[i] for i < count.
void SkeletonPoseCopyByIndex(const SkeletonPose& source, SkeletonPose& destination, uint32_t count,
                             const int32_t* index);
// The whole global pose in one pass over the nodes, parents first; node 0 is copied.
void SkeletonPoseComputeGlobal(const Skeleton& skeleton, const SkeletonPose& local, SkeletonPose& global);
// The node and its ancestors up to and including `stop` (to the root for a stop off the chain); the
// stop's parent is taken as already global. The Q forms touch rotations only.
void SkeletonPoseComputeGlobal(const Skeleton& skeleton, const SkeletonPose& local, SkeletonPose& global,
                               int32_t node, int32_t stop);
void SkeletonPoseComputeGlobalQ(const Skeleton& skeleton, const SkeletonPose& local, SkeletonPose& global,
                                int32_t node, int32_t stop);
void SkeletonPoseComputeLocal(const Skeleton& skeleton, const SkeletonPose& global, SkeletonPose& local,
                              int32_t node, int32_t stop);
void SkeletonPoseComputeLocalQ(const Skeleton& skeleton, const SkeletonPose& global, SkeletonPose& local,
                               int32_t node, int32_t stop);

struct ValueArray;

// Where a skeleton node's translation, rotation and scale go in a value array; -1 for none.
struct SkeletonNodeValueIndices {
    int32_t positionIndex = -1;
    int32_t rotationIndex = -1;
    int32_t scaleIndex = -1;
};

// Each node's pose transform into its value slots; slots and pose entries that do not exist are
// skipped.
void SkeletonPoseToValues(const Skeleton& skeleton, const SkeletonPose& pose,
                          const SkeletonNodeValueIndices* indices, ValueArray& values);
// The reverse: from `firstNode` on, each node's transform from its value slots, a component without
// one (-1) from the default pose; nodes that `humanReverse` (when given) maps to a human bone are
// left alone, the retargeted pose writes them.
void SkeletonPoseFromValues(const Skeleton& skeleton, const SkeletonPose& defaultPose,
                            const ValueArray& values, const SkeletonNodeValueIndices* indices,
                            SkeletonPose& pose, const int32_t* humanReverse, uint32_t firstNode);

} // namespace Orvex
