/*
 * Turns the render state gathered on the device into Metal objects and encoder commands just
 * before a draw. PrepareDraw drives it: it falls back to fixed-function programs when a program
 * slot is empty, builds a key from the current state, and looks up or creates the pipeline state
 * for that key. BeforeDrawCall then opens the render pass and fills and binds the constant blocks,
 * after which ApplyEncoderState sends the state that is marked dirty. Pipeline and depth-stencil
 * states are cached by key on the device, so draws that repeat a key create nothing new.
 */
#include "Runtime/GfxDevice/Metal/GfxDeviceMetal.h"

#include "Platform/Metal/MetalBuffer.h"
#include "Platform/Metal/MetalDepthStencilState.h"
#include "Platform/Metal/MetalDevice.h"
#include "Platform/Metal/MetalLibrary.h"
#include "Platform/Metal/MetalRenderCommandEncoder.h"
#include "Platform/Metal/MetalRenderPipelineState.h"
#include "Platform/Metal/MetalTexture.h"
#include "Platform/Metal/MetalVertexDescriptor.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "Runtime/GfxDevice/Metal/FixedFunctionProgramsMetal.h"
#include "Runtime/GfxDevice/Metal/GpuProgramMetal.h"
#include "Runtime/GfxDevice/Metal/MetalFrameState.h"
#include "Runtime/GfxDevice/Metal/MetalTextures.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <vector>

