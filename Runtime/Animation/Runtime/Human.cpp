// Runtime/Animation/Runtime/Human.cpp
#include "Runtime/Animation/Runtime/Human.h"

#include "Runtime/Animation/Runtime/JointAxes.h"

#include <algorithm>

namespace Orvex {

namespace {

constexpr const char* kBoneNames[Human::kBoneCount] = {
    "Hips", "LeftUpperLeg", "RightUpperLeg", "LeftLowerLeg", "RightLowerLeg", "LeftFoot", "RightFoot", "Spine",
    "Chest", "Neck", "Head", "LeftShoulder", "RightShoulder", "LeftUpperArm", "RightUpperArm", "LeftLowerArm",
    "RightLowerArm", "LeftHand", "RightHand", "LeftToes", "RightToes", "LeftEye", "RightEye", "Jaw",
};

constexpr float kBoneMasses[Human::kBoneCount] = {
    12.0f, 10.0f, 10.0f, 4.0f, 4.0f, 0.8f, 0.8f, 2.5f, 24.0f, 1.0f, 4.0f, 0.5f,
    0.5f,  2.0f,  2.0f,  1.5f, 1.5f, 0.5f, 0.5f, 0.2f, 0.2f,  0.0f, 0.0f, 0.0f,
};

constexpr const char* kMuscleNames[Human::kMuscleCount] = {
    "Spine Front-Back", "Spine Left-Right", "Spine Twist Left-Right", "Chest Front-Back", "Chest Left-Right",
    "Chest Twist Left-Right", "Neck Nod Down-Up", "Neck Tilt Left-Right", "Neck Turn Left-Right",
    "Head Nod Down-Up", "Head Tilt Left-Right", "Head Turn Left-Right", "Left Eye Down-Up", "Left Eye In-Out",
    "Right Eye Down-Up", "Right Eye In-Out", "Jaw Close", "Jaw Left-Right", "Left Upper Leg Front-Back",
    "Left Upper Leg In-Out", "Left Upper Leg Twist In-Out", "Left Lower Leg Stretch", "Left Lower Leg Twist In-Out",
    "Left Foot Up-Down", "Left Foot Twist In-Out", "Left Toes Up-Down", "Right Upper Leg Front-Back",
    "Right Upper Leg In-Out", "Right Upper Leg Twist In-Out", "Right Lower Leg Stretch",
    "Right Lower Leg Twist In-Out", "Right Foot Up-Down", "Right Foot Twist In-Out", "Right Toes Up-Down",
    "Left Shoulder Down-Up", "Left Shoulder Front-Back", "Left Arm Down-Up", "Left Arm Front-Back",
    "Left Arm Twist In-Out", "Left Forearm Stretch", "Left Forearm Twist In-Out", "Left Hand Down-Up",
    "Left Hand In-Out", "Right Shoulder Down-Up", "Right Shoulder Front-Back", "Right Arm Down-Up",
    "Right Arm Front-Back", "Right Arm Twist In-Out", "Right Forearm Stretch", "Right Forearm Twist In-Out",
    "Right Hand Down-Up", "Right Hand In-Out",
};

constexpr const char* kFingerNames[] = {"Thumb", "Index", "Middle", "Ring", "Little"};
constexpr const char* kPhalanxNames[] = {"Proximal", "Intermediate", "Distal"};
constexpr const char* kFingerMuscleNames[] = {"1 Stretched", "Spread", "2 Stretched", "3 Stretched"};

constexpr size_t kFingerCount = std::size(kFingerNames);
constexpr size_t kPhalanxCount = std::size(kPhalanxNames);
constexpr size_t kFingerMuscleCount = std::size(kFingerMuscleNames);

} // namespace

Hand::Hand() {
    for (size_t i = 0; i < kBoneCount; ++i)
        m_HandBoneIndex[i] = -1;
}

Human::Human() {
    // Summed in bone order in single precision, then each divided by the sum.
    float sum = 0.0f;
    for (size_t i = 0; i < kBoneCount; ++i) {
        m_HumanBoneIndex[i] = -1;
        m_ColliderIndex[i] = -1;
        m_HumanBoneMass[i] = kBoneMasses[i];
        sum += kBoneMasses[i];
    }
    for (size_t i = 0; i < kBoneCount; ++i)
        m_HumanBoneMass[i] /= sum;
}

const char* HumanBoneName(int32_t bone) {
    return kBoneNames[bone];
}

const char* MuscleName(int32_t muscle) {
    return kMuscleNames[muscle];
}

const char* FingerName(int32_t finger) {
    return kFingerNames[finger];
}

const char* PhalanxName(int32_t phalanx) {
    return kPhalanxNames[phalanx];
}

const char* FingerMuscleName(int32_t muscle) {
    return kFingerMuscleNames[muscle];
}

void HandPoseCopyMuscles(const HandPose& source, HandPose& destination) {
    std::copy(source.m_DoFArray.m_Data, source.m_DoFArray.m_Data + HandPose::kDoFCount, destination.m_DoFArray.m_Data);
}

void HandPoseToSkeletonPose(const Hand& hand, const Skeleton& skeleton, const HandPose& handPose,
                            SkeletonPose& skeletonPose) {
    // A finger's muscles are "1 Stretched", "Spread", "2 Stretched", "3 Stretched"; the spread
    // turns the proximal bone only.
    constexpr size_t kStretchOfPhalanx[kPhalanxCount] = {0, 2, 3};
    for (size_t f = 0; f < kFingerCount; ++f) {
        const float* muscles = handPose.m_DoFArray.m_Data + kFingerMuscleCount * f;
        for (size_t p = 0; p < kPhalanxCount; ++p) {
            const int32_t bone = hand.m_HandBoneIndex[kPhalanxCount * f + p];
            if (bone < 0)
                continue;
            const float spread = p == 0 ? muscles[1] : 0.0f;
            SkeletonSetDoF(skeleton, skeletonPose, {0.0f, spread, muscles[kStretchOfPhalanx[p]], 0.0f}, bone);
        }
    }
}

} // namespace Orvex
