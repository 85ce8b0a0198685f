// Runtime/Animation/ClipMuscleConstant.cpp
#include "Runtime/Animation/ClipMuscleConstant.h"

#include "Runtime/Core/Utilities/Log.h"

#include <new>

namespace Orvex {

ClipMuscleConstant::ClipMuscleConstant() {
    // Zero would name the first value binding, so every entry has to start at -1.
    for (size_t i = 0; i < kIndexCount; ++i)
        m_IndexArray[i] = -1;
}

void ClipMuscleConstant::CheckIndices() {
    const Clip* clip = m_Clip.Get();
    const ValueArrayConstant* binding = clip != nullptr ? clip->m_Binding.Get() : nullptr;
    // Without a clip or bindings the count is 0, and every index other than -1 is cleared. The
    // signed 64-bit type keeps -1 from comparing as a large number.
    const int64_t valueCount = binding != nullptr ? binding->m_ValueArray.size : 0;
    bool refused = false;
    for (size_t i = 0; i < kIndexCount; ++i) {
        if (m_IndexArray[i] < -1 || m_IndexArray[i] >= valueCount) {
            m_IndexArray[i] = -1;
            refused = true;
        }
    }
    // Reported once after the loop, however many indices were cleared.
    if (refused)
        ReportError(114, "A muscle clip's index names no value of its bindings; it was cleared");
}

ClipMuscleConstant* CreateClipMuscleConstant(kinvar::memory::Allocator& allocator) {
    void* memory = allocator.Allocate(sizeof(ClipMuscleConstant), 16);
    // Constructed in place, so the memory belongs to the allocator and must not be deleted.
    return memory != nullptr ? new (memory) ClipMuscleConstant() : nullptr;
}

} // namespace Orvex
