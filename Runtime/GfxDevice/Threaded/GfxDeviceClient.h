// Runtime/GfxDevice/Threaded/GfxDeviceClient.h
#pragma once
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/Threaded/ClientDeviceState.h"
#include "Runtime/GfxDevice/Threaded/DisplayListContext.h"
#include "Runtime/GfxDevice/Threaded/GfxCommandWriter.h"

#include <array>
#include <memory>

namespace Orvex {

// Puts a GfxDevice front on a separate real device, turning calls into commands that can be read
// later. A command sent through Send goes into the context m_Current points to, which is either
// the live queue or a display list being recorded. Commands whose answer the caller must wait for
// are kept out of recordings and go through the live queue or straight to the real device. State
// getters such as those for viewport and matrices answer from copies held on the client side, so
// they need no round trip. A real device has to be adopted through StartWorker or AttachRealDevice
// before anything can be forwarded to it.
class GfxDeviceWorker;
class GfxThreadableDevice;
class ThreadedDisplayList;
class ThreadedDynamicVBO;
struct ClientRenderSurface;
struct GfxShadersItem;

// The device the engine talks to when rendering goes to a render thread or into display lists.
// Each operation is written as a command (streaming), forwarded to the real device (not
// streaming), answered from the client's own state, or, for a few, made on the real device directly.
class GfxDeviceClient : public GfxDevice {
public:
    static constexpr int32_t kMaxReplayDepth = 4;

    // Has to set both m_Threaded and m_Streaming, because those two fields have no default
    // initialiser and would otherwise hold indeterminate values. m_Current also starts as null,
    // yet GetCurrentContext dereferences it unchecked, so it needs a context before the first
    // command.
    GfxDeviceClient(bool threaded, uint32_t queueSize);
    // Must be defined where GfxDeviceWorker, ThreadedDynamicVBO and ClientRenderSurface are
    // complete types. They are merely forward declared here, and unique_ptr cannot delete an
    // incomplete type, so an inline or defaulted body in this header would not compile.
    ~GfxDeviceClient() override;

    // Starts the worker with its real device (and render thread when threaded) and adopts the
    // device; false when there is none.
    bool StartWorker(int32_t renderer, bool threadedWorker, bool factoryFlag);
    void AttachRealDevice(GfxThreadableDevice* device);
    // Null until a device has been adopted. The pointer is plain and passes no ownership to the
    // caller.
    GfxThreadableDevice* GetRealDevice() const { return m_RealDevice; }
    // Borrowed from m_Worker: null while there is no worker, and not to be deleted or kept beyond
    // the client's lifetime.
    GfxDeviceWorker* GetWorker() const { return m_Worker.get(); }
    bool IsThreaded() const { return m_Threaded; }
    // Separate from IsThreaded, since commands can also be streamed into a display list without a
    // render thread. Test this one to learn whether operations are written as commands, and
    // IsThreaded to learn whether another thread is involved.
    bool IsStreaming() const { return m_Streaming; }
    // The live queue of a threaded client.
    CommandStreamBuffer& GetLiveQueue() { return m_Contexts[0].stream; }

    // Display lists: a recording inside a recording is refused.
    bool BeginRecording();
    // The list comes back through the reference while the return value reports the outcome, so
    // check the result before using the pointer.
    bool EndRecording(ThreadedDisplayList*& list);
    // What a replayed list leaves behind in the client's own state.
    void SetFogDisabledState();
    void SetFogState(const FogParams& fog);
    // The array bound in the parameter is documentation for the reader: the compiler passes a
    // plain pointer. The caller must supply at least kShaderStageCount flags, since a shorter
    // array would be read past its end.
    void SetActiveShaderFlags(const bool flags[kShaderStageCount]);

