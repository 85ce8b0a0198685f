// Runtime/Animation/Runtime/Human.h
#pragma once
// The humanoid description of an avatar: which skeleton node plays each of the body model's 24
// bones, the two hands' 15 finger bones, handles, colliders, body masses and the twist and
// stretch settings, with the body model's fixed bone and muscle names.
#include "Runtime/Animation/Runtime/Skeleton.h"

#include <cstdint>

namespace Orvex {

struct Hand {
    static constexpr size_t kBoneCount = 15;
    Hand();

    StaticVector<int32_t, kBoneCount> m_HandBoneIndex;

    static const char* GetTypeString() { return "Hand"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer, kinvar::memory::Allocator&) {
        transfer.Transfer(m_HandBoneIndex, "m_HandBoneIndex");
    }
};

struct alignas(16) Handle {
    xform m_X;
    uint32_t m_ParentHumanIndex = 0xFFFFFFFFu;
    uint32_t m_ID = 0xFFFFFFFFu;
    uint32_t m_Padding[2] = {};

    static constexpr size_t kMinimumStoredSize = 56;
    static constexpr size_t kBlobAlignment = 16;
    static const char* GetTypeString() { return "Handle"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        transfer.Transfer(m_X, "m_X");
        transfer.Transfer(m_ParentHumanIndex, "m_ParentHumanIndex");
        transfer.Transfer(m_ID, "m_ID");
    }
};

struct alignas(16) HumanCollider {
    xform m_X;
    uint32_t m_Type = 1;
    uint32_t m_XMotionType = 0;
    uint32_t m_YMotionType = 0;
    uint32_t m_ZMotionType = 0;
    float m_MinLimitX = 0.0f;
    float m_MaxLimitX = 0.0f;
    float m_MaxLimitY = 0.0f;
    float m_MaxLimitZ = 0.0f;

    static constexpr size_t kMinimumStoredSize = 80;
    static constexpr size_t kBlobAlignment = 16;
    static const char* GetTypeString() { return "Collider"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        transfer.Transfer(m_X, "m_X");
        transfer.Transfer(m_Type, "m_Type");
        transfer.Transfer(m_XMotionType, "m_XMotionType");
        transfer.Transfer(m_YMotionType, "m_YMotionType");
        transfer.Transfer(m_ZMotionType, "m_ZMotionType");
        transfer.Transfer(m_MinLimitX, "m_MinLimitX");
        transfer.Transfer(m_MaxLimitX, "m_MaxLimitX");
        transfer.Transfer(m_MaxLimitY, "m_MaxLimitY");
        transfer.Transfer(m_MaxLimitZ, "m_MaxLimitZ");
    }
};

struct alignas(16) Human {
    static constexpr size_t kBoneCount = 24;
    static constexpr size_t kMuscleCount = 52;
    // No bone mapped, the built-in masses normalised to sum 1, half twists, small stretches.
    Human();

    xform m_RootX;
    OffsetPtr<Skeleton> m_Skeleton;
    OffsetPtr<SkeletonPose> m_SkeletonPose;
    OffsetPtr<Hand> m_LeftHand;
    OffsetPtr<Hand> m_RightHand;
    OffsetArray<Handle> m_Handles;
    OffsetArray<HumanCollider> m_ColliderArray;
    StaticVector<int32_t, kBoneCount> m_HumanBoneIndex;
    StaticVector<float, kBoneCount> m_HumanBoneMass;
    StaticVector<int32_t, kBoneCount> m_ColliderIndex;
    float m_Scale = 1.0f;
    float m_ArmTwist = 0.5f;
    float m_ForeArmTwist = 0.5f;
    float m_UpperLegTwist = 0.5f;
    float m_LegTwist = 0.5f;
    float m_ArmStretch = 0.05f;
    float m_LegStretch = 0.05f;
    float m_FeetSpacing = 0.0f;
    bool m_HasLeftHand = false;
    bool m_HasRightHand = false;

