/*
 * Builds, links and applies the GL programs of one shader text, with a slot per fog mode in every
 * per-variant array. Construction splits the text, links variant 0 and sets up its uniforms; fog
 * variants are made later by patching the texts kept from variant 0 and copying its attribute
 * locations, so variant 0 has to be linked first. Linking tries the program binary cache and falls
 * back to compiling the source. At draw time ApplyGLSLProgram picks the variant and walks one
 * packed value block, uniforms first and texture bindings after them.
 */
#include "Runtime/GfxDevice/GLES/GlslGpuProgramGLES.h"

#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/GfxDevice/GLES/GLESCaps.h"
#include "Runtime/GfxDevice/GLES/GLESEntryPoints.h"
#include "Runtime/GfxDevice/GLES/GLESProgramCache.h"
#include "Runtime/GfxDevice/GLES/GLSLBinaryCache.h"
#include "Runtime/GfxDevice/GLES/GLSLUniforms.h"
#include "Runtime/GfxDevice/GLES/GlslFogPatch.h"
#include "Runtime/GfxDevice/GLES/GlslTextUtility.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceCaps.h"
#include "Runtime/GfxDevice/GfxShaderServices.h"
#include "Runtime/GfxDevice/GfxTextureBinding.h"
#include "Runtime/GfxDevice/GpuProgramOutput.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "Runtime/GfxDevice/VertexChannelBindings.h"

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace Orvex {

namespace {

// Inputs 7 to 11 are the rows _glesMultiTexCoord2 to _glesMultiTexCoord6, the candidates for
// carrying the tangent.
constexpr int32_t kTangentFirstInput = 7;
constexpr int32_t kTangentLastInput = 11;
// GL cuts a longer info log to this size, terminator included.
constexpr GLsizei kMaxInfoLog = 4096;

// The location is the GL attribute index; the input is the number handed to VertexChannelBindings.
// The two count differently.
struct AttributeRow {
    const char* name;
    int32_t location;
    int32_t input;
    const char* channelName;
};

// Rows stand in input order without gaps, because FreeTangentInput looks a row up as input - 1;
// the unused row keeps that true. From _glesMultiTexCoord0 on, the location equals input - 2,
// which the tangent binding in BindVertexAttributes relies on.
constexpr AttributeRow kAttributeRows[] = {
    {"_glesVertex", 0, 1, "Vertex"},
    {"_glesColor", 1, 2, "Color"},
    {"_glesNormal", 2, 3, "Normal"},
    {"_gles_unused__", -1, 4, ""},
    {"_glesMultiTexCoord0", 3, 5, "TexCoord"},
    {"_glesMultiTexCoord1", 4, 6, "TexCoord1"},
    {"_glesMultiTexCoord2", 5, 7, "TexCoord2"},
    {"_glesMultiTexCoord3", 6, 8, "TexCoord3"},
    {"_glesMultiTexCoord4", 7, 9, "TexCoord4"},
    {"_glesMultiTexCoord5", 8, 10, "TexCoord5"},
    {"_glesMultiTexCoord6", 9, 11, "TexCoord6"},
    {"_glesMultiTexCoord7", 10, 12, "TexCoord7"},
};

bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

const char* CurrentShaderName() {
    return GetModuleInterface<GfxShaderServices>().GetCurrentShaderName();
}

// Serves both ways of linking: a program binary the driver refuses also shows as a false link
// status.
bool IsLinked(uint32_t program) {
    GLint linked = 0;
    GL().getProgramiv(program, GL_LINK_STATUS, &linked);
    return linked != 0;
}

// A free texture-coordinate input is one whose attribute the text does not name.
int32_t FreeTangentInput(std::string_view vertexText) {
    // A text that names _glesMultiTexCoord2 but not _glesMultiTexCoord3 yields input 8, whose
    // location is 6.
    for (int32_t input = kTangentFirstInput; input <= kTangentLastInput; ++input)
        if (!Contains(vertexText, kAttributeRows[input - 1].name))
            return input;
    return -1;
}

} // namespace

// Must run before the program is linked, since GL applies attribute locations at the next link. It
// also fills the channel bindings, so it is needed even when the program itself comes from a
// binary.
bool BindVertexAttributes(std::string_view vertexText, VertexChannelBindings& bindings, uint32_t program) {
    for (const AttributeRow& row : kAttributeRows) {
        if (!Contains(vertexText, row.name))
            continue;
        // Valid locations end one below the limit: with 8 attributes, _glesMultiTexCoord4 at
        // location 7 still fits and _glesMultiTexCoord5 at 8 is refused.
        if (row.location >= GetGLESCaps().maxVertexAttribs) {
            ReportError(0, "Shader uses too many vertex attributes for this platform");
            return false;
        }
        // GL refuses the unused row's location; only the others are bound.
        if (row.location >= 0)
            GL().bindAttribLocation(program, static_cast<GLuint>(row.location), row.name);
        const ShaderChannel channel = ShaderChannelFromName(row.channelName);
        if (channel != kShaderChannelNone)
            bindings.Bind(channel, row.input);
    }
    // A single mention, such as a define that nothing uses, does not claim an input; the name has
    // to occur at least twice.
    const size_t first = vertexText.find("TANGENT");
    if (first == std::string_view::npos || vertexText.find("TANGENT", first + 1) == std::string_view::npos)
        return true;
    const int32_t input = FreeTangentInput(vertexText);
    // With no candidate free, the tangent gets neither a channel nor a fixed location, and this
    // does not count as a failure.
    if (input < 0)
        return true;
    bindings.Bind(kShaderChannelTangent, input);
    GL().bindAttribLocation(program, static_cast<GLuint>(input - 2), "_glesTANGENT");
    return true;
}

// Giving a fog variant the locations of variant 0 lets the channel bindings recorded for variant 0
// serve it too. The source must already be linked, and the target must be linked afterwards for
// the copy to take effect.
void CopyVertexAttributeBindings(uint32_t target, uint32_t source) {
    GLint count = 0;
    GL().getProgramiv(source, GL_ACTIVE_ATTRIBUTES, &count);
    char name[256];
    for (GLint index = 0; index < count; ++index) {
        GLsizei length = 0;
        GLint size = 0;
        GLenum type = 0;
        GL().getActiveAttrib(source, static_cast<GLuint>(index), sizeof(name), &length, &size, &type, name);
        const GLint location = GL().getAttribLocation(source, name);
        // Built-in inputs can be listed as active but have no location, and GL accepts no binding
        // for them.
        if (location != -1)
            GL().bindAttribLocation(target, static_cast<GLuint>(location), name);
    }
}

bool CompileGLSLShader(uint32_t shader, int32_t kind, std::string_view text) {
    const GLchar* source = text.data();
    const auto length = static_cast<GLint>(text.size());
    // The explicit length matters because a string view need not end in a null character; the
    // error path makes a terminated copy for the same reason.
    GL().shaderSource(shader, 1, &source, &length);
    GL().compileShader(shader);
    GLint compiled = 0;
    GL().getShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled != 0)
        return true;
    const std::string copy(text);
    ReportGLSLError(shader, kind, copy.c_str());
    return false;
}