    // The current stream, for the buffers and display lists that write their own commands.
    DisplayListContext& GetCurrentContext() { return *m_Current; }
    // Returns a writer by value for one use at a time. Don't keep it across BeginRecording or
    // EndRecording, because the current stream may be a different one afterwards.
    GfxCommandWriter Writer();
    bool IsRecordingList() const { return m_RecordingDepth > 0; }
    // Sets the flag on the current context rather than on the client, so it has to be called while
    // the recording it concerns is still current. Called later, it would mark whichever context
    // had taken its place.
    void MarkRecordingFailed() { m_Current->recordingFailed = true; }

    void InvalidateState() override;
    // Deliberately empty together with its counterpart below: neither writes a command nor touches
    // the real device, so a recording holds no trace of them.
    void BeforePluginRender() override {}
    void AfterPluginRender() override {}
    void IssueRenderPluginEvent(int32_t eventId) override;
    void SetDeviceValue(int32_t value) override;
    // Kept here for the main thread to read, forwarded to the real device.
    void SetRenderPassFlag(int32_t value) override;
    // Reads the client's copy, so the main thread gets its answer without waiting for the render
    // thread. It is 0 until a value has been set.
    int32_t GetRenderPassFlag() const override { return m_RenderPassFlag; }
    void SetInvertProjection(bool invert) override;
    void SetScaleParam(float scale) override;
    void SetMaterialProperties(const GfxPropertyEntry* entries, size_t entryCount, const float* values,
                               size_t valueCount) override;
    void BeginFrame() override;
    void EndFrame() override;
    bool IsValidState() override;
    bool HandleInvalidState() override;
    void AcquireThreadOwnership() override;
    void ReleaseThreadOwnership() override;
    void PresentFrame() override;
    void PresentDeviceFrame(const void* description) override;
    bool ShouldPresentAtFrameEnd() const override;
    void FinishRendering() override;
    uint32_t InsertCPUFence() override;
    uint32_t GetNextCPUFence() override;
    void WaitOnCPUFence(uint32_t fence) override;

    void Clear(uint32_t flags, const ColorRGBAf& color, float depth, int32_t stencil) override;
    const DepthState* CreateDepthState(const DepthState& description) override;
    const BlendState* CreateBlendState(const BlendState& description) override;
    const StencilState* CreateStencilState(const StencilState& description) override;
    const RasterState* CreateRasterState(const RasterState& description) override;
    void SetDepthState(const DepthState* state) override;
    void SetBlendState(const BlendState* state, float alphaReference) override;
    void SetStencilState(const StencilState* state, int32_t stencilReference) override;
    void SetRasterState(const RasterState* state) override;
    void SetSRGBWrite(bool enable) override;
    // Answers from the client's own copy, which is false before the first change. The copy has to
    // change when the setter is called, not when the command is executed, or a caller that sets
    // and then reads would see the old value.
    bool GetSRGBWrite() const override { return m_SRGBWrite; }
    void SetUserBackfaceFlip(bool enable) override;
    void SetWireframe(bool enable) override;
    bool GetWireframe() const override { return GetStoredWireframe(); }
    void SetViewport(int32_t x, int32_t y, int32_t width, int32_t height) override;
    // Writes four integers into the caller's array. The bound of 4 is not enforced by the
    // language, so a smaller array would be overrun.
    void GetViewport(int32_t outRect[4]) const override { GetStoredViewport(outRect); }
    void SetScissorRect(int32_t x, int32_t y, int32_t width, int32_t height) override;
    void DisableScissor() override;
    bool IsScissorEnabled() const override { return GetStoredScissorEnabled(); }
    void GetScissorRect(int32_t outRect[4]) const override { GetStoredScissorRect(outRect); }

