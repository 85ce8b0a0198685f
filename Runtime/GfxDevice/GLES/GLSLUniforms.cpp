/*
 * Turns the active uniforms of a linked program into entries of the parameter table and later
 * sends the values for those entries to GL. SetupGLSLProgramUniforms makes the program current and
 * has FillParamsFromGLSLProgram walk the uniforms, sorting each by its GL type into vector, matrix
 * or texture. UploadProgramUniforms then walks the same table at draw time, so the order in which
 * entries were added also fixes how the value block is read.
 */
#include "Runtime/GfxDevice/GLES/GLSLUniforms.h"

#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/GfxDevice/GLES/GLESCaps.h"
#include "Runtime/GfxDevice/GLES/GLESEntryPoints.h"
#include "Runtime/GfxDevice/GLES/GLESProgramCache.h"
#include "Runtime/GfxDevice/GLES/GlslTextUtility.h"
#include "Runtime/GfxDevice/GLES/UniformCacheGLES.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"

#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace Orvex {

namespace {

// Size of the name buffers GL writes into, terminator included; a longer name arrives cut short.
constexpr int32_t kMaxNameLength = 1024;
constexpr int32_t kMaxArraySize = 99;

using NamePair = std::pair<std::string, std::string>;

// Makes 17 pairs: four fields for each of four lights, such as _glesLightSource[2].diffuse to
// orvex_LightColor2, and the ambient colour.
std::vector<NamePair> MakeBuiltinNames() {
    const std::pair<const char*, const char*> lightFields[] = {{"diffuse", "orvex_LightColor"},
                                                               {"position", "orvex_LightPosition"},
                                                               {"spotDirection", "orvex_SpotDirection"},
                                                               {"atten", "orvex_LightAtten"}};
    std::vector<NamePair> names;
    for (const auto& field : lightFields)
        for (int light = 0; light < 4; ++light)
            names.emplace_back("_glesLightSource[" + std::to_string(light) + "]." + field.first,
                               field.second + std::to_string(light));
    names.emplace_back("_glesLightModel.ambient", "glstate_lightmodel_ambient");
    return names;
}

enum class UniformKind { kNone, kVector, kMatrix, kTexture };

struct UniformType {
    UniformKind kind = UniformKind::kNone;
    // Vector columns or matrix size; texture dimension.
    int32_t size = 0;
    // 0 for float, 1 for int and 2 for bool, as ClassifyUniform fills it; it reaches
    // UniformCache::Set together with the value.
    uint8_t componentType = 0;
};

// A type without a case, such as GL_FLOAT_MAT2, gives kNone, and the uniform is then left out of
// the table without a report.
UniformType ClassifyUniform(GLenum type) {
    switch (type) {
    case GL_FLOAT:
        return {UniformKind::kVector, 1, 0};
    case GL_FLOAT_VEC2:
        return {UniformKind::kVector, 2, 0};
    case GL_FLOAT_VEC3:
        return {UniformKind::kVector, 3, 0};
    case GL_FLOAT_VEC4:
        return {UniformKind::kVector, 4, 0};
    case GL_INT:
        return {UniformKind::kVector, 1, 1};
    case GL_INT_VEC2:
        return {UniformKind::kVector, 2, 1};
    case GL_INT_VEC3:
        return {UniformKind::kVector, 3, 1};
    case GL_INT_VEC4:
        return {UniformKind::kVector, 4, 1};
    case GL_BOOL:
        return {UniformKind::kVector, 1, 2};
    case GL_BOOL_VEC2:
        return {UniformKind::kVector, 2, 2};
    case GL_BOOL_VEC3:
        return {UniformKind::kVector, 3, 2};
    case GL_BOOL_VEC4:
        return {UniformKind::kVector, 4, 2};
    case GL_FLOAT_MAT3:
        return {UniformKind::kMatrix, 3, 0};
    case GL_FLOAT_MAT4:
        return {UniformKind::kMatrix, 4, 0};
    case GL_SAMPLER_2D:
    case GL_SAMPLER_2D_SHADOW:
        return {UniformKind::kTexture, 2, 0};
    case GL_SAMPLER_3D:
        return {UniformKind::kTexture, 3, 0};
    case GL_SAMPLER_CUBE:
    case GL_SAMPLER_CUBE_SHADOW:
        return {UniformKind::kTexture, 4, 0};
    default:
        return {};
    }
}

// Takes whatever is not a vector for a matrix, so textures and kNone have to be sorted out by the
// caller.
void RegisterValue(GpuProgramParameters& parameters, const UniformType& type, int32_t location,
                   const std::string& name, int32_t block, PropertyNamesSet* names) {
    if (type.kind == UniformKind::kVector)
        parameters.AddVectorParam(location, location, type.size, name.c_str(), block, names,
                                  type.componentType);
    else
        parameters.AddMatrixParam(location, location, name.c_str(), type.size, type.size, block, names);
}

void FillUniformBlocks(uint32_t program, GpuProgramParameters& parameters) {
    GLint blocks = 0;
    GL().getProgramiv(program, GL_ACTIVE_UNIFORM_BLOCKS, &blocks);
    char name[kMaxNameLength];
    for (GLint block = 0; block < blocks; ++block) {
        GLsizei length = 0;
        GL().getActiveUniformBlockName(program, static_cast<GLuint>(block), kMaxNameLength, &length, name);
        GLint size = 0;
        GL().getActiveUniformBlockiv(program, static_cast<GLuint>(block), GL_UNIFORM_BLOCK_DATA_SIZE, &size);
        parameters.AddConstantBuffer(name, size);
        // Block n reads from binding point n, so a block's index also names the point its buffer
        // has to be bound to.
        GL().uniformBlockBinding(program, static_cast<GLuint>(block), static_cast<GLuint>(block));
    }
}

// The driver location, or for a uniform inside a block its byte offset there and the block.
int32_t UniformLocation(uint32_t program, GLuint index, const char* name, int32_t& outBlock) {
    outBlock = -1;
    // GL answers -1 for a member of a uniform block, which is what tells the two cases apart.
    const GLint location = GL().getUniformLocation(program, name);
    if (location != -1)
        return location;
    GLint offset = -1;
    GLint block = -1;
    GL().getActiveUniformsiv(program, 1, &index, GL_UNIFORM_OFFSET, &offset);
    GL().getActiveUniformsiv(program, 1, &index, GL_UNIFORM_BLOCK_INDEX, &block);
    outBlock = block;
    return offset;
}

} // namespace

