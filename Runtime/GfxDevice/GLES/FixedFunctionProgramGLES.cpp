/*
 * Links a generated vertex and fragment shader into one program and feeds it the built-in values
 * at each draw. The constructor does the work that is needed once: attribute locations, link,
 * parameter table, sampler units and uniform cache. Apply then makes the program current, packs
 * the values the table names into a byte block and uploads that block through the cache. The
 * caller's currentProgram is passed to both, so that it follows the program in use.
 */
#include "Runtime/GfxDevice/GLES/FixedFunctionProgramGLES.h"

#include "Runtime/GfxDevice/BuiltinParamValues.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GLES/GLESCaps.h"
#include "Runtime/GfxDevice/GLES/GLESEntryPoints.h"
#include "Runtime/GfxDevice/GLES/GLESProgramCache.h"
#include "Runtime/GfxDevice/GLES/GLSLUniforms.h"
#include "Runtime/GfxDevice/GLES/GlslGpuProgramGLES.h"
#include "Runtime/GfxDevice/GLES/UniformBufferListGLES.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"

#include <string>
#include <vector>

namespace Orvex {

namespace {

// The generated texts' vertex inputs at the locations the vertex buffers feed.
constexpr const char* kInputNames[] = {"_glesVertex",         "_glesColor",          "_glesNormal",
                                       "_glesMultiTexCoord0", "_glesMultiTexCoord1", "_glesMultiTexCoord2",
                                       "_glesMultiTexCoord3", "_glesMultiTexCoord4", "_glesMultiTexCoord5",
                                       "_glesMultiTexCoord6", "_glesMultiTexCoord7"};
// One sampler for each of the eight texture coordinate inputs above.
constexpr int32_t kSamplerUnits = 8;
constexpr int32_t kMatrixFloats = 16;

// A built-in's name ID carries its kind in the flag bits and its index in the rest; clearing the
// flags leaves the index into BuiltinParamValues.
uint32_t IndexOf(int32_t nameID) {
    return static_cast<uint32_t>(nameID) & ~FastPropertyName::kBuiltinFlagMask;
}

bool HasBuiltinFlag(int32_t nameID, uint32_t flag) {
    return (static_cast<uint32_t>(nameID) & FastPropertyName::kBuiltinFlagMask) == flag;
}

// The value block the table reads, taken from the built-in values; names that are not built-ins
// (nothing a generated text declares) read zero.
void FillBuiltinValueBlock(const GpuProgramParameters& parameters, const BuiltinParamValues& values,
                           std::vector<uint8_t>& block) {
    // Clearing keeps the capacity, so refilling for the next draw normally allocates nothing.
    // Values are appended in table order with no offsets or names, so the order of GetValueParams
    // is the layout.
    block.clear();
    for (const GpuProgramParameters::ValueParameter& parameter : parameters.GetValueParams()) {
        // A one-row parameter takes kVectorValueSize bytes with no header.
        if (parameter.rows == 1) {
            ShaderVector4 vector;
            if (HasBuiltinFlag(parameter.nameID, FastPropertyName::kBuiltinVectorFlag))
                vector = values.GetVector(static_cast<int32_t>(IndexOf(parameter.nameID)));
            const auto* bytes = reinterpret_cast<const uint8_t*>(&vector);
            block.insert(block.end(), bytes, bytes + GpuProgramParameters::kVectorValueSize);
            continue;
        }
        Matrix4x4f matrix;
        matrix.SetZero();
        if (HasBuiltinFlag(parameter.nameID, FastPropertyName::kBuiltinMatrixFlag))
            matrix = values.GetMatrix(static_cast<int32_t>(IndexOf(parameter.nameID)));
        // A matrix is stored as its element count followed by its floats: 4 bytes holding 16, then
        // 64 bytes of data, 68 in all. Leaving out the count would shift everything after it.
        const int32_t count = kMatrixFloats;
        const auto* countBytes = reinterpret_cast<const uint8_t*>(&count);
        const auto* bytes = reinterpret_cast<const uint8_t*>(matrix.m_Data);
        block.insert(block.end(), countBytes, countBytes + sizeof(count));
        block.insert(block.end(), bytes, bytes + sizeof(float) * kMatrixFloats);
    }
}

} // namespace

FixedFunctionProgramGLES::FixedFunctionProgramGLES(uint32_t vertexShader, uint32_t fragmentShader,
                                                   int32_t& currentProgram)
    : m_VertexShader(vertexShader), m_FragmentShader(fragmentShader) {
    m_Program = GL().createProgram();
    // Attribute locations take effect at the next link, so they must be bound before linkProgram.
    // The loop also stops at the driver's limit: with 8 attributes, locations 0 to 7 are bound and
    // the last name used is _glesMultiTexCoord4.
    const int32_t inputs = static_cast<int32_t>(std::size(kInputNames));
    for (int32_t location = 0; location < inputs && location < GetGLESCaps().maxVertexAttribs; ++location)
        GL().bindAttribLocation(m_Program, static_cast<GLuint>(location), kInputNames[location]);
    GL().attachShader(m_Program, m_VertexShader);
    GL().attachShader(m_Program, m_FragmentShader);
    GL().linkProgram(m_Program);
    GLint linked = 0;
    GL().getProgramiv(m_Program, GL_LINK_STATUS, &linked);
    if (linked == 0) {
        ReportGLSLError(m_Program, GlslGpuProgramGLES::kLinkedProgram, nullptr);
        GL().deleteProgram(m_Program);
        // Zero marks the failed link and keeps the destructor from deleting the name a second
        // time. The table and uniform cache stay as default-constructed.
        m_Program = 0;
        return;
    }
    // uniform1i below writes to the current program, so this one must be made current first.
    UseProgramCached(currentProgram, m_Program);
    FillParamsFromGLSLProgram(m_Program, m_Parameters, nullptr, false, GetGLESCaps().useUniformBlocks);
    for (int32_t unit = 0; unit < kSamplerUnits; ++unit) {
        const std::string name = "u_sampler" + std::to_string(unit);
        const GLint location = GL().getUniformLocation(m_Program, name.c_str());
        // The location is -1 for a sampler the text does not declare or the linker dropped, as
        // with units past the state's count. A sampler's unit is kept by the program, so setting
        // it once here is enough.
        if (location >= 0)
            GL().uniform1i(location, unit);
    }
    if (IsGfxDevicePresent())
        for (const GpuProgramParameters::ConstantBuffer& buffer : m_Parameters.GetConstantBuffers())
            GetRealGfxDevice().RegisterConstantBuffer(buffer.nameID, buffer.size);
    // Built from the parameter table, so it has to follow the fill above.
    m_UniformCache.Create(m_Parameters, -1, -1);
}

FixedFunctionProgramGLES::~FixedFunctionProgramGLES() {
    if (m_Program != 0)
        GL().deleteProgram(m_Program);
}

void FixedFunctionProgramGLES::Apply(int32_t& currentProgram, const BuiltinParamValues& values,
                                     UniformBufferListGLES& buffers) {
    // Uniform uploads go to the current program, so this comes before the upload at the end.
    UseProgramCached(currentProgram, m_Program);
    if (GetGLESCaps().useUniformBlocks)
        buffers.ResetBindings();
    FillBuiltinValueBlock(m_Parameters, values, m_ValueBlock);
    UploadProgramUniforms(m_UniformCache, m_Parameters, m_ValueBlock.data());
}

} // namespace Orvex