    // Ownership of the program passes to the caller through the unique_ptr, unlike the pass
    // programs below, which travel as untyped pointers and are released through
    // DeleteShaderPassProgram.
    std::unique_ptr<GpuProgram> CreateGpuProgram(const char* text, GpuProgramOutput& output) override;
    // Expects one pointer for each of the kShaderStageCount stages, in stage order. The array
    // elements are const, so the call cannot replace the caller's entries.
    void SetShadersMainThread(void* const passPrograms[kShaderStageCount],
                              const ShaderLang::PropertySheet* sheet) override;
    void DeleteShaderPassProgram(void* passProgram) override;
    bool IsShaderActive(int32_t shaderStage) const override;
    // Has the entry's variant for the fog mode made: by the render thread, waited for, when threaded.
    void CreateGpuProgramVariant(void* passProgram, int32_t fogMode);
    void RegisterConstantBuffer(int32_t nameID, int32_t size) override;

    void SetWorldMatrix(const Matrix4x4f& matrix) override;
    void SetViewMatrix(const Matrix4x4f& matrix) override;
    void SetProjectionMatrix(const Matrix4x4f& matrix) override;
    // Hands out a reference, not a snapshot. Copy the matrix before setting another one if the old
    // value is still needed, for instance to restore it after a draw.
    const Matrix4x4f& GetWorldMatrix() const override { return GetStoredWorldMatrix(); }
    const Matrix4x4f& GetViewMatrix() const override { return GetStoredViewMatrix(); }
    const Matrix4x4f& GetProjectionMatrix() const override { return GetStoredProjectionMatrix(); }
    void GetWorldViewMatrix(Matrix4x4f& out) const override { GetStoredWorldViewMatrix(out); }
    const Matrix4x4f& GetDeviceProjectionMatrix() const override;
    void SetTransformType(int32_t scaleKind, bool mirrored) override;
    void SetFixedFunctionLightingFlags(bool lighting, bool separateSpecular, int32_t mode) override;
    void SetMaterial(const float ambient[4], const float diffuse[4], const float specular[4],
                     const float emissive[4], float shininess) override;
    void SetColor(const float color[4]) override;
    // The record forms always write their command into the current stream, each value taken from
    // the sheet and, while recording, noted as a patch refreshed at every call of the list.
    using GfxDevice::RecordEnableFog;
    using GfxDevice::RecordSetBlendState;
    using GfxDevice::RecordSetColor;
    using GfxDevice::RecordSetMaterial;
    // The using declarations above matter here: an override hides the base class overloads of the
    // same name, so without them calls to the other forms through a GfxDeviceClient would fail to
    // compile.
    void RecordSetBlendState(const BlendState* state, const ShaderFloatRef& alphaReference,
                             const ShaderLang::PropertySheet* sheet) override;
    void RecordSetMaterial(const ShaderVectorRef& ambient, const ShaderVectorRef& diffuse,
                           const ShaderVectorRef& specular, const ShaderVectorRef& emissive,
                           const ShaderFloatRef& shininess, const ShaderLang::PropertySheet* sheet) override;
    void RecordSetColor(const ShaderVectorRef& color, const ShaderLang::PropertySheet* sheet) override;
    void RecordEnableFog(int32_t mode, const ShaderVectorRef& color, const ShaderFloatRef& start,
                         const ShaderFloatRef& end, const ShaderFloatRef& density,
                         const ShaderLang::PropertySheet* sheet) override;
    void BeforeDrawCall(bool immediateMode) override;
    bool IsTexGenEnabled(int32_t unit) const override;
    bool IsTextureProjected(int32_t unit) const override;
    bool AnyTexGenEnabled() const override;
    bool AnyTextureProjected() const override;
    bool CaptureScreenshot(int32_t x, int32_t y, int32_t width, int32_t height, uint8_t* rgba) override;
    bool ReadbackImage(GfxImageTarget& image, int32_t x, int32_t y, int32_t width, int32_t height,
                       int32_t destX, int32_t destY) override;
    void GrabIntoRenderTexture(RenderSurfaceHandle color, RenderSurfaceHandle depth, int32_t x, int32_t y,
                               int32_t width, int32_t height) override;