void ReportGLSLError(uint32_t object, int32_t kind, const char* source) {
    char log[kMaxInfoLog] = {};
    GLsizei length = 0;
    // GL keeps separate logs for program and shader objects, and asking with the wrong kind of
    // name is an error.
    if (kind == GlslGpuProgramGLES::kLinkedProgram)
        GL().getProgramInfoLog(object, kMaxInfoLog, &length, log);
    else
        GL().getShaderInfoLog(object, kMaxInfoLog, &length, log);
    // A failure for which the driver gives no log produces no output here, not even the source
    // text.
    if (length <= 0 || log[0] == '\0')
        return;
    if (source != nullptr) {
        ReportErrorFormat(0, "-------- %s\n", CurrentShaderName());
        ReportErrorFormat(0, "-------- failed compiling %s:\n",
                          kind == GlslGpuProgramGLES::kVertexShader ? "vertex program" : "fragment shader");
        PrintMessageLines(source);
    }
    ReportErrorFormat(0, "-------- GLSL error: %s\n\n", log);
}

std::unique_ptr<GpuProgram> CreateGlslGpuProgramGLES(const char* text, GpuProgramOutput& output) {
    return std::make_unique<GlslGpuProgramGLES>(text, output);
}

GlslGpuProgramGLES::GlslGpuProgramGLES(const char* text, GpuProgramOutput& output) {
    m_Kind = kKindCombined;
    output.m_PerFogModeParams = 1;
    if (text == nullptr || *text == '\0')
        return;
    // Failure is assumed from here on, so the early returns below leave the program marked as
    // failed; the last statement clears the mark. An empty text has already returned and is not
    // marked.
    m_Failed = true;
    if (!CreateGLSLProgramFromSource(text, output.CreateChannelBindings())) {
        PrintfConsole("Warning: Creation of shader '%s' failed.", CurrentShaderName());
        return;
    }
    GpuProgramParameters& parameters = output.CreateParameters();
    // The device keeps its own record of the program in use; what it has bound stays bound.
    GLint previous = 0;
    GL().getIntegerv(GL_CURRENT_PROGRAM, &previous);
    // The uniform setup works with a copy, so previous still holds the name to restore.
    int32_t current = previous;
    SetupGLSLProgramUniforms(current, m_Programs[0], parameters, nullptr);
    // A program deleted while in use has lost its name: binding it again would be an error.
    const bool previousExists = previous == 0 || GL().isProgram(static_cast<GLuint>(previous)) == GL_TRUE;
    GL().useProgram(previousExists ? static_cast<GLuint>(previous) : 0);
    // Variant 0 has no fog uniforms, hence -1 for both locations.
    m_UniformCaches[0].Create(parameters, -1, -1);
    // Using exactly as many textures as there are units is allowed: with 16 units, 16 textures
    // pass and 17 mark the shader as failed.
    if (static_cast<int32_t>(parameters.GetTextureParams().size()) > GetGfxDeviceCaps().maxTexUnits) {
        PrintfConsole(
            "Warning: Shader '%s' exceeds the number of texture image units, marking as unsupported.",
            CurrentShaderName());
        return;
    }
    m_Failed = false;
}

