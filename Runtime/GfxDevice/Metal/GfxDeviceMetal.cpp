/*
 * Keeps the device's frame, target, binding and fog state and passes it to the shared Metal frame
 * state, which holds the current encoder, targets and index ring. Installation stores the shell's
 * hooks and a factory function; creation later reads those hooks, fills the capabilities and only
 * then constructs the device. A frame runs from SetFrameNumber, which picks the ring entries,
 * through BeginFrame and the draws to PresentBackBuffer, which ends the pass and hands over to the
 * shell. Bindings are remembered to skip repeated encoder calls, so InvalidateState must forget
 * them whenever the targets change or a frame is presented.
 */
#include "Runtime/GfxDevice/Metal/GfxDeviceMetal.h"

#include "Platform/Metal/MetalBuffer.h"
#include "Platform/Metal/MetalDevice.h"
#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/Metal/MetalBuffers.h"
#include "Runtime/GfxDevice/Metal/MetalDeviceHooks.h"
#include "Runtime/GfxDevice/Metal/MetalFrameState.h"
#include "Runtime/Core/Math/FloatToHalfConverter.h"
#include "Runtime/GfxDevice/GpuProgramFactory.h"
#include "Runtime/GfxDevice/Metal/GpuProgramMetal.h"
#include "Platform/Metal/MetalRenderCommandEncoder.h"
#include "Runtime/GfxDevice/Metal/MetalGraphicsCaps.h"
#include "Runtime/GfxDevice/Metal/DynamicMetalVBO.h"
#include "Runtime/GfxDevice/Metal/MetalVBO.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace Orvex {
namespace {

// The built-in vectors of the fog colour and parameters.
constexpr int32_t kBuiltinFogColor = 116;
constexpr int32_t kBuiltinFogParams = 117;
// Four 32-bit parameters take 16 bytes and four half-float colour channels take 8; the last 8
// bytes are not written. The 32768-byte buffer therefore holds 1024 records.
constexpr size_t kFogRecordSize = 32;
// log2(e) and its square root: exp2 of the patched code then gives exp(-d z) and exp(-(d z)^2).
constexpr float kLog2e = 1.442695f;
constexpr float kSqrtLog2e = 1.2011224f;

// Bound to a program's attribute that the mesh does not have.
constexpr float kDefaultAttribute[4] = {1.0f, 1.0f, 1.0f, 1.0f};

// Back-buffer records: sample count 1, owned by the shell.
void ResetBackBufferSurface(RenderSurfaceMetal& surface, bool color) {
    surface = RenderSurfaceMetal();
    surface.color = color ? 1 : 0;
    surface.externallyOwned = 1;
}

// The member pointer lets width and height share one lookup. Without a first colour target, as in
// a depth-only setup, the answer is 0.
int32_t TargetColorSize(int32_t RenderSurfaceMetal::*size) {
    const RenderSurfaceMetal* color = GetMetalFrameState().targets.colors[0];
    return color != nullptr ? color->*size : 0;
}

// Adapts the creation function to the signature the factory expects; the flag is ignored.
std::unique_ptr<GfxDevice> CreateInstalledGfxDeviceMetal(bool) {
    return CreateGfxDeviceMetal();
}

} // namespace

// Keeps a reference to the system device, which must therefore outlive this object. A failed class
// lookup is only logged and construction goes on.
GfxDeviceMetal::GfxDeviceMetal(const MetalDevice& device, const MetalFrameworkBundle& bundle)
    : m_SystemDevice(device), m_ConstantBuffer(GetMetalFrameState().completedFrame) {
    m_WorldMatrix.SetIdentity();
    m_PassedProjection.SetIdentity();
    m_WorldView.SetIdentity();
    MetalFrameState& state = GetMetalFrameState();
    if (!state.LookUpClasses(bundle))
        PrintfConsoleError("Metal: the framework bundle lacks a descriptor class\n");
    // The frame state is shared and not owned by the device, so the destructor has to clear both
    // of these pointers again.
    state.device = &m_SystemDevice;
    state.owner = this;
    ResetBackBufferSurface(state.backBufferColor, true);
    ResetBackBufferSurface(state.backBufferDepth, false);
    SetBackBufferColorDepthSurface(state.backBufferColor.ToHandle(), state.backBufferDepth.ToHandle());
    m_ConstantBuffer.Init(0);
    InitCommonState();
    InvalidateState();
    ResetFrameStats();
    m_Renderer = kGfxRendererMetal;
    // Render textures run top-down here, so drawing into one inverts the projection.
    m_UsesOpenGLTextureCoords = false;
    m_UsesHalfTexelOffset = false;
    m_PerFogModePrograms = true;
    SetDeviceValue(-1);
    m_BackBufferDepthFormat = 2;
    m_DefaultAttributeBuffer = NewMetalBuffer(kDefaultAttribute, sizeof(kDefaultAttribute));
    m_FogConstantBuffer = NewMetalBuffer(nullptr, kFogConstantBufferSize);
    if (m_FogConstantBuffer != nullptr)
        m_FogConstantBuffer->SetLabel("FogConstantBuffer");
    // The first two stored values are the density times two different factors, so they can never
    // both be -1. The first EnableFog thus finds a difference and writes a record.
    m_LastFogValues.fill(-1.0f);
}