    void SetLight(int32_t index, const VertexLightDesc& light) override;
    void DisableLights(int32_t firstLight) override;
    void SetAmbient(const float color[4]) override;
    void EnableFog(const FogParams& fog) override;
    void DisableFog() override;

    void ImmediateBegin(GfxPrimitiveType topology) override;
    void ImmediateVertex(float x, float y, float z) override;
    void ImmediateNormal(float x, float y, float z) override;
    void ImmediateColor(float r, float g, float b, float a) override;
    void ImmediateTexCoordAll(float x, float y, float z) override;
    void ImmediateTexCoord(int32_t unit, float x, float y, float z) override;
    void ImmediateEnd() override;

    TextureCombiners* CreateTextureCombiners(int32_t stageCount, const ShaderLang::TextureBinding* stages,
                                             const ShaderLang::PropertySheet* sheet, bool hasVertexColorOrLighting,
                                             bool usesAddSpecular) override;
    // Takes the pointer by reference so that the caller's own variable can be changed by the
    // deletion. Other copies of that pointer are not updated and must not be used afterwards.
    void DeleteTextureCombiners(TextureCombiners*& combiners) override;
    void SetTextureCombiners(TextureCombiners* combiners, const ShaderLang::PropertySheet* sheet) override;
    void SetTexture(int32_t shaderStage, int32_t unit, int32_t samplerUnit, TextureID texture, int32_t dimension,
                    float mipBias) override;
    void SetTextureTransform(int32_t unit, int32_t dimension, int32_t texGen, bool identity,
                             const Matrix4x4f& matrix) override;
    void SetTextureParams(TextureID texture, int32_t dimension, int32_t filter, int32_t wrap, int32_t anisoLevel,
                          bool hasMipMaps, int32_t colorSpace) override;
    void SetTextureName(TextureID texture, const char* name) override;
    void UploadTexture2D(TextureID texture, int32_t dimension, const uint8_t* data, int32_t dataSize, int32_t width,
                         int32_t height, int32_t format, int32_t mipCount, uint32_t uploadFlags,
                         int32_t skipMipLevels, int32_t usageMode, int32_t colorSpace) override;
    void UploadTextureSubData2D(TextureID texture, const uint8_t* data, int32_t dataSize, int32_t mipLevel,
                                int32_t x, int32_t y, int32_t width, int32_t height, int32_t format,
                                int32_t colorSpace) override;
    void UploadTextureCube(TextureID texture, const uint8_t* data, int32_t dataSize, int32_t faceDataSize,
                           int32_t size, int32_t format, int32_t mipCount, uint32_t uploadFlags,
                           int32_t colorSpace) override;
    void UploadTexture3D(TextureID texture, const uint8_t* data, int32_t dataSize, int32_t width, int32_t height,
                         int32_t depth, int32_t format, int32_t mipCount, uint32_t uploadFlags) override;
    void DeleteTexture(TextureID texture) override;
    void QueryValuePair(const int32_t query[6], int32_t outValues[2]) override;
    void SubmitDataBlock(const int32_t header[4], const void* data, int32_t size, int32_t flags) override;

    void HookA() override;
    void SyncHook(int32_t value) override;
    int32_t SetCameraPlatformValue(int32_t value) override;
    void SynchronizeStats() override;
    int32_t GetDefaultRTFormat() const override;
    int32_t GetDefaultHDRRTFormat() const override;
    // Does nothing on the client: no command is written and the call does not reach the real
    // device.
    void ReloadResources() override {}
    intptr_t WrapNativeTexture(intptr_t nativeTexture) override;
    void* GetNativeDevice() override;
    intptr_t GetNativeTextureName(TextureID textureID) override;
    void RegisterNativeTexture(TextureID textureID, intptr_t nativeTexture) override;

