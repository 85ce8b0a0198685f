// Both devices' program slots and their per-draw set-up.
#include "Runtime/GfxDevice/GLES/GfxDeviceGLES.h"

#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/GfxDevice/GLES/FixedFunctionProgramCachesGLES.h"
#include "Runtime/GfxDevice/GLES/FixedFunctionState.h"
#include "Runtime/GfxDevice/GLES/GLESEntryPoints.h"
#include "Runtime/GfxDevice/GLES/GLESProgramCache.h"
#include "Runtime/GfxDevice/GLES/GLESUniformSetter.h"
#include "Runtime/GfxDevice/GLES/GlslGpuProgramGLES.h"
#include "Runtime/GfxDevice/GLES/ImmediateModeGLES.h"
#include "Runtime/GfxDevice/GfxShaderServices.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "Runtime/GfxDevice/VertexChannelBindings.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Orvex {

namespace {

// Indices into the built-in instance matrix table.
enum BuiltinMatrix : int32_t {
    kMatrixMVP = 0,
    kMatrixModelView = 1,
    kMatrixObject2World = 2,
    kMatrixWorld2Object = 3,
    kMatrixTransposeModelView = 4,
    kMatrixInvTransModelView = 5,
    // The texture matrices take eight entries in a row from here, one for each unit: unit 3 is
    // entry 9, and unit 7 is entry 13, just before the normal matrix.
    kMatrixTexture0 = 6,
    kMatrixNormal = 14,
};

constexpr int32_t kTextureMatrixCount = 8;
// The value of the transform type for which UploadBuiltinMatrices scales the basis of some
// matrices before using them.
constexpr int32_t kUniformScaleTransform = 1;
// The 2.0 device generates GLSL ES 1.00, the 3.0 device GLSL ES 3.00.
constexpr int32_t kFixedFunctionGLSLVersion20 = 200;
constexpr int32_t kFixedFunctionGLSLVersion30 = 300;

// Taking the array by reference to exactly four floats lets the compiler refuse a shorter one.
void SetVector(BuiltinParamValues& values, int32_t index, const float (&source)[4]) {
    values.GetVector(index) = {source[0], source[1], source[2], source[3]};
}

// A single number fills all four components, so a shader finds it in whichever one it reads.
void SetReplicated(BuiltinParamValues& values, int32_t index, float value) {
    values.GetVector(index) = {value, value, value, value};
}

// A built-in value inside a uniform block (named by the block's name id) is written into the
// block's CPU copy at its offset; false, nothing written, for one outside any block (-1).
bool SetBuiltinValueGLES30(int32_t location, int32_t blockNameID, const GpuProgramParameters& parameters,
                           const float* values, int32_t length, UniformBufferListGLES& buffers) {
    if (blockNameID == -1)
        return false;
    const std::vector<GpuProgramParameters::ConstantBuffer>& blocks = parameters.GetConstantBuffers();
    for (size_t slot = 0; slot < blocks.size(); ++slot) {
        const GpuProgramParameters::ConstantBuffer& block = blocks[slot];
        if (block.nameID != blockNameID)
            continue;
        // Blocks are bound to the slot of their index when the program is linked.
        const int32_t binding = block.bindIndex >= 0 ? block.bindIndex : static_cast<int32_t>(slot);
        // The CPU copy is found, by name, size and slot, before anything is written. A negative
        // index means there is no copy to write to, and the value is dropped.
        const int32_t index = buffers.SetBinding(block.nameID, block.size, binding);
        if (index >= 0)
            buffers.SetData(index, location, values, length);
        break;
    }
    // True even when no block of that name was found: the value belongs to a block, so its
    // location is an offset, and the caller must not use it as a plain uniform location.
    return true;
}

// The built-in matrix of that index into its block, else to its location unless the program
// holds it already.
void SetBuiltinMatrixGLES30(int32_t index, const GpuProgramParameters& parameters, const Matrix4x4f& matrix,
                            UniformBufferListGLES& buffers, UniformCache& cache) {
    const BuiltinInstanceLocations::Matrix& entry = parameters.GetBuiltinLocations().matrices[index];
    // The location has two readings: a byte offset when the matrix lives in a block, a GL uniform
    // location otherwise. The block is tried first, so that an offset never reaches the uniform
    // cache.
    if (!SetBuiltinValueGLES30(entry.location, entry.constantBuffer, parameters, matrix.m_Data,
                               sizeof(matrix.m_Data), buffers))
        cache.SetBuiltinMatrix(index, entry.location, matrix.m_Data);
}

} // namespace

