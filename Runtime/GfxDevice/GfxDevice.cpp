/*
 * Keeps the state that graphics devices share, apart from any graphics API: matrices, built-in
 * shader values, fog, viewport, scissor, render targets, interned state records, statistics and
 * texture upload totals. A concrete device calls the Store functions beside its own API work, and
 * the getters and built-ins then report what was stored. Two process-wide counters hand out
 * texture and surface ids. One global pointer names the installed device, with a null device
 * standing in while there is none.
 */
#include "Runtime/GfxDevice/GfxDevice.h"

#include "Runtime/GfxDevice/GfxDeviceBatchState.h"

#include "Runtime/Core/Memory/TrackedAllocations.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/GfxDevice/GfxDeviceCaps.h"
#include "Runtime/GfxDevice/GfxDeviceNull.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/GfxShaderServices.h"
#include "Runtime/GfxDevice/GfxTextureBinding.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/GpuProgramFactory.h"
#include "Runtime/GfxDevice/TextureIdMap.h"
#include "Runtime/ObjectModel/Managers/GfxDeviceQueries.h"

#include <algorithm>
#include <atomic>

namespace Orvex {

namespace {

// Installing a device does not transfer ownership, so whoever destroys it must first clear this
// with SetGfxDevice(nullptr), or GetGfxDevice returns a dangling reference.
GfxDevice* g_InstalledDevice = nullptr;

// The texture counter starts at 10 so that the first id is 11.
std::atomic<int32_t> g_LastTextureID{10};
std::atomic<int32_t> g_LastRenderSurfaceID{0};

class InstalledDeviceQueries : public GfxDeviceQueries {
public:
    bool IsDevicePresent() const override { return g_InstalledDevice != nullptr; }
    bool HasSRGBReadWrite() const override { return GetGfxDeviceCaps().hasSRGBReadWrite; }
};
InstalledDeviceQueries g_DeviceQueries;

// One record per distinct description, kept as long as the device.
template <class State>
const State* FindOrAddState(std::vector<std::unique_ptr<State>>& states, const State& description) {
    // A linear search is enough to make equal descriptions share one address. The records sit
    // behind unique_ptr, so growing the vector moves the pointers and not the records, and
    // addresses given out earlier stay valid.
    for (const std::unique_ptr<State>& state : states)
        if (*state == description)
            return state.get();
    states.push_back(std::make_unique<State>(description));
    return states.back().get();
}

GfxDevice& DeviceWithoutGraphics() {
    // Built on the first call made without an installed device, and shared by all later ones.
    static GfxDeviceNull device;
    return device;
}

} // namespace

uint32_t GetPrimitiveCount(uint32_t count, GfxPrimitiveType topology) {
    switch (topology) {
    case kPrimitiveTriangles:
        return count / 3;
    case kPrimitiveTriangleStrip:
        // A strip of 5 indices makes 3 triangles. The count is unsigned, so without the test 1 - 2
        // would wrap to a huge number.
        return count < 2 ? 0 : count - 2;
    case kPrimitiveQuads:
        // Two triangles per whole quad; dividing first drops leftovers, so 10 vertices give 2
        // quads and 4 triangles.
        return count / 4 * 2;
    case kPrimitiveLines:
        return count / 2;
    case kPrimitiveLineStrip:
        return count < 1 ? 0 : count - 1;
    case kPrimitivePoints:
        return count;
    }
    return 0;
}

GfxDevice::GfxDevice() : m_Batch(std::make_unique<BatchState>()) {
    m_WorldMatrix.SetIdentity();
    m_ProjectionMatrix.SetIdentity();
    InitCommonState();
}

// Defined here because the header only declares BatchState, and unique_ptr needs the complete type
// to delete it.
GfxDevice::~GfxDevice() = default;

void GfxDevice::InitCommonState() {
    m_Stats.ResetCounters();
    m_SavedStats.ResetCounters();
    m_InsideFrame = false;
    m_IsRecording = false;
    m_PerFogModePrograms = false;
    m_InvertProjection = false;
    m_BackBufferDepthFormat = 0;
    m_ActiveRenderTexture = nullptr;
    // Neither off nor a real mode, so the first StoreFogDisabled gets past its early return.
    m_Fog.mode = -1;
    // Each stage always points at a record, which lets GetStageBuiltinLocations dereference
    // without a null test.
    for (const BuiltinInstanceLocations*& locations : m_StageLocations)
        locations = &m_EmptyLocations;
}

void GfxDevice::SetInvertProjection(bool invert) {
    // The flip below negates in place, so running it twice for the same setting would undo it.
    if (invert == m_InvertProjection)
        return;
    m_InvertProjection = invert;
    m_BuiltinParams.GetVector(BuiltinParamValues::kProjectionParams).x = invert ? -1.0f : 1.0f;
    // Only the built-in copy is flipped; m_ProjectionMatrix keeps the projection as it was given.
    Matrix4x4f& projection = m_BuiltinParams.GetMatrix(BuiltinParamValues::kMatrixProjection);
    projection.Get(1, 1) = -projection.Get(1, 1);
    projection.Get(1, 3) = -projection.Get(1, 3);
}

void GfxDevice::AdjustProjectionForDevice(Matrix4x4f& matrix, bool openGLTextureOrigin,
                                          bool invertProjection) {
    if (openGLTextureOrigin)
        return;
    for (int column = 0; column < 4; ++column) {
        if (invertProjection)
            matrix.Get(1, column) = -matrix.Get(1, column);
        // New z is half of z plus half of w: a point at z = -w lands on 0 and one at z = w stays
        // at w. Row 3 is only read, so the columns can be done in any order.
        matrix.Get(2, column) = 0.5f * matrix.Get(2, column) + 0.5f * matrix.Get(3, column);
    }
}

void GfxDevice::RecordSetBlendState() {
    ReportError(0, "GfxDevice does not support recording");
}

void GfxDevice::RecordSetMaterial() {
    ReportError(0, "GfxDevice does not support recording");
}

void GfxDevice::RecordSetColor() {
    ReportError(0, "GfxDevice does not support recording");
}

void GfxDevice::RecordEnableFog() {
    ReportError(0, "GfxDevice does not support recording");
}

std::unique_ptr<GpuProgram> GfxDevice::CreateGpuProgram(const char* text, GpuProgramOutput& output) {
    // The qualifier picks the free function; without it the name would find this member.
    return Orvex::CreateGpuProgram(text, output);
}

void GfxDevice::DestroyPassProgram(void* passProgram) {
    if (passProgram != nullptr)
        GetModuleInterface<GfxShaderServices>().DestroyPassProgram(passProgram);
}

void GfxDevice::DeleteGpuProgram(std::unique_ptr<GpuProgram> program) {
    program.reset();
}

bool GfxDevice::AcceptsImmediateTexCoordUnit(int32_t unit) {
    if (unit >= 0 && unit < 8)
        return true;
    ReportError(0, "Invalid unit for texcoord");
    return false;
}

void GfxDevice::StoreScissorRect(int32_t x, int32_t y, int32_t width, int32_t height) {
    m_ScissorRect[0] = x;
    m_ScissorRect[1] = y;
    m_ScissorRect[2] = width;
    m_ScissorRect[3] = height;
    m_ScissorEnabled = true;
}

void GfxDevice::GetStoredScissorRect(int32_t outRect[4]) const {
    for (int i = 0; i < 4; ++i)
        outRect[i] = m_ScissorRect[i];
}

void GfxDevice::StoreViewport(int32_t x, int32_t y, int32_t width, int32_t height) {
    m_Viewport[0] = x;
    m_Viewport[1] = y;
    m_Viewport[2] = width;
    m_Viewport[3] = height;
}

void GfxDevice::GetStoredViewport(int32_t outRect[4]) const {
    for (int i = 0; i < 4; ++i)
        outRect[i] = m_Viewport[i];
}

void GfxDevice::SetWorldMatrixAndType(const Matrix4x4f& matrix, int32_t transformType) {
    SetWorldMatrix(matrix);
    // The low two bits are the scale kind and bit 2 the mirrored flag: 6 means kind 2, mirrored.
    SetTransformType(transformType & 3, (transformType & 4) != 0);
}

void GfxDevice::StoreViewMatrix(const Matrix4x4f& matrix) {
    m_BuiltinParams.GetMatrix(BuiltinParamValues::kMatrixView) = matrix;
    // Projection times view, using the projection stored at this moment. StoreProjectionMatrix
    // does not rebuild this product, so the projection has to be stored before the view.
    Matrix4x4f viewProjection = m_ProjectionMatrix;
    viewProjection.MultiplyBy(matrix);
    m_BuiltinParams.GetMatrix(BuiltinParamValues::kMatrixViewProjection) = viewProjection;
    m_WorldMatrix.SetIdentity();
}

const Matrix4x4f& GfxDevice::GetStoredViewMatrix() const {
    return m_BuiltinParams.GetMatrix(BuiltinParamValues::kMatrixView);
}

void GfxDevice::GetStoredWorldViewMatrix(Matrix4x4f& out) const {
    out = GetStoredViewMatrix();
    out.MultiplyBy(m_WorldMatrix);
}

void GfxDevice::StoreProjectionMatrix(const Matrix4x4f& matrix) {
    m_ProjectionMatrix = matrix;
    m_BuiltinParams.GetMatrix(BuiltinParamValues::kMatrixProjection) = matrix;
}

void GfxDevice::SetScaleParam(float scale) {
    m_BuiltinParams.GetInstanceScale() = {0.0f, 0.0f, 0.0f, scale};
}

void GfxDevice::StoreLight(int32_t index, const VertexLightDesc& light) {
    // Other indices are dropped silently.
    if (index >= 0 && index <= 3)
        SetupVertexLight(index, light);
}

void GfxDevice::StoreLightsDisabled(int32_t firstLight) {
    // Clears up to light 7, although StoreLight fills only 0 to 3. A first light of 2 resets
    // lights 2 to 7, and a negative one resets all eight.
    for (int32_t light = std::max(firstLight, 0); light < 8; ++light) {
        // Light colours start at vector 0, so the light number is also the index.
        m_BuiltinParams.GetVector(light) = {};
        m_BuiltinParams.GetVector(BuiltinParamValues::kLightPositionFirst + light) = {0.0f, 0.0f, 1.0f, 0.0f};
    }
}

void GfxDevice::StoreAmbient(const float color[4]) {
    m_BuiltinParams.GetVector(BuiltinParamValues::kAmbient) = {color[0], color[1], color[2], color[3]};
}

void GfxDevice::StoreFogDisabled() {
    if (m_Fog.mode == 0)
        return;
    m_Fog.mode = 0;
    m_Fog.density = 0.0f;
}

TextureID GfxDevice::CreateTextureID() {
    // fetch_add returns the value before the addition, hence the + 1. Being atomic, it gives two
    // threads different ids.
    return g_LastTextureID.fetch_add(1, std::memory_order_seq_cst) + 1;
}

int32_t GfxDevice::CreateRenderSurfaceID() {
    return g_LastRenderSurfaceID.fetch_add(1, std::memory_order_seq_cst) + 1;
}

void GfxDevice::RegisterNativeTexture(TextureID textureID, intptr_t nativeTexture) {
    if (nativeTexture == 0)
        TextureIdMap::Erase(textureID);
    else
        TextureIdMap::Update(textureID, nativeTexture);
}

intptr_t GfxDevice::GetNativeTextureNameBase(TextureID textureID) {
    return TextureIdMap::Find(textureID);
}

bool GfxDevice::IsRenderTargetSizeSupported(int32_t width, int32_t height) const {
    const int32_t limit = GetGfxDeviceCaps().maxRenderTextureSize;
    return width <= limit && height <= limit;
}

void GfxDevice::SaveStats() {
    // The destination is the first argument; RestoreStats passes the same pair the other way
    // round.
    GfxDeviceStats::CopyDrawStats(m_SavedStats, m_Stats);
    GfxDeviceStats::CopyStateStats(m_SavedStats, m_Stats);
}

void GfxDevice::RestoreStats() {
    GfxDeviceStats::CopyDrawStats(m_Stats, m_SavedStats);
    GfxDeviceStats::CopyStateStats(m_Stats, m_SavedStats);
}

const DepthState* GfxDevice::InternState(const DepthState& description) {
    return FindOrAddState(m_DepthStates, description);
}

const BlendState* GfxDevice::InternState(const BlendState& description) {
    return FindOrAddState(m_BlendStates, description);
}

const StencilState* GfxDevice::InternState(const StencilState& description) {
    return FindOrAddState(m_StencilStates, description);
}

const RasterState* GfxDevice::InternState(const RasterState& description) {
    return FindOrAddState(m_RasterStates, description);
}

void GfxDevice::ApplyTexEnvOnUnit(int32_t unit, int32_t samplerUnit, const GfxTextureBinding& binding) {
    GfxDevice& device = GetRealGfxDevice();
    // The flags pack three fields: bits 0 to 3 the dimension, bits 4 to 7 the texgen mode, bit 8
    // the identity mark. For example, 0x112 is dimension 2, texgen 1, identity.
    const int32_t dimension = binding.flags & 0xF;
    device.SetTexture(2, unit, samplerUnit, binding.textureID, dimension, binding.mipBias);
    // Units from 8 up get their texture but no transform.
    if (unit >= 0 && unit < 8)
        device.SetTextureTransform(unit, dimension, (binding.flags >> 4) & 0xF, (binding.flags & 0x100) != 0,
                                   binding.matrix);
}

void GfxDevice::SetMaterialProperties(const GfxPropertyEntry* entries, size_t entryCount, const float* values,
                                      size_t valueCount) {
    // Copies both arrays and replaces the previous block, so the caller may free its own
    // afterwards.
    m_PropertyEntries.assign(entries, entries + entryCount);
    m_PropertyValues.assign(values, values + valueCount);
}

void GfxDevice::SetStageBuiltinLocations(int32_t stage, const BuiltinInstanceLocations* locations) {
    // The pointer is kept, not the contents: the record must outlive its use here or be replaced
    // by passing null.
    if (stage >= 0 && stage < kShaderStageCount)
        m_StageLocations[stage] = locations != nullptr ? locations : &m_EmptyLocations;
}

void GfxDevice::SetBackBufferColorDepthSurface(RenderSurfaceHandle color, RenderSurfaceHandle depth) {
    m_BackBufferColor = color;
    m_BackBufferDepth = depth;
}

void GfxDevice::StoreRenderTargets(int32_t colorCount, const RenderSurfaceHandle* colors,
                                   RenderSurfaceHandle depth) {
    m_ActiveColorCount = std::clamp(colorCount, 0, kMaxColorTargets);
    // Clearing first leaves no handle from an earlier, larger set. The array must hold at least
    // the clamped count of entries, so a request for 10 reads 8.
    m_ActiveColors.fill(nullptr);
    std::copy_n(colors, m_ActiveColorCount, m_ActiveColors.begin());
    m_ActiveDepth = depth;
}

void GfxDevice::SetRenderTargets(RenderSurfaceHandle color, RenderSurfaceHandle depth) {
    SetRenderTargets(1, &color, depth, 0, 0);
}

RenderSurfaceHandle GfxDevice::GetStoredActiveColorSurface(int32_t index) const {
    return index >= 0 && index < m_ActiveColorCount ? m_ActiveColors[index] : nullptr;
}

void GfxDevice::CreateComputeConstantBuffers(int32_t count, const uint32_t*,
                                             ComputeConstantBufferHandle* outBuffers) {
    // Handle 0 means none, so callers see that no buffer was made; a negative count writes
    // nothing.
    std::fill_n(outBuffers, std::max(count, 0), ComputeConstantBufferHandle{0});
}

void GfxDevice::ForgetSurface(RenderSurfaceHandle surface) {
    for (RenderSurfaceHandle* held : {&m_BackBufferColor, &m_BackBufferDepth, &m_ActiveDepth})
        if (*held == surface)
            *held = nullptr;
    // Slots are nulled in place and the count is kept, so the other targets keep their indices.
    std::replace(m_ActiveColors.begin(), m_ActiveColors.end(), surface, RenderSurfaceHandle{nullptr});
}

GfxDevice& GetGfxDevice() {
    return g_InstalledDevice != nullptr ? *g_InstalledDevice : DeviceWithoutGraphics();
}

bool IsGfxDevicePresent() {
    return g_InstalledDevice != nullptr;
}

void SetGfxDevice(GfxDevice* device) {
    g_InstalledDevice = device;
    // The query interface is present only together with a device.
    InstallModuleInterface<GfxDeviceQueries>(device != nullptr ? &g_DeviceQueries : nullptr);
}

void GfxDevice::RecordTextureUpload(TextureID texture, int64_t bytes) {
    // Takes off the previous upload first, so uploading a texture again replaces its bytes and
    // does not add to them.
    ForgetTextureUpload(texture);
    // The running total uses a size held to 32 bits, while the allocation record below gets the
    // full byte count.
    const int32_t size = static_cast<int32_t>(std::clamp<int64_t>(bytes, 0, INT32_MAX));
    RegisterAllocation(static_cast<uint32_t>(texture), static_cast<size_t>(std::max<int64_t>(bytes, 0)), this,
                       __FILE__, __LINE__);
    m_TextureUploadSizes[texture] = size;
    // Held at the 32-bit limit rather than wrapping past it.
    m_TextureUploadMemory =
        static_cast<int32_t>(std::min<int64_t>(int64_t{m_TextureUploadMemory} + size, INT32_MAX));
}

void GfxDevice::ForgetTextureUpload(TextureID texture) {
    // The allocation record and the size map are checked separately, so a texture never uploaded
    // passes through without effect.
    if (IsAllocationRegistered(static_cast<uint32_t>(texture)))
        UnregisterAllocation(static_cast<uint32_t>(texture), __FILE__, __LINE__);
    const auto held = m_TextureUploadSizes.find(texture);
    if (held == m_TextureUploadSizes.end())
        return;
    // The total may have been capped, so subtraction can go below zero. Uploads of 2,000,000,000
    // and 1,000,000,000 are held at 2,147,483,647; forgetting the first leaves 147,483,647, and
    // forgetting the second stops at 0.
    m_TextureUploadMemory = std::max(m_TextureUploadMemory - held->second, 0);
    m_TextureUploadSizes.erase(held);
}

} // namespace Orvex