GlslGpuProgramGLES::~GlslGpuProgramGLES() {
    for (int32_t variant = 0; variant < kVariantCount; ++variant) {
        DeleteVariant(variant);
        m_UniformCaches[variant].Destroy();
    }
}

// Zeroing the names makes a second call harmless and makes ApplyGLSLProgram treat the variant as
// missing. Zero names are skipped, so variants that were never made need no special case.
void GlslGpuProgramGLES::DeleteVariant(int32_t variant) {
    if (m_VertexShaders[variant] != 0)
        GL().deleteShader(m_VertexShaders[variant]);
    if (m_FragmentShaders[variant] != 0)
        GL().deleteShader(m_FragmentShaders[variant]);
    if (m_Programs[variant] != 0)
        GL().deleteProgram(m_Programs[variant]);
    m_VertexShaders[variant] = m_FragmentShaders[variant] = m_Programs[variant] = 0;
}

int32_t GlslGpuProgramGLES::MakeGLSLFogVariant(int32_t fogMode, GpuProgramParameters& parameters,
                                               VertexChannelBindings& bindings) {
    // The range test has to come first because the mode indexes the arrays. The fragment text is
    // stored only after variant 0 links, so an empty one also covers a program that was empty or
    // failed.
    if (fogMode <= 0 || fogMode >= kVariantCount || m_FogFailed[fogMode] || m_Source.empty())
        return 0;
    if (m_Programs[fogMode] != 0)
        return fogMode;
    // The patch edits its arguments in place; working on copies keeps the stored texts free of fog
    // for the next mode.
    EngineString vertexText = m_VertexText;
    EngineString fragmentText = m_Source;
    if (!PatchGlslFog(vertexText, fragmentText, fogMode, CanAddFogVaryings(vertexText))) {
        PrintfConsole("failed to patch fog code into shader");
        m_FogFailed[fogMode] = true;
        return 0;
    }
    // CompileAndLinkGLSLProgram expects the program name to exist already.
    m_Programs[fogMode] = GL().createProgram();
    if (!CompileAndLinkGLSLProgram(fogMode, vertexText, fragmentText, bindings)) {
        // Clearing the slot is essential: a name left in it would make the next request take this
        // mode for a finished variant.
        DeleteVariant(fogMode);
        m_FogFailed[fogMode] = true;
        return 0;
    }
    GLint previous = 0;
    GL().getIntegerv(GL_CURRENT_PROGRAM, &previous);
    int32_t current = previous;
    SetupGLSLProgramUniforms(current, m_Programs[fogMode], parameters, nullptr);
    // GL answers -1 for a uniform the linked program does not use; ApplyFogUniforms skips such a
    // location.
    m_FogParamsLocations[fogMode] = GL().getUniformLocation(m_Programs[fogMode], "_orvex_FogParams");
    m_FogColorLocations[fogMode] = GL().getUniformLocation(m_Programs[fogMode], "_orvex_FogColor");
    GL().useProgram(static_cast<GLuint>(previous));
    parameters.PrepareValues();
    m_UniformCaches[fogMode].Create(parameters, m_FogParamsLocations[fogMode], m_FogColorLocations[fogMode]);
    return fogMode;
}