void GfxDeviceGLES::SetShadersThreadable(const void*, GpuProgram* const programs[kShaderStageCount],
                                         const GpuProgramParameters* const parameters[kShaderStageCount],
                                         const uint8_t* const values[kShaderStageCount]) {
    // The current program passed the cast when it was set, so a repeated state skips it.
    auto* program = programs[1] != nullptr && programs[1] == m_State.currentGpuProgram
                        ? static_cast<GlslGpuProgramGLES*>(programs[1])
                        : dynamic_cast<GlslGpuProgramGLES*>(programs[1]);
    // Only entry 1 of each array is used, and it must be a combined program with parameters.
    // Anything else clears the program, its parameters and its constants together, after which
    // BeforeDrawCall takes the fixed-function path.
    if (program == nullptr || program->GetKind() != GpuProgram::kKindCombined || parameters[1] == nullptr) {
        m_State.currentGpuProgram = nullptr;
        m_State.currentProgramParams = nullptr;
        m_State.programConstantData.clear();
        return;
    }
    m_State.currentGpuProgram = program;
    // The program and its parameters are kept as plain pointers, so they have to outlive the draws
    // that use them. The constant values are copied below and may go as soon as this returns.
    m_State.currentProgramParams = parameters[1];
    // The block of constants has this size whether or not values were given; without them it is
    // zeros, so that a draw finds the full size its parameters describe.
    const uint32_t size = parameters[1]->GetValuesSize();
    if (values[1] != nullptr)
        m_State.programConstantData.assign(values[1], values[1] + size);
    else
        m_State.programConstantData.assign(size, 0);
}

void GfxDeviceGLES::CopyFixedFunctionBuiltins() {
    BuiltinParamValues& values = GetBuiltinParamValues();
    // With lighting off the material values are left as they were, which saves copying five
    // vectors for each draw.
    if (m_State.lightingOn) {
        SetVector(values, kBuiltinMaterialFirst, m_State.materialEmission);
        SetVector(values, kBuiltinMaterialFirst + 1, m_State.materialAmbient);
        SetVector(values, kBuiltinMaterialFirst + 2, m_State.materialDiffuse);
        SetVector(values, kBuiltinMaterialFirst + 3, m_State.materialSpecular);
        SetReplicated(values, kBuiltinMaterialFirst + 4, m_State.materialShininess);
    }
    const FogParams& fog = GetFogParams();
    // Modes below 1 mean no fog, and the fog vectors then keep their earlier values.
    if (fog.mode >= 1) {
        SetVector(values, kBuiltinFogColor, fog.color);
        values.GetVector(kBuiltinFogParams) = FogParamsVector(fog);
    }
    SetReplicated(values, kBuiltinAlphaReference, m_State.alphaRef);
}

FixedFunctionProgramGLES& GfxDeviceGLES::ApplyFixedFunctionState() {
    BuiltinParamValues& values = GetBuiltinParamValues();
    // The colours have to be in the built-in values before the program is applied below, as that
    // call is handed these values.
    SetVector(values, kBuiltinCurrentColor, m_State.currentColor);
    // Only eight environment colours precede the material, alpha and fog values.
    const int32_t units = std::min(m_State.activeTextureUnitCount, kBuiltinTexEnvColorCount);
    for (int32_t unit = 0; unit < units; ++unit)
        SetVector(values, kBuiltinTexEnvColorFirst + unit, m_State.textureUnits[unit].texColor);
    FixedFunctionState state;
    const int32_t fogMode = GetFogParams().mode;
    // The state describes what the generated shader has to do, and the cache uses it with the GLSL
    // version to choose the program, so draws with equal state can share one.
    BuildFixedFunctionState(m_State, &fogMode, state);
    FixedFunctionProgramGLES& program = GetFixedFunctionCaches().GetProgram(
        state, m_Level == Level::ES20 ? kFixedFunctionGLSLVersion20 : kFixedFunctionGLSLVersion30,
        m_State.currentProgram);
    // A program that failed to link has the name 0 and is not applied, but it is still returned so
    // that BeforeDrawCall can see the failure and skip the draw.
    if (program.GetGLProgram() != 0)
        program.Apply(m_State.currentProgram, values, m_State.uniformBuffers);
    return program;
}

FixedFunctionProgramCachesGLES& GfxDeviceGLES::GetFixedFunctionCaches() const {
    // Each level has caches of its own, so releasing the programs of one leaves those of the other
    // in place.
    return m_Level == Level::ES20 ? GetGLES2FixedFunctionCaches() : GetGLES3FixedFunctionCaches();
}

