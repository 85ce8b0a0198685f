/*
 * Builds programs that keep their source text, and enters or clears their factory functions for
 * the GLSLES and Metal families.
 */
#include "Runtime/GfxDevice/Tests/RecordingGpuProgram.h"

#include <memory>

namespace Orvex {

namespace {

// With the family as a template argument, both instances share one signature and can be entered by
// address.
template <GpuProgramFamily Family>
std::unique_ptr<GpuProgram> MakeRecordingProgram(const char* text, GpuProgramOutput&) {
    return std::make_unique<RecordingGpuProgram>(Family, text);
}

} // namespace

RecordingGpuProgram::RecordingGpuProgram(GpuProgramFamily family, const char* text)
    : m_Family(family), m_Text(text) {
    m_Kind = kKindCombined;
}

void RecordingGpuProgram::EnterInConstructorTable() {
    SetGpuProgramConstructor(GpuProgramFamily::GLSLES, &MakeRecordingProgram<GpuProgramFamily::GLSLES>);
    SetGpuProgramConstructor(GpuProgramFamily::Metal, &MakeRecordingProgram<GpuProgramFamily::Metal>);
}

// Null replaces both entries; a constructor entered before these is not restored.
void RecordingGpuProgram::RemoveFromConstructorTable() {
    SetGpuProgramConstructor(GpuProgramFamily::GLSLES, nullptr);
    SetGpuProgramConstructor(GpuProgramFamily::Metal, nullptr);
}

} // namespace Orvex