const char* FindBuiltinGLSLUniformName(const char* name) {
    // Built on the first call and kept, so the returned pointers stay good after the call.
    static const std::vector<NamePair> names = MakeBuiltinNames();
    for (const NamePair& pair : names)
        if (pair.first == name)
            return pair.second.c_str();
    return nullptr;
}

void FillParamsFromGLSLProgram(uint32_t program, GpuProgramParameters& parameters, PropertyNamesSet* names,
                               bool assignSamplers, bool useUniformBlocks) {
    if (useUniformBlocks)
        FillUniformBlocks(program, parameters);
    GLint count = 0;
    GL().getProgramiv(program, GL_ACTIVE_UNIFORMS, &count);
    char name[kMaxNameLength];
    for (GLint index = 0; index < count; ++index) {
        GLsizei length = 0;
        GLint arraySize = 0;
        GLenum glType = 0;
        GL().getActiveUniform(program, static_cast<GLuint>(index), kMaxNameLength, &length, &arraySize,
                              &glType, name);
        // The fog uniforms get no entry, so UploadProgramUniforms does not send them.
        if (std::strcmp(name, "_orvex_FogParams") == 0 || std::strcmp(name, "_orvex_FogColor") == 0)
            continue;
        const char* builtin = FindBuiltinGLSLUniformName(name);
        std::string registered = builtin != nullptr ? builtin : name;
        // Names starting with gl_ belong to GLSL itself and cannot be set by location.
        if (registered.compare(0, 3, "gl_") == 0)
            continue;
        int32_t block = -1;
        const int32_t location = UniformLocation(program, static_cast<GLuint>(index), name, block);
        bool endsInFirstElement = false;
        const bool array =
            IsArrayUniformName(name, static_cast<size_t>(length), arraySize, &endsInFirstElement);
        if (arraySize > kMaxArraySize) {
            ReportError(0, "GLSL: array sizes larger than 99 not supported");
            arraySize = kMaxArraySize;
        }
        std::string base = name;
        // GL names an array by its first element: "_Colors[0]" gives the base "_Colors" and the
        // registered name "_Colors0".
        if (endsInFirstElement) {
            base.resize(base.size() - 3);
            registered = base + "0";
        }
        const UniformType type = ClassifyUniform(glType);
        if (type.kind == UniformKind::kTexture) {
            if (!assignSamplers)
                continue;
            // The number of textures already in the table is the next free unit: with two entered,
            // this sampler gets unit 2.
            const auto unit = static_cast<int32_t>(parameters.GetTextureParams().size());
            GL().uniform1i(location, unit);
            parameters.AddTextureParam(unit, unit, registered.c_str(), type.size, names);
        } else if (type.kind != UniformKind::kNone) {
            // An array of one element is entered once, under the name worked out above.
            if (!array || arraySize <= 1) {
                RegisterValue(parameters, type, location, registered, block, names);
                continue;
            }
            for (int32_t element = 0; element < arraySize; ++element) {
                const std::string elementName = base + "[" + std::to_string(element) + "]";
                RegisterValue(parameters, type, GL().getUniformLocation(program, elementName.c_str()),
                              base + std::to_string(element), block, names);
            }
        }
    }
}

