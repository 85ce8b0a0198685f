// Runtime/Animation/Runtime/Human.cpp
#include "Runtime/Animation/Runtime/Human.h"

#include "Runtime/Animation/Runtime/ControllerConstant.h"
#include "Runtime/Animation/Runtime/JointAxes.h"

#include <algorithm>

namespace Orvex {

namespace {

// A bone's place in this list is its number throughout: kBoneMasses and kBoneMuscles have one row
// per entry in the same order, and kGoalBones stores these positions, so reordering one table
// means reordering all of them. LeftFoot is 5, for example.
constexpr const char* kBoneNames[Human::kBoneCount] = {
    "Hips", "LeftUpperLeg", "RightUpperLeg", "LeftLowerLeg", "RightLowerLeg", "LeftFoot", "RightFoot", "Spine",
    "Chest", "Neck", "Head", "LeftShoulder", "RightShoulder", "LeftUpperArm", "RightUpperArm", "LeftLowerArm",
    "RightLowerArm", "LeftHand", "RightHand", "LeftToes", "RightToes", "LeftEye", "RightEye", "Jaw",
};

// Relative weights, turned into fractions by the Human constructor. The eyes and jaw weigh
// nothing.
constexpr float kBoneMasses[Human::kBoneCount] = {
    12.0f, 10.0f, 10.0f, 4.0f, 4.0f, 0.8f, 0.8f, 2.5f, 24.0f, 1.0f, 4.0f, 0.5f,
    0.5f,  2.0f,  2.0f,  1.5f, 1.5f, 0.5f, 0.5f, 0.2f, 0.2f,  0.0f, 0.0f, 0.0f,
};

// Muscle slots (1st, 2nd, 3rd) of each bone.
constexpr int32_t kBoneMuscles[Human::kBoneCount][3] = {
    {-1, -1, -1}, {18, 19, 20}, {26, 27, 28}, {21, -1, 22}, {29, -1, 30}, {23, 24, -1},
    {31, 32, -1}, {0, 1, 2},    {3, 4, 5},    {6, 7, 8},    {9, 10, 11},  {34, 35, -1},
    {43, 44, -1}, {36, 37, 38}, {45, 46, 47}, {39, -1, 40}, {48, -1, 49}, {41, 42, -1},
    {50, 51, -1}, {25, -1, -1}, {33, -1, -1}, {12, 13, -1}, {14, 15, -1}, {16, 17, -1},
};

// LeftFoot, RightFoot, LeftHand, RightHand; kGoalRotationOffsets must keep the same goal order.
constexpr int32_t kGoalBones[HumanPose::kGoalCount] = {5, 6, 17, 18};

// 0.707107f is the stored constant, not the nearest float to the square root of one half.
constexpr float4 kGoalRotationOffsets[HumanPose::kGoalCount] = {
    {0.5f, -0.5f, 0.5f, 0.5f},
    {0.5f, -0.5f, 0.5f, 0.5f},
    {0.707107f, 0.0f, 0.707107f, 0.0f},
    {0.0f, 0.707107f, 0.0f, 0.707107f},
};

// Muscles 18-33: both upper legs down to the toes.
constexpr int32_t kFirstLegMuscle = 18;
// Eight a leg: 18-25 are the left, 26-33 the right. LegMusclesInMask relies on the two runs being
// adjacent.
constexpr int32_t kLegMuscleCount = 16;

// Ordered by the muscle numbers kBoneMuscles holds: LeftLowerLeg's {21, -1, 22} names its stretch
// and its twist, with no muscle in the middle slot.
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

// These counts are also the strides into the hand arrays: 5 fingers by 3 phalanges fill the 15
// bone slots, and 5 by 4 muscles the 20 finger muscles. A name added above would shift every later
// finger's slots.
constexpr size_t kFingerCount = std::size(kFingerNames);
constexpr size_t kPhalanxCount = std::size(kPhalanxNames);
constexpr size_t kFingerMuscleCount = std::size(kFingerMuscleNames);

} // namespace

// Unmapped is -1 because 0 is a valid node index; HandPoseToSkeletonPose skips negative entries.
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
    // Needs its own loop, as the divisor is complete only after every mass is added. The table
    // sums to 82.5, so the hips end near 12 / 82.5 = 0.145.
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

// Test the result for -1 before using it as a muscle index.
int32_t HumanBoneMuscle(int32_t bone, int32_t slot) {
    return kBoneMuscles[bone][slot];
}

int32_t HumanGoalBone(int32_t goal) {
    return kGoalBones[goal];
}

float4 HumanGoalRotationOffset(int32_t goal) {
    return kGoalRotationOffsets[goal];
}

// Expects a bit from 0 to 63. Goal bit 53 lies in word1 at position 53 & 31 = 21; the masking also
// keeps the shift below the word's 32 bits.
bool HumanPoseMaskTest(const HumanPoseMask& mask, int32_t bit) {
    const uint32_t word = bit < 32 ? mask.word0 : mask.word1;
    return ((word >> (bit & 31)) & 1u) != 0;
}

// Muscle m sits at bit m + 1 because the root takes bit 0, so this checks bits 19 to 34, which
// straddle both words.
bool LegMusclesInMask(const HumanPoseMask& mask) {
    for (int32_t m = kFirstLegMuscle; m < kFirstLegMuscle + kLegMuscleCount; ++m)
        if (!HumanPoseMaskTest(mask, kHumanPoseMaskFirstMuscleBit + m))
            return false;
    return true;
}

void HumanPoseCopy(HumanPose& destination, const HumanPose& source, bool musclesOnly) {
    if (!musclesOnly) {
        destination.m_RootX = source.m_RootX;
        // Copied field by field, since assigning a whole goal would also overwrite the
        // destination's weights.
        for (size_t g = 0; g < HumanPose::kGoalCount; ++g)
            destination.m_GoalArray[g].m_X = source.m_GoalArray[g].m_X;
    }
    destination.m_DoFArray = source.m_DoFArray;
    // The source comes first here, the reverse of this function's own parameter order.
    HandPoseCopyMuscles(source.m_LeftHandPose, destination.m_LeftHandPose);
    HandPoseCopyMuscles(source.m_RightHandPose, destination.m_RightHandPose);
}

void HandPoseCopyMuscles(const HandPose& source, HandPose& destination) {
    std::copy(source.m_DoFArray.m_Data, source.m_DoFArray.m_Data + HandPose::kDoFCount, destination.m_DoFArray.m_Data);
}

// Walks finger by finger, pairing each mapped phalanx with its stretch muscle. The Index finger's
// distal bone (f = 1, p = 2) is bone slot 3 * 1 + 2 = 5 and takes its stretch from muscle 4 * 1 +
// 3 = 7.
void HandPoseToSkeletonPose(const Hand& hand, const Skeleton& skeleton, const HandPose& handPose,
                            SkeletonPose& skeletonPose) {
    // A finger's muscles are "1 Stretched", "Spread", "2 Stretched", "3 Stretched"; the spread
    // turns the proximal bone only.
    constexpr size_t kStretchOfPhalanx[kPhalanxCount] = {0, 2, 3};
    for (size_t f = 0; f < kFingerCount; ++f) {
        const float* muscles = handPose.m_DoFArray.m_Data + kFingerMuscleCount * f;
        for (size_t p = 0; p < kPhalanxCount; ++p) {
            const int32_t bone = hand.m_HandBoneIndex[kPhalanxCount * f + p];
            // A hand may be mapped in part; a missing phalanx leaves the finger's other bones
            // unaffected.
            if (bone < 0)
                continue;
            const float spread = p == 0 ? muscles[1] : 0.0f;
            // Lanes follow the body's (3rd, 2nd, 1st) slot order: stretch goes in z, spread in y,
            // and x stays zero because fingers have no twist muscle.
            SkeletonSetDoF(skeleton, skeletonPose, {0.0f, spread, muscles[kStretchOfPhalanx[p]], 0.0f}, bone);
        }
    }
}

} // namespace Orvex