    RenderSurfaceHandle CreateRenderColorSurface(TextureID texture, int32_t width, int32_t height, int32_t samples,
                                                 int32_t depth, int32_t dimension, int32_t colorFormat,
                                                 uint32_t flags) override;
    RenderSurfaceHandle CreateRenderDepthSurface(TextureID texture, int32_t width, int32_t height, int32_t samples,
                                                 int32_t dimension, int32_t depthFormat, uint32_t flags) override;
    void DestroyRenderSurface(RenderSurfaceHandle& surface) override;
    using GfxDevice::SetRenderTargets;
    // The colors pointer must give colorCount handles. The client has four slots for active
    // colours, so a count of 2 concerns slots 0 and 1 and a count above 4 has no slot to go to.
    void SetRenderTargets(int32_t colorCount, const RenderSurfaceHandle* colors, RenderSurfaceHandle depth,
                          int32_t mipLevel, int32_t cubeFace) override;
    void SetRenderTargetsWithFlags(int32_t colorCount, const RenderSurfaceHandle* colors, RenderSurfaceHandle depth,
                                   int32_t mipLevel, int32_t cubeFace, uint32_t flags) override;
    void ResolveColorSurface(RenderSurfaceHandle source, RenderSurfaceHandle destination) override;
    void DiscardContents(RenderSurfaceHandle& surface) override;
    void ResetActiveTargetsTracking() override;
    void ResetSurfaceTracking(RenderSurfaceHandle surface) override;
    void ResolveDepthIntoTexture(RenderSurfaceHandle color, RenderSurfaceHandle depth) override;
    // There are four tracked colour slots, so 0 to 3 are the indices that name one. The default
    // asks for the first.
    RenderSurfaceHandle GetActiveRenderColorSurface(int32_t index = 0) const override;
    RenderSurfaceHandle GetActiveRenderDepthSurface() const override;
    void SetSurfaceFlags(RenderSurfaceHandle surface, uint32_t flags, uint32_t keepMask) override;

    VBO* CreateVBO() override;
    void DeleteVBO(VBO* buffer) override;
    // The client holds its dynamic buffer in m_DynamicVBO, so callers borrow it and must not pass
    // it to DeleteVBO as they would a buffer from CreateVBO.
    DynamicVBO* GetDynamicVBO() override;

    // CPU skinning: a threaded client skins on the render thread, straight into the real buffers.
    void BeginSkinning(int32_t meshCount) override;
    // Belongs between BeginSkinning and EndSkinning, with the number of meshes announced at the
    // start. On a threaded client the work happens later on the render thread, so the destination
    // must not be treated as filled when this returns.
    bool SkinMesh(SkinMeshInfo& info, VBO* destination) override;
    void EndSkinning() override;

    GPUSkinningInfo* CreateGPUSkinningInfo() override;
    void DeleteGPUSkinningInfo(GPUSkinningInfo* info) override;
    void SkinOnGPU(GPUSkinningInfo* info, bool lastThisFrame) override;
    void UpdateSkinSourceData(GPUSkinningInfo* info, const void* vertexData, const BoneInfluence* influences,
                              bool dirty) override;
    void UpdateSkinBonePoses(GPUSkinningInfo* info, int32_t boneCount, const Matrix4x4f* poses) override;

