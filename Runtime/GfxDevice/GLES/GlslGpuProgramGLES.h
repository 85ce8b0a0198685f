// Runtime/GfxDevice/GLES/GlslGpuProgramGLES.h
#pragma once
// A GLSL program of both OpenGL ES devices, made from one text that holds the vertex and the
// fragment part between "#ifdef VERTEX" / "#ifdef FRAGMENT" and their "#endif", with what stands
// outside both shared by the two. Attributes are bound to the fixed locations the vertex buffers
// feed. Up to four linked variants, one per fog mode; variant 0 is linked at construction.
#include "Runtime/Core/Utilities/EngineString.h"
#include "Runtime/GfxDevice/GLES/UniformCacheGLES.h"
#include "Runtime/GfxDevice/GpuProgramGL.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace Orvex {

class GpuProgramOutput;
class GpuProgramParameters;
struct FogParams;
struct ShaderVector4;
struct VertexChannelBindings;

class GlslGpuProgramGLES : public GpuProgramGL {
public:
    static constexpr int32_t kVariantCount = 4;
    enum ShaderKind : int32_t { kVertexShader = 0, kFragmentShader = 1, kLinkedProgram = 2 };

    // An empty text makes a program without variant 0, supported, that applies nothing.
    GlslGpuProgramGLES(const char* text, GpuProgramOutput& output);
    ~GlslGpuProgramGLES() override;

    // Binds the variant of the device's fog mode (variant 0 when that one is missing), sends the
    // values and binds the texture units the block's texture bindings name. Answers the variant,
    // 0 without variant 0.
    int32_t ApplyGLSLProgram(int32_t& currentProgram, int32_t fogMode, const GpuProgramParameters& parameters,
                             const uint8_t* values);

    // The fog mode's variant, patched from variant 0's texts and linked on first request with the
    // mode's table; answers the mode, or 0 when the mode is none, failed before, or fails now (a
    // failed mode is never tried again).
    int32_t MakeGLSLFogVariant(int32_t fogMode, GpuProgramParameters& parameters,
                               VertexChannelBindings& bindings);
    // Sends the fog colour and parameters to a fogged variant's uniforms, where it has them.
    void ApplyFogUniforms(int32_t variant, const FogParams& fog);
    bool IsFogFailed(int32_t fogMode) const { return m_FogFailed[fogMode]; }

    // Links the variant's GL program (made by the caller), from the binary cache when it holds
    // the pair, else from source.
    bool CompileAndLinkGLSLProgram(int32_t variant, std::string_view vertexText,
                                   std::string_view fragmentText, VertexChannelBindings& bindings);

    uint32_t GetGLProgram(int32_t variant) const { return m_Programs[variant]; }
    uint32_t GetVertexShader(int32_t variant) const { return m_VertexShaders[variant]; }
    UniformCache& GetUniformCache(int32_t variant) { return m_UniformCaches[variant]; }
    const EngineString& GetVertexText() const { return m_VertexText; }

private:
    bool CreateGLSLProgramFromSource(const char* text, VertexChannelBindings& bindings);
    bool LinkFromCache(int32_t variant, const std::string& cachePath, std::string_view vertexText,
                       VertexChannelBindings& bindings);
    bool CompileFromSource(int32_t variant, std::string_view vertexText, std::string_view fragmentText,
                           VertexChannelBindings& bindings);
    // Variant 0 binds by the text, the others copy variant 0's bindings.
    bool PrepareAttributes(int32_t variant, std::string_view vertexText, VertexChannelBindings& bindings);

    void DeleteVariant(int32_t variant);

    UniformCache m_UniformCaches[kVariantCount];
    EngineString m_VertexText;
    int32_t m_FogParamsLocations[kVariantCount] = {-1, -1, -1, -1};
    int32_t m_FogColorLocations[kVariantCount] = {-1, -1, -1, -1};
    bool m_FogFailed[kVariantCount] = {false, false, false, false};
    uint32_t m_VertexShaders[kVariantCount] = {0, 0, 0, 0};
    uint32_t m_FragmentShaders[kVariantCount] = {0, 0, 0, 0};
};

// The fog parameters both the patched and the generated programs read: density x sqrt(log2 e) for
// exp2, density x log2 e for exp, and for linear fog -1 / (end - start) and end / (end - start)
// (both 0 when start and end meet).
ShaderVector4 FogParamsVector(const FogParams& fog);

// The program factory's constructor for the text after its "!!GLES" or "!!GLES3" prefix.
std::unique_ptr<GpuProgram> CreateGlslGpuProgramGLES(const char* text, GpuProgramOutput& output);

// Binds each attribute name the vertex text uses to its fixed location and records the channel
// it reads; the tangent takes the first texture-coordinate input the text leaves free. False,
// logged, when a location is past the driver's attribute limit.
bool BindVertexAttributes(std::string_view vertexText, VertexChannelBindings& bindings, uint32_t program);
// The source's active attribute locations bound by name in the target.
void CopyVertexAttributeBindings(uint32_t target, uint32_t source);
// Compiles the one text; a failure is reported with the text.
bool CompileGLSLShader(uint32_t shader, int32_t kind, std::string_view text);
// The info log as errors; a source text, when given, goes to the console line by line before it.
void ReportGLSLError(uint32_t object, int32_t kind, const char* source);

} // namespace Orvex
