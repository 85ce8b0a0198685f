// Runtime/Animation/Tests/KinvarAnimationTests.cpp
#include "Runtime/Animation/KinvarAnimation.h"

#include "Runtime/Animation/AvatarConstant.h"
#include "Runtime/Animation/Runtime/Skeleton.h"
#include "Runtime/Animation/Tests/AnimationTestClasses.h"
#include "Runtime/Animation/Tests/ControllerTestData.h"
#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Core/Utilities/ModuleInterfaces.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Transform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace Orvex {
namespace {

// The log hook is a plain function without a context argument, so what it records has to go in a
// global.
std::vector<std::string> g_SkinLogEntries;

void RecordSkinLogEntry(const char* message, const char*, LogType) {
    g_SkinLogEntries.push_back(message);
}

// Catches log messages for the length of a scope. It starts from an empty list and clears the hook
// at the end instead of restoring an earlier one, so two must not overlap.
struct SkinLogEntries {
    SkinLogEntries() {
        g_SkinLogEntries.clear();
        SetLogEntryHook(&RecordSkinLogEntry);
    }
    ~SkinLogEntries() { SetLogEntryHook(nullptr); }
};

// Compared with the logged message in full, so the line breaks and spacing count too.
const char* const kBonesMismatch = "The input bones do not match the skeleton of the Avatar(Rig).\nPlease check if the "
                              "Avatar is generated in optimized mode, or if the Avatar is valid for the attached "
                              "SkinnedMeshRenderer.";

void ExpectSkinnedPoint(const Matrix4x4f& m, const Vector3f& p, const Vector3f& expected, const char* what) {
    const Vector3f got = m.MultiplyPoint3(p);
    EXPECT_NEAR(got.x, expected.x, 1e-5f) << what;
    EXPECT_NEAR(got.y, expected.y, 1e-5f) << what;
    EXPECT_NEAR(got.z, expected.z, 1e-5f) << what;
}

TEST(KinvarAnimation, MapsBoneHashesToSkeletonNodesAndStopsAtTheFirstMissingOne) {
    kinvar::memory::ChainedAllocator arena(4096);
    const Skeleton& skeleton = ArenaChainSkeleton(arena, {10, 20, 30});
    struct Case {
        std::vector<uint32_t> hashes;
        bool mapped;
        std::vector<int16_t> expected;
    };
    const Case cases[] = {
        {{}, true, {7, 7, 7}},
        {{30, 10, 20}, true, {2, 0, 1}},
        // The later entries keep what they held.
        {{20, 99, 10}, false, {1, -1, 7}},
    };
    for (const Case& c : cases) {
        SkinLogEntries logged;
        // The 7s are markers: an entry that still holds 7 was not written.
        std::vector<int16_t> output(3, 7);
        EXPECT_EQ(KinvarAnimation::MapBonesToSkeleton(skeleton, c.hashes.data(), static_cast<int32_t>(c.hashes.size()),
                                                      output.data(), "Rig", 0),
                  c.mapped);
        EXPECT_EQ(output, c.expected);
        // A failed mapping logs exactly one message, and a successful one, the empty list
        // included, logs none.
        EXPECT_EQ(g_SkinLogEntries, c.mapped ? std::vector<std::string>{} : std::vector<std::string>{kBonesMismatch});
    }
    arena.ReleaseAll();
}

// Node 65,535 would be stored as 0xFFFF, the "not found" index.
TEST(KinvarAnimation, RefusesSkeletonsTooLargeForSixteenBitSkinIndices) {
    kinvar::memory::ChainedAllocator arena(1 << 20);
    // The two counts lie on either side of the limit: 65,534 nodes are accepted and 65,535
    // refused.
    for (uint32_t nodes : {0xFFFEu, 0xFFFFu}) {
        std::vector<uint32_t> ids(nodes);
        for (uint32_t i = 0; i < nodes; ++i)
            ids[i] = 1000 + i;
        const Skeleton& skeleton = ArenaChainSkeleton(arena, ids);
        // This is node 0's ID, found at once in either skeleton, so a refusal can come from the
        // node count alone.
        const uint32_t hash = 1000;
        int16_t output = 7;
        SkinLogEntries logged;
        const bool mapped = KinvarAnimation::MapBonesToSkeleton(skeleton, &hash, 1, &output, "Rig", 0);
        EXPECT_EQ(mapped, nodes < 0xFFFF) << nodes;
        EXPECT_EQ(g_SkinLogEntries.size(), mapped ? 0u : 1u) << nodes;
    }
    arena.ReleaseAll();
}

// A global pose of two nodes: node 0 at (1, 2, 3), turned a quarter about z by an unnormalized
// rotation, scaled 2; node 1 at (0, 5, 0).
struct TwoNodePose {
    TwoNodePose() {
        // Fields are translation, rotation, scale. The rotation (0, 0, 2, 2) normalizes to (0, 0,
        // 0.7071, 0.7071), a quarter turn; used as it stands, its length would distort the matrix.
        transforms[0] = xform{{1, 2, 3, 0}, {0, 0, 2, 2}, {2, 2, 2, 1}};
        transforms[1].t = {0, 5, 0, 0};
        pose.m_X.size = 2;
        pose.m_X.data.Set(transforms);
    }
    alignas(16) xform transforms[2];
    SkeletonPose pose;
};

TEST(KinvarAnimation, SkinJobPlacesBonesByTheirNodesAndGivesIdentityForIndicesOutsideThePose) {
    EnsureAnimationTestClasses();
    IAnimation* animation = GetIAnimation();
    ASSERT_NE(animation, nullptr);
    // The job is a plain function pointer, so the test can call it directly on a record it fills
    // itself, with no scheduler involved.
    IAnimation::BoneMatrixJobFunction job = animation->GetBoneMatrixJobFunction();
    ASSERT_NE(job, nullptr);

    TwoNodePose pose;
    // Node 1, the "not found" index -1 (0xFFFF), node 0, and a node the pose lacks.
    const int16_t nodes[] = {1, -1, 0, 2};
    Matrix4x4f bindPoses[4];
    // Every bone shares this bind pose, which moves the test point (2, 0, 0) to (1, 0, 0) before
    // the node's transform applies.
    for (Matrix4x4f& m : bindPoses)
        m.SetTranslate(Vector3f(-1, 0, 0));
    Matrix4x4f output[4];
    IAnimation::BoneMatrixJob record;
    record.poseSource = &pose.pose;
    record.boneRemap = nodes;
    record.rootMatrix.SetTranslate(Vector3f(0, 0, -3));
    record.boneCount = 4;
    record.bindPoses = bindPoses;
    record.output = output;
    job(&record);

    const Vector3f p(2, 0, 0);
    // (1, 0, 0) after the bind pose, (1, 5, 0) after node 1, then -3 in z from the root matrix.
    ExpectSkinnedPoint(output[0], p, {1, 5, -3}, "node 1");
    // Identity stands in for the node's transform alone: the bind pose and the root matrix still
    // apply, giving (1, 0, -3).
    ExpectSkinnedPoint(output[1], p, {1, 0, -3}, "index -1");
    // (2, 0, 0) → bind (1, 0, 0) → scaled (2, 0, 0) → turned (0, 2, 0) → moved (1, 4, 3) → root.
    ExpectSkinnedPoint(output[2], p, {1, 4, 0}, "node 0");
    // Index 2 is one past the pose's last node, so this checks the upper bound itself.
    ExpectSkinnedPoint(output[3], p, {1, 0, -3}, "index 2");
}

// An animator that has not evaluated yet shows its avatar's default pose where it stands.
TEST(KinvarAnimation, DefaultPoseStandsAtThePlacingTransform) {
    EnsureAnimationTestClasses();
    kinvar::memory::ChainedAllocator arena(4096);
    auto& constant = *ArenaNew<AvatarConstant>(arena);
    constant.m_AvatarSkeleton.Set(&ArenaChainSkeleton(arena, {10, 20}));
    auto& defaultPose = *ArenaNew<SkeletonPose>(arena);
    xform* transforms = ArenaNew<xform>(arena, 2);
    // This offset must not show in the result: the placing transform takes the place of the root's
    // own, so the root is expected at (5, 0, 0) and not moved by 9.
    transforms[0].t = {9, 9, 9, 0};
    transforms[1].t = {0, 1, 0, 0};
    defaultPose.m_X.size = 2;
    defaultPose.m_X.data.Set(transforms);
    constant.m_DefaultPose.Set(&defaultPose);

    GameObject* placing = NewActiveGameObject("Placing");
    Transform& transform = *placing->GetTransformComponent();
    transform.SetPosition(Vector3f(5, 0, 0));
    // Sine and cosine of 45 degrees, which make a 90 degree turn about z.
    const float half = std::sqrt(0.5f);
    transform.SetRotation(Quaternionf(0, 0, half, half));

    const int16_t nodes[] = {0, 1};
    Matrix4x4f output[2];
    ASSERT_TRUE(KinvarAnimation::DefaultPoseMatrices(constant, transform, nodes, 2, output));
    ExpectSkinnedPoint(output[0], Vector3f(0, 0, 0), {5, 0, 0}, "root at the transform");
    // The child's (0, 1, 0) turned a quarter about z.
    ExpectSkinnedPoint(output[1], Vector3f(0, 0, 0), {4, 0, 0}, "child");
    DestroyGameObject(placing);
    arena.ReleaseAll();
}

} // namespace
} // namespace Orvex
