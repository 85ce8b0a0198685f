// Runtime/GfxDevice/GpuProgramOutput.h
#pragma once
#include <cstdint>
#include <memory>

namespace Orvex {

class GpuProgramErrors;
class GpuProgramParameters;
struct VertexChannelBindings;

// What creating a program gives besides the program: its parameter table, the errors found and
// its vertex channel bindings, each made on first request and owned here.
class GpuProgramOutput {
public:
    GpuProgramOutput();
    GpuProgramOutput(const GpuProgramOutput&) = delete;
    GpuProgramOutput& operator=(const GpuProgramOutput&) = delete;
    ~GpuProgramOutput();

    GpuProgramParameters& CreateParameters();
    VertexChannelBindings& CreateChannelBindings();
    // Made through the shader system on the first error.
    void AddError(const char* message, int32_t line);

    GpuProgramParameters* GetParameters() const { return m_Parameters.get(); }
    VertexChannelBindings* GetChannelBindings() const { return m_ChannelBindings.get(); }
    GpuProgramErrors* GetErrors() const { return m_Errors.get(); }

    // Set when the caller keeps one parameter table per fog mode.
    int32_t m_PerFogModeParams = 0;

private:
    std::unique_ptr<GpuProgramParameters> m_Parameters;
    std::unique_ptr<GpuProgramErrors> m_Errors;
    std::unique_ptr<VertexChannelBindings> m_ChannelBindings;
};

} // namespace Orvex