void GfxDeviceGLES::ReleaseFixedFunctionPrograms() {
    GetFixedFunctionCaches().Release();
    // A new program may be given a deleted one's name.
    m_State.currentProgram = kUnknownGLProgram;
}

std::unique_ptr<GpuProgram> GfxDeviceGLES::CreateGpuProgramThreadable(void* passProgram, int32_t fogMode) {
    GpuProgram* program = nullptr;
    GpuProgramParameters* parameters = nullptr;
    const VertexChannelBindings* bindings = nullptr;
    if (!GetModuleInterface<GfxShaderServices>().GetPassProgramParts(passProgram, fogMode, program,
                                                                     parameters, bindings))
        return nullptr;
    // No new program is handed back: the fog variant is made inside the pass's own GLSL program,
    // and the result is null on each path. Programs of another kind are left alone.
    if (auto* glsl = dynamic_cast<GlslGpuProgramGLES*>(program)) {
        // The variant works on a copy, so the pass's own channel bindings stay as they were.
        VertexChannelBindings variantBindings = *bindings;
        glsl->MakeGLSLFogVariant(fogMode, *parameters, variantBindings);
    }
    return nullptr;
}

void GfxDeviceGLES::BeforeDrawCall(bool) {
    // This comes first because the matrix uploads below read the world-view and MVP matrices from
    // the state block.
    UpdateTransformMatrices();
    CopyFixedFunctionBuiltins();
    // The plain cast relies on SetShadersThreadable, which records a program only after a dynamic
    // cast to this type has succeeded.
    auto* program = static_cast<GlslGpuProgramGLES*>(m_State.currentGpuProgram);
    if (program == nullptr) {
        FixedFunctionProgramGLES& generated = ApplyFixedFunctionState();
        // A program that failed to link was reported once when made; its draws are skipped.
        m_State.drawHasProgram = generated.GetGLProgram() != 0;
        if (m_State.drawHasProgram) {
            UploadBuiltinMatrices(generated.GetParameters(), generated.GetUniformCache());
            UploadTextureMatrices(generated.GetParameters(), generated.GetUniformCache());
        }
        // With null arguments nothing is sent and the queued properties are only dropped, so that
        // they do not reach the next draw.
        ApplyMaterialProperties(nullptr, nullptr);
        // The matrices above may have been written into CPU copies of uniform blocks, so the
        // blocks are applied last, when their contents are complete.
        m_State.uniformBuffers.Apply();
        return;
    }
    const GpuProgramParameters* parameters = m_State.currentProgramParams;
    m_State.drawHasProgram = program->GetGLProgram(0) != 0;
    if (!m_State.drawHasProgram) {
        // The properties belong to this draw even though it is skipped; left queued, they would be
        // applied to the next one.
        ApplyMaterialProperties(nullptr, nullptr);
        return;
    }
    const FogParams& fog = GetFogParams();
    // The fog mode selects a variant, each with a GL program of its own. The fog uniforms and the
    // uniform cache below have to be that variant's, since uniform locations and values belong to
    // a single GL program.
    const int32_t variant = program->ApplyGLSLProgram(m_State.currentProgram, fog.mode, *parameters,
                                                      m_State.programConstantData.data());
    program->ApplyFogUniforms(variant, fog);
    UniformCache& cache = program->GetUniformCache(variant);
    UploadBuiltinMatrices(*parameters, cache);
    UploadTextureMatrices(*parameters, cache);
    GLESUniformSetter setter(*this, cache);
    // This runs after ApplyGLSLProgram has been given the constants, so a property set for this
    // draw has the last word, and before the blocks are applied, so a value written into one still
    // goes out.
    ApplyMaterialProperties(parameters, &setter);
    m_State.uniformBuffers.Apply();
}

