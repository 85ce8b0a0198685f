// Runtime/Animation/HumanBodyNames.cpp
#include "Runtime/Animation/HumanBodyNames.h"

#include "Runtime/Animation/Runtime/Human.h"

namespace Orvex {

namespace {

// Fills two process-wide name lists, the body's entries first, then the left hand's, then the
// right hand's. Creation and destruction change the lists in place, and the getters hand out
// references to those same lists, so a caller that keeps a reference sees it emptied or refilled.
// Nothing here locks.
constexpr int32_t kFingerCount = 5;
constexpr int32_t kPhalanxCount = 3;
constexpr int32_t kFingerMuscleCount = 4;

std::vector<std::string> g_BoneNames;
std::vector<std::string> g_MuscleNames;

// Each hand's entries: prefix + finger name of i / parts + " " + part name of i mod parts.
template <class PartName>
void AppendHandNames(std::vector<std::string>& names, int32_t partCount, PartName partName) {
    // With 3 parts per finger, i = 7 names finger 7 / 3 = 2 and part 7 mod 3 = 1.
    for (const char* prefix : {"Left ", "Right "})
        for (int32_t i = 0; i < kFingerCount * partCount; ++i)
            names.push_back(std::string(prefix) + FingerName(i / partCount) + " " + partName(i % partCount));
}

} // namespace

void CreateHumanBodyNames() {
    // Clearing first keeps a repeated call from appending every name twice.
    DestroyHumanBodyNames();
    for (int32_t bone = 0; bone < static_cast<int32_t>(Human::kBoneCount); ++bone)
        g_BoneNames.push_back(HumanBoneName(bone));
    AppendHandNames(g_BoneNames, kPhalanxCount, PhalanxName);
    for (int32_t muscle = 0; muscle < static_cast<int32_t>(Human::kMuscleCount); ++muscle)
        g_MuscleNames.push_back(MuscleName(muscle));
    AppendHandNames(g_MuscleNames, kFingerMuscleCount, FingerMuscleName);
}

void DestroyHumanBodyNames() {
    g_BoneNames.clear();
    g_MuscleNames.clear();
}

const std::vector<std::string>& GetHumanBoneNames() {
    return g_BoneNames;
}

const std::vector<std::string>& GetHumanMuscleNames() {
    return g_MuscleNames;
}

} // namespace Orvex
