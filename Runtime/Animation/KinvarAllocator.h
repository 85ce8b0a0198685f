// Runtime/Animation/KinvarAllocator.h
#pragma once
// The allocator of animation data that is freed piece by piece: a forwarder to labelled
// allocation under its owner's memory label.
#include "Runtime/Animation/Allocator.h"
#include "Runtime/Core/Memory/MemoryLabels.h"

namespace kinvar::memory {

class KinvarAllocator final : public Allocator {
public:
    explicit KinvarAllocator(Orvex::MemLabelId label) : m_Label(label) {}

    void* Allocate(size_t size, size_t alignment) override;
    void Deallocate(void* pointer) override;

    Orvex::MemLabelId GetLabel() const { return m_Label; }

private:
    Orvex::MemLabelId m_Label;
};

} // namespace kinvar::memory
