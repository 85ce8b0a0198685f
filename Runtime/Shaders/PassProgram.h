// Runtime/Shaders/PassProgram.h
#pragma once
// One keyword variant of a program: the device's GPU program with its parameter tables (one per fog
// mode where the device asks for them, else one shared) and the vertex channel bindings it reads.
#include "Runtime/GfxDevice/VertexChannelBindings.h"

#include <cstdint>
#include <memory>

namespace Orvex {
class GfxThreadableDevice;
class GpuProgram;
class GpuProgramParameters;
class ShaderErrors;
} // namespace Orvex

namespace ShaderLang {

class PropertySheet;

class PassProgram {
public:
    static constexpr int32_t kFogModeCount = 4;

    // Compiles the program text through the device; its messages are added to the build's errors.
    PassProgram(const char* programText, Orvex::ShaderErrors& errors);
    PassProgram(const PassProgram&) = delete;
    PassProgram& operator=(const PassProgram&) = delete;
    ~PassProgram();

    // Deletes the GPU programs through the device and frees the tables.
    void Destroy();
    // Binds the mesh channels of the texture parameters by their generation modes.
    void BindTextureChannels(Orvex::VertexChannelBindings& bindings, const PropertySheet& sheet) const;
    // The program to draw with for the fog mode, made by the threadable device on first use; the
    // compiled program where the device makes no per-fog variants.
    Orvex::GpuProgram* PrepareForFogMode(Orvex::GfxThreadableDevice& device, int32_t fogMode);

    Orvex::GpuProgram* GetGpuProgram() const { return m_GpuProgram.get(); }
    // Table 0 always exists until Destroy.
    Orvex::GpuProgramParameters* GetParameters(int32_t fogMode) const;
    const Orvex::VertexChannelBindings& GetChannelBindings() const { return m_ChannelBindings; }
    // The shader build completes the bindings the program text left open.
    Orvex::VertexChannelBindings& GetChannelBindings() { return m_ChannelBindings; }

private:
    std::unique_ptr<Orvex::GpuProgramParameters> m_Tables[kFogModeCount];
    Orvex::VertexChannelBindings m_ChannelBindings;
    std::unique_ptr<Orvex::GpuProgram> m_GpuProgram;
    std::unique_ptr<Orvex::GpuProgram> m_FogPrograms[kFogModeCount];
    bool m_FogPrepared[kFogModeCount] = {false, false, false, false};
};

} // namespace ShaderLang