void GfxDeviceGLES::UploadBuiltinMatrices(const GpuProgramParameters& parameters, UniformCache& cache) {
    const BuiltinInstanceLocations& locations = parameters.GetBuiltinLocations();
    // A negative location means the program does not use the matrix. The tests below then skip the
    // inversions and transposes as well as the upload.
    const auto location = [&locations](int32_t index) { return locations.matrices[index].location; };
    const auto send = [&](int32_t index, const Matrix4x4f& matrix) {
        SetBuiltinMatrixGLES30(index, parameters, matrix, m_State.uniformBuffers, cache);
    };
    const Matrix4x4f& worldView = m_State.worldViewMatrix;
    const ShaderVector4& scale = GetBuiltinParamValues().GetInstanceScale();
    const bool scaled = m_State.transformType == kUniformScaleTransform;
    // Only the inverse transpose, the world-to-object and the normal matrix go through this. For a
    // uniformly scaled transform their basis is first scaled by the w of the instance scale, while
    // the other matrices are sent as they stand.
    const auto scaledIfUniform = [&](const Matrix4x4f& matrix) {
        return scaled ? ScaledBasis(matrix, scale.w) : matrix;
    };
    if (location(kMatrixMVP) >= 0)
        send(kMatrixMVP, m_State.mvpMatrix);
    if (location(kMatrixModelView) >= 0)
        send(kMatrixModelView, worldView);
    if (location(kMatrixTransposeModelView) >= 0) {
        // The transpose is made on a copy because later draws and the matrices below still need
        // the state's own.
        Matrix4x4f transposed = worldView;
        send(kMatrixTransposeModelView, transposed.Transpose());
    }
    if (location(kMatrixInvTransModelView) >= 0) {
        // The transposed inverse keeps normals perpendicular to their surface when the axes are
        // scaled unevenly. The affine inversion is enough because a world-view matrix carries no
        // projection.
        Matrix4x4f inverse;
        InvertMatrix4x4Affine(scaledIfUniform(worldView), inverse);
        send(kMatrixInvTransModelView, inverse.Transpose());
    }
    if (location(kMatrixObject2World) >= 0)
        send(kMatrixObject2World, m_State.worldMatrix);
    if (location(kMatrixWorld2Object) >= 0) {
        Matrix4x4f inverse;
        InvertMatrix4x4Affine(scaledIfUniform(m_State.worldMatrix), inverse);
        send(kMatrixWorld2Object, inverse);
    }
    if (location(kMatrixNormal) >= 0) {
        const Matrix4x4f basis = scaledIfUniform(worldView);
        // The upper left 3x3 part, stored column by column as GL expects without a transpose: row
        // 2 of column 1 goes to element 5.
        float normal[9];
        for (int32_t column = 0; column < 3; ++column)
            for (int32_t row = 0; row < 3; ++row)
                normal[column * 3 + row] = basis.Get(row, column);
        const BuiltinInstanceLocations::Matrix& entry = locations.matrices[kMatrixNormal];
        if (!SetBuiltinValueGLES30(entry.location, entry.constantBuffer, parameters, normal, sizeof(normal),
                                   m_State.uniformBuffers))
            GL().uniformMatrix3fv(entry.location, 1, GL_FALSE, normal);
    }
    // A shader may declare the scale with one to four components, and that many floats are sent
    // starting at x. A dimension of 3 sends x, y and z and leaves w out.
    const int32_t columns = locations.scale.dimension;
    if (locations.scale.location >= 0 && columns >= 1 && columns <= 4)
        cache.Set(columns, 0, locations.scale.location, &scale.x);
}

void GfxDeviceGLES::UploadTextureMatrices(const GpuProgramParameters& parameters, UniformCache& cache) {
    const BuiltinInstanceLocations& locations = parameters.GetBuiltinLocations();
    // Made once: most programs have no texture matrix, and their draws should not pay for one.
    static const Matrix4x4f identity = Matrix4x4f().SetIdentity();
    Matrix4x4f matrix;
    for (int32_t unit = 0; unit < kTextureMatrixCount; ++unit) {
        const BuiltinInstanceLocations::Matrix& entry = locations.matrices[kMatrixTexture0 + unit];
        if (entry.location < 0)
            continue;
        // A program can declare a matrix for a unit that is not in use. It gets the identity,
        // which leaves coordinates unchanged, rather than keeping what an earlier draw sent.
        if (unit >= m_State.activeTextureUnitCount) {
            SetBuiltinMatrixGLES30(kMatrixTexture0 + unit, parameters, identity, m_State.uniformBuffers,
                                   cache);
            continue;
        }
        const TextureUnitStateGLES& state = m_State.textureUnits[unit];
        switch (state.texGenMode) {
        // Modes 0 to 2 take the unit's texture matrix alone. The flag decides whether it is read
        // at all, so a unit marked as identity need not hold a valid matrix.
        case 0:
        case 1:
        case 2:
            matrix = state.matrixIsIdentity ? identity : state.texMatrix;
            break;
        // Mode 3 combines the texture matrix with the world-view matrix, so the result has to be
        // made anew for each draw. It works on the local copy, leaving the unit's own matrix
        // unchanged.
        case 3:
            matrix = state.texMatrix;
            matrix.MultiplyBy(m_State.worldViewMatrix);
            break;
        case 4:
        case 5: {
            // Modes 4 and 5 want the rotation without the object's size. The length of the world
            // matrix's first column is its scale along x, taken for all axes: a column of 0, 2, 0
            // gives length 2 and the factor 0.5.
            const float* world = m_State.worldMatrix.m_Data;
            const float length = std::sqrt(world[0] * world[0] + world[1] * world[1] + world[2] * world[2]);
            matrix = ScaledBasis(m_State.worldViewMatrix, 1.0f / length);
            // Elements 12 to 14 hold the translation. Generated directions must not shift with the
            // object's position, so it is removed.
            matrix.m_Data[12] = matrix.m_Data[13] = matrix.m_Data[14] = 0.0f;
            break;
        }
        default:
            ReportErrorFormat(0, "Unknown TexGen mode %d", state.texGenMode);
            // A defined value rather than whatever the previous unit left.
            matrix = identity;
            break;
        }
        SetBuiltinMatrixGLES30(kMatrixTexture0 + unit, parameters, matrix, m_State.uniformBuffers, cache);
    }
}

