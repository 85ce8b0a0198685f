// Runtime/Animation/Tests/RootMotionBoneTests.cpp
#include "Runtime/Animation/AnimatorBindings.h"
#include "Runtime/Animation/AvatarConstant.h"
#include "Runtime/Animation/ChainedAllocator.h"
#include "Runtime/Animation/KinvarAllocator.h"
#include "Runtime/Animation/Runtime/RootMotionBone.h"
#include "Runtime/Animation/Tests/ControllerTestData.h"

#include <gtest/gtest.h>

namespace Orvex {
namespace {

constexpr float kHalfSqrt2 = 0.70710678f;

// Avatar nodes: the root, the hips (the root-motion bone, its translation and rotation animated
// in value slot 0) and a leg; the root-motion chain is the root and the hips.
class RootBone : public ::testing::Test {
protected:
    void SetUp() override {
        Skeleton& avatarSkeleton = ArenaChainSkeleton(arena, {1, 2, 3});
        Skeleton& chain = ArenaChainSkeleton(arena, {1, 2});
        rest = ArenaNew<SkeletonPose>(arena);
        ArenaFill(arena, rest->m_X, std::vector<xform>(3));
        rest->m_X[1].t = {0.0f, 5.0f, 0.0f, 0.0f};
        rest->m_X[1].s = {2.0f, 2.0f, 2.0f, 0.0f};
        avatar = CreateAvatarConstant(&avatarSkeleton, rest, nullptr, nullptr, &chain, 1, xform(), allocator);
        workspace = CreateAvatarEvalWorkspace(*avatar, allocator);
        slots[1] = {0, 0, -1};
        context.avatar = avatar;
        context.nodeValueIndices = slots;
        context.nodeCount = 3;
        values = ArenaNew<ValueArray>(arena);
        ArenaFill(arena, values->m_PositionValues, {float4{2.0f, 0.0f, 0.0f, 0.0f}});
        ArenaFill(arena, values->m_QuaternionValues, {float4{0.0f, 0.0f, 0.0f, 1.0f}});
        ArenaFill(arena, values->m_ScaleValues, {float4{7.0f, 7.0f, 7.0f, 0.0f}});
    }
    void TearDown() override {
        DestroyAvatarEvalWorkspace(workspace, allocator);
        DestroyAvatarConstant(avatar, allocator);
        arena.ReleaseAll();
    }

    void ToMotionSpace(const xform& motion) {
        RootBoneValuesToMotionSpace(context, motion, *values, *workspace->m_RootPoseA,
                                    *workspace->m_RootPoseB);
    }

    kinvar::memory::ChainedAllocator arena{4096};
    kinvar::memory::KinvarAllocator allocator{kMemAnimation};
    SkeletonPose* rest = nullptr;
    AvatarConstant* avatar = nullptr;
    AvatarEvalWorkspace* workspace = nullptr;
    SkeletonNodeValueIndices slots[3];
    AvatarValueBinding context;
    ValueArray* values = nullptr;
};

TEST_F(RootBone, ABoneUnderTheRootTakesTheMotionsInverseOfItsOldGlobalTransform) {
    // Motion: one along x, a quarter turn about y; the hips stood at (2, 0, 0) unturned.
    xform motion;
    motion.t = {1.0f, 0.0f, 0.0f, 0.0f};
    motion.q = {0.0f, kHalfSqrt2, 0.0f, kHalfSqrt2};
    ToMotionSpace(motion);
    const float4 t = values->m_PositionValues[0];
    const float4 q = values->m_QuaternionValues[0];
    EXPECT_NEAR(t.x, 0.0f, 1e-5f);
    EXPECT_NEAR(t.y, 0.0f, 1e-5f);
    EXPECT_NEAR(t.z, 1.0f, 1e-5f);
    EXPECT_NEAR(q.y, -kHalfSqrt2, 1e-5f);
    EXPECT_NEAR(q.w, kHalfSqrt2, 1e-5f);
    // The scale is not animated: its slot stays, and the chain's root goes back to identity.
    EXPECT_EQ(values->m_ScaleValues[0].x, 7.0f);
    EXPECT_EQ(workspace->m_RootPoseA->m_X[0].t.x, 0.0f);
    EXPECT_EQ(workspace->m_RootPoseA->m_X[1].s.x, 2.0f);
}

TEST_F(RootBone, TheIdentityMotionLeavesTheValuesAndAnUnanimatedTranslationTakesTheRestPose) {
    values->m_QuaternionValues[0] = {0.0f, 0.0f, 0.6f, 0.8f};
    ToMotionSpace(xform());
    EXPECT_NEAR(values->m_PositionValues[0].x, 2.0f, 1e-6f);
    EXPECT_NEAR(values->m_QuaternionValues[0].z, 0.6f, 1e-6f);
    EXPECT_NEAR(values->m_QuaternionValues[0].w, 0.8f, 1e-6f);

    // Without its translation slot the bone stands at the rest pose's (0, 5, 0): a shift of the
    // chain's root by (0, 1, 0) leaves it (0, 4, 0) in its own space, and no slot is written.
    slots[1].positionIndex = -1;
    xform motion;
    motion.t = {0.0f, 1.0f, 0.0f, 0.0f};
    ToMotionSpace(motion);
    EXPECT_NEAR(workspace->m_RootPoseA->m_X[1].t.y, 4.0f, 1e-5f);
    EXPECT_NEAR(values->m_PositionValues[0].x, 2.0f, 1e-6f);
    EXPECT_NEAR(values->m_PositionValues[0].y, 0.0f, 1e-6f);
}

TEST_F(RootBone, ALeafsStartStopAndCurrentValuesEachGoUnderTheirOwnMotion) {
    ControllerEvalWorkspace controller;
    ValueArray& start = *ArenaNew<ValueArray>(arena);
    ValueArray& stop = *ArenaNew<ValueArray>(arena);
    for (ValueArray* v : {&start, &stop}) {
        ArenaFill(arena, v->m_PositionValues, {float4{2.0f, 0.0f, 0.0f, 0.0f}});
        ArenaFill(arena, v->m_QuaternionValues, {float4{0.0f, 0.0f, 0.0f, 1.0f}});
    }
    controller.m_StartValues = &start;
    controller.m_StopValues = &stop;
    workspace->m_ControllerWorkspace = &controller;
    MotionOutput motion;
    motion.m_MotionStartX.t.x = 1.0f;
    motion.m_MotionStopX.t.x = 2.0f;
    motion.m_MotionX.t.x = 0.5f;
    RootBoneValuesRelativeToMotion(context, motion, *values, *workspace);
    workspace->m_ControllerWorkspace = nullptr;
    EXPECT_NEAR(start.m_PositionValues[0].x, 1.0f, 1e-6f);
    EXPECT_NEAR(stop.m_PositionValues[0].x, 0.0f, 1e-6f);
    EXPECT_NEAR(values->m_PositionValues[0].x, 1.5f, 1e-6f);
}

} // namespace
} // namespace Orvex
