// Runtime/Animation/Runtime/BuiltinCurveNames.h
#pragma once
// The names of the 134 fixed curves of a humanoid clip, in the order of its index array, and their
// CRC-32 hashes sorted by hash. The animator class builds them once at start-up; until then every
// name is empty.
#include <cstddef>
#include <cstdint>

namespace Orvex {

// Where each group of fixed curves starts in a humanoid clip's index array.
constexpr int32_t kMotionCurveIndex = 0;
constexpr int32_t kMotionCurveCount = 7;
constexpr int32_t kRootCurveIndex = 7;
constexpr int32_t kGoalCurveIndex = 14;
constexpr int32_t kGoalCurveStride = 7;
constexpr int32_t kMuscleCurveIndex = 42;
constexpr int32_t kLeftFingerCurveIndex = 94;
constexpr int32_t kRightFingerCurveIndex = 114;
constexpr int32_t kBuiltinCurveCount = 134;
constexpr size_t kBuiltinCurveNameSize = 128;

struct BuiltinCurveNameHash {
    int32_t index;
    uint32_t hash;
};

void BuildCurveNameTable();
// The name of fixed curve 0 .. kBuiltinCurveCount - 1; not checked.
const char* BuiltinCurveName(int32_t index);
// kBuiltinCurveCount pairs in ascending unsigned order of hash.
const BuiltinCurveNameHash* BuiltinCurveNameHashes();

} // namespace Orvex
