/*
 * Compiles one variant through the device and copies the parameters, channel bindings and errors
 * out of the temporary output. Fog programs are made on first request and kept until Destroy.
 * Destroy must run before deletion, because the destructor does not hand the GPU programs back to
 * the device.
 */
#include "Runtime/Shaders/PassProgram.h"

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxThreadableDevice.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/GpuProgramOutput.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/ShaderErrors.h"
#include "Runtime/Shaders/TextureChannels.h"

namespace ShaderLang {

using namespace Orvex;

PassProgram::PassProgram(const char* programText, ShaderErrors& errors) {
    GpuProgramOutput output;
    m_GpuProgram = GetGfxDevice().CreateGpuProgram(programText, output);
    // Only table 0 receives the compiled parameters; tables 1 to 3, where wanted, start
    // default-constructed.
    const int32_t tableCount = output.m_PerFogModeParams != 0 ? kFogModeCount : 1;
    for (int32_t table = 0; table < tableCount; ++table)
        m_Tables[table] = std::make_unique<GpuProgramParameters>();
    if (output.GetParameters() != nullptr)
        *m_Tables[0] = *output.GetParameters();
    if (output.GetChannelBindings() != nullptr)
        m_ChannelBindings = *output.GetChannelBindings();
    if (output.GetErrors() != nullptr)
        errors.AddAll(*output.GetErrors());
}

// Defined here because the unique_ptr members need complete types, which the header only
// forward-declares.
PassProgram::~PassProgram() = default;

void PassProgram::Destroy() {
    GfxDevice& device = GetGfxDevice();
    if (m_GpuProgram != nullptr)
        device.DeleteGpuProgram(std::move(m_GpuProgram));
    for (int32_t fogMode = 0; fogMode < kFogModeCount; ++fogMode) {
        if (m_FogPrograms[fogMode] != nullptr)
            device.DeleteGpuProgram(std::move(m_FogPrograms[fogMode]));
        m_FogPrepared[fogMode] = false;
        m_Tables[fogMode].reset();
    }
}

// A mode that is out of range or has no table of its own shares table 0; after Destroy the answer
// is null.
GpuProgramParameters* PassProgram::GetParameters(int32_t fogMode) const {
    if (fogMode >= 0 && fogMode < kFogModeCount && m_Tables[fogMode] != nullptr)
        return m_Tables[fogMode].get();
    return m_Tables[0].get();
}

GpuProgram* PassProgram::PrepareForFogMode(GfxThreadableDevice& device, int32_t fogMode) {
    if (fogMode < 0 || fogMode >= kFogModeCount)
        fogMode = 0;
    // The flag, not the pointer, records the attempt, so a device that answers null is asked once
    // per mode and the compiled program serves from then on.
    if (!m_FogPrepared[fogMode]) {
        m_FogPrograms[fogMode] = device.CreateGpuProgramThreadable(this, fogMode);
        m_FogPrepared[fogMode] = true;
    }
    return m_FogPrograms[fogMode] != nullptr ? m_FogPrograms[fogMode].get() : m_GpuProgram.get();
}

void PassProgram::BindTextureChannels(VertexChannelBindings& bindings, const PropertySheet& sheet) const {
    if (m_Tables[0] == nullptr)
        return;
    const auto& textures = m_Tables[0]->GetTextureParams();
    // The index passed on is the texture's position in table 0, not its name id.
    for (size_t position = 0; position < textures.size(); ++position)
        BindTexGenChannel(bindings, sheet.GetTextureBinding(textures[position].nameID).second,
                          static_cast<int32_t>(position));
}

} // namespace ShaderLang
