// Runtime/Animation/Tests/HumanTestData.h
#pragma once
// A small standing humanoid made by hand for the retargeting and IK tests and benchmarks: y up,
// facing +z, its right side at +x, every bone of the body model but toes and jaw mapped, each
// joint's axes along its bone so muscle values are plain angles; with an avatar whose skeleton
// puts the human under an extra root and carries a prop node the human does not have.
#include "Runtime/Animation/AvatarConstant.h"
#include "Runtime/Animation/ChainedAllocator.h"
#include "Runtime/Animation/Runtime/EvaluationRecords.h"

#include <cstdint>
#include <vector>

namespace Orvex {

// The rotation by the angle about a unit axis.
float4 TestAxisRotation(const float4& axis, float degrees);

class TestHuman {
public:
    // Human skeleton nodes, in parent-first order; node 0 is the human's root.
    static constexpr uint32_t kNodeCount = 22;
    // Avatar nodes: 0 the avatar root, 1 the human's root, then the human's nodes 1.. in order,
    // and last a prop below the right hand. `missingNode` names a human node the avatar leaves out.
    explicit TestHuman(int32_t missingNode = -1);
    ~TestHuman();
    TestHuman(const TestHuman&) = delete;
    TestHuman& operator=(const TestHuman&) = delete;

    Human& GetHuman() const { return *m_Human; }
    const Skeleton& GetSkeleton() const { return *m_Skeleton; }
    AvatarConstant& GetAvatar() { return *m_Avatar; }
    int32_t Node(int32_t bone) const { return m_Human->m_HumanBoneIndex[static_cast<size_t>(bone)]; }
    // A pose of the human skeleton, every node at the identity.
    SkeletonPose& NewPose();
    kinvar::memory::ChainedAllocator& GetArena() { return m_Arena; }

private:
    kinvar::memory::ChainedAllocator m_Arena{1 << 16};
    Skeleton* m_Skeleton = nullptr;
    Human* m_Human = nullptr;
    AvatarConstant* m_Avatar = nullptr;
};

// The evaluation records of the test human's avatar, with their memory and workspace.
struct TestHumanRecords {
    explicit TestHumanRecords(TestHuman& human);
    ~TestHumanRecords() { arena.ReleaseAll(); }
    TestHumanRecords(const TestHumanRecords&) = delete;
    TestHumanRecords& operator=(const TestHumanRecords&) = delete;

    kinvar::memory::ChainedAllocator arena{1 << 16};
    AvatarEvalInput* input = nullptr;
    AvatarEvalOutput* output = nullptr;
    AvatarMemory* memory = nullptr;
    AvatarEvalWorkspace* workspace = nullptr;
};

} // namespace Orvex
