// Runtime/Animation/Tests/AnimatorSkinningTests.cpp
// What skinned meshes get of an animator through the module interface: its avatar's bones mapped
// only for an animator without transforms of its own, with the avatar named on a miss, and bone
// matrices from the default pose where the animator stands until the animator's own pose is ready.
#include "Runtime/Animation/Animator.h"
#include "Runtime/Animation/Avatar.h"
#include "Runtime/Animation/AvatarConstant.h"
#include "Runtime/Animation/GenericAnimationBindingCache.h"
#include "Runtime/Animation/Runtime/Skeleton.h"
#include "Runtime/Animation/Tests/AnimatorTestScene.h"
#include "Runtime/Animation/Tests/RecordPasses.h"
#include "Runtime/Core/Utilities/IAnimation.h"
#include "Runtime/Core/Utilities/ModuleInterfaces.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Tests/StoredRecordBytes.h"
#include "Runtime/ObjectModel/Transform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Orvex {
namespace {

// A rig "Rig" of three nodes in a chain: the root, "Bone0" at the root and "Bone0/Bone1" a unit up.
void ReadChainAvatar(Avatar& avatar) {
    // The arena backs the skeleton, both poses and the constant only until they are written out.
    // The avatar gets its data by reading the stored bytes, so nothing in the avatar should depend
    // on this arena.
    kinvar::memory::ChainedAllocator arena(4096);
    Skeleton& skeleton = ArenaChainSkeleton(arena, {0, ComputeAnimationCRC32("Bone0"), ComputeAnimationCRC32("Bone0/Bone1")});
    SkeletonPose* pose = CreateSkeletonPose(skeleton, arena);
    SkeletonPose* defaultPose = CreateSkeletonPose(skeleton, arena);
    ASSERT_TRUE(pose != nullptr && defaultPose != nullptr);
    // Node 2 is "Bone0/Bone1". This offset goes into the default pose only, and the bone height of
    // 1 expected by the default pose test comes from here.
    defaultPose->m_X[2].t = float4{0.0f, 1.0f, 0.0f, 0.0f};
    AvatarConstant* constant =
        CreateAvatarConstant(&skeleton, pose, defaultPose, nullptr, nullptr, -1, xform(), arena);
    ASSERT_NE(constant, nullptr);
    const std::vector<uint8_t> stored =
        WriteWith([&](BinaryTransferWriter& writer) { constant->Transfer(writer, arena); });
    StoredRecordBytes bytes;
    // The record holds the name, the byte size of the constant, the constant's own bytes and last
    // a string table count of 0.
    bytes.String("Rig").UInt32(static_cast<uint32_t>(stored.size()));
    for (uint8_t byte : stored)
        bytes.Byte(byte);
    bytes.Int32(0);
    ASSERT_TRUE(ReadObjectRecord(avatar, bytes.Get()));
    arena.ReleaseAll();
}

class AnimatorSkinning : public testing::Test {
protected:
    void SetUp() override {
        ReadChainAvatar(static_cast<Avatar&>(*m_Avatar));
        // A fatal assertion inside ReadChainAvatar leaves only that helper, so the fixture checks
        // for itself that a skeleton arrived.
        ASSERT_NE(static_cast<Avatar&>(*m_Avatar).GetAsset()->m_AvatarSkeleton.Get(), nullptr);
    }
    Animator& AddAnimator(bool hasTransformHierarchy) {
        auto* animator = static_cast<Animator*>(NewObject(Animator::kClassID).release());
        // Controller, avatar and hierarchy flag are set before AttachComponent, because attaching
        // to an active game object can already bind the animator.
        animator->SetController(PPtr<RuntimeAnimatorController>(m_Controller.Get().GetInstanceID()));
        animator->SetAvatar(PPtr<Avatar>(m_Avatar->GetInstanceID()));
        animator->SetHasTransformHierarchy(hasTransformHierarchy);
        m_Scene.Hero().AttachComponent(*animator);
        animator->OnLoaded(0);
        return *animator;
    }

    // The scene comes first because its constructor registers the test classes that the controller
    // and avatar need. Destruction runs the other way, so avatar and controller go while the
    // Hero's animators still exist.
    AnimatorScene m_Scene;
    AnimatorTestController m_Controller;
    ObjectHandle m_Avatar = NewObject(Avatar::kClassID);
};

TEST_F(AnimatorSkinning, OnlyAnAnimatorWithoutTransformsMapsBonesAndAMissNamesTheAvatar) {
    IAnimation& animation = *GetIAnimation();
    // The first two hashes are nodes 2 and 1 of the rig, and 12345 matches no node.
    const uint32_t hashes[] = {ComputeAnimationCRC32("Bone0/Bone1"), ComputeAnimationCRC32("Bone0"), 12345};
    // The 7s are no result of this rig, so a refused call that wrote to the output would show.
    int16_t nodes[3] = {7, 7, 7};
    EXPECT_FALSE(animation.BindBoneHashes(AddAnimator(true), hashes, 2, nodes)) << "its bones are transforms";
    EXPECT_EQ(nodes[0], 7);
    Animator& optimized = AddAnimator(false);
    EXPECT_TRUE(animation.BindBoneHashes(optimized, hashes, 2, nodes));
    // Results follow the order of the hashes asked for, not the order of the skeleton:
    // "Bone0/Bone1" gives 2, then "Bone0" gives 1.
    EXPECT_EQ(std::vector<int16_t>(nodes, nodes + 2), (std::vector<int16_t>{2, 1}));
    LoggedMessages logged;
    // Starting one hash later asks for "Bone0" and 12345, so a single miss among two hashes fails
    // the whole call.
    EXPECT_FALSE(animation.BindBoneHashes(optimized, hashes + 1, 2, nodes));
    ASSERT_EQ(logged.texts.size(), 1u);
    // Finding the text at position 0 makes this a prefix test. The message may go on after the
    // avatar's name.
    EXPECT_EQ(logged.texts[0].rfind("The input bones do not match the skeleton of the Avatar(Rig).", 0), 0u);
}

TEST_F(AnimatorSkinning, BeforeItsFirstEvaluationTheBonesStandInTheDefaultPoseWhereTheAnimatorIs) {
    IAnimation& animation = *GetIAnimation();
    m_Scene.Hero().GetTransformComponent()->SetPosition(Vector3f(5.0f, 0.0f, 0.0f));
    Animator& animator = AddAnimator(false);
    // No pose source exists before the first frame, which sends the matrix call below to the
    // avatar's default pose.
    EXPECT_EQ(animation.GetPoseSource(animator), nullptr);
    const int16_t nodes[] = {2};
    Matrix4x4f matrix;
    ASSERT_TRUE(animation.GetBoneWorldMatrices(animator, nodes, 1, &matrix));
    const Vector3f bone = matrix.GetPosition();
    // The Hero's position (5, 0, 0) plus the default offset (0, 1, 0) of node 2 gives x = 5 and y
    // = 1.
    EXPECT_FLOAT_EQ(bone.x, 5.0f);
    EXPECT_FLOAT_EQ(bone.y, 1.0f);
    m_Scene.RunFrame();
    EXPECT_NE(animation.GetPoseSource(animator), nullptr) << "the second pass made the global pose";
}

} // namespace
} // namespace Orvex
