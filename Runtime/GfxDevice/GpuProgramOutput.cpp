/*
 * Makes a program's parameter table, channel bindings and error list only when first asked for, so
 * each getter returns null until then and later requests reach the same object.
 */
#include "Runtime/GfxDevice/GpuProgramOutput.h"

#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/GfxDevice/GfxShaderServices.h"
#include "Runtime/GfxDevice/GpuProgramErrors.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "Runtime/GfxDevice/VertexChannelBindings.h"

namespace Orvex {

// Defined here, where the owned types are complete, because unique_ptr needs the full type to
// destroy its object.
GpuProgramOutput::GpuProgramOutput() = default;
GpuProgramOutput::~GpuProgramOutput() = default;

GpuProgramParameters& GpuProgramOutput::CreateParameters() {
    if (m_Parameters == nullptr)
        m_Parameters = std::make_unique<GpuProgramParameters>();
    return *m_Parameters;
}

VertexChannelBindings& GpuProgramOutput::CreateChannelBindings() {
    if (m_ChannelBindings == nullptr)
        m_ChannelBindings = std::make_unique<VertexChannelBindings>();
    return *m_ChannelBindings;
}

void GpuProgramOutput::AddError(const char* message, int32_t line) {
    if (m_Errors == nullptr)
        m_Errors = GetModuleInterface<GfxShaderServices>().CreateProgramErrors();
    m_Errors->AddError(message, line);
}

} // namespace Orvex