void GlslGpuProgramGLES::ApplyFogUniforms(int32_t variant, const FogParams& fog) {
    // Variant 0 has no fog code, so the answer of ApplyGLSLProgram can be passed here unchecked,
    // fallback included.
    if (variant <= 0 || variant >= kVariantCount)
        return;
    UniformCache& cache = m_UniformCaches[variant];
    if (m_FogColorLocations[variant] >= 0)
        cache.Set4(0, m_FogColorLocations[variant], fog.color);
    const ShaderVector4 parameters = FogParamsVector(fog);
    if (m_FogParamsLocations[variant] >= 0)
        cache.Set4(0, m_FogParamsLocations[variant], &parameters.x);
}

// Fog from 0 to 50 gives -0.02 and 1, so the linear factor falls from 1 at depth 0 to 0 at depth
// 50. The range test avoids dividing by nearly zero; both linear terms are then 0, which the
// patched code turns into a factor of 0, full fog at every depth. The two density terms are filled
// in whatever the mode.
ShaderVector4 FogParamsVector(const FogParams& fog) {
    const float range = fog.end - fog.start;
    const bool linear = fog.mode == 1 && std::fabs(range) > 0.0001f;
    return {fog.density * 1.2011224f, fog.density * 1.442695f, linear ? -1.0f / range : 0.0f,
            linear ? fog.end / range : 0.0f};
}

bool GlslGpuProgramGLES::CreateGLSLProgramFromSource(const char* text, VertexChannelBindings& bindings) {
    m_Programs[0] = GL().createProgram();
    EngineString shared(text);
    // Each extraction also removes its section from shared, so after both calls shared holds just
    // the common part. Joining before the second extraction would leave the fragment section
    // inside the vertex text.
    const EngineString vertexSection = ExtractShaderSection("VERTEX", shared, &shared);
    const EngineString fragmentSection = ExtractShaderSection("FRAGMENT", shared, &shared);
    const EngineString vertexText = shared + vertexSection;
    const EngineString fragmentText = shared + fragmentSection;
    if (!CompileAndLinkGLSLProgram(0, vertexText, fragmentText, bindings)) {
        ReportGLSLError(m_Programs[0], kLinkedProgram, nullptr);
        return false;
    }
    // Stored after a successful link only, since MakeGLSLFogVariant reads a non-empty text as
    // proof that variant 0 exists.
    m_VertexText = vertexText;
    m_Source = fragmentText;
    return true;
}

bool GlslGpuProgramGLES::PrepareAttributes(int32_t variant, std::string_view vertexText,
                                           VertexChannelBindings& bindings) {
    if (variant == 0)
        return BindVertexAttributes(vertexText, bindings, m_Programs[0]);
    CopyVertexAttributeBindings(m_Programs[variant], m_Programs[0]);
    return true;
}

// A false answer is not final: the same program object is then linked from source. Attributes are
// prepared even for a binary, because for variant 0 that step also records the vertex channels.
bool GlslGpuProgramGLES::LinkFromCache(int32_t variant, const std::string& cachePath,
                                       std::string_view vertexText, VertexChannelBindings& bindings) {
    uint32_t format = 0;
    std::vector<uint8_t> binary;
    if (!GLSLBinaryCache::Load(cachePath, format, binary) ||
        !PrepareAttributes(variant, vertexText, bindings))
        return false;
    GL().ext.programBinary(m_Programs[variant], format, binary.data(), static_cast<GLint>(binary.size()));
    return IsLinked(m_Programs[variant]);
}