namespace Orvex {
namespace {

using State = FixedFunctionState;

constexpr int32_t kBuiltinTexEnvColorFirst = 102;
constexpr int32_t kBlockPartSize = 1424;
// Vertex buffer 6 and fragment buffer 1 hold the fog record; its colour is 16 bytes in.
constexpr uint32_t kVertexFogBuffer = 6;
constexpr uint32_t kFragmentFogBuffer = 1;

// Operations 0 to 4 carry the same numbers as in Metal, from add to max, so they pass straight
// through; any other value becomes add.
uint32_t MetalBlendOperation(int32_t operation) {
    return operation >= 0 && operation <= 4 ? static_cast<uint32_t>(operation) : 0u;
}

// The factors are numbered differently from Metal's and go through a table. Ordinary alpha
// blending arrives as source 5 and destination 10 and becomes 4 and 5, Metal's source alpha and
// one minus source alpha. A factor outside 0 to 10 becomes zero.
uint32_t MetalBlendFactor(int32_t factor) {
    static const uint32_t kFactors[] = {0, 1, 6, 2, 7, 4, 3, 8, 9, 10, 5};
    return factor >= 0 && factor <= 10 ? kFactors[factor] : 0u;
}

// Functions 1 to 8 are Metal's never to always shifted up by one: 4 becomes 3, less-equal. Zero
// and anything else out of range become 7, always, so an unset function rejects nothing.
uint32_t MetalCompareFunction(int32_t function) {
    return function >= 1 && function <= 8 ? static_cast<uint32_t>(function - 1) : 7u;
}

// True when the source would reach the target unchanged: one times source plus zero times
// destination, for colour and alpha. The full write mask belongs to the test because
// GetRenderPipelineState leaves the attachment at its defaults when this holds, and a partial mask
// still has to be set.
bool BlendingOff(const BlendState& blend) {
    return blend.srcColor == 1 && blend.dstColor == 0 && blend.srcAlpha == 1 && blend.dstAlpha == 0 &&
           blend.colorOp == 0 && blend.alphaOp == 0 && blend.writeMask == 15;
}

// Zero, Metal's invalid pixel format, is the answer for a null surface, a back-buffer surface and
// a surface without the requested texture. On a depth surface the second texture supplies the
// stencil format.
uint32_t TextureFormatOf(const RenderSurfaceMetal* surface, bool second) {
    if (surface == nullptr || IsBackBufferSurface(surface))
        return 0;
    const std::shared_ptr<MetalTexture>& texture = second ? surface->secondTexture : surface->texture;
    return texture != nullptr ? texture->GetPixelFormat() : 0u;
}

// Only the compare function is converted. The three operations are cast as they are, so
// StencilState must hold Metal's numbers for them. Both faces share one read mask and one write
// mask.
MetalDepthStencilDescriptor::Stencil StencilFace(const StencilState& stencil, int32_t compare, int32_t fail,
                                                 int32_t depthFail, int32_t pass) {
    MetalDepthStencilDescriptor::Stencil face;
    face.set = true;
    face.compareFunction = MetalCompareFunction(compare);
    face.stencilFailureOperation = static_cast<uint32_t>(fail);
    face.depthFailureOperation = static_cast<uint32_t>(depthFail);
    face.depthStencilPassOperation = static_cast<uint32_t>(pass);
    face.readMask = stencil.readMask;
    face.writeMask = stencil.writeMask;
    return face;
}

constexpr int32_t kUniformScaleTransform = 1;

// Translation column cleared; the fourth element of that column is kept.
Matrix4x4f WithoutTranslation(Matrix4x4f matrix) {
    matrix.m_Data[12] = matrix.m_Data[13] = matrix.m_Data[14] = 0.0f;
    return matrix;
}

} // namespace

// Condenses the device state into the record by which the fixed-function programs are chosen.
// Whatever changes the generated programs must be captured here, and whatever doesn't should stay
// at a fixed value, so that equal setups give equal records.
FixedFunctionState GfxDeviceMetal::BuildFixedFunctionState(const VertexChannelBindings& channels) const {
    State state;
    // Clears padding bytes along with the fields, so no stray stack contents end up in the record.
    std::memset(&state, 0, sizeof(state));
    // Units past the stage count keep this all-ones value, so combiners left over in unused stages
    // do not make two records differ.
    for (int unit = 0; unit < State::kMaxUnits; ++unit)
        state.colorCombiners[unit] = state.alphaCombiners[unit] = 0xFFFFFFFFu;
    if (m_LightingOn) {
        state.flags |= State::kLightingOn;
        state.lightCount = static_cast<uint8_t>(m_LightCount);
        bool allDirectional = true;
        // Each light type takes four bits, so eight lights fill the 32-bit field. Two lights of
        // type 1 give 0x11.
        for (int32_t light = 0; light < m_LightCount && light < 8; ++light) {
            state.lightTypes |= static_cast<uint32_t>(m_LightTypes[light] & 0xF) << (4 * light);
            allDirectional = allDirectional && m_LightTypes[light] == 1;
        }
        // Also set when lighting is on with no lights at all, since the loop then never clears the
        // flag.
        if (allDirectional)
            state.flags |= State::kAllLightsDirectional;
        if (m_SpecularOn)
            state.flags |= State::kSpecularOn;
        // A mode other than 0, 1 or 2 is reported and leaves both flags clear, so drawing goes on
        // as with mode 0.
        if (m_ColorMaterialMode == 1)
            state.flags |= State::kColorMaterialEmission;
        else if (m_ColorMaterialMode == 2)
            state.flags |= State::kColorMaterialAmbientDiffuse;
        else if (m_ColorMaterialMode != 0)
            ReportError(0, "Unsupported color material mode");
    }
    state.texUnitCount = static_cast<uint8_t>(std::min(m_StageCount, 8));
    for (int unit = 0; unit < state.texUnitCount; ++unit) {
        const MetalTextureStage& stage = m_Stages[unit];
        if (stage.dimension == MetalTextureStage::kDimensionCube)
            state.cubeBits |= static_cast<uint8_t>(1u << unit);
        state.colorCombiners[unit] = stage.colorCombiner;
        state.alphaCombiners[unit] = stage.alphaCombiner;
        state.texGenModes[unit] = stage.texGen;
        // Each unit has two bits: the low one asks for a texture matrix, the high one for
        // projection. Unit 1 with both sets bits 2 and 3, which is 0xC. Coordinate generation asks
        // for the matrix even when the stage's own is identity, because WriteInstanceBuiltins can
        // put the generating transform there.
        if (!stage.identity || stage.texGen != 0)
            state.texMatrixBits |= 1u << (2 * unit);
        if (stage.projected)
            state.texMatrixBits |= 2u << (2 * unit);
    }
    const int32_t fogMode = GetFogParams().mode;
    state.fogMode = static_cast<int8_t>(fogMode < 0 ? 0 : fogMode);
    // Function 8 passes every fragment, so it is folded into 0 together with -1 and a missing
    // blend state, and needs no separate program.
    const int32_t alphaTest = m_CurrentBlend != nullptr ? m_CurrentBlend->alphaTest : 0;
    state.alphaTest = static_cast<int8_t>(alphaTest == -1 || alphaTest == 8 ? 0 : alphaTest);
    if (channels.targetSources[2] != 2)
        state.flags |= State::kNoVertexColor;
    // Source 1 counts as bound whichever of the targets 1 to 12 it feeds, as normals may also
    // supply texture coordinates. Target 0 is not looked at.
    for (int32_t target = 1; target <= 12; ++target)
        if (channels.targetSources[target] == 1)
            state.flags |= State::kNormalsBound;
    return state;
}

// Fills both program slots, even if only one was empty, and rebuilds the constant buffer layout
// for them with one block each. The layout must be finished before GetBlock is asked for memory,
// and the texture environment colours are stored before WriteConstants fills the blocks.
void GfxDeviceMetal::UseFixedFunctionPrograms(const VertexChannelBindings& channels) {
    const auto [vertex, fragment] = FixedFunctionProgramsMetal::GetFixedFunctionPrograms(BuildFixedFunctionState(channels));
    m_CurrentPrograms[1] = vertex;
    m_CurrentPrograms[2] = fragment;
    m_CurrentParameters[1] = &FixedFunctionProgramsMetal::GetVertexParameters();
    m_CurrentParameters[2] = &FixedFunctionProgramsMetal::GetFragmentParameters();
    m_ConstantBuffer.BeginLayout();
    m_ConstantBuffer.Reserve(1, kBlockPartSize);
    m_ConstantBuffer.Reserve(2, kBlockPartSize);
    m_ConstantBuffer.EndLayout();
    BuiltinParamValues& values = GetBuiltinParamValues();
    // Each stage colour has its own builtin vector, in unit order: unit 3 goes to 102 + 3 = 105.
    for (int32_t unit = 0; unit < m_StageCount && unit < 8; ++unit) {
        const float* color = m_Stages[unit].color;
        values.GetVector(kBuiltinTexEnvColorFirst + unit) = {color[0], color[1], color[2], color[3]};
    }
    for (int32_t kind = 1; kind <= 2; ++kind)
        if (uint8_t* block = m_ConstantBuffer.GetBlock(kind))
            GpuProgramMetal::WriteConstants(*m_CurrentParameters[kind], nullptr, block, kBlockPartSize);
}

// Collects what distinguishes one pipeline from another. GetRenderPipelineState reads the elements
// by position, so reordering them here means changing its std::get indices too. Programs, vertex
// layout and blend state are compared by address, not by content: two equal blend states at
// different addresses get two entries.
GfxDeviceMetal::PipelineKey GfxDeviceMetal::MakePipelineKey(const MetalCachedVertexDescriptor& layout,
                                                             int32_t fogMode) const {
    const MetalFrameState::Targets& targets = GetMetalFrameState().targets;
    // Zeroed so that slots past the colour count compare equal between keys.
    std::array<uint32_t, 4> colors{};
    for (int32_t i = 0; i < targets.colorCount && i < MetalFrameState::kMaxColorTargets; ++i)
        colors[i] = TextureFormatOf(targets.colors[i], false);
    const RenderSurfaceMetal* depth = targets.depth;
    const bool hasStencil = depth != nullptr && depth->secondTexture != nullptr && !IsBackBufferSurface(depth);
    const RenderSurfaceMetal* color0 = targets.colors[0];
    // Colour target 0 decides the sample count; without a texture there it is 1.
    const uint32_t samples =
        color0 != nullptr && color0->texture != nullptr ? color0->texture->GetSampleCount() : 1u;
    return {m_CurrentPrograms[1],
            m_CurrentPrograms[2],
            layout.descriptor.get(),
            m_CurrentBlend,
            colors,
            TextureFormatOf(depth, false),
            TextureFormatOf(depth, true),
            fogMode,
            samples,
            static_cast<uint8_t>(m_CurrentDepth != nullptr && m_CurrentDepth->depthWrite),
            static_cast<uint8_t>(hasStencil)};
}

// Returns the cached entry, which is null if Metal refused the pipeline, so callers must test it.
// The number of colour attachments comes from the current frame targets rather than from the key,
// so the key has to be made for those same targets.
const std::shared_ptr<MetalRenderPipelineState>& GfxDeviceMetal::GetRenderPipelineState(const PipelineKey& key) {
    if (const auto found = m_PipelineStates.find(key); found != m_PipelineStates.end())
        return found->second;
    MetalRenderPipelineDescriptor descriptor;
    descriptor.depthAttachmentPixelFormat = std::get<5>(key);
    descriptor.stencilAttachmentPixelFormat = std::get<6>(key);
    descriptor.sampleCount = std::get<8>(key);
    const BlendState* blend = std::get<3>(key);
    const int32_t colorCount = GetMetalFrameState().targets.colorCount;
    for (int32_t i = 0; i < colorCount && i < MetalFrameState::kMaxColorTargets; ++i) {
        MetalRenderPipelineDescriptor::ColorAttachment& attachment = descriptor.colorAttachments[i];
        attachment.pixelFormat = std::get<4>(key)[i];
        if (blend == nullptr || attachment.pixelFormat == 0 || BlendingOff(*blend))
            continue;
        // A partial write mask alone also leads here. Blending is then enabled with one and zero
        // as factors, which leaves the colour as it was while the mask takes effect.
        attachment.blendingEnabled = true;
        attachment.rgbBlendOperation = MetalBlendOperation(blend->colorOp);
        attachment.alphaBlendOperation = MetalBlendOperation(blend->alphaOp);
        attachment.sourceRGBBlendFactor = MetalBlendFactor(blend->srcColor);
        attachment.destinationRGBBlendFactor = MetalBlendFactor(blend->dstColor);
        attachment.sourceAlphaBlendFactor = MetalBlendFactor(blend->srcAlpha);
        attachment.destinationAlphaBlendFactor = MetalBlendFactor(blend->dstAlpha);
        attachment.writeMask = static_cast<uint32_t>(blend->writeMask);
    }
    const int32_t fogMode = std::get<7>(key);
    // The key holds const pointers, while GetFunctionForFog is called on a mutable program. It
    // returns the function for one fog mode, which is why the fog mode has to be part of the key.
    auto* vertex = const_cast<GpuProgramMetal*>(std::get<0>(key));
    auto* fragment = const_cast<GpuProgramMetal*>(std::get<1>(key));
    descriptor.vertexFunction = vertex != nullptr ? vertex->GetFunctionForFog(fogMode) : nullptr;
    descriptor.fragmentFunction = fragment != nullptr ? fragment->GetFunctionForFog(fogMode) : nullptr;
    if (descriptor.fragmentFunction != nullptr)
        descriptor.label = descriptor.fragmentFunction->GetName();
    MetalCompileError error;
    std::shared_ptr<MetalRenderPipelineState> state = m_SystemDevice.NewRenderPipelineState(descriptor, &error);
    // The failure is kept for the key, so it is reported once.
    if (state == nullptr)
        PrintfConsoleError("Metal: Error creating pipeline state: %s\n%s\n", error.localizedDescription.c_str(),
                           error.localizedFailureReason.c_str());
    return m_PipelineStates.emplace(key, std::move(state)).first->second;
}

// Looks up or builds the state for a key of depth state, stencil state and projection flip. Either
// pointer may be null, and that part of the descriptor then keeps its defaults.
const std::shared_ptr<MetalDepthStencilState>& GfxDeviceMetal::GetDepthStencilState(const DepthStencilKey& key) {
    if (const auto found = m_DepthStencilStates.find(key); found != m_DepthStencilStates.end())
        return found->second;
    MetalDepthStencilDescriptor descriptor;
    if (const StencilState* stencil = std::get<1>(key)) {
        // A compare function of 0 means no stencil test for this face, so the face stays unset.
        // Passing it on would turn it into always and still run the stencil operations.
        if (stencil->frontCompare != 0)
            descriptor.frontFaceStencil = StencilFace(*stencil, stencil->frontCompare, stencil->frontFail,
                                                      stencil->frontDepthFail, stencil->frontPass);
        if (stencil->backCompare != 0)
            descriptor.backFaceStencil = StencilFace(*stencil, stencil->backCompare, stencil->backFail,
                                                     stencil->backDepthFail, stencil->backPass);
    }
    if (const DepthState* depth = std::get<0>(key)) {
        descriptor.depthCompareFunction = MetalCompareFunction(depth->depthFunc);
        descriptor.depthWriteEnabled = depth->depthWrite;
    }
    char label[32];
    // The map size is read before the insertion, so the first state is labelled DepthState_#0. The
    // longest int still fits in the 32 bytes.
    std::snprintf(label, sizeof(label), "DepthState_#%i", static_cast<int>(m_DepthStencilStates.size()));
    descriptor.label = label;
    return m_DepthStencilStates.emplace(key, m_SystemDevice.NewDepthStencilState(descriptor)).first->second;
}

// Makes the encoder ready for one draw. On false the caller must not issue the draw, since
// pipeline or constants may not be set.
bool GfxDeviceMetal::PrepareDraw(const MetalCachedVertexDescriptor* layout, const VertexChannelBindings& channels) {
    if (layout == nullptr)
        return false;
    const int32_t fog = GetFogParams().mode;
    // Fixed-function programs already had their fog mode chosen in BuildFixedFunctionState, so
    // without a vertex shader the mode here is 0. With one, mode 2 stays 2 and -1 becomes 0.
    const int32_t fogMode = m_Programs[kShaderStageVertex] != nullptr && fog != -1 ? fog : 0;
    if (m_CurrentPrograms[1] == nullptr || m_CurrentPrograms[2] == nullptr)
        UseFixedFunctionPrograms(channels);
    // A program that did not compile has no pipeline: the draw is skipped.
    if (m_CurrentPrograms[1] == nullptr || m_CurrentPrograms[2] == nullptr)
        return false;
    // Looked up before BeforeDrawCall, so a pipeline that failed neither opens a pass nor uses up
    // a constant block.
    const std::shared_ptr<MetalRenderPipelineState>& state = GetRenderPipelineState(MakePipelineKey(*layout, fogMode));
    if (state == nullptr)
        return false;
    BeforeDrawCall(false);
    // Only now: the draw call may just have opened the pass.
    MetalRenderCommandEncoder* encoder = GetMetalFrameState().encoder.get();
    if (encoder == nullptr)
        return false;
    // m_LastPipelineState mirrors what the current encoder holds. It must be forgotten whenever a
    // new encoder starts, because that one begins with no pipeline state.
    if (state != m_LastPipelineState) {
        m_LastPipelineState = state;
        encoder->SetRenderPipelineState(state);
    }
    ApplyEncoderState(*encoder, fogMode);
    return true;
}

// Sends depth-stencil and raster state only when marked dirty, whereas the fog buffers are bound
// for each draw with fog because their offset can move.
void GfxDeviceMetal::ApplyEncoderState(MetalRenderCommandEncoder& encoder, int32_t fogMode) {
    const bool flip = GetInvertProjection();
    if (m_DepthStencilDirty) {
        m_DepthStencilDirty = false;
        encoder.SetDepthStencilState(GetDepthStencilState({m_CurrentDepth, m_CurrentStencil, flip}));
        encoder.SetStencilReferenceValue(static_cast<uint32_t>(m_StencilReference));
    }
    // Without a raster state the dirty flag stays set, so the state is sent once there is one.
    if (m_RasterDirty && m_CurrentRaster != nullptr) {
        m_RasterDirty = false;
        const int32_t cull = m_CurrentRaster->cullMode;
        encoder.SetCullMode(static_cast<uint32_t>(std::clamp(cull, 0, 2)));
        // Negative scale, the user flip and the projection flip each reverse the winding. With
        // none of them the result is clockwise; the projection flip alone gives counter-clockwise;
        // adding a negative scale turns it back to clockwise. A change in any of these reaches the
        // encoder only if m_RasterDirty is set as well.
        const bool counterClockwise = cull != 0 && ((m_OddNegativeScale == m_UserBackfaceFlip) == flip);
        encoder.SetFrontFacingWinding(counterClockwise ? 1u : 0u);
        encoder.SetDepthBias(m_CurrentRaster->depthBias, m_CurrentRaster->slopeScaledDepthBias, 0.0f);
        encoder.SetTriangleFillMode(m_Wireframe ? 1u : 0u);
    }
    if (fogMode > 0 && m_FogConstantBuffer != nullptr) {
        // With a write offset of 256 the vertex stage reads the record from 256 and the fragment
        // stage from 272, where the colour starts.
        const auto offset = static_cast<size_t>(m_FogWriteOffset);
        encoder.SetVertexBuffer(m_FogConstantBuffer, offset, kVertexFogBuffer);
        encoder.SetFragmentBuffer(m_FogConstantBuffer, offset + 16, kFragmentFogBuffer);
    }
}

// Writes the matrices and scale that vary per object into the constant block of one program kind.
// A negative location marks a value the program does not use.
void GfxDeviceMetal::WriteInstanceBuiltins(int32_t kind, const Matrix4x4f& worldView) {
    const GpuProgramParameters* parameters = m_CurrentParameters[kind];
    uint8_t* block = m_ConstantBuffer.GetBlock(kind);
    if (parameters == nullptr || block == nullptr || parameters->GetConstantBuffers().empty())
        return;
    const auto reserved = static_cast<size_t>(std::max(parameters->GetConstantBuffers().front().size, 0));
    const BuiltinInstanceLocations& locations = parameters->GetBuiltinLocations();
    // A uniformly scaled object's normals need its inverse scale in their matrices.
    const ShaderVector4& scale = GetBuiltinParamValues().GetInstanceScale();
    const auto scaledIfUniform = [&](const Matrix4x4f& matrix) {
        return m_TransformType == kUniformScaleTransform ? ScaledBasis(matrix, scale.w) : matrix;
    };
    for (int32_t index = 0; index < kBuiltinInstanceMatrixParamCount; ++index) {
        const int32_t location = locations.matrices[index].location;
        // Keeps the 64-byte matrix inside the first constant buffer. With 256 bytes reserved, one
        // at 192 just fits and one at 208 is skipped.
        if (location < 0 || static_cast<size_t>(location) + sizeof(Matrix4x4f) > reserved)
            continue;
        Matrix4x4f value;
        value.SetIdentity();
        switch (index) {
        case 0:
            value = GetDeviceProjectionMatrix();
            value.MultiplyBy(worldView);
            break;
        case 1:
            value = worldView;
            break;
        case 2:
            value = m_WorldMatrix;
            break;
        case 3:
            InvertMatrix4x4Affine(scaledIfUniform(m_WorldMatrix), value);
            break;
        case 4:
            value = worldView;
            value.Transpose();
            break;
        case 5:
            InvertMatrix4x4Affine(scaledIfUniform(worldView), value);
            value.Transpose();
            break;
        case 14:
            value = WithoutTranslation(scaledIfUniform(worldView));
            break;
        default: {
            // Indices 6 to 13 are the texture matrices of units 0 to 7, so index 8 is unit 2. A
            // unit past the stage count leaves the switch with the identity set above, and that is
            // still written.
            const int32_t unit = index - 6;
            if (unit >= m_StageCount)
                break;
            const MetalTextureStage& stage = m_Stages[unit];
            if (stage.texGen == 3) {
                value = stage.matrix;
                value.MultiplyBy(worldView);
            } else if (stage.texGen == 4 || stage.texGen == 5) {
                // Takes the object's scale out of the rotation by dividing by the length of the
                // first world axis. A scale of 2 gives length 2 and halves the elements. That one
                // length serves all three axes, and a length of zero skips the division.
                const float* w = m_WorldMatrix.m_Data;
                const float length = std::sqrt(w[0] * w[0] + w[1] * w[1] + w[2] * w[2]);
                value = WithoutTranslation(worldView);
                for (int element = 0; element < 12 && length > 0.0f; ++element)
                    value.m_Data[element] /= length;
            } else if (stage.texGen <= 2) {
                if (!stage.identity)
                    value = stage.matrix;
            } else {
                ReportErrorFormat(0, "Unknown TexGen mode %d", stage.texGen);
            }
            break;
        }
        }
        std::memcpy(block + location, value.m_Data, sizeof(value.m_Data));
    }
    const int32_t scaleLocation = locations.scale.location;
    const size_t scaleBytes = static_cast<size_t>(locations.scale.dimension) * sizeof(float);
    // Accepts only sizes from one float up to the whole vector, so a dimension of 0 copies
    // nothing.
    if (scaleLocation >= 0 && scaleBytes >= sizeof(float) && scaleBytes <= sizeof(scale) &&
        static_cast<size_t>(scaleLocation) + scaleBytes <= reserved)
        std::memcpy(block + scaleLocation, &scale.x, scaleBytes);
}

// Applies the pending per-draw properties to one program kind. Textures are set on the device,
// while numbers are converted to the parameter's type and written into the constant block. Entries
// the program does not know are skipped.
void GfxDeviceMetal::WriteChangedShaderProperties(int32_t kind) {
    const GpuProgramParameters* parameters = m_CurrentParameters[kind];
    uint8_t* block = m_ConstantBuffer.GetBlock(kind);
    const std::vector<float>& values = GetPropertyValues();
    if (parameters == nullptr)
        return;
    const size_t reserved = parameters->GetConstantBuffers().empty()
                                ? 0
                                : static_cast<size_t>(std::max(parameters->GetConstantBuffers().front().size, 0));
    for (const GfxPropertyEntry& entry : GetPropertyEntries()) {
        const size_t first = static_cast<size_t>(std::max(entry.valueIndex, 0));
        // Floats the entry occupies in the shared value array: one for a texture ID, 16 for a
        // matrix (kind 4), otherwise its component count. The check below rejects entries that
        // would run past the end.
        const size_t needed = entry.isTexture != 0 ? 1 : entry.kind == 4 ? 16 : std::max<size_t>(entry.componentCount, 1);
        if (entry.valueIndex < 0 || first + needed > values.size())
            continue;
        if (entry.isTexture != 0) {
            if (const auto* texture = parameters->FindTextureParam(entry.nameID, entry.isTexture))
                SetTexture(kind, texture->unit, texture->samplerUnit, static_cast<TextureID>(values[first]),
                           texture->dimension, std::numeric_limits<float>::infinity());
            continue;
        }
        int32_t buffer = -1;
        const GpuProgramParameters::ValueParameter* parameter = parameters->FindParam(entry.nameID, &buffer);
        // The block stands for constant buffer 0 only. A null block is tested here and not at the
        // top because texture entries can be applied without one.
        if (parameter == nullptr || buffer != 0 || block == nullptr)
            continue;
        float components[16] = {};
        int32_t count = 16;
        int32_t type = parameter->componentType == 0 ? 0 : 3;
        if (entry.kind != 4) {
            // The parameter decides how many components are written, the entry how many are
            // copied. A single 0.5 for a four-column parameter becomes 0.5, 0, 0, 0.
            count = std::clamp<int32_t>(parameter->columns, 1, 4);
            std::copy_n(values.begin() + static_cast<std::ptrdiff_t>(first), entry.componentCount == 4 ? 4 : 1,
                        components);
            // Booleans take a whole word here.
            type = parameter->componentType == 2 ? 1 : parameter->componentType;
        } else {
            std::copy_n(values.begin() + static_cast<std::ptrdiff_t>(first), 16, components);
        }
        // Types 0 and 1 take four bytes per component and the others two, so three columns need 12
        // or 6 bytes.
        const size_t bytes = static_cast<size_t>(count) * (type == 0 || type == 1 ? 4 : 2);
        if (parameter->location < 0 || static_cast<size_t>(parameter->location) + bytes > reserved)
            continue;
        GpuProgramMetal::WriteConstantValue(block + parameter->location, type, components, count);
    }
}

// Opens the pass if needed and completes the constants of every active program. Builtins are
// written before the properties, so a property wins where both use the same location. The
// properties are cleared afterwards and so count for one draw. Advance must stay last, as the
// earlier steps all write to the block that GetBlock returns for this draw.
void GfxDeviceMetal::BeforeDrawCall(bool) {
    Matrix4x4f worldView;
    GetWorldViewMatrix(worldView);
    MetalFrameState& state = GetMetalFrameState();
    state.EnsureRenderPass();
    for (int32_t kind = 1; kind < kProgramKindCount; ++kind) {
        if (m_CurrentPrograms[kind] == nullptr)
            continue;
        WriteInstanceBuiltins(kind, worldView);
        if (state.encoder != nullptr)
            m_ConstantBuffer.Bind(kind, *state.encoder);
    }
    for (int32_t kind = 1; kind < kProgramKindCount; ++kind)
        if (m_CurrentPrograms[kind] != nullptr)
            WriteChangedShaderProperties(kind);
    ClearMaterialProperties();
    m_ConstantBuffer.Advance();
}

} // namespace Orvex
