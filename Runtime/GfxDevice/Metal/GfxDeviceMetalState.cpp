/*
 * Records the state that draws on the Metal device depend on: matrices, raster, depth, stencil and
 * blend state, lights, material, texture stages and the current programs. Where derived state
 * hangs on a value, its setter raises m_RasterDirty, m_DepthStencilDirty or a bit of
 * m_TransformDirty, so the rebuilding can wait; GetWorldViewMatrix does this for the world-view
 * product. Material values and the current colour go straight into the builtin parameter vectors.
 * SetShadersThreadable notes which stages received a program, and the texture generation queries
 * read that note, since they answer false once a vertex program is given. The view has to be set
 * before the world matrix, because SetViewMatrix resets the latter.
 */
#include "Runtime/GfxDevice/Metal/GfxDeviceMetal.h"

#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/GfxDevice/GfxDeviceCaps.h"
#include "Runtime/GfxDevice/GfxTextureBinding.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "Runtime/GfxDevice/Metal/GpuProgramMetal.h"
#include "Runtime/GfxDevice/Metal/MetalFrameState.h"
#include "Runtime/GfxDevice/Metal/RenderSurfaceMetal.h"
#include "Runtime/GfxDevice/TextureBinding.h"

#include <algorithm>

namespace Orvex {
namespace {

// Bits of m_TransformDirty. GetWorldViewMatrix clears the world and view bits together and leaves
// the projection bit alone.
constexpr uint32_t kDirtyWorld = 1;
constexpr uint32_t kDirtyView = 2;
constexpr uint32_t kDirtyProjection = 4;
constexpr int32_t kBuiltinCurrentColor = 101;
constexpr int32_t kMaxStages = 8;

void SetVector(BuiltinParamValues& values, int32_t index, const float color[4]) {
    values.GetVector(index) = {color[0], color[1], color[2], color[3]};
}

// Mask of the bits from first up to 31: BitsFrom(3) is 0xFFFFFFF8. A shift by 32 or more, or by a
// negative count, is undefined for a 32-bit value, hence the early zero and the clamp to 0.
uint32_t BitsFrom(int32_t first) {
    return first >= 32 ? 0u : ~0u << std::max(first, 0);
}

} // namespace

void GfxDeviceMetal::SetWorldMatrix(const Matrix4x4f& matrix) {
    m_WorldMatrix = matrix;
    StoreWorldMatrix(matrix);
    m_TransformDirty |= kDirtyWorld;
}

void GfxDeviceMetal::SetViewMatrix(const Matrix4x4f& matrix) {
    m_TransformDirty |= kDirtyWorld | kDirtyView;
    StoreViewMatrix(matrix);
    // A new view starts with an identity world, so a world matrix set before this call no longer
    // takes part in the world-view product.
    m_WorldMatrix.SetIdentity();
}

void GfxDeviceMetal::SetProjectionMatrix(const Matrix4x4f& matrix) {
    // The caller's matrix is kept unadjusted beside the device version, which depends on the
    // invert flag in force at this moment.
    m_PassedProjection = matrix;
    Matrix4x4f device = matrix;
    AdjustProjectionForDevice(device, UsesOpenGLTextureCoords(), GetInvertProjection());
    StoreProjectionMatrix(device);
    m_TransformDirty |= kDirtyProjection;
}

// Lazy cache: the product is recomputed if the world or view changed since the last call,
// otherwise the stored one is copied out. It writes members although it is const, so concurrent
// calls on one device are not independent.
void GfxDeviceMetal::GetWorldViewMatrix(Matrix4x4f& out) const {
    if ((m_TransformDirty & (kDirtyWorld | kDirtyView)) != 0) {
        m_WorldView = GetStoredViewMatrix();
        m_WorldView.MultiplyBy(m_WorldMatrix);
        m_TransformDirty &= ~(kDirtyWorld | kDirtyView);
    }
    out = m_WorldView;
}

void GfxDeviceMetal::SetInvertProjection(bool invert) {
    // Repeating the current value must not dirty anything, as the change below invalidates
    // projection, raster and depth-stencil state at once.
    if (invert == GetInvertProjection())
        return;
    GfxDevice::SetInvertProjection(invert);
    m_TransformDirty |= kDirtyProjection;
    m_RasterDirty = true;
    m_DepthStencilDirty = true;
}

void GfxDeviceMetal::SetTransformType(int32_t scaleKind, bool mirrored) {
    m_TransformType = scaleKind;
    // The scale kind is stored without further effect here; a change of the mirrored flag is what
    // makes the raster state stale.
    if (mirrored != m_OddNegativeScale) {
        m_OddNegativeScale = mirrored;
        m_RasterDirty = true;
    }
}

void GfxDeviceMetal::SetUserBackfaceFlip(bool enable) {
    if (enable != m_UserBackfaceFlip) {
        m_UserBackfaceFlip = enable;
        m_RasterDirty = true;
    }
}

void GfxDeviceMetal::SetWireframe(bool enable) {
    if (enable != m_Wireframe) {
        m_Wireframe = enable;
        m_RasterDirty = true;
    }
    StoreWireframe(enable);
}

void GfxDeviceMetal::SetRenderPassFlag(int32_t value) {
    if (value != m_RenderPassFlag) {
        m_RenderPassFlag = value;
        m_RasterDirty = true;
        m_DepthStencilDirty = true;
    }
}

// Unlike the raster and depth setters, this one compares nothing and raises no dirty flag. The
// alpha reference is copied into all four components, so a shader can read it from whichever one
// it likes.
void GfxDeviceMetal::SetBlendState(const BlendState* state, float alphaReference) {
    constexpr int32_t kBuiltinAlphaTestReference = 115;
    m_CurrentBlend = state;
    StoreBlendState(state);
    GetBuiltinParamValues().GetVector(kBuiltinAlphaTestReference) = {alphaReference, alphaReference, alphaReference,
                                                                     alphaReference};
}

void GfxDeviceMetal::SetRasterState(const RasterState* state) {
    StoreRasterState(state);
    // States are compared by address, not by content. Editing a state object in place and passing
    // the same pointer again does not mark it dirty.
    if (state != m_CurrentRaster) {
        m_CurrentRaster = state;
        m_RasterDirty = true;
    }
}

void GfxDeviceMetal::SetDepthState(const DepthState* state) {
    StoreDepthState(state);
    if (state != m_CurrentDepth) {
        m_CurrentDepth = state;
        m_DepthStencilDirty = true;
    }
}

void GfxDeviceMetal::SetStencilState(const StencilState* state, int32_t stencilReference) {
    StoreStencilState(state);
    // The reference value counts as part of the state: the same StencilState with a new reference
    // still needs the depth-stencil setup redone.
    if (state != m_CurrentStencil || stencilReference != m_StencilReference) {
        m_CurrentStencil = state;
        m_StencilReference = stencilReference;
        m_DepthStencilDirty = true;
    }
}

// Nothing is cleared here. The surface is just marked so that its old contents need not be loaded,
// and a handle without a record is ignored.
void GfxDeviceMetal::DiscardContents(RenderSurfaceHandle& surface) {
    if (RenderSurfaceMetal* record = RenderSurfaceMetal::FromHandle(surface))
        record->loadAction = RenderSurfaceMetal::kLoadDiscard;
}

void GfxDeviceMetal::SetFixedFunctionLightingFlags(bool lighting, bool separateSpecular, int32_t mode) {
    m_LightingOn = lighting;
    m_SpecularOn = separateSpecular;
    m_ColorMaterialMode = mode;
}

void GfxDeviceMetal::SetMaterial(const float ambient[4], const float diffuse[4], const float specular[4],
                                 const float emissive[4], float shininess) {
    BuiltinParamValues& values = GetBuiltinParamValues();
    // The material's own vectors, 110 emission to 113 specular; only diffuse keeps its alpha.
    constexpr int32_t kEmission = 110, kAmbient = 111, kDiffuse = 112, kSpecular = 113, kShininess = 114;
    values.GetVector(kAmbient) = {ambient[0], ambient[1], ambient[2], 1.0f};
    SetVector(values, kDiffuse, diffuse);
    values.GetVector(kSpecular) = {specular[0], specular[1], specular[2], 1.0f};
    values.GetVector(kEmission) = {emissive[0], emissive[1], emissive[2], 1.0f};
    // Maps shininess from 0..1 to an exponent of 0..128: 0.5 gives 64, 2.0 is capped at 128 and a
    // negative value gives 0.
    m_Shininess = shininess < 0.0f ? 0.0f : std::min(shininess, 1.0f) * 128.0f;
    values.GetVector(kShininess) = {m_Shininess, m_Shininess, m_Shininess, m_Shininess};
}

void GfxDeviceMetal::SetColor(const float color[4]) {
    SetVector(GetBuiltinParamValues(), kBuiltinCurrentColor, color);
}

void GfxDeviceMetal::SetAmbient(const float color[4]) {
    StoreAmbient(color);
}

// Keeps the lights below firstLight and neutralises the rest. With maxLights at 8 and firstLight
// at 2, the light count becomes 2 and lights 2 to 7 are reset.
void GfxDeviceMetal::DisableLights(int32_t firstLight) {
    const int32_t maxLights = GetGfxDeviceCaps().maxLights;
    m_LightCount = std::clamp(firstLight, 0, maxLights);
    BuiltinParamValues& values = GetBuiltinParamValues();
    for (int32_t light = m_LightCount; light < maxLights && light < 8; ++light) {
        values.GetVector(light) = {0.0f, 0.0f, 0.0f, 0.0f};
        // A switched-off light gets a zero vector above and a harmless direction here; w of 0
        // marks it as directional rather than positioned.
        values.GetVector(BuiltinParamValues::kLightPositionFirst + light) = {0.0f, 0.0f, 1.0f, 0.0f};
    }
}

void GfxDeviceMetal::SetLight(int32_t index, const VertexLightDesc& light) {
    // Uses the same limit of 8 as DisableLights, so each light accepted here can also be reset
    // there. The light count is not touched by this method.
    if (index < 0 || index >= std::min(GetGfxDeviceCaps().maxLights, 8))
        return;
    m_LightTypes[index] = light.type;
    SetupVertexLight(index, light);
}

TextureCombiners* GfxDeviceMetal::CreateTextureCombiners(int32_t stageCount, const ShaderLang::TextureBinding* stages,
                                                         const ShaderLang::PropertySheet*, bool, bool) {
    // More stages than m_Stages can be filled with are refused with null, and
    // SetTextureCombinersThreadable treats null as nothing to do.
    if (stageCount < 0 || stageCount > kMaxStages)
        return nullptr;
    return MakeTextureCombiners(stageCount, stages);
}

void GfxDeviceMetal::DeleteTextureCombiners(TextureCombiners*& combiners) {
    GfxThreadableDevice::DeleteTextureCombiners(combiners);
}

void GfxDeviceMetal::SetTextureCombiners(TextureCombiners* combiners, const ShaderLang::PropertySheet* sheet) {
    GfxThreadableDevice::SetTextureCombiners(combiners, sheet);
}

void GfxDeviceMetal::SetTextureCombinersThreadable(TextureCombiners* combiners, const GfxTextureBinding* bindings,
                                                   const ColorRGBAf* constantColors) {
    if (combiners == nullptr)
        return;
    const TextureCombinerStages* set = &StagesOf(combiners);
    // The smallest of the three limits wins: a set of 6 stages on a device with 4 texture
    // coordinates uses 4. Both arrays passed in need at least that many entries.
    m_StageCount = std::min({set->count, GetGfxDeviceCaps().maxTexCoords, kMaxStages});
    for (int32_t unit = 0; unit < m_StageCount; ++unit) {
        ApplyTexEnvOnUnit(unit, unit, bindings[unit]);
        MetalTextureStage& stage = m_Stages[unit];
        const ColorRGBAf& color = constantColors[unit];
        stage.color[0] = color.r;
        stage.color[1] = color.g;
        stage.color[2] = color.b;
        stage.color[3] = color.a;
        stage.colorCombiner = set->stages[unit].colorCombiner;
        stage.alphaCombiner = set->stages[unit].alphaCombiner;
        // The texture dimension sits in the low four bits of the binding flags.
        stage.dimension = static_cast<uint8_t>(bindings[unit].flags & 0xF);
    }
    // Drops generation bits of units beyond the active stages, which would otherwise keep
    // AnyTexGenEnabled true. For 3 stages the kept mask is 0x07; for none it is 0.
    m_TexGenPositionMask &= ~BitsFrom(m_StageCount) & 0xFF;
    m_TexGenNormalMask &= ~BitsFrom(m_StageCount) & 0xFF;
}

void GfxDeviceMetal::SetTextureTransform(int32_t unit, int32_t dimension, int32_t texGen, bool identity,
                                         const Matrix4x4f& matrix) {
    if (unit < 0 || unit >= kMaxStages)
        return;
    MetalTextureStage& stage = m_Stages[unit];
    stage.texGen = static_cast<uint8_t>(texGen);
    // Modes 2 and 3 derive coordinates from the position, modes 1, 4 and 5 from the normal. Other
    // values set neither flag.
    stage.texGenFromPosition = texGen == 2 || texGen == 3;
    stage.texGenFromNormal = texGen == 1 || texGen == 4 || texGen == 5;
    if (identity)
        stage.matrix.SetIdentity();
    else
        stage.matrix = matrix;
    stage.identity = identity ? 1 : 0;
    const float* m = stage.matrix.m_Data;
    // Elements 3, 7, 11 and 15 form the bottom row of the column-major matrix. If it is 0, 0, 0,
    // 1, w stays 1 and no divide is needed, so the stage is not marked projected.
    const bool affine = m[3] == 0.0f && m[7] == 0.0f && m[11] == 0.0f && m[15] == 1.0f;
    stage.projected = dimension == 2 && !identity && !affine;
    const uint32_t bit = 1u << unit;
    // The masks mirror the per-stage flags, letting the Any queries answer without a loop. Both
    // bits are rewritten on each call so that a changed mode leaves no stale bit.
    m_TexGenPositionMask = stage.texGenFromPosition ? m_TexGenPositionMask | bit : m_TexGenPositionMask & ~bit;
    m_TexGenNormalMask = stage.texGenFromNormal ? m_TexGenNormalMask | bit : m_TexGenNormalMask & ~bit;
}

// True for an active unit with position-based generation, provided no vertex program is set.
bool GfxDeviceMetal::IsTexGenEnabled(int32_t unit) const {
    return unit >= 0 && unit < m_StageCount && m_ProgramGiven[kShaderStageVertex] == 0 &&
           m_Stages[unit].texGenFromPosition != 0;
}

// Same conditions as IsTexGenEnabled, but it answers from the normal-based generation flag.
bool GfxDeviceMetal::IsTextureProjected(int32_t unit) const {
    return unit >= 0 && unit < m_StageCount && m_ProgramGiven[kShaderStageVertex] == 0 &&
           m_Stages[unit].texGenFromNormal != 0;
}

bool GfxDeviceMetal::AnyTexGenEnabled() const {
    return m_TexGenPositionMask != 0 && m_ProgramGiven[kShaderStageVertex] == 0;
}

bool GfxDeviceMetal::AnyTextureProjected() const {
    return m_TexGenNormalMask != 0 && m_ProgramGiven[kShaderStageVertex] == 0;
}

// Works in two passes: the first records the programs and reserves constant space for every stage,
// the second applies them. Applying must wait for EndLayout, because the layout is not complete
// until each stage has reserved its share.
void GfxDeviceMetal::SetShadersThreadable(const void* channels, GpuProgram* const programs[kShaderStageCount],
                                          const GpuProgramParameters* const parameters[kShaderStageCount],
                                          const uint8_t* const values[kShaderStageCount]) {
    m_ChannelBindings = channels != nullptr ? *static_cast<const VertexChannelBindings*>(channels)
                                            : VertexChannelBindings();
    GetMetalFrameState().EnsureRenderPass();
    m_ConstantBuffer.BeginLayout();
    for (int32_t kind = 1; kind < kProgramKindCount; ++kind) {
        // Every program this device is handed is one of its own.
        m_Programs[kind] = static_cast<GpuProgramMetal*>(programs[kind]);
        m_Parameters[kind] = parameters[kind];
        m_CurrentPrograms[kind] = m_Programs[kind];
        m_CurrentParameters[kind] = parameters[kind];
        // Stored as an integer that is non-zero when a program was passed; the texture generation
        // queries test the vertex entry. A null program also overwrites the previous one, so it is
        // not applied again below.
        m_ProgramGiven[kind] = reinterpret_cast<uintptr_t>(programs[kind]);
        // Space is reserved for the first constant buffer of a stage; a stage without a program,
        // parameters or buffers reserves nothing.
        if (programs[kind] != nullptr && parameters[kind] != nullptr && !parameters[kind]->GetConstantBuffers().empty())
            m_ConstantBuffer.Reserve(kind, parameters[kind]->GetConstantBuffers().front().size);
    }
    m_ConstantBuffer.EndLayout();
    for (int32_t kind = 1; kind < kProgramKindCount; ++kind)
        if (m_Programs[kind] != nullptr && m_Parameters[kind] != nullptr)
            m_Programs[kind]->ApplyGpuProgram(*m_Parameters[kind], values[kind]);
}

} // namespace Orvex