void GfxDeviceGLES::ApplyMaterialProperties(const GpuProgramParameters* parameters,
                                            GLESUniformSetter* setter) {
    if (parameters != nullptr && setter != nullptr) {
        const std::vector<float>& values = GetPropertyValues();
        for (const GfxPropertyEntry& entry : GetPropertyEntries()) {
            // The index comes with the entry, so it is checked against the values before an
            // address is formed from it.
            if (entry.valueIndex < 0 || static_cast<size_t>(entry.valueIndex) >= values.size())
                continue;
            const float* value = &values[static_cast<size_t>(entry.valueIndex)];
            if (entry.isTexture != 0) {
                const GpuProgramParameters::TextureParameter* texture =
                    parameters->FindTextureParam(entry.nameID, entry.isTexture);
                TextureID id = 0;
                // The id is stored as raw bits in a float's place. Copying the bytes gives it back
                // exactly, where converting the float would give another number.
                std::memcpy(&id, value, sizeof(id));
                if (texture != nullptr)
                    setter->SetTexture(*texture, id);
                continue;
            }
            const GpuProgramParameters::ValueParameter* parameter = parameters->FindParam(entry.nameID);
            // The kind doubles as the number of rows, 1 for a vector and 4 for a matrix. A vector
            // queued under the name of a matrix is skipped, as is a name the program does not
            // have.
            if (parameter == nullptr || parameter->rows != entry.kind)
                continue;
            // A matrix reads 16 floats and a vector as many as the parameter has columns. With 20
            // values and an index of 8 there are 12 left, so a matrix is dropped while a vector of
            // four passes.
            const size_t needed = entry.kind == 4 ? 16 : parameter->columns;
            if (values.size() - static_cast<size_t>(entry.valueIndex) < needed)
                continue;
            if (entry.kind == 4)
                setter->SetMatrix(parameter->location, value);
            else if (entry.kind == 1)
                setter->SetVector(parameter->componentType, parameter->location, value, parameter->columns);
        }
    }
    // Reached with or without a program, so properties last for one draw and have to be set again
    // for the next.
    ClearMaterialProperties();
}

void GfxDeviceGLES::ImmediateBegin(GfxPrimitiveType topology) {
    // The concrete device makes this object, ImmediateModeGLES30 on the 3.0 device, so the
    // immediate calls from here on serve both levels and need it to exist already.
    m_Immediate->Begin(topology);
}

void GfxDeviceGLES::ImmediateVertex(float x, float y, float z) {
    m_Immediate->AddVertex(x, y, z);
}

void GfxDeviceGLES::ImmediateNormal(float x, float y, float z) {
    m_Immediate->SetNormal(x, y, z);
}

void GfxDeviceGLES::ImmediateColor(float r, float g, float b, float a) {
    m_Immediate->SetColor(r, g, b, a);
}

void GfxDeviceGLES::ImmediateTexCoordAll(float x, float y, float z) {
    m_Immediate->SetTexCoordAll(x, y, z);
}

void GfxDeviceGLES::ImmediateTexCoord(int32_t unit, float x, float y, float z) {
    m_Immediate->SetTexCoord(unit, x, y, z);
}

void GfxDeviceGLES::ImmediateEnd() {
    m_Immediate->End();
}

} // namespace Orvex
