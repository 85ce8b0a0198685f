// Runtime/GfxDevice/GfxShaderServices.h
#pragma once
#include <cstdint>
#include <memory>

namespace ShaderLang {
class PropertySheet;
}

namespace Orvex {

class GpuProgram;
class GpuProgramErrors;
class GpuProgramParameters;
class TexEnv;
struct GfxTextureBinding;
struct VertexChannelBindings;

// Where a property sheet found a value: changeable sources are patched when a recorded display
// list is replayed; kPropertyNoValue is also the answer while no shader system is installed.
enum ShaderPropertySource : int32_t {
    kPropertyFromSheet = 1,
    kPropertyFromGlobalSheet = 2,
    kPropertyFromDefault = 3,
    kPropertyNoValue = 4,
};

inline bool IsChangeablePropertySource(int32_t source) {
    return source == kPropertyFromSheet || source == kPropertyFromGlobalSheet || source == kPropertyNoValue;
}

// What the device reads of the shader system above it: property-sheet look-ups, texture
// environments, the error list of a program and the passes it destroys. The shader system
// installs its own; this default finds no value and keeps errors in a plain list.
class GfxShaderServices {
public:
    virtual ~GfxShaderServices() = default;

    virtual const ShaderLang::PropertySheet* GetGlobalSheet() { return nullptr; }
    // Each answers the value (a default when absent) and where it came from.
    virtual const float* GetFloat(const ShaderLang::PropertySheet* sheet, int32_t id, int32_t& source);
    virtual const float* GetVector(const ShaderLang::PropertySheet* sheet, int32_t id, int32_t& source);
    // Null and count 0 when the sheet holds no array of that name.
    virtual const float* GetValueArray(const ShaderLang::PropertySheet* sheet, int32_t id, int32_t& count,
                                       int32_t& source);
    virtual const uint32_t* GetBuffer(const ShaderLang::PropertySheet* sheet, int32_t id, int32_t& source);
    virtual const TexEnv* GetTexEnv(const ShaderLang::PropertySheet* /*sheet*/, int32_t /*id*/,
                                    int32_t /*dimension*/, int32_t& source) {
        source = kPropertyNoValue;
        return nullptr;
    }
    // Fills the 80-byte binding of the environment, its matrix from the matrix property or its own;
    // reports whether the matrix came from a changeable source.
    virtual bool PrepareTextureBinding(const TexEnv* /*environment*/, int32_t /*textureId*/,
                                       int32_t /*matrixId*/, const ShaderLang::PropertySheet* /*sheet*/,
                                       GfxTextureBinding& /*binding*/) {
        return false;
    }
    // The environments of the device's built-in textures, made with each device; null until the
    // shader system is installed.
    virtual TexEnv* CreateBuiltinTexEnv(int32_t /*index*/) { return nullptr; }
    virtual void DestroyBuiltinTexEnv(TexEnv* /*environment*/) {}

    virtual std::unique_ptr<GpuProgramErrors> CreateProgramErrors();
    // The shader whose programs are being compiled, for compiler messages.
    virtual const char* GetCurrentShaderName() { return ""; }
    // Destroys a pass's program entry with its GPU programs.
    virtual void DestroyPassProgram(void* /*passProgram*/) {}
    // What a device needs of a pass's program entry to make a fog variant: the GPU program, the
    // fog mode's parameter table (mode 0's for a negative mode) and the channel bindings; false
    // when the entry has none.
    virtual bool GetPassProgramParts(void* /*passProgram*/, int32_t /*fogMode*/, GpuProgram*& /*program*/,
                                     GpuProgramParameters*& /*parameters*/,
                                     const VertexChannelBindings*& /*bindings*/) {
        return false;
    }
};

} // namespace Orvex