void SetupGLSLProgramUniforms(int32_t& currentProgram, uint32_t program, GpuProgramParameters& parameters,
                              PropertyNamesSet* names) {
    UseProgramCached(currentProgram, program);
    FillParamsFromGLSLProgram(program, parameters, names, true, GetGLESCaps().useUniformBlocks);
    // Without a device the table is still filled; just the registration of its buffers is skipped.
    if (!IsGfxDevicePresent())
        return;
    for (const GpuProgramParameters::ConstantBuffer& buffer : parameters.GetConstantBuffers())
        GetRealGfxDevice().RegisterConstantBuffer(buffer.nameID, buffer.size);
}

// The value block carries no offsets: the pointer moves by the fixed size of each parameter, so
// the block must hold its values in exactly the table's order. One vector followed by one matrix
// moves it by 16 and then 68 bytes.
const uint8_t* UploadProgramUniforms(UniformCache& cache, const GpuProgramParameters& parameters,
                                     const uint8_t* values) {
    for (const GpuProgramParameters::ValueParameter& parameter : parameters.GetValueParams()) {
        if (parameter.rows == 1) {
            float vector[4];
            std::memcpy(vector, values, sizeof(vector));
            cache.Set(parameter.columns, parameter.componentType, parameter.location, vector);
            values += GpuProgramParameters::kVectorValueSize;
            continue;
        }
        float matrix[16];
        // Steps over the 4-byte count word; memcpy asks no alignment of the byte block.
        std::memcpy(matrix, values + 4, sizeof(matrix));
        if (parameter.rows == 3 && parameter.columns == 3) {
            // Drops the fourth float of each column and the whole fourth column, so indices 3, 7
            // and 11 to 15 are not sent.
            const float upperLeft[9] = {matrix[0], matrix[1], matrix[2], matrix[4], matrix[5],
                                        matrix[6], matrix[8], matrix[9], matrix[10]};
            // Matrices go straight to GL, past the uniform cache that vectors use.
            GL().uniformMatrix3fv(parameter.location, 1, GL_FALSE, upperLeft);
        } else {
            GL().uniformMatrix4fv(parameter.location, 1, GL_FALSE, matrix);
        }
        values += GpuProgramParameters::kMatrixValueSize;
    }
    return values;
}

} // namespace Orvex