    // Batching runs on the render thread when threaded; its beginnings then answer true, and the
    // real device leaves out the meshes of a batch it refused.
    bool BeginStaticBatching(const VertexChannelBindings& bindings, GfxPrimitiveType topology) override;
    // Mixes units: firstIndexByte is an offset in bytes while indexCount counts indices. With
    // 16-bit indices, a mesh starting at index 300 has a firstIndexByte of 600, and passing 300
    // would start at index 150.
    void StaticBatchMesh(uint32_t firstVertex, uint32_t vertexCount, const IndexBufferData& indices,
                         uint32_t firstIndexByte, uint32_t indexCount) override;
    // Closes the batch opened by BeginStaticBatching. On a threaded client that beginning answered
    // true before the real device had decided, so reaching this call does not prove that anything
    // was batched.
    void EndStaticBatching(VBO& buffer, const Matrix4x4f& matrix, int32_t transformType, int32_t unused) override;
    bool BeginDynamicBatching(const VertexChannelBindings& bindings, uint32_t channelMask, uint32_t vertexCount,
                              uint32_t indexCount, GfxPrimitiveType topology) override;
    void DynamicBatchMesh(const Matrix4x4f& matrix, const VertexBufferData& vertices, uint32_t firstVertex,
                          uint32_t vertexCount, const IndexBufferData& indices, uint32_t firstIndexByte,
                          uint32_t indexCount) override;
    void EndDynamicBatching(int32_t transformType) override;
    // The indices are 16 bits wide, so an index can name vertices 0 to 65535 and no more than
    // 65536 vertices are reachable in one call.
    void DynamicBatchAppendVertices(const Matrix4x4f& matrix, const uint8_t* vertices, uint32_t vertexCount,
                                    const uint16_t* indices, uint32_t indexCount) override;
    void AddBatchingStats(uint32_t triangles, uint32_t vertices, uint32_t calls) override;

    // Compute: the handles are the client's cells; data always travels streamed.
    void SetComputeBufferData(ComputeBufferID buffer, const void* data, size_t size) override;
    // Fills the caller's memory, so the data must have arrived before the call returns. That makes
    // it a command to wait for, which cannot be left in a recording.
    void GetComputeBufferData(ComputeBufferID buffer, void* dest, size_t size) override;
    void CopyComputeBufferCount(ComputeBufferID source, ComputeBufferID dest, uint32_t offset) override;
    void SetRandomWriteTargetTexture(int32_t index, TextureID texture) override;
    void SetRandomWriteTargetBuffer(int32_t index, ComputeBufferID buffer) override;
    void ClearRandomWriteTargets() override;
    ComputeProgramHandle CreateComputeProgram(const uint8_t* code, size_t codeSize) override;
    void DestroyComputeProgram(ComputeProgramHandle& program) override;
    // Writes its results to outBuffers, which needs room for count handles; sizes must likewise
    // have count entries.
    void CreateComputeConstantBuffers(int32_t count, const uint32_t* sizes,
                                      ComputeConstantBufferHandle* outBuffers) override;
    void DestroyComputeConstantBuffers(int32_t count, ComputeConstantBufferHandle* buffers) override;
    void CreateComputeBuffer(ComputeBufferID buffer, size_t count, size_t stride, uint32_t flags) override;
    void DestroyComputeBuffer(ComputeBufferID buffer) override;
    // One block of data serves several buffers, with sizes and offsets marking each buffer's part.
    // Two buffers of 64 and 32 bytes packed together have offsets 0 and 64 and a dataSize of 96.
    void UpdateComputeConstantBuffers(int32_t count, const ComputeConstantBufferHandle* buffers, uint32_t dirtyMask,
                                      size_t dataSize, const uint8_t* data, const uint32_t* sizes,
                                      const uint32_t* offsets, const int32_t* bindPoints) override;
    // The three output arrays share the single outBufferCount, so one index describes the same
    // output in outBuffers, outTextures and outBindPoints. Leaving an entry out of one array would
    // shift the rest out of step.
    void UpdateComputeResources(int32_t textureCount, const TextureID* textures, const int32_t* textureBindPoints,
                                int32_t samplerCount, const uint32_t* samplers, int32_t inBufferCount,
                                const ComputeBufferID* inBuffers, const int32_t* inBindPoints,
                                int32_t outBufferCount, const ComputeBufferID* outBuffers,
                                const TextureID* outTextures, const uint32_t* outBindPoints) override;
    void DispatchComputeProgram(ComputeProgramHandle program, int32_t x, int32_t y, int32_t z) override;
    void ComputeOperation16(int32_t a, int32_t b, int32_t c) override;
    void ComputeOperation17(int32_t a, int32_t b, int32_t c) override;
    void ComputeOperation18(int32_t a) override;

