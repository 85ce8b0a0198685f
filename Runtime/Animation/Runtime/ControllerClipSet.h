// Runtime/Animation/Runtime/ControllerClipSet.h
#pragma once
// A controller's clips bound once: per clip its muscle constant, its value index arrays and
// reference mapping, and the facts that size the evaluation (leaf capacity, which parameters are
// curve-driven, the bound values, per-layer masks). The binding-set builder fills it.
#include "Runtime/Animation/Runtime/ControllerConstant.h"
#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/ObjectModel/PPtr.h"

#include <cstdint>

namespace Orvex {

struct ClipMemory;
struct ClipMuscleConstant;
struct ClipOutput;

struct ControllerClipRecord {
    // The value index arrays of a clip, by kind of value.
    enum IndexArray { kPositionIndices, kRotationIndices, kScaleIndices, kFloatIndices, kObjectReferenceIndices, kIndexArrayCount };

    const ClipMuscleConstant* m_Clip = nullptr;
    int32_t m_ClipIndex = -1;
    // How many curves an evaluation samples: past the last animated binding and the human indices.
    uint32_t m_EvaluationCount = 0;
    // Per value of the kind, the clip's curve index, or -1 where the clip does not animate it.
    int16_t* m_Indices[kIndexArrayCount] = {};
    // The objects the clip's reference curves switch between (the clip's own list).
    const DynamicArray<PPtr<Object>>* m_ObjectReferenceMapping = nullptr;
};

struct ControllerClipSet {
    uint32_t m_LeafCapacity = 0;
    uint32_t m_LayerCount = 0;
    uint32_t m_ClipCount = 0;
    ControllerClipRecord* m_Clips = nullptr;
    uint32_t m_ValueCount = 0;
    // Per controller parameter, the float binding index of the curve driving it, or -1.
    int32_t* m_ParameterBindingIndex = nullptr;
    ValueArrayConstant* m_Values = nullptr;
    ValueArrayMask** m_LayerMasks = nullptr;
    int32_t m_GravityWeightIndex = -1;
    int32_t m_Reserved = -1;
};

// The records at their creation values; null when no memory.
ControllerClipSet* CreateControllerClipSet(const ControllerConstant& controller, uint32_t clipCount,
                                           kinvar::memory::Allocator& allocator);
void DestroyControllerClipSet(ControllerClipSet* clipSet, kinvar::memory::Allocator& allocator);

// An animator's sampling state of each clip of the set (null for a record without a clip) and one
// output holding the most curves any of them samples.
struct ClipSamplingMemory {
    uint32_t m_ClipCount = 0;
    ClipMemory** m_ClipMemory = nullptr;
    ClipOutput* m_Output = nullptr;
    // The values the output has room for: as many as the largest clip writes.
    uint32_t m_OutputCount = 0;
};

// In the reduced mode each clip samples its record's evaluation count of curves, else all of them.
ClipSamplingMemory* CreateClipSamplingMemory(const ControllerClipSet& clipSet, bool reducedMode,
                                             kinvar::memory::Allocator& allocator);
void DestroyClipSamplingMemory(ClipSamplingMemory* memory, kinvar::memory::Allocator& allocator);

} // namespace Orvex
