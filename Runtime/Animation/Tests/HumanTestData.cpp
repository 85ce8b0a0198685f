// Runtime/Animation/Tests/HumanTestData.cpp
#include "Runtime/Animation/Tests/HumanTestData.h"

#include "Runtime/Animation/Runtime/HumanPoseToSkeleton.h"
#include "Runtime/Animation/Runtime/XForm.h"
#include "Runtime/Animation/Tests/ControllerTestData.h"

#include <cmath>
#include <numbers>

namespace Orvex {

namespace {

using namespace HumanBones;

// Each value names where a bone's x axis should point. kBoneHeadFrame fixes the turn about that
// axis too, so it can't be swapped for kBoneUp.
enum BoneDirection { kBoneDown, kBoneUp, kBoneForward, kBoneLeft, kBoneRight, kBoneHeadFrame };

// One row of the table below. `parent` is a row index and must be smaller than the row's own,
// because the constructor reads the parent's axes while filling the child's. -1 in `parent` or
// `bone` means none. `t` is relative to the parent, so the head joint stands at 1.0 + 0.1 + 0.2 +
// 0.25 + 0.1 = 1.65.
struct TestNode {
    int32_t parent;
    int32_t bone;
    float4 t;
    BoneDirection axis;
    float length;
};

// Hands and feet sit slightly off their limb's line, so that the elbows and knees have a bend plane.
constexpr TestNode kTestHumanNodes[TestHuman::kNodeCount] = {
    {-1, -1, {0.0f, 0.0f, 0.0f, 0.0f}, kBoneUp, 1.0f},
    {0, kHips, {0.0f, 1.0f, 0.0f, 0.0f}, kBoneUp, 0.1f},
    {1, kLeftUpperLeg, {-0.1f, 0.0f, 0.0f, 0.0f}, kBoneDown, 0.45f},
    {2, kLeftLowerLeg, {0.0f, -0.45f, 0.0f, 0.0f}, kBoneDown, 0.45f},
    {3, kLeftFoot, {0.0f, -0.45f, -0.02f, 0.0f}, kBoneForward, 0.1f},
    {1, kRightUpperLeg, {0.1f, 0.0f, 0.0f, 0.0f}, kBoneDown, 0.45f},
    {5, kRightLowerLeg, {0.0f, -0.45f, 0.0f, 0.0f}, kBoneDown, 0.45f},
    {6, kRightFoot, {0.0f, -0.45f, -0.02f, 0.0f}, kBoneForward, 0.1f},
    {1, kSpine, {0.0f, 0.1f, 0.0f, 0.0f}, kBoneUp, 0.2f},
    {8, kChest, {0.0f, 0.2f, 0.0f, 0.0f}, kBoneUp, 0.25f},
    {9, kNeck, {0.0f, 0.25f, 0.0f, 0.0f}, kBoneUp, 0.1f},
    {10, kHead, {0.0f, 0.1f, 0.0f, 0.0f}, kBoneHeadFrame, 0.2f},
    {9, kLeftShoulder, {-0.05f, 0.2f, 0.0f, 0.0f}, kBoneLeft, 0.1f},
    {12, kLeftUpperArm, {-0.1f, 0.0f, 0.0f, 0.0f}, kBoneLeft, 0.3f},
    {13, kLeftLowerArm, {-0.3f, 0.0f, 0.0f, 0.0f}, kBoneLeft, 0.25f},
    {14, kLeftHand, {-0.25f, 0.0f, 0.02f, 0.0f}, kBoneLeft, 0.1f},
    {9, kRightShoulder, {0.05f, 0.2f, 0.0f, 0.0f}, kBoneRight, 0.1f},
    {16, kRightUpperArm, {0.1f, 0.0f, 0.0f, 0.0f}, kBoneRight, 0.3f},
    {17, kRightLowerArm, {0.3f, 0.0f, 0.0f, 0.0f}, kBoneRight, 0.25f},
    {18, kRightHand, {0.25f, 0.0f, 0.02f, 0.0f}, kBoneRight, 0.1f},
    {11, kLeftEye, {-0.03f, 0.05f, 0.08f, 0.0f}, kBoneForward, 0.02f},
    {11, kRightEye, {0.03f, 0.05f, 0.08f, 0.0f}, kBoneForward, 0.02f},
};

// Human nodes take the IDs 100 to 121, clear of the avatar root's 1 and the prop's 999.
constexpr uint32_t kHumanIDBase = 100;
constexpr uint32_t kAvatarRootID = 1;
constexpr uint32_t kPropID = 999;

// The rotation taking the axes frame's x onto the bone's direction; the head's frame also turns
// its y backwards, so that it looks along +z.
float4 BonePostQ(BoneDirection direction) {
    const float4 x{1.0f, 0.0f, 0.0f, 0.0f}, y{0.0f, 1.0f, 0.0f, 0.0f}, z{0.0f, 0.0f, 1.0f, 0.0f};
    // A positive turn about y takes x towards -z, so reaching +z needs -90 degrees; about z, +90
    // takes x to +y.
    switch (direction) {
    case kBoneDown:
        return TestAxisRotation(z, -90.0f);
    case kBoneUp:
        return TestAxisRotation(z, 90.0f);
    case kBoneForward:
        return TestAxisRotation(y, -90.0f);
    case kBoneLeft:
        return TestAxisRotation(y, 180.0f);
    case kBoneRight:
        return TestAxisRotation(x, 0.0f);
    case kBoneHeadFrame:
        // The right-hand factor applies first: z +90 sends x to +y and y to -x, then y -90 leaves
        // +y alone and sends -x to -z. Swapped, x would end on +z instead.
        return QuatMul(TestAxisRotation(y, -90.0f), TestAxisRotation(z, 90.0f));
    }
    // Every enumerator has returned by now; any other value gets the identity.
    return TestAxisRotation(x, 0.0f);
}

// Sets the count and allocates the node and ID arrays in the skeleton's own arena. The caller
// fills both arrays, and adds axes if the skeleton is to have them.
Skeleton& ArenaSkeleton(kinvar::memory::ChainedAllocator& arena, uint32_t count) {
    Skeleton& skeleton = *ArenaNew<Skeleton>(arena);
    skeleton.m_NodeCount = count;
    skeleton.m_Node.Set(ArenaNew<Node>(arena, count));
    skeleton.m_ID.Set(ArenaNew<uint32_t>(arena, count));
    return skeleton;
}

SkeletonPose& ArenaPose(kinvar::memory::ChainedAllocator& arena, uint32_t count) {
    SkeletonPose& pose = *ArenaNew<SkeletonPose>(arena);
    pose.m_X.size = count;
    pose.m_X.data.Set(ArenaNew<xform>(arena, count));
    return pose;
}

} // namespace

// A unit quaternion stores the half angle, hence 360 and not 180: -90 degrees about z gives (0, 0,
// -0.7071, 0.7071). An axis that isn't of unit length would give a quaternion that isn't either.
float4 TestAxisRotation(const float4& axis, float degrees) {
    const float half = degrees * std::numbers::pi_v<float> / 360.0f;
    float4 q = Float4Scale(axis, std::sin(half));
    q.w = std::cos(half);
    return q;
}

// Builds the human first, then an avatar around it, all in m_Arena. The avatar part reads the rest
// pose and the bone index that the first loop fills.
TestHuman::TestHuman(int32_t missingNode) {
    m_Skeleton = &ArenaSkeleton(m_Arena, kNodeCount);
    Axes* axes = ArenaNew<Axes>(m_Arena, kNodeCount);
    m_Skeleton->m_AxesArray.size = kNodeCount;
    m_Skeleton->m_AxesArray.data.Set(axes);
    SkeletonPose& rest = ArenaPose(m_Arena, kNodeCount);
    m_Human = ArenaNew<Human>(m_Arena);
    for (uint32_t i = 0; i < kNodeCount; ++i) {
        const TestNode& node = kTestHumanNodes[i];
        // The second number is the node's index in the axes array; here every node has axes of its
        // own.
        m_Skeleton->m_Node.Get()[i] = {node.parent, static_cast<int32_t>(i)};
        m_Skeleton->m_ID.Get()[i] = kHumanIDBase + i;
        axes[i].m_PostQ = BonePostQ(node.axis);
        // The parent's m_PostQ is already set because parents come first in the table. Node 0 has
        // no parent and starts from the identity.
        axes[i].m_PreQ = node.parent >= 0 ? axes[node.parent].m_PostQ : float4{0.0f, 0.0f, 0.0f, 1.0f};
        axes[i].m_Length = node.length;
        rest.m_X[i].t = node.t;
        // The root's row maps to no bone, and -1 cast to size_t would index far outside the array.
        if (node.bone >= 0)
            m_Human->m_HumanBoneIndex[static_cast<size_t>(node.bone)] = static_cast<int32_t>(i);
    }
    m_Human->m_Skeleton.Set(m_Skeleton);
    m_Human->m_SkeletonPose.Set(&rest);

    // The avatar: its own root, the human's nodes in order, then the prop below the right hand.
    const uint32_t avatarCount = kNodeCount + 2;
    Skeleton& avatar = ArenaSkeleton(m_Arena, avatarCount);
    SkeletonPose& avatarPose = ArenaPose(m_Arena, avatarCount);
    avatar.m_Node.Get()[0] = {-1, -1};
    avatar.m_ID.Get()[0] = kAvatarRootID;
    for (uint32_t i = 0; i < kNodeCount; ++i) {
        // Indices shift by one for the extra root: the human root's -1 becomes 0, the avatar root,
        // and the hips' 0 becomes 1.
        avatar.m_Node.Get()[i + 1] = {kTestHumanNodes[i].parent + 1, -1};
        // A left-out node keeps its place and its children but gets an ID the human lacks, such as
        // 1015 for node 15. The default of -1 matches no node.
        avatar.m_ID.Get()[i + 1] =
            static_cast<int32_t>(i) == missingNode ? kPropID + 1 + i : kHumanIDBase + i;
        avatarPose.m_X[i + 1] = rest.m_X[i];
    }
    // The right hand is human node 19, so the prop, at index 23, hangs below avatar node 20.
    avatar.m_Node.Get()[avatarCount - 1] = {static_cast<int32_t>(Node(kRightHand)) + 1, -1};
    avatar.m_ID.Get()[avatarCount - 1] = kPropID;
    avatarPose.m_X[avatarCount - 1].t = {0.1f, 0.0f, 0.0f, 0.0f};
    m_Avatar =
        CreateAvatarConstant(&avatar, &avatarPose, &avatarPose, m_Human, nullptr, -1, xform(), m_Arena);
}

// Ends the life of everything the getters and NewPose handed out.
TestHuman::~TestHuman() {
    m_Arena.ReleaseAll();
}

// Each call takes a new pose from the arena, and none is given back before the TestHuman goes.
SkeletonPose& TestHuman::NewPose() {
    return ArenaPose(m_Arena, kNodeCount);
}

// The records come from this struct's own arena, so releasing them leaves the human and its avatar
// in place.
TestHumanRecords::TestHumanRecords(TestHuman& human) {
    const AvatarConstant& avatar = human.GetAvatar();
    input = CreateAvatarEvalInput(avatar, arena);
    output = CreateAvatarEvalOutput(avatar, true, arena);
    memory = CreateAvatarMemory(avatar, arena);
    workspace = CreateAvatarEvalWorkspace(avatar, arena);
}

} // namespace Orvex
