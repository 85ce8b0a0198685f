// Runtime/Animation/Runtime/ControllerClipSet.cpp
#include "Runtime/Animation/Runtime/ControllerClipSet.h"

#include "Runtime/Animation/Runtime/ClipHumanPose.h"
#include "Runtime/Animation/Runtime/ClipSampling.h"

#include <algorithm>
#include <new>

namespace Orvex {

namespace {

// Null comes back both for a count of 0 and for a failed allocation; callers must look at the
// count to tell the two apart.
template <class T>
T* AllocateFilled(uint32_t count, const T& initial, kinvar::memory::Allocator& allocator) {
    if (count == 0)
        return nullptr;
    auto* elements = static_cast<T*>(allocator.Allocate(sizeof(T) * count, alignof(T)));
    if (elements != nullptr)
        for (uint32_t i = 0; i < count; ++i)
            new (elements + i) T(initial);
    return elements;
}

// Takes the largest leaf count of any blend tree in the machines that layers refer to; a machine
// no layer names adds nothing. Missing entries and layers without a valid machine are skipped.
// Layers sharing a machine do no harm, since this is a maximum and not a sum.
uint32_t LeafCapacityOf(const ControllerConstant& controller) {
    uint32_t leaves = 0;
    for (uint32_t l = 0; l < controller.m_LayerArray.size; ++l) {
        const LayerConstant* layer = controller.m_LayerArray[l];
        if (layer == nullptr || layer->m_StateMachineIndex >= controller.m_StateMachineArray.size)
            continue;
        const StateMachineConstant* machine = controller.m_StateMachineArray[layer->m_StateMachineIndex];
        for (uint32_t s = 0; machine != nullptr && s < machine->m_StateConstantArray.size; ++s) {
            const StateConstant* state = machine->m_StateConstantArray[s];
            for (uint32_t t = 0; state != nullptr && t < state->m_BlendTreeConstantArray.size; ++t)
                if (const BlendTreeConstant* tree = state->m_BlendTreeConstantArray[t])
                    leaves = std::max(leaves, BlendTreeMaxLeafCount(*tree));
        }
    }
    // A largest tree of 3 leaves gives a capacity of 6; with no leaves at all the capacity is
    // still 2.
    return leaves == 0 ? 2 : 2 * leaves;
}

} // namespace

ControllerClipSet* CreateControllerClipSet(const ControllerConstant& controller, uint32_t clipCount,
                                           kinvar::memory::Allocator& allocator) {
    void* memory = allocator.Allocate(sizeof(ControllerClipSet), alignof(ControllerClipSet));
    if (memory == nullptr)
        return nullptr;
    auto* clipSet = new (memory) ControllerClipSet();
    const ValueArrayConstant* parameters = controller.m_Values.Get();
    // The counts are stored before the arrays are allocated, because the completeness test and the
    // destroy function both read them.
    clipSet->m_LayerCount = controller.m_LayerArray.size;
    clipSet->m_ClipCount = clipCount;
    clipSet->m_ValueCount = parameters != nullptr ? parameters->m_ValueArray.size : 0;
    clipSet->m_Clips = AllocateFilled(clipCount, ControllerClipRecord(), allocator);
    clipSet->m_ParameterBindingIndex = AllocateFilled(clipSet->m_ValueCount, int32_t(-1), allocator);
    clipSet->m_LayerMasks = AllocateFilled<ValueArrayMask*>(clipSet->m_LayerCount, nullptr, allocator);
    clipSet->m_LeafCapacity = LeafCapacityOf(controller);
    // A null array counts as a failure only where its count is not 0.
    const bool complete = (clipSet->m_Clips != nullptr || clipCount == 0) &&
                          (clipSet->m_ParameterBindingIndex != nullptr || clipSet->m_ValueCount == 0) &&
                          (clipSet->m_LayerMasks != nullptr || clipSet->m_LayerCount == 0);
    if (!complete) {
        DestroyControllerClipSet(clipSet, allocator);
        return nullptr;
    }
    return clipSet;
}

// Also takes a set whose creation stopped halfway, which is why both loops test their array first.
// The masks and the index arrays go before the arrays that hold their pointers. The muscle
// constants and reference mappings in the records are not freed, as the set only points at them.
void DestroyControllerClipSet(ControllerClipSet* clipSet, kinvar::memory::Allocator& allocator) {
    if (clipSet == nullptr)
        return;
    for (uint32_t l = 0; clipSet->m_LayerMasks != nullptr && l < clipSet->m_LayerCount; ++l)
        ValueArrayMaskDestroy(clipSet->m_LayerMasks[l], allocator);
    for (uint32_t c = 0; clipSet->m_Clips != nullptr && c < clipSet->m_ClipCount; ++c)
        for (int16_t* indices : clipSet->m_Clips[c].m_Indices)
            allocator.Deallocate(indices);
    allocator.Deallocate(clipSet->m_Clips);
    allocator.Deallocate(clipSet->m_ParameterBindingIndex);
    allocator.Deallocate(clipSet->m_LayerMasks);
    ValueArrayConstantDestroy(clipSet->m_Values, allocator);
    allocator.Deallocate(clipSet);
}

ClipSamplingMemory* CreateClipSamplingMemory(const ControllerClipSet& clipSet, bool reducedMode,
                                             kinvar::memory::Allocator& allocator) {
    void* record = allocator.Allocate(sizeof(ClipSamplingMemory), alignof(ClipSamplingMemory));
    if (record == nullptr)
        return nullptr;
    auto* memory = new (record) ClipSamplingMemory();
    memory->m_ClipMemory = AllocateFilled<ClipMemory*>(clipSet.m_ClipCount, nullptr, allocator);
    bool complete = memory->m_ClipMemory != nullptr || clipSet.m_ClipCount == 0;
    // The count stays 0 when the pointer array could not be allocated, so the destroy loop never
    // indexes a null array.
    memory->m_ClipCount = complete ? clipSet.m_ClipCount : 0;
    uint32_t largest = 0;
    // The loop ends at the first failed clip. Later slots keep their null, which ClipMemoryDestroy
    // accepts, as it does for records without a clip.
    for (uint32_t i = 0; complete && i < clipSet.m_ClipCount; ++i) {
        const ControllerClipRecord& clip = clipSet.m_Clips[i];
        const Clip* curves = clip.m_Clip != nullptr ? clip.m_Clip->m_Clip.Get() : nullptr;
        if (curves == nullptr)
            continue;
        // A reduced count trims constant curves only. For 5 streamed, 2 dense and 10 constant
        // curves, a count of 9 writes 9 values with 2 constants, while a count of 4 still writes
        // the 7 sampled ones.
        const uint32_t count = reducedMode ? clip.m_EvaluationCount : ClipMuscleConstantCurveCount(*clip.m_Clip);
        memory->m_ClipMemory[i] = ClipMemoryCreate(*curves, count, allocator);
        complete = memory->m_ClipMemory[i] != nullptr;
        // What ClipEvaluate writes: the sampled curves always, the constant ones as asked.
        if (complete)
            largest = std::max(largest, curves->m_StreamedClip.curveCount + curves->m_DenseClip.m_CurveCount +
                                            memory->m_ClipMemory[i]->constantCount);
    }
    // One output serves all the clips, so evaluating one overwrites the values of the one before.
    // A size of 0 still yields an output, which lets the null test below stand for any failure so
    // far.
    memory->m_Output = complete ? ClipOutputCreate(largest, allocator) : nullptr;
    if (memory->m_Output == nullptr) {
        DestroyClipSamplingMemory(memory, allocator);
        return nullptr;
    }
    memory->m_OutputCount = largest;
    return memory;
}

// Frees each clip's memory before the array of pointers to them, and the record itself last.
void DestroyClipSamplingMemory(ClipSamplingMemory* memory, kinvar::memory::Allocator& allocator) {
    if (memory == nullptr)
        return;
    for (uint32_t i = 0; i < memory->m_ClipCount; ++i)
        ClipMemoryDestroy(memory->m_ClipMemory[i], allocator);
    allocator.Deallocate(memory->m_ClipMemory);
    ClipOutputDestroy(memory->m_Output, allocator);
    allocator.Deallocate(memory);
}

} // namespace Orvex
