// Runtime/Animation/Tests/StoredClips.cpp
#include "Runtime/Animation/Tests/StoredClips.h"

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/PoseRecords.h"

namespace Orvex {

// Builds the stored bytes field by field in the order a reader takes them, so each write has to
// keep its place. muscleClipSize and sampleCount are written as passed, while the number of dense
// floats comes from denseFrames * denseCurves: the defaults give 3 * 2 = 6 floats holding 0 to 5,
// whatever sampleCount says.
std::vector<uint8_t> StoredMuscleClip(uint32_t muscleClipSize, int32_t sampleCount, int32_t secondIndex,
                                      const std::vector<float>& constants, int32_t denseFrames, uint32_t denseCurves) {
    StoredRecordBytes bytes;
    bytes.String("c").Int32(AnimationClip::kGeneric).Byte(0).Byte(1).Align();
    for (int i = 0; i < 6; ++i)
        bytes.Int32(0);
    bytes.Float(30.0f).Int32(2);
    for (int i = 0; i < 6; ++i)
        bytes.Float(0.0f);
    bytes.UInt32(muscleClipSize);
    AppendRecord(bytes, HumanPose());
    for (int i = 0; i < 5; ++i)
        AppendRecord(bytes, xform());
    AppendRecord(bytes, float4());
    bytes.Int32(0).UInt32(0);
    bytes.Int32(denseFrames).UInt32(denseCurves).Float(30.0f).Float(0.5f).Int32(sampleCount);
    for (uint32_t i = 0; i < static_cast<uint32_t>(denseFrames) * denseCurves; ++i)
        bytes.Float(static_cast<float>(i));
    bytes.Int32(static_cast<int32_t>(constants.size()));
    for (float value : constants)
        bytes.Float(value);
    bytes.Int32(2);
    for (uint32_t i = 0; i < 8; ++i)
        bytes.UInt32(i);
    bytes.Float(0.0f).Float(2.0f).Float(0.0f).Float(0.0f).Float(0.0f).Float(0.0f);
    // The count 134 covers the two entries written here, so the loop below starts at 2 to fill the
    // remaining 132 with -1.
    bytes.Int32(134).Int32(1).Int32(secondIndex);
    for (int i = 2; i < 134; ++i)
        bytes.Int32(-1);
    bytes.Int32(0);
    for (int i = 0; i < 10; ++i)
        bytes.Byte(i == 1 ? 1 : 0);
    bytes.Align().Int32(0).Int32(0).Int32(0);
    return AsVector(bytes.Get());
}

} // namespace Orvex