GfxDeviceMetal::~GfxDeviceMetal() {
    MetalFrameState& state = GetMetalFrameState();
    // The open pass ends first, while the buffers its encoder may use are still held. The dynamic
    // buffer was built with a reference to this device, so it goes while the device is still
    // whole.
    state.EndRenderPass();
    m_DynamicVBO.reset();
    for (MetalRingEntry& entry : state.indexRing)
        entry = MetalRingEntry();
    state.currentIndexRing = nullptr;
    m_ConstantBuffer.Release();
    state.owner = nullptr;
    state.device = nullptr;
}

// Forgets what is bound, not what was built: the pipeline, depth-stencil and sampler caches stay.
// Null pointers and -1 stand for "unknown", so that the next setting counts as a change and is
// sent to the encoder, which in Metal starts without any bindings.
void GfxDeviceMetal::InvalidateState() {
    m_CurrentBlend = nullptr;
    m_CurrentRaster = nullptr;
    m_CurrentDepth = nullptr;
    m_CurrentStencil = nullptr;
    m_StencilReference = -1;
    m_RasterDirty = true;
    m_DepthStencilDirty = true;
    m_ProgramGiven.fill(0);
    m_Programs.fill(nullptr);
    m_Parameters.fill(nullptr);
    m_CurrentPrograms.fill(nullptr);
    m_CurrentParameters.fill(nullptr);
    m_LastPipelineState = nullptr;
    m_VertexStreams.fill({});
    m_StageCount = 0;
    for (MetalTextureStage& stage : m_Stages)
        stage.Reset();
    m_TexGenPositionMask = 0;
    m_TexGenNormalMask = 0;
    for (std::array<TextureID, kTextureUnitCount>& units : m_BoundTextures)
        units.fill(-1);
}

bool GfxDeviceMetal::IsShaderActive(int32_t shaderStage) const {
    return shaderStage >= 0 && shaderStage < kProgramKindCount && m_ProgramGiven[shaderStage] != 0;
}

// Must run before the frame's draws, since it rewinds the index ring entry to offset 0 and makes
// it current. The absolute value keeps the ring index from going negative.
void GfxDeviceMetal::SetFrameNumber(int32_t frame) {
    m_FrameNumber = frame;
    m_ConstantBuffer.Init(frame);
    MetalFrameState& state = GetMetalFrameState();
    // The entry of this frame; its buffer is replaced at the first request while the GPU may read it.
    MetalRingEntry& entry = state.indexRing[static_cast<size_t>(std::abs(frame)) % state.indexRing.size()];
    // This test has to come before the entry takes the new frame number, because it compares the
    // frame that last used the entry with the last one the GPU finished. Zero capacity is what
    // forces the new buffer.
    if (entry.frame > state.completedFrame.load(std::memory_order_acquire))
        entry.capacity = 0;
    entry.frame = frame;
    entry.used = 0;
    state.currentIndexRing = &entry;
    state.frame = frame;
    if (m_DynamicVBO != nullptr)
        m_DynamicVBO->SetFrameNumber(frame, state.completedFrame.load(std::memory_order_acquire));
}

void GfxDeviceMetal::SetVertexStreamBuffer(const std::shared_ptr<MetalBuffer>& buffer, size_t offset,
                                           int32_t stream) {
    StreamBinding& bound = m_VertexStreams[static_cast<size_t>(stream)];
    MetalRenderCommandEncoder* encoder = GetMetalFrameState().encoder.get();
    // Without an encoder nothing is recorded as bound, so a later call with the same buffer still
    // reaches the encoder once a pass is open.
    if ((bound.buffer == buffer.get() && bound.offset == offset) || encoder == nullptr)
        return;
    bound = {buffer.get(), offset};
    // Streams 0 to 3 become vertex buffers 1 to 4, which leaves index 0 free of streams and 5 for
    // the default attributes. The stream indexes a four-entry array unchecked, so callers must
    // stay in that range.
    encoder->SetVertexBuffer(buffer, offset, static_cast<uint32_t>(stream) + 1);
}

void GfxDeviceMetal::BindDefaultAttributeBuffer() {
    if (MetalRenderCommandEncoder* encoder = GetMetalFrameState().encoder.get())
        encoder->SetVertexBuffer(m_DefaultAttributeBuffer, 0, 5);
}