bool GlslGpuProgramGLES::CompileAndLinkGLSLProgram(int32_t variant, std::string_view vertexText,
                                                   std::string_view fragmentText,
                                                   VertexChannelBindings& bindings) {
    const bool cache = GetGLESCaps().hasProgramBinaryCache;
    // The path depends on both texts, so a fog variant, whose texts are patched, is looked up by
    // its own texts and not by those of variant 0.
    const std::string cachePath =
        cache ? GLSLBinaryCache::FilePathFor(vertexText, fragmentText) : std::string();
    if (cache && LinkFromCache(variant, cachePath, vertexText, bindings))
        return true;
    if (!CompileFromSource(variant, vertexText, fragmentText, bindings))
        return false;
    // A cache hit has returned above, so this point is reached after linking from source, and an
    // entry that could not be used is stored anew.
    if (cache)
        GLSLBinaryCache::Store(cachePath, m_Programs[variant]);
    return true;
}

bool GlslGpuProgramGLES::CompileFromSource(int32_t variant, std::string_view vertexText,
                                           std::string_view fragmentText, VertexChannelBindings& bindings) {
    // Checked before any shader object is created, so the driver never sees a vertex text it has
    // no texture units for.
    if (GetGLESCaps().maxVertexTextureUnits == 0 &&
        (Contains(vertexText, "texture2D") || Contains(vertexText, "tex2D"))) {
        ReportErrorFormat(0, "GLES20: %s:\n", CurrentShaderName());
        ReportError(0, "GLES20: vprog textures are used, but not supported.\n");
        return false;
    }
    const uint32_t program = m_Programs[variant];
    // The name goes straight into the member, so DeleteVariant can release it whichever step below
    // fails.
    m_VertexShaders[variant] = GL().createShader(GL_VERTEX_SHADER);
    PrepareAttributes(variant, vertexText, bindings);
    if (!CompileGLSLShader(m_VertexShaders[variant], kVertexShader, vertexText))
        return false;
    m_FragmentShaders[variant] = GL().createShader(GL_FRAGMENT_SHADER);
    // GLSL ES gives fragment floats no default precision. The line is added to this local copy
    // alone; the stored fragment text stays without it, and fog variants receive it when they pass
    // through here.
    const EngineString fragment =
        InsertFragmentPrecision(fragmentText, GetGLESCaps().useHighpFragmentPrecision);
    if (!CompileGLSLShader(m_FragmentShaders[variant], kFragmentShader, fragment))
        return false;
    GL().attachShader(program, m_VertexShaders[variant]);
    GL().attachShader(program, m_FragmentShaders[variant]);
    GL().linkProgram(program);
    if (!IsLinked(program)) {
        ReportGLSLError(program, kLinkedProgram, nullptr);
        return false;
    }
    return true;
}

int32_t GlslGpuProgramGLES::ApplyGLSLProgram(int32_t& currentProgram, int32_t fogMode,
                                             const GpuProgramParameters& parameters, const uint8_t* values) {
    if (m_Programs[0] == 0)
        return 0;
    // A mode that is out of range or has no linked program falls back to variant 0; mode 3 before
    // its variant is made draws with variant 0 and answers 0.
    const int32_t variant = fogMode >= 0 && fogMode < kVariantCount && m_Programs[fogMode] != 0 ? fogMode : 0;
    UseProgramCached(currentProgram, m_Programs[variant]);
    // Without values the program is still made current, but no uniforms or textures are touched.
    if (values == nullptr)
        return variant;
    // The returned cursor points at the first texture binding. The bindings follow in the order of
    // the texture parameters, so whoever fills the block must use the same order.
    const uint8_t* cursor = UploadProgramUniforms(m_UniformCaches[variant], parameters, values);
    for (const GpuProgramParameters::TextureParameter& texture : parameters.GetTextureParams()) {
        GfxTextureBinding binding;
        // Copied out because an address inside a byte block need not be aligned for the binding
        // type.
        std::memcpy(static_cast<void*>(&binding), cursor, sizeof(binding));
        GfxDevice::ApplyTexEnvOnUnit(texture.unit, texture.samplerUnit, binding);
        cursor += sizeof(binding);
    }
    return variant;
}

} // namespace Orvex
