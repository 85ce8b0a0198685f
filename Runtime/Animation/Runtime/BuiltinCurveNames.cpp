// Runtime/Animation/Runtime/BuiltinCurveNames.cpp
#include "Runtime/Animation/Runtime/BuiltinCurveNames.h"

#include "Runtime/Animation/GenericAnimationBindingCache.h"
#include "Runtime/Animation/PoseRecords.h"
#include "Runtime/Animation/Runtime/Human.h"

#include <algorithm>
#include <cstring>

namespace Orvex {

namespace {

constexpr int32_t kMusclesPerFinger = 4;

// Zeroed before any code runs, so every name reads empty until the table is built.
char g_BuiltinCurveNames[kBuiltinCurveCount][kBuiltinCurveNameSize];
BuiltinCurveNameHash g_BuiltinCurveNameHashes[kBuiltinCurveCount];

// The name is cut to the buffer rather than overrunning it; none of the fixed names comes close.
void WriteName(int32_t index, std::initializer_list<const char*> parts) {
    char* name = g_BuiltinCurveNames[index];
    size_t length = 0;
    for (const char* part : parts) {
        const size_t room = kBuiltinCurveNameSize - 1 - length;
        const size_t count = std::min(std::strlen(part), room);
        std::memcpy(name + length, part, count);
        length += count;
    }
    name[length] = '\0';
}

// Translation lanes x, y, z, then rotation lanes x, y, z, w, each name prefix + part + lane.
int32_t WriteTransformNames(int32_t index, const char* prefix) {
    for (const char* lane : {"T.x", "T.y", "T.z", "Q.x", "Q.y", "Q.z", "Q.w"})
        WriteName(index++, {prefix, lane});
    return index;
}

int32_t WriteFingerNames(int32_t index, const char* hand) {
    for (int32_t muscle = 0; muscle < static_cast<int32_t>(HandPose::kDoFCount); ++muscle)
        WriteName(index++, {hand, FingerName(muscle / kMusclesPerFinger), ".",
                            FingerMuscleName(muscle % kMusclesPerFinger)});
    return index;
}

} // namespace

void BuildCurveNameTable() {
    int32_t index = WriteTransformNames(kMotionCurveIndex, "Motion");
    index = WriteTransformNames(index, "Root");
    for (int32_t goal = 0; goal < static_cast<int32_t>(HumanPose::kGoalCount); ++goal)
        index = WriteTransformNames(index, HumanBoneName(HumanGoalBone(goal)));
    for (int32_t muscle = 0; muscle < static_cast<int32_t>(Human::kMuscleCount); ++muscle)
        WriteName(index++, {MuscleName(muscle)});
    index = WriteFingerNames(index, "LeftHand.");
    WriteFingerNames(index, "RightHand.");

    for (int32_t i = 0; i < kBuiltinCurveCount; ++i)
        g_BuiltinCurveNameHashes[i] = {i, ComputeAnimationCRC32(g_BuiltinCurveNames[i])};
    std::sort(std::begin(g_BuiltinCurveNameHashes), std::end(g_BuiltinCurveNameHashes),
              [](const BuiltinCurveNameHash& a, const BuiltinCurveNameHash& b) { return a.hash < b.hash; });
}

const char* BuiltinCurveName(int32_t index) {
    return g_BuiltinCurveNames[index];
}

const BuiltinCurveNameHash* BuiltinCurveNameHashes() {
    return g_BuiltinCurveNameHashes;
}

} // namespace Orvex
