// Runtime/GfxDevice/Threaded/ComputeHandleCell.h
#pragma once
#include "Runtime/GfxDevice/GfxDevice.h"

#include <atomic>
#include <cstdint>

namespace Orvex {

// The cells behind the compute handles the client hands out: the caller keeps the cell's address,
// the real device's handle is written into its first word (by the worker when streaming).
struct ComputeProgramCell {
    std::atomic<ComputeProgramHandle> real{0};

    static ComputeProgramCell* From(ComputeProgramHandle handle) {
        return reinterpret_cast<ComputeProgramCell*>(handle);
    }
    ComputeProgramHandle AsHandle() { return reinterpret_cast<ComputeProgramHandle>(this); }
};

// A constant buffer's cell also keeps the size it was asked for.
struct ComputeConstantBufferCell {
    std::atomic<ComputeConstantBufferHandle> real{0};
    uint32_t size = 0;

    static ComputeConstantBufferCell* From(ComputeConstantBufferHandle handle) {
        return reinterpret_cast<ComputeConstantBufferCell*>(handle);
    }
    ComputeConstantBufferHandle AsHandle() { return reinterpret_cast<ComputeConstantBufferHandle>(this); }
};

} // namespace Orvex
