// Runtime/GfxDevice/GpuProgramGL.h
#pragma once
#include "Runtime/Core/Utilities/EngineString.h"
#include "Runtime/GfxDevice/GpuProgram.h"

#include <cstdint>

namespace Orvex {

// The base of the OpenGL-family programs: the source text and one GL program per fog mode.
class GpuProgramGL : public GpuProgram {
public:
    const EngineString& GetSource() const { return m_Source; }

protected:
    EngineString m_Source;
    uint32_t m_Programs[4] = {0, 0, 0, 0};
};

} // namespace Orvex
