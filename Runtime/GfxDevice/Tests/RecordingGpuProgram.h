// Runtime/GfxDevice/Tests/RecordingGpuProgram.h
#pragma once
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/GpuProgramFactory.h"

#include <string>

namespace Orvex {

// A program that keeps the text it was made from, entered by tests as the constructor of both
// program families.
class RecordingGpuProgram : public GpuProgram {
public:
    RecordingGpuProgram(GpuProgramFamily family, const char* text);

    GpuProgramFamily GetFamily() const { return m_Family; }
    const std::string& GetText() const { return m_Text; }

    static void EnterInConstructorTable();
    static void RemoveFromConstructorTable();

private:
    GpuProgramFamily m_Family;
    std::string m_Text;
};

} // namespace Orvex