    static const char* GetTypeString() { return "Human"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer, kinvar::memory::Allocator& allocator);
};

static_assert(sizeof(Hand) == 60 && sizeof(Handle) == 64 && sizeof(HumanCollider) == 80 && sizeof(Human) == 432);

template <class TransferFunction>
void Human::Transfer(TransferFunction& transfer, kinvar::memory::Allocator& allocator) {
    transfer.Transfer(m_RootX, "m_RootX");
    TransferOffsetRecord(transfer, m_Skeleton, "m_Skeleton", allocator);
    TransferOffsetRecord(transfer, m_SkeletonPose, "m_SkeletonPose", allocator);
    TransferOffsetRecord(transfer, m_LeftHand, "m_LeftHand", allocator);
    TransferOffsetRecord(transfer, m_RightHand, "m_RightHand", allocator);
    TransferOffsetArray(transfer, m_Handles, "m_Handles", allocator);
    TransferOffsetArray(transfer, m_ColliderArray, "m_ColliderArray", allocator);
    transfer.Transfer(m_HumanBoneIndex, "m_HumanBoneIndex");
    transfer.Transfer(m_HumanBoneMass, "m_HumanBoneMass");
    transfer.Transfer(m_ColliderIndex, "m_ColliderIndex");
    transfer.Transfer(m_Scale, "m_Scale");
    transfer.Transfer(m_ArmTwist, "m_ArmTwist");
    transfer.Transfer(m_ForeArmTwist, "m_ForeArmTwist");
    transfer.Transfer(m_UpperLegTwist, "m_UpperLegTwist");
    transfer.Transfer(m_LegTwist, "m_LegTwist");
    transfer.Transfer(m_ArmStretch, "m_ArmStretch");
    transfer.Transfer(m_LegStretch, "m_LegStretch");
    transfer.Transfer(m_FeetSpacing, "m_FeetSpacing");
    transfer.Transfer(m_HasLeftHand, "m_HasLeftHand");
    transfer.Transfer(m_HasRightHand, "m_HasRightHand");
    transfer.Align();
}

struct HumanPoseMask;

// Bits of a `HumanPoseMask`: the root, then one per muscle, per goal and per hand's fingers.
constexpr int32_t kHumanPoseMaskRootBit = 0;
constexpr int32_t kHumanPoseMaskFirstMuscleBit = 1;
constexpr int32_t kHumanPoseMaskFirstGoalBit = 53;
constexpr int32_t kHumanPoseMaskLeftHandBit = 57;
constexpr int32_t kHumanPoseMaskRightHandBit = 58;

bool HumanPoseMaskTest(const HumanPoseMask& mask, int32_t bit);
// True when every muscle of both legs, toes included, is in the mask.
bool LegMusclesInMask(const HumanPoseMask& mask);

// The body model's names: bone 0-23, muscle 0-51; indices are not checked.
const char* HumanBoneName(int32_t bone);
const char* MuscleName(int32_t muscle);
// The finger parts the hand names are made of: finger 0-4, phalanx 0-2, finger muscle 0-3.
const char* FingerName(int32_t finger);
const char* PhalanxName(int32_t phalanx);
const char* FingerMuscleName(int32_t muscle);

// The muscle in slot 0-2 of a bone, -1 for an empty slot; slots (1st, 2nd, 3rd) turn into the
// rotation vector (3rd, 2nd, 1st).
int32_t HumanBoneMuscle(int32_t bone, int32_t slot);
// The bone at the end of a goal's limb: LeftFoot, RightFoot, LeftHand, RightHand.
int32_t HumanGoalBone(int32_t goal);
// The constant rotation between a goal's bone and the goal's frame.
float4 HumanGoalRotationOffset(int32_t goal);

// Muscles and finger muscles always; the root and goal transforms unless muscles only. Goal
// weights, look-at and the hands' grab transforms and controls stay as they were.
void HumanPoseCopy(HumanPose& destination, const HumanPose& source, bool musclesOnly);

// The 20 finger muscles only; grab transform and hand controls stay.
void HandPoseCopyMuscles(const HandPose& source, HandPose& destination);
// The local rotations of the hand's mapped finger bones from the pose's finger muscles.
void HandPoseToSkeletonPose(const Hand& hand, const Skeleton& skeleton, const HandPose& handPose,
                            SkeletonPose& skeletonPose);

} // namespace Orvex
