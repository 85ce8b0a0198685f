// Runtime/GfxDevice/GpuProgram.h
#pragma once
#include <cstdint>

namespace Orvex {

class GpuProgramParameters;

// A compiled program of one shader stage, or of stages 1 and 2 together (kind 6).
class GpuProgram {
public:
    static constexpr int32_t kKindCombined = 6;

    GpuProgram() = default;
    GpuProgram(const GpuProgram&) = delete;
    GpuProgram& operator=(const GpuProgram&) = delete;
    virtual ~GpuProgram() = default;

    // Binds the program and uploads the value block its parameter table describes.
    virtual void ApplyGpuProgram(const GpuProgramParameters& /*parameters*/, const uint8_t* /*values*/) {}
    virtual bool IsSupported() const { return !m_Failed; }
    // For a program the device cannot run as its parameters stand.
    void MarkUnsupported() { m_Failed = true; }

    int32_t GetKind() const { return m_Kind; }

protected:
    int32_t m_Kind = -1;
    bool m_Failed = false;
};

} // namespace Orvex