    void ResetFrameStats() override;
    void SaveStats() override;
    void RestoreStats() override;
    void BeginFrameStats() override;
    void EndFrameStats() override;

private:
    // The forwarding rule's streaming half: one command with one fixed item.
    template <class Item>
    void Send(GfxCommand code, const Item& item) {
        // A new writer is fetched for each command, so the command lands in whichever context is
        // current at this moment. The same Send therefore serves live rendering and recording.
        GfxCommandWriter writer = Writer();
        writer.Begin(code);
        // The command may be read much later, on another thread or at each replay of a list. An
        // item must therefore not carry a pointer to a caller's local variable, which would be
        // gone by then.
        writer.Item(item);
        // Takes the same code as Begin, so the two must be changed together. Nothing else may be
        // written to this stream between them except the command's own payload.
        writer.End(code);
    }
    // For commands that carry no payload. Use the template form when the reader expects an item,
    // since the reader of a stream has to consume exactly what was written.
    void Send(GfxCommand code);
    // Commands the writer waits for never go into a recording: a replay would signal nobody and
    // write into reply slots long gone. They take the live queue while the render thread owns the
    // context, else the real device directly.
    bool UsesLiveQueue() const;
    // Unlike Writer, this does not follow m_Current into a recording. Check UsesLiveQueue first,
    // because without a render thread owning the context such commands go to the real device
    // instead.
    GfxCommandWriter LiveWriter();
    // Blocks the caller until the command has been carried out, so it needs a reader on the other
    // end of the live queue. Sent into a recording, it would wait for a signal that no replay
    // gives.
    void SendAndWait(GfxCommand code);
    // One body serves the four kinds of state: the map, the command code and the create function
    // are passed in. For blend states these would be m_BlendStates and
    // GfxDevice::CreateBlendState. Calling a virtual function through a member pointer still picks
    // the override of the object it is called on.
    template <class State>
    const State* InternClientState(ClientStateMap<State>& map, const State& description, GfxCommand code,
                                   const State* (GfxDevice::*create)(const State&));
    void TrackRenderTargets(int32_t colorCount, const RenderSurfaceHandle* colors, RenderSurfaceHandle depth);
    // Shared by the forms with and without flags. Because flags is a pointer, null can stand for
    // no flags at all and stay distinct from a flags value of 0.
    void ForwardRenderTargets(int32_t colorCount, const RenderSurfaceHandle* colors, RenderSurfaceHandle depth,
                              int32_t mipLevel, int32_t cubeFace, const uint32_t* flags);
    // Client handles refer to the client's own records, which the real device does not know. A
    // handle must be translated here before it is passed to the real device directly.
    RenderSurfaceHandle RealSurface(RenderSurfaceHandle surface) const;
    ClientRenderSurface* NewSurface(int32_t width, int32_t height, int32_t depthFormat);
    void SetBackBufferLoadStore(int32_t state);
    // A colour clear marks every active colour record cleared, a depth or stencil clear the depth.
    void MarkClearedSurfaces(uint32_t flags);
    void SetTexGenMasks(int32_t unit, int32_t texGen);
    bool IsFrameTimerRunning() const { return m_FrameTimerRunning; }
    void SendPresent(const void* description);
    // Where a value written into the current stream is noted for a patch: only while recording.
    GfxPatchInfo* RecordingPatches() { return m_RecordingDepth > 0 ? &m_Current->patches : nullptr; }
    // Gives the base from which the place of a written value can be measured: a value 24 bytes
    // beyond this pointer has offset 24. It belongs to the current context, so fetch it again
    // after m_Current changes.
    const uint8_t* StreamStart() const { return static_cast<const uint8_t*>(m_Current->stream.GetBuffer()); }
    // Fills the stage's program, table and value size for the fog mode, the variant made first when
    // the table is not prepared (by the real device itself when `direct`); the program or null.
    GpuProgram* PrepareStage(void* passProgram, int32_t fogMode, bool direct, int32_t stage, GfxShadersItem& item,
                             GpuProgramParameters*& table);
    void UpdateDeviceProjection();

