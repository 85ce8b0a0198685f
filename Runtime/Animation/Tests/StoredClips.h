// Runtime/Animation/Tests/StoredClips.h
#pragma once
// Stored clips for the tests that need a clip with a muscle clip, which only reading makes.
#include "Runtime/Animation/Tests/RecordPasses.h"

#include <cstdint>
#include <vector>

namespace Orvex {

template <class T>
void AppendRecord(StoredRecordBytes& bytes, T record) {
    for (uint8_t byte : WriteRecord(record))
        bytes.Byte(byte);
}

// A stored clip of the given muscle-clip size with a dense clip of 3 frames over 2 curves (or the
// frames and curves given), sample i holding i, two value bindings, the index table's first two
// entries and the constant curves' values.
std::vector<uint8_t> StoredMuscleClip(uint32_t muscleClipSize, int32_t sampleCount, int32_t secondIndex,
                                      const std::vector<float>& constants = {}, int32_t denseFrames = 3,
                                      uint32_t denseCurves = 2);

} // namespace Orvex