// The caller owns the result and gives it back through DeleteVBO, which takes it off the device's
// register before freeing it.
VBO* GfxDeviceMetal::CreateVBO() {
    auto* buffer = new MetalVBO(*this);
    RegisterVBO(*buffer);
    return buffer;
}

DynamicVBO* GfxDeviceMetal::GetDynamicVBO() {
    if (m_DynamicVBO == nullptr) {
        m_DynamicVBO = std::make_unique<DynamicMetalVBO>(*this, 1048576, 65536);
        // A buffer made in the middle of a frame has missed SetFrameNumber, so it is given the
        // current numbers here.
        m_DynamicVBO->SetFrameNumber(m_FrameNumber, GetMetalFrameState().completedFrame.load());
    }
    return m_DynamicVBO.get();
}

void GfxDeviceMetal::DeleteVBO(VBO* buffer) {
    if (buffer == nullptr)
        return;
    UnregisterVBO(*buffer);
    delete buffer;
}

// Static and limited to the shared frame state, because it is called from another thread; the
// device's own members are not touched.
void GfxDeviceMetal::SetCompletedFrameNumber(int32_t frame) {
    GetMetalFrameState().FrameCompleted(frame);
}

void GfxDeviceMetal::BeginFrame() {
    // Several BeginFrame calls under one frame number start the shell's rendering once. Both
    // numbers begin at 0, so the hook waits until SetFrameNumber has given a different one.
    if (m_FrameNumber != m_LastStartedFrame) {
        if (const auto startFrameRendering = GetMetalDeviceHooks().startFrameRendering)
            startFrameRendering();
        m_LastStartedFrame = m_FrameNumber;
    }
    m_InsideFrame = true;
    GetMetalFrameState().BeginMetalFrame();
}

// The pass stays open here; PresentBackBuffer ends it.
void GfxDeviceMetal::EndFrame() {
    m_InsideFrame = false;
}

void GfxDeviceMetal::PresentBackBuffer() {
    // The encoder must be closed before the shell takes the frame over.
    GetMetalFrameState().EndRenderPass();
    if (const auto presentFrameToAppShell = GetMetalDeviceHooks().presentFrameToAppShell)
        presentFrameToAppShell();
    InvalidateState();
}

void GfxDeviceMetal::Clear(uint32_t clearFlags, const ColorRGBAf& color, float depth, int32_t stencil) {
    GetMetalFrameState().ClearTargets(clearFlags, color, depth, stencil);
}

void GfxDeviceMetal::SetViewport(int32_t x, int32_t y, int32_t width, int32_t height) {
    StoreViewport(x, y, width, height);
    GetMetalFrameState().SetViewportState({x, y, width, height});
}

void GfxDeviceMetal::SetScissorRect(int32_t x, int32_t y, int32_t width, int32_t height) {
    StoreScissorRect(x, y, width, height);
    GetMetalFrameState().SetScissorState({x, y, width, height});
}

void GfxDeviceMetal::DisableScissor() {
    GetMetalFrameState().DisableScissorState();
}

void GfxDeviceMetal::SetRenderTargets(int32_t colorCount, const RenderSurfaceHandle* colors,
                                      RenderSurfaceHandle depth, int32_t mipLevel, int32_t cubeFace) {
    MetalFrameState& state = GetMetalFrameState();
    MetalFrameState::Targets targets;
    // Count and face are clamped before the comparison below, so a face of 7 is compared and
    // stored as 5.
    targets.colorCount = std::clamp(colorCount, 0, MetalFrameState::kMaxColorTargets);
    for (int32_t i = 0; i < targets.colorCount; ++i)
        targets.colors[i] = RenderSurfaceMetal::FromHandle(colors[i]);
    targets.depth = RenderSurfaceMetal::FromHandle(depth);
    targets.mipLevel = mipLevel;
    targets.cubeFace = std::clamp(cubeFace, 0, 5);
    const MetalFrameState::Targets& current = state.targets;
    // Setting the same targets again returns early, which keeps the open pass and all remembered
    // bindings. Colour slots past the count keep their default in the new record, so whole arrays
    // can be compared.
    if (targets.colors == current.colors && targets.depth == current.depth &&
        targets.colorCount == current.colorCount && targets.mipLevel == current.mipLevel &&
        targets.cubeFace == current.cubeFace)
        return;
    GetFrameStats().AddRenderTargetChange();
    InvalidateState();
    state.SetRenderTargetsState(targets);
}

RenderSurfaceHandle GfxDeviceMetal::GetActiveRenderColorSurface(int32_t index) const {
    const MetalFrameState::Targets& targets = GetMetalFrameState().targets;
    if (index < 0 || index >= targets.colorCount)
        return nullptr;
    return RenderSurfaceMetal::HandleOf(targets.colors[index]);
}