    // Members are destroyed in reverse order, so the contexts, state maps and dynamic buffer below
    // go before the worker. A render thread still reading the live queue has to be stopped in the
    // destructor's body, before that member destruction begins.
    std::unique_ptr<GfxDeviceWorker> m_Worker;
    GfxThreadableDevice* m_RealDevice = nullptr;
    bool m_Threaded;
    bool m_Streaming;
    // Stays at 0 or 1, because a recording inside a recording is refused. Zero means commands are
    // not going into a list, and RecordingPatches then returns null.
    int32_t m_RecordingDepth = 0;
    // Selects the stream that ordinary commands go to, without owning it. Code that switches it
    // for a recording must switch it back, or live commands would continue to land in the list.
    DisplayListContext* m_Current = nullptr;
    // Index 0 is the live context, as GetLiveQueue relies on. Two are enough because recordings
    // don't nest, so at most one stream is needed besides the live one.
    std::array<DisplayListContext, 2> m_Contexts;
    std::unique_ptr<ThreadedDynamicVBO> m_DynamicVBO;
    // Each kind of state has its own map, so descriptions are compared within one type. Pointers
    // handed out by the create calls are used again in later set calls, so the entries behind them
    // must stay alive.
    ClientStateMap<BlendState> m_BlendStates;
    ClientStateMap<DepthState> m_DepthStates;
    ClientStateMap<StencilState> m_StencilStates;
    ClientStateMap<RasterState> m_RasterStates;
    Matrix4x4f m_DeviceProjection;
    // The empty braces set the four slots to null, and a null slot means no colour surface is
    // active there. These are borrowed pointers: a record being destroyed must be removed from
    // here first, or clears and queries would follow a dangling pointer.
    std::array<ClientRenderSurface*, 4> m_ActiveColors = {};
    ClientRenderSurface* m_ActiveDepth = nullptr;
    // Owned by the client, unlike the active pointers above, which may point at this record. It is
    // null until created.
    std::unique_ptr<ClientRenderSurface> m_BackBufferColorRecord;
    std::unique_ptr<ClientRenderSurface> m_BackBufferDepthRecord;
    // A count rather than a flag, so acquisitions can nest: after two acquires and one release it
    // is still 1. Each acquire needs a matching release.
    int32_t m_OwnershipCount = 0;
    // Unsigned, so after 4294967295 it wraps to 0 without undefined behaviour. Code that compares
    // fences by size has to allow for that wrap.
    uint32_t m_FenceCounter = 0;
    int32_t m_PresentCounter = 0;
    bool m_PresentPending = false;
    bool m_SRGBWrite = false;
    // While this is set, m_FrameWaitStart is a valid baseline, and the wait of the current frame
    // is the queue's clock minus that value. A clock that went from 12.5 to 12.9 means 0.4 was
    // spent waiting.
    bool m_FrameTimerRunning = false;
    // The live queue's writer wait clock when the frame timer started; only the live queue's ring
    // ever makes the writer wait.
    double m_FrameWaitStart = 0.0;
    int32_t m_BackBufferRTFormat = 0;
    int32_t m_RenderPassFlag = 0;
    // Holds one bit per texture unit, so unit 3 corresponds to the value 8 and 32 bits cover units
    // 0 to 31. A shift by 32 or more would be undefined, so units must stay in that range.
    uint32_t m_TexGenMask = 0;
    // Kept apart from m_TexGenMask because a unit can have generated coordinates without being
    // projected. Both masks describe the same units and must be updated together when a unit's
    // mode changes.
    uint32_t m_ProjectedMask = 0;
};

} // namespace Orvex