RenderSurfaceHandle GfxDeviceMetal::GetActiveRenderDepthSurface() const {
    return RenderSurfaceMetal::HandleOf(GetMetalFrameState().targets.depth);
}

int32_t GfxDeviceMetal::GetCurrentTargetWidth() const {
    return TargetColorSize(&RenderSurfaceMetal::width);
}

int32_t GfxDeviceMetal::GetCurrentTargetHeight() const {
    return TargetColorSize(&RenderSurfaceMetal::height);
}

void GfxDeviceMetal::EnableFog(const FogParams& fog) {
    StoreFog(fog);
    const float range = fog.end - fog.start;
    // Only mode 1 uses the range, and a start and end closer than 0.0001 give scale 0 instead of a
    // huge quotient.
    const float scale = fog.mode == 1 && std::fabs(range) > 0.0001f ? 1.0f / range : 0.0f;
    BuiltinParamValues& builtins = GetBuiltinParamValues();
    builtins.GetVector(kBuiltinFogColor) = {fog.color[0], fog.color[1], fog.color[2], fog.color[3]};
    // With start 10 and end 110 the scale is 0.01, so the last two values are -0.01 and 1.1.
    // Distance times the third plus the fourth is then 1 at the start and 0 at the end.
    const ShaderVector4 parameters = fog.mode == 1 ? ShaderVector4{fog.density * kSqrtLog2e, fog.density * kLog2e,
                                                                   -scale, scale * fog.end}
                                                   : ShaderVector4{fog.density * kSqrtLog2e, fog.density * kLog2e,
                                                                   0.0f, 0.0f};
    builtins.GetVector(kBuiltinFogParams) = parameters;
    const std::array<float, 8> values = {parameters.x, parameters.y, parameters.z, parameters.w,
                                         fog.color[0], fog.color[1], fog.color[2], fog.color[3]};
    // The built-ins above are updated on every call; only the ring record is skipped when nothing
    // changed.
    if (values == m_LastFogValues || m_FogConstantBuffer == nullptr)
        return;
    m_LastFogValues = values;
    // The offset advances before writing, so the record last written stays intact for draws that
    // use it. The first record lands at 32, and after 32736 the offset wraps to 0.
    m_FogWriteOffset += static_cast<int32_t>(kFogRecordSize);
    if (static_cast<size_t>(m_FogWriteOffset) >= kFogConstantBufferSize)
        m_FogWriteOffset = 0;
    uint8_t* record = MetalBufferContents(*m_FogConstantBuffer, static_cast<size_t>(m_FogWriteOffset));
    std::memcpy(record, values.data(), 4 * sizeof(float));
    for (int i = 0; i < 4; ++i) {
        const uint16_t half = FloatToHalfConverter::Convert(fog.color[i]);
        std::memcpy(record + 16 + 2 * i, &half, sizeof(half));
    }
}

// The built-ins and the last record stay, so enabling the same fog again writes nothing new.
void GfxDeviceMetal::DisableFog() {
    StoreFogDisabled();
}

// The shell's rendering is initialised before its system device is asked for. A missing size hook
// leaves the screen at 0 by 0, while a missing device or bundle ends in null.
std::unique_ptr<GfxDeviceMetal> CreateGfxDeviceMetal() {
    const MetalDeviceHooks& hooks = GetMetalDeviceHooks();
    int32_t width = 0;
    int32_t height = 0;
    if (hooks.initializeRendering != nullptr)
        hooks.initializeRendering(&width, &height);
    PrintfConsole("Init: screen size %ix%i\n", width, height);
    if (hooks.setWindowRect != nullptr)
        hooks.setWindowRect(0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height));
    const MetalDevice* device = hooks.systemDevice != nullptr ? hooks.systemDevice() : nullptr;
    const MetalFrameworkBundle* bundle = hooks.frameworkBundle != nullptr ? hooks.frameworkBundle() : nullptr;
    if (device == nullptr || bundle == nullptr) {
        PrintfConsoleError("Metal: no %s\n", device == nullptr ? "system device" : "framework bundle");
        return nullptr;
    }
    InitMetalGraphicsCaps(*device);
    return std::make_unique<GfxDeviceMetal>(*device, *bundle);
}

// Makes no device itself; the hooks are stored first because the registered factory function reads
// them when it is called.
void InstallGfxDeviceMetal(const MetalDeviceHooks& hooks) {
    SetMetalDeviceHooks(hooks);
    SetRealGfxDeviceFactory(kGfxRendererMetal, &CreateInstalledGfxDeviceMetal);
    SetGpuProgramConstructor(GpuProgramFamily::Metal, &CreateGpuProgramMetal);
}

} // namespace Orvex
