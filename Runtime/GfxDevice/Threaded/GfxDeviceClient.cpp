/*
 * Stands in for the real graphics device on the calling thread. State setters typically update the
 * client's own copy and then take one of two paths: with m_Streaming set they write a command
 * through Writer, otherwise they call m_RealDevice directly. Writer aims at m_Current, which is
 * the live queue or, between BeginRecording and EndRecording, a display list. Calls that need an
 * answer or the graphics context itself wait for the worker or take thread ownership first.
 * m_Streaming therefore has to follow both the recording depth and the ownership count.
 */
#include "Runtime/GfxDevice/Threaded/GfxDeviceClient.h"

#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/GfxDevice/DynamicVBO.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/GfxDeviceUpcalls.h"
#include "Runtime/GfxDevice/GfxPatchInfo.h"
#include "Runtime/GfxDevice/GfxThreadableDevice.h"
#include "Runtime/GfxDevice/Threaded/ClientRenderSurface.h"
#include "Runtime/GfxDevice/Threaded/GfxCommandItems.h"
#include "Runtime/GfxDevice/Threaded/GfxCommandWriter.h"
#include "Runtime/GfxDevice/Threaded/GfxDeviceWorker.h"
#include "Runtime/GfxDevice/Threaded/ThreadedDisplayList.h"
#include "Runtime/GfxDevice/Threaded/ThreadedDynamicVBO.h"

#include <algorithm>
#include <array>

namespace Orvex {

// Builds the client without a real device; StartWorker attaches one later. Until then only calls
// that do not reach m_RealDevice can be made on an unthreaded client, since the direct path uses
// that pointer unchecked.
GfxDeviceClient::GfxDeviceClient(bool threaded, uint32_t queueSize)
    : m_Threaded(threaded), m_Streaming(threaded) {
    m_Current = &m_Contexts[0];
    if (threaded) {
        m_Contexts[0].stream.Create(CommandStreamBuffer::kModeThreaded, queueSize);
        m_DynamicVBO = std::make_unique<ThreadedDynamicVBO>(*this);
    } else {
        m_Contexts[0].stream.Destroy();
    }
    m_DeviceProjection.SetIdentity();
    StoreProjectionMatrix(m_DeviceProjection);
    StoreViewMatrix(m_DeviceProjection);
    // The worker is handed the address of the live stream, so that stream is set up first and must
    // stay in place as long as the worker exists.
    m_Worker = std::make_unique<GfxDeviceWorker>(kMaxReplayDepth, &m_Contexts[0].stream);
    InitCommonState();
    m_BackBufferColorRecord = std::make_unique<ClientRenderSurface>();
    m_BackBufferColorRecord->backBuffer = true;
    m_BackBufferDepthRecord = std::make_unique<ClientRenderSurface>();
    m_BackBufferDepthRecord->backBuffer = true;
    SetBackBufferColorDepthSurface(m_BackBufferColorRecord->AsHandle(), m_BackBufferDepthRecord->AsHandle());
}

GfxDeviceClient::~GfxDeviceClient() {
    // The quit command needs a running worker to answer it, so it is sent only after a device was
    // attached. Waiting for the reply lets the render thread finish with the stream before the
    // worker and the contexts are destroyed.
    if (m_Threaded && m_RealDevice != nullptr) {
        GfxCommandWriter writer = LiveWriter();
        writer.Begin(kGfxCmdQuit);
        writer.End(kGfxCmdQuit);
        m_Worker->WaitForReply();
    }
    m_DynamicVBO.reset();
    m_Worker.reset();
}

bool GfxDeviceClient::StartWorker(int32_t renderer, bool threadedWorker, bool factoryFlag) {
    GfxThreadableDevice* device = m_Worker->Startup(renderer, threadedWorker, factoryFlag);
    if (device == nullptr)
        return false;
    // Attaching comes before the ownership calls because they work through m_RealDevice. If
    // startup returns null, nothing is attached and the caller gets false.
    AttachRealDevice(device);
    AcquireThreadOwnership();
    device->SetRunsOnRenderThread(false);
    // The back buffer's format, asked while this thread holds the context; later the device's
    // state belongs to the render thread.
    m_BackBufferRTFormat = device->GetDefaultRTFormat();
    ReleaseThreadOwnership();
    return true;
}

// Caches the device's fixed traits here, so later queries need not reach across to the render
// thread. A null device puts back defaults: renderer 0, OpenGL texture coordinates and no
// half-texel offset.
void GfxDeviceClient::AttachRealDevice(GfxThreadableDevice* device) {
    m_RealDevice = device;
    if (device == nullptr) {
        m_Renderer = 0;
        m_UsesOpenGLTextureCoords = true;
        m_UsesHalfTexelOffset = false;
        GfxDevice::SetDeviceValue(1);
        return;
    }
    m_Renderer = device->GetRenderer();
    m_UsesOpenGLTextureCoords = device->UsesOpenGLTextureCoords();
    m_UsesHalfTexelOffset = device->UsesHalfTexelOffset();
    m_BackBufferDepthFormat = device->GetBackBufferDepthFormat();
    GfxDevice::SetDeviceValue(device->GetDeviceValue());
}

// A recording gets no unsubmitted counter, because a list has no reader waiting on it and nothing
// to drain. On the live queue the counter lives in the context, not in the writer, so it survives
// from one short-lived writer to the next.
GfxCommandWriter GfxDeviceClient::Writer() {
    const bool recording = m_RecordingDepth > 0;
    return GfxCommandWriter(m_Current->stream, recording, recording ? nullptr : &m_Current->unsubmittedBytes);
}

void GfxDeviceClient::Send(GfxCommand code) {
    GfxCommandWriter writer = Writer();
    writer.Begin(code);
    writer.End(code);
}

// Differs from m_Streaming while a list is being recorded: m_Streaming is then true even on an
// unthreaded client, but this still tells whether the worker is the one executing live commands.
bool GfxDeviceClient::UsesLiveQueue() const {
    return m_Threaded && m_OwnershipCount == 0;
}

// Writes to context 0 even during a recording, for commands that must reach the worker now and not
// become part of a list.
GfxCommandWriter GfxDeviceClient::LiveWriter() {
    return GfxCommandWriter(m_Contexts[0].stream, false, &m_Contexts[0].unsubmittedBytes);
}

// Only for codes that the command table submits at End. Without that submit the worker would not
// see the command, and this thread would wait for a reply that cannot come.
void GfxDeviceClient::SendAndWait(GfxCommand code) {
    GfxCommandWriter writer = LiveWriter();
    writer.Begin(code);
    writer.End(code);
    m_Worker->WaitForReply();
}

// Recording.

bool GfxDeviceClient::BeginRecording() {
    if (m_RecordingDepth > 0) {
        ReportError(0, "A display list cannot be recorded while another one is being recorded");
        return false;
    }
    // The old context must be taken before m_Current moves. Its shader flags seed the list, so
    // recording starts from the stages active at this point, while shadersSet starts false because
    // the list itself has set none yet.
    const DisplayListContext& previous = *m_Current;
    DisplayListContext& context = m_Contexts[1];
    std::copy(std::begin(previous.shaderActive), std::end(previous.shaderActive), std::begin(context.shaderActive));
    context.shadersSet = false;
    ++m_RecordingDepth;
    m_IsRecording = true;
    m_Current = &context;
    // Set even on an unthreaded client, so that calls go into the list's stream instead of
    // straight to the device.
    m_Streaming = true;
    return true;
}

bool GfxDeviceClient::EndRecording(ThreadedDisplayList*& list) {
    list = nullptr;
    if (m_RecordingDepth == 0) {
        ReportError(0, "EndRecording without a display list being recorded");
        return false;
    }
    DisplayListContext& context = *m_Current;
    // The end marker has to go out while m_Current still points at the recording context,
    // otherwise it would land in the live queue.
    Send(kGfxCmdDisplayListEnd);
    // Read before Reset below. The list is likewise built from the context first, since Reset
    // prepares the context for the next recording.
    const bool failed = context.recordingFailed;
    ThreadedDisplayList* made = new ThreadedDisplayList(*this, context);
    context.Reset();
    --m_RecordingDepth;
    m_IsRecording = false;
    m_Streaming = m_Threaded && m_OwnershipCount == 0;
    m_Current = &m_Contexts[0];
    // Commands made while recording went into the list's stream only, so the list is called once
    // here. That has to follow the restoring of m_Current and m_Streaming, so the call acts on the
    // live context. A failed list is called as well, then released and not handed out.
    made->Call();
    if (failed) {
        made->Release();
        return false;
    }
    list = made;
    return true;
}

// Changes only the client's copy and sends nothing; DisableFog adds the command. The colour and
// distances are kept, and just the mode becomes 0.
void GfxDeviceClient::SetFogDisabledState() {
    FogParams fog = GetFogParams();
    fog.mode = 0;
    StoreFog(fog);
}

void GfxDeviceClient::SetFogState(const FogParams& fog) {
    StoreFog(fog);
}

void GfxDeviceClient::SetActiveShaderFlags(const bool flags[kShaderStageCount]) {
    std::copy(flags, flags + kShaderStageCount, m_Current->shaderActive);
}

// Frames, presents, fences and ownership.

void GfxDeviceClient::InvalidateState() {
    Matrix4x4f identity;
    identity.SetIdentity();
    StoreProjectionMatrix(identity);
    StoreViewMatrix(identity);
    // Set directly and not through UpdateDeviceProjection, so no device adjustment is applied to
    // the identity.
    m_DeviceProjection = identity;
    FogParams fog;
    // Fog is filled with -1 throughout, which differs from the mode 0 that SetFogDisabledState
    // stores, so an invalidated state is not mistaken for disabled fog.
    fog.mode = -1;
    std::fill(std::begin(fog.color), std::end(fog.color), -1.0f);
    fog.start = fog.end = fog.density = -1.0f;
    StoreFog(fog);
    if (!m_Streaming)
        m_RealDevice->InvalidateState();
    else
        Send(kGfxCmdInvalidateState);
}

void GfxDeviceClient::IssueRenderPluginEvent(int32_t eventId) {
    if (!m_Streaming)
        m_RealDevice->IssueRenderPluginEvent(eventId);
    else
        Send(kGfxCmdIssueRenderPluginEvent, eventId);
}

void GfxDeviceClient::SetScaleParam(float scale) {
    GfxDevice::SetScaleParam(scale);
    if (!m_Streaming)
        m_RealDevice->SetScaleParam(scale);
    else
        Send(kGfxCmdSetScaleParam, scale);
}

void GfxDeviceClient::SetMaterialProperties(const GfxPropertyEntry* entries, size_t entryCount, const float* values,
                                            size_t valueCount) {
    if (!m_Streaming) {
        m_RealDevice->SetMaterialProperties(entries, entryCount, values, valueCount);
        return;
    }
    // The counts go first because the reader needs them to size the two arrays. With 2 entries of
    // 16 bytes and 8 floats, 8 + 32 + 32 bytes follow the code. There is no End here, so the
    // command travels with the next submit, as do the other setters below that use a writer
    // without End.
    GfxCommandWriter writer = Writer();
    writer.Begin(kGfxCmdSetMaterialProperties);
    writer.Item(GfxMaterialPropertiesItem{static_cast<int32_t>(entryCount), static_cast<int32_t>(valueCount)});
    writer.Array(entries, static_cast<uint32_t>(entryCount * sizeof(GfxPropertyEntry)));
    writer.Array(values, static_cast<uint32_t>(valueCount * sizeof(float)));
}

void GfxDeviceClient::SetDeviceValue(int32_t value) {
    GfxDevice::SetDeviceValue(value);
    if (!m_Streaming)
        m_RealDevice->SetDeviceValue(value);
    else
        Send(kGfxCmdSetDeviceValue, value);
}

void GfxDeviceClient::SetRenderPassFlag(int32_t value) {
    m_RenderPassFlag = value;
    if (!m_Streaming)
        m_RealDevice->SetRenderPassFlag(value);
    else
        Send(kGfxCmdSetRenderPassFlag, value);
}

void GfxDeviceClient::SetInvertProjection(bool invert) {
    // An unchanged value sends nothing. Otherwise the base class is updated first, because
    // UpdateDeviceProjection reads the flag back through GetInvertProjection.
    if (invert == GetInvertProjection())
        return;
    GfxDevice::SetInvertProjection(invert);
    UpdateDeviceProjection();
    if (!m_Streaming)
        m_RealDevice->SetInvertProjection(invert);
    else
        Send(kGfxCmdSetInvertProjection, static_cast<int32_t>(invert));
}

void GfxDeviceClient::BeginFrame() {
    m_InsideFrame = true;
    if (!m_Streaming) {
        m_RealDevice->BeginFrame();
        return;
    }
    // Waits for the render thread to reach the signalled present of an earlier frame, which keeps
    // this thread from queuing frames without limit. The flag is cleared so that the next live
    // present asks for a signal again.
    if (m_PresentPending) {
        m_Worker->WaitForEvent(GfxDeviceWorker::kPresentEvent);
        m_PresentPending = false;
    }
    Send(kGfxCmdBeginFrame);
}

void GfxDeviceClient::EndFrame() {
    // An EndFrame without an open frame is ignored, so HandleInvalidState can close a frame early
    // without a second end command being sent.
    if (!m_InsideFrame)
        return;
    m_InsideFrame = false;
    if (!m_Streaming)
        m_RealDevice->EndFrame();
    else
        Send(kGfxCmdEndFrame);
}

bool GfxDeviceClient::IsValidState() {
    // No device counts as valid, so HandleInvalidState returns early and does not go on to use a
    // null m_RealDevice.
    return m_RealDevice == nullptr || m_RealDevice->IsValidState();
}

bool GfxDeviceClient::HandleInvalidState() {
    if (IsValidState())
        return true;
    // The OpenGL ES 2 contexts lose their buffers with the context; render textures go with every one.
    // Renderer 10, another OpenGL ES 2 kind, is not built here but keeps its id.
    if (m_Renderer == kGfxRendererGLES20 || m_Renderer == 10) {
        MarkAllVBOsLost();
        if (DynamicVBO* dynamic = GetDynamicVBO())
            dynamic->Recreate();
    }
    ReloadGraphicsResources(kGfxReloadRenderTextures);
    // EndFrame clears m_InsideFrame, so the value is kept here. The frame is reopened only if the
    // device recovered; after a failure it stays closed.
    const bool wasInsideFrame = m_InsideFrame;
    if (wasInsideFrame)
        EndFrame();
    AcquireThreadOwnership();
    const bool handled = m_RealDevice->HandleInvalidState();
    ReleaseThreadOwnership();
    if (handled && wasInsideFrame)
        BeginFrame();
    return handled;
}

// Moves the graphics context from the render thread to this one. Calls nest through
// m_OwnershipCount, and only the first performs the hand-over. An unthreaded client already runs
// the device itself, so nothing is done there.
void GfxDeviceClient::AcquireThreadOwnership() {
    if (!m_Threaded)
        return;
    if (m_OwnershipCount++ > 0)
        return;
    // The worker must have let go of the context before this thread takes it, hence the wait
    // between the two steps.
    SendAndWait(kGfxCmdAcquireThreadOwnership);
    m_RealDevice->AcquireThreadOwnership();
    SetGfxThreadingOwner();
    // Calls now go directly to the device, unless a list is being recorded; then they must keep
    // going into the list.
    m_Streaming = m_RecordingDepth > 0;
}

// Undoes one acquire. After two acquires the first release takes the count from 2 to 1 and
// returns, and the second takes it to 0 and gives the context back.
void GfxDeviceClient::ReleaseThreadOwnership() {
    if (!m_Threaded)
        return;
    if (m_OwnershipCount <= 0) {
        // The context goes back all the same; the count stays at 0 so the next acquire takes it.
        ReportError(0, "ReleaseThreadOwnership without a matching AcquireThreadOwnership");
        m_OwnershipCount = 0;
    } else if (--m_OwnershipCount > 0) {
        return;
    }
    // This thread lets go before the worker is told to take over, the reverse of the acquire. The
    // wait makes sure that the worker has the context when the call returns.
    m_RealDevice->ReleaseThreadOwnership();
    m_Streaming = true;
    SendAndWait(kGfxCmdReleaseThreadOwnership);
}

void GfxDeviceClient::PresentFrame() {
    SendPresent(nullptr);
}

void GfxDeviceClient::PresentDeviceFrame(const void* description) {
    SendPresent(description);
}

void GfxDeviceClient::SendPresent(const void* description) {
    SetBackBufferLoadStore(ClientRenderSurface::kNothing);
    if (!m_Streaming) {
        m_RealDevice->PresentFrame();
        return;
    }
    // Only a present in the live queue is waited for; one replayed from a list signals nobody.
    const bool live = m_RecordingDepth == 0;
    GfxPresentHeader header{};
    // A signal is asked for only if none is outstanding, so signals and waits stay paired. Two
    // live presents without a BeginFrame between them carry 1 and then 0, and the next BeginFrame
    // waits once.
    header.signal = live && !m_PresentPending ? 1 : 0;
    header.record = description != nullptr ? 1 : 0;
    if (live) {
        m_PresentPending = true;
        ++m_PresentCounter;
    }
    // A live present carries the count including itself, while a recorded one carries the count as
    // it stood, since recording does not advance it.
    header.presentCount = m_PresentCounter;
    GfxCommandWriter writer = Writer();
    writer.Begin(kGfxCmdPresentFrame);
    writer.Item(header);
    // The 40 bytes are copied into the stream, so the description has to be readable for that
    // length but need not outlive the call.
    if (description != nullptr)
        writer.Item(*static_cast<const GfxFrameRecord*>(description));
    writer.End(kGfxCmdPresentFrame);
}

bool GfxDeviceClient::ShouldPresentAtFrameEnd() const {
    // For a threaded client the answer is fixed and the real device is not asked.
    return m_Threaded || m_RealDevice->ShouldPresentAtFrameEnd();
}

void GfxDeviceClient::FinishRendering() {
    // Tests the live queue and not m_Streaming: during a recording the finish must still act on
    // work already issued, and not be stored in the list.
    if (UsesLiveQueue())
        SendAndWait(kGfxCmdFinishRendering);
    else
        m_RealDevice->FinishRendering();
}

uint32_t GfxDeviceClient::InsertCPUFence() {
    if (!m_Threaded)
        return 0;
    // Fences count what the live queue has passed; a fence inside a list would be passed per replay.
    GfxCommandWriter writer = LiveWriter();
    writer.Begin(kGfxCmdInsertCPUFence);
    writer.End(kGfxCmdInsertCPUFence);
    // Numbers fences by the order of their commands, so the result equals what GetNextCPUFence
    // returned just before. This holds only if fence commands are sent from here alone, one for
    // each increment.
    return ++m_FenceCounter;
}

uint32_t GfxDeviceClient::GetNextCPUFence() {
    return m_Threaded ? m_FenceCounter + 1 : 0;
}

void GfxDeviceClient::WaitOnCPUFence(uint32_t fence) {
    if (!m_Threaded)
        return;
    // The signed difference tells later from earlier even after the counter wraps. With the
    // counter at 2, fence 0xFFFFFFFF gives -3 and is waited for, while fence 3 gives 1 and is
    // refused, because a fence not yet inserted would not be passed.
    if (static_cast<int32_t>(fence - m_FenceCounter) > 0) {
        ReportError(0, "CPU fence is invalid or very old!");
        return;
    }
    m_Worker->WaitOnCPUFence(fence);
}

// Statistics.

void GfxDeviceClient::ResetFrameStats() {
    GetFrameStats().ResetStateCounters();
    if (!m_Streaming)
        m_RealDevice->ResetFrameStats();
    else
        Send(kGfxCmdResetFrameStats);
}

void GfxDeviceClient::BeginFrameStats() {
    SetBackBufferLoadStore(ClientRenderSurface::kNothing);
    GetFrameStats().BeginFrameTimer();
    m_FrameTimerRunning = true;
    // Remembers how long this thread had already waited on the live queue. EndFrameStats takes the
    // difference off the frame time: a start of 5 and an end of 8 subtract 3, so time blocked on
    // the render thread is not counted as the client's work.
    m_FrameWaitStart = GetLiveQueue().GetWriterWaitTime();
    if (!m_Streaming) {
        m_RealDevice->BeginFrameStats();
        return;
    }
    Send(kGfxCmdBeginFrameStats);
}

void GfxDeviceClient::EndFrameStats() {
    GetFrameStats().EndClientFrameTimer();
    GetFrameStats().SubtractFrameTime(GetLiveQueue().GetWriterWaitTime() - m_FrameWaitStart);
    m_FrameTimerRunning = false;
    if (!m_Streaming) {
        m_RealDevice->EndFrameStats();
        return;
    }
    Send(kGfxCmdEndFrameStats);
}

void GfxDeviceClient::SaveStats() {
    GfxDevice::SaveStats();
    if (!m_Streaming)
        m_RealDevice->SaveStats();
    else
        Send(kGfxCmdSaveStats);
}

void GfxDeviceClient::RestoreStats() {
    GfxDevice::RestoreStats();
    if (!m_Streaming)
        m_RealDevice->RestoreStats();
    else
        Send(kGfxCmdRestoreStats);
}

void GfxDeviceClient::SynchronizeStats() {
    if (!m_Threaded) {
        // Without a worker both sets of statistics belong to this thread and can be copied at
        // once.
        GfxDeviceStats::CopyDrawStats(GetFrameStats(), m_RealDevice->GetFrameStats());
        return;
    }
    // The copy is taken before the request is sent, so the numbers obtained date from before this
    // call.
    m_Worker->GetLastFrameStats(GetFrameStats());
    Send(kGfxCmdSynchronizeStats);
}

// Render states.

void GfxDeviceClient::SetSRGBWrite(bool enable) {
    m_SRGBWrite = enable;
    if (!m_Streaming)
        m_RealDevice->SetSRGBWrite(enable);
    else
        Send(kGfxCmdSetSRGBWrite, static_cast<int32_t>(enable));
}

void GfxDeviceClient::SetUserBackfaceFlip(bool enable) {
    if (!m_Streaming)
        m_RealDevice->SetUserBackfaceFlip(enable);
    else
        Send(kGfxCmdSetUserBackfaceFlip, static_cast<int32_t>(enable));
}

void GfxDeviceClient::SetWireframe(bool enable) {
    StoreWireframe(enable);
    if (!m_Streaming)
        m_RealDevice->SetWireframe(enable);
    else
        Send(kGfxCmdSetWireframe, static_cast<int32_t>(enable));
}

void GfxDeviceClient::SetViewport(int32_t x, int32_t y, int32_t width, int32_t height) {
    StoreViewport(x, y, width, height);
    if (!m_Streaming)
        m_RealDevice->SetViewport(x, y, width, height);
    else
        Send(kGfxCmdSetViewport, GfxRectItem{x, y, width, height});
}

void GfxDeviceClient::SetScissorRect(int32_t x, int32_t y, int32_t width, int32_t height) {
    StoreScissorRect(x, y, width, height);
    if (!m_Streaming)
        m_RealDevice->SetScissorRect(x, y, width, height);
    else
        Send(kGfxCmdSetScissorRect, GfxRectItem{x, y, width, height});
}

void GfxDeviceClient::DisableScissor() {
    StoreScissorDisabled();
    if (!m_Streaming)
        m_RealDevice->DisableScissor();
    else
        Send(kGfxCmdDisableScissor);
}

// Transforms.

void GfxDeviceClient::SetWorldMatrix(const Matrix4x4f& matrix) {
    StoreWorldMatrix(matrix);
    if (!m_Streaming)
        m_RealDevice->SetWorldMatrix(matrix);
    else
        Send(kGfxCmdSetWorldMatrix, matrix);
}

void GfxDeviceClient::SetViewMatrix(const Matrix4x4f& matrix) {
    StoreViewMatrix(matrix);
    if (!m_Streaming)
        m_RealDevice->SetViewMatrix(matrix);
    else
        Send(kGfxCmdSetViewMatrix, matrix);
}

void GfxDeviceClient::SetProjectionMatrix(const Matrix4x4f& matrix) {
    StoreProjectionMatrix(matrix);
    // Has to follow the store, which it reads from. The matrix sent on is the caller's, not the
    // adjusted one; the adjusted copy stays here for GetDeviceProjectionMatrix.
    UpdateDeviceProjection();
    if (!m_Streaming)
        m_RealDevice->SetProjectionMatrix(matrix);
    else
        Send(kGfxCmdSetProjectionMatrix, matrix);
}

// Starts again from the stored matrix each time, because adjusting the previous result would apply
// the device's corrections twice when the inversion is toggled.
void GfxDeviceClient::UpdateDeviceProjection() {
    m_DeviceProjection = GetStoredProjectionMatrix();
    AdjustProjectionForDevice(m_DeviceProjection, UsesOpenGLTextureCoords(), GetInvertProjection());
}

const Matrix4x4f& GfxDeviceClient::GetDeviceProjectionMatrix() const {
    return m_DeviceProjection;
}

void GfxDeviceClient::SetTransformType(int32_t scaleKind, bool mirrored) {
    if (!m_Streaming)
        m_RealDevice->SetTransformType(scaleKind, mirrored);
    else
        Send(kGfxCmdSetTransformType, GfxTransformTypeItem{scaleKind, mirrored ? 1 : 0});
}

void GfxDeviceClient::SetFixedFunctionLightingFlags(bool lighting, bool separateSpecular, int32_t mode) {
    if (!m_Streaming)
        m_RealDevice->SetFixedFunctionLightingFlags(lighting, separateSpecular, mode);
    else
        Send(kGfxCmdSetFixedFunctionLightingFlags,
             GfxLightingFlagsItem{static_cast<uint8_t>(lighting), static_cast<uint8_t>(separateSpecular), {0, 0}, mode});
}

// Each colour pointer must name four readable floats. On the streamed path they are copied into
// the item, so the caller's arrays may change as soon as the call returns.
void GfxDeviceClient::SetMaterial(const float ambient[4], const float diffuse[4], const float specular[4],
                                  const float emissive[4], float shininess) {
    if (!m_Streaming) {
        m_RealDevice->SetMaterial(ambient, diffuse, specular, emissive, shininess);
        return;
    }
    GfxMaterialItem item;
    std::copy_n(ambient, 4, item.ambient);
    std::copy_n(diffuse, 4, item.diffuse);
    std::copy_n(specular, 4, item.specular);
    std::copy_n(emissive, 4, item.emissive);
    item.shininess = shininess;
    Send(kGfxCmdSetMaterial, item);
}

void GfxDeviceClient::SetColor(const float color[4]) {
    if (!m_Streaming)
        m_RealDevice->SetColor(color);
    else
        Send(kGfxCmdSetColor, ColorRGBAf{color[0], color[1], color[2], color[3]});
}

// Record forms: values resolved from the sheet straight into the stream, where a recording
// notes their offsets. A client that is not streaming has no stream to write into and sets the
// resolved values on the real device instead.

namespace {

// Fills the item wherever it lies. With patches given, the item must already be in the stream that
// begins at start, because positions are noted relative to it; the direct path passes null for
// both and an item on the stack.
void ResolveMaterial(GfxMaterialItem& item, const ShaderVectorRef& ambient, const ShaderVectorRef& diffuse,
                     const ShaderVectorRef& specular, const ShaderVectorRef& emissive,
                     const ShaderFloatRef& shininess, const ShaderLang::PropertySheet* sheet,
                     GfxPatchInfo* patches, const uint8_t* start) {
    ResolveVectorPatch(patches, ambient, item.ambient, start, sheet);
    ResolveVectorPatch(patches, diffuse, item.diffuse, start, sheet);
    ResolveVectorPatch(patches, specular, item.specular, start, sheet);
    ResolveVectorPatch(patches, emissive, item.emissive, start, sheet);
    ResolveFloatPatch(patches, shininess, &item.shininess, start, sheet);
}

void ResolveFog(FogParams& fog, int32_t mode, const ShaderVectorRef& color, const ShaderFloatRef& start,
                const ShaderFloatRef& end, const ShaderFloatRef& density, const ShaderLang::PropertySheet* sheet,
                GfxPatchInfo* patches, const uint8_t* blockStart) {
    // The mode is a plain value fixed at the time of the call; the colour and the three floats are
    // resolved from the sheet.
    fog.mode = mode;
    ResolveVectorPatch(patches, color, fog.color, blockStart, sheet);
    ResolveFloatPatch(patches, start, &fog.start, blockStart, sheet);
    ResolveFloatPatch(patches, end, &fog.end, blockStart, sheet);
    ResolveFloatPatch(patches, density, &fog.density, blockStart, sheet);
}

} // namespace

void GfxDeviceClient::RecordSetBlendState(const BlendState* state, const ShaderFloatRef& alphaReference,
                                          const ShaderLang::PropertySheet* sheet) {
    if (!m_Streaming) {
        float alpha = 0.0f;
        ResolveFloatPatch(nullptr, alphaReference, &alpha, nullptr, sheet);
        SetBlendState(state, alpha);
        return;
    }
    StoreBlendState(state);
    GfxCommandWriter writer = Writer();
    writer.Begin(kGfxCmdSetBlendState);
    // Only the pointer goes into the stream, so the blend state must stay alive until the command
    // has run, and for a list as long as it can be replayed.
    writer.Item(static_cast<const void*>(state));
    // The value is written in place so that its address in the stream is known for the patch.
    // StreamStart is evaluated after Reserve, so both addresses belong to the same buffer even if
    // reserving moved it. The other record forms rely on the same order.
    if (float* alpha = writer.Reserve<float>())
        ResolveFloatPatch(RecordingPatches(), alphaReference, alpha, StreamStart(), sheet);
}

void GfxDeviceClient::RecordSetMaterial(const ShaderVectorRef& ambient, const ShaderVectorRef& diffuse,
                                        const ShaderVectorRef& specular, const ShaderVectorRef& emissive,
                                        const ShaderFloatRef& shininess, const ShaderLang::PropertySheet* sheet) {
    if (!m_Streaming) {
        GfxMaterialItem item;
        ResolveMaterial(item, ambient, diffuse, specular, emissive, shininess, sheet, nullptr, nullptr);
        SetMaterial(item.ambient, item.diffuse, item.specular, item.emissive, item.shininess);
        return;
    }
    GfxCommandWriter writer = Writer();
    writer.Begin(kGfxCmdSetMaterial);
    if (GfxMaterialItem* item = writer.Reserve<GfxMaterialItem>())
        ResolveMaterial(*item, ambient, diffuse, specular, emissive, shininess, sheet, RecordingPatches(),
                        StreamStart());
}

void GfxDeviceClient::RecordSetColor(const ShaderVectorRef& color, const ShaderLang::PropertySheet* sheet) {
    if (!m_Streaming) {
        float value[4];
        ResolveVectorPatch(nullptr, color, value, nullptr, sheet);
        SetColor(value);
        return;
    }
    GfxCommandWriter writer = Writer();
    writer.Begin(kGfxCmdSetColor);
    // Sends the same command as SetColor, so the four floats must take the same place and layout
    // as the colour written there.
    if (auto* value = writer.Reserve<std::array<float, 4>>())
        ResolveVectorPatch(RecordingPatches(), color, value->data(), StreamStart(), sheet);
}

void GfxDeviceClient::RecordEnableFog(int32_t mode, const ShaderVectorRef& color, const ShaderFloatRef& start,
                                      const ShaderFloatRef& end, const ShaderFloatRef& density,
                                      const ShaderLang::PropertySheet* sheet) {
    if (!m_Streaming) {
        FogParams fog;
        ResolveFog(fog, mode, color, start, end, density, sheet, nullptr, nullptr);
        // EnableFog stores the client's copy itself, so this path needs no separate StoreFog.
        EnableFog(fog);
        return;
    }
    GfxCommandWriter writer = Writer();
    writer.Begin(kGfxCmdEnableFog);
    FogParams* fog = writer.Reserve<FogParams>();
    if (fog == nullptr)
        return;
    ResolveFog(*fog, mode, color, start, end, density, sheet, RecordingPatches(), StreamStart());
    // Notes where the fog values lie in the list. Each later EnableFog or DisableFog in the same
    // recording replaces the note, so the last one counts.
    if (m_RecordingDepth > 0)
        m_Current->fogOffset = static_cast<int32_t>(reinterpret_cast<const uint8_t*>(fog) - StreamStart());
    // Comes after the resolve, since it copies the finished values back out of the stream into the
    // client's state.
    StoreFog(*fog);
}

// Lights and fog.

void GfxDeviceClient::SetLight(int32_t index, const VertexLightDesc& light) {
    // Indices 0 to 7 are accepted; others are dropped before either the client's copy or the
    // device is touched.
    if (index < 0 || index > 7)
        return;
    StoreLight(index, light);
    if (!m_Streaming) {
        m_RealDevice->SetLight(index, light);
        return;
    }
    GfxCommandWriter writer = Writer();
    writer.Begin(kGfxCmdSetLight);
    writer.Item(index);
    writer.Item(light);
}

void GfxDeviceClient::DisableLights(int32_t firstLight) {
    StoreLightsDisabled(firstLight);
    if (!m_Streaming)
        m_RealDevice->DisableLights(firstLight);
    else
        Send(kGfxCmdDisableLights, firstLight);
}

void GfxDeviceClient::SetAmbient(const float color[4]) {
    StoreAmbient(color);
    if (!m_Streaming)
        m_RealDevice->SetAmbient(color);
    else
        Send(kGfxCmdSetAmbient, ColorRGBAf{color[0], color[1], color[2], color[3]});
}

void GfxDeviceClient::EnableFog(const FogParams& fog) {
    StoreFog(fog);
    if (!m_Streaming) {
        m_RealDevice->EnableFog(fog);
        return;
    }
    GfxCommandWriter writer = Writer();
    writer.Begin(kGfxCmdEnableFog);
    writer.Item(fog);
    // The fog must be the last thing written when this runs, because its offset is found by
    // counting back from the end. If the stream holds 132 bytes and FogParams takes 32, the offset
    // is 100.
    if (m_RecordingDepth > 0)
        m_Current->fogOffset = static_cast<int32_t>(m_Current->stream.GetCurrentSize() - sizeof(FogParams));
}

void GfxDeviceClient::DisableFog() {
    SetFogDisabledState();
    if (!m_Streaming) {
        m_RealDevice->DisableFog();
        return;
    }
    Send(kGfxCmdDisableFog);
    // A marker in place of an offset, to tell a list that switched fog off from one that left
    // values in its stream.
    if (m_RecordingDepth > 0)
        m_Current->fogOffset = DisplayListContext::kFogDisabled;
}

// Immediate mode.

void GfxDeviceClient::ImmediateBegin(GfxPrimitiveType topology) {
    if (!m_Streaming)
        m_RealDevice->ImmediateBegin(topology);
    else
        Send(kGfxCmdImmediateBegin, static_cast<int32_t>(topology));
}

void GfxDeviceClient::ImmediateVertex(float x, float y, float z) {
    if (!m_Streaming)
        m_RealDevice->ImmediateVertex(x, y, z);
    else
        Send(kGfxCmdImmediateVertex, GfxVector3Item{x, y, z});
}

void GfxDeviceClient::ImmediateNormal(float x, float y, float z) {
    if (!m_Streaming)
        m_RealDevice->ImmediateNormal(x, y, z);
    else
        Send(kGfxCmdImmediateNormal, GfxVector3Item{x, y, z});
}

void GfxDeviceClient::ImmediateColor(float r, float g, float b, float a) {
    if (!m_Streaming)
        m_RealDevice->ImmediateColor(r, g, b, a);
    else
        Send(kGfxCmdImmediateColor, ColorRGBAf{r, g, b, a});
}

void GfxDeviceClient::ImmediateTexCoordAll(float x, float y, float z) {
    if (!m_Streaming)
        m_RealDevice->ImmediateTexCoordAll(x, y, z);
    else
        Send(kGfxCmdImmediateTexCoordAll, GfxVector3Item{x, y, z});
}

void GfxDeviceClient::ImmediateTexCoord(int32_t unit, float x, float y, float z) {
    if (!m_Streaming) {
        m_RealDevice->ImmediateTexCoord(unit, x, y, z);
        return;
    }
    // The reader takes the unit first and then the vector: 4 + 12 bytes after the code.
    GfxCommandWriter writer = Writer();
    writer.Begin(kGfxCmdImmediateTexCoord);
    writer.Item(unit);
    writer.Item(GfxVector3Item{x, y, z});
}

void GfxDeviceClient::ImmediateEnd() {
    // Runs on both paths ahead of the end call, so any state it sends stands before the draw in
    // the stream.
    BeforeDrawCall(true);
    if (!m_Streaming)
        m_RealDevice->ImmediateEnd();
    else
        Send(kGfxCmdImmediateEnd);
}

// Calls made on the device that executes commands, or around a hand-over of its context.

void GfxDeviceClient::HookA() {
    GetRealGfxDevice().HookA();
}

void GfxDeviceClient::SyncHook(int32_t value) {
    // An unthreaded client, or one that holds the context, calls the device itself. Otherwise the
    // value goes to the live queue even during a recording, spelled out here because SendAndWait
    // carries no item.
    if (!UsesLiveQueue()) {
        m_RealDevice->SyncHook(value);
        return;
    }
    GfxCommandWriter writer = LiveWriter();
    writer.Begin(kGfxCmdSyncHook);
    writer.Item(value);
    writer.End(kGfxCmdSyncHook);
    m_Worker->WaitForReply();
}

int32_t GfxDeviceClient::SetCameraPlatformValue(int32_t value) {
    if (!m_Streaming)
        m_RealDevice->SetCameraPlatformValue(value);
    else
        Send(kGfxCmdSetCameraPlatformValue, value);
    // The answer is 1 on both paths and does not wait for the render thread.
    return 1;
}

// Needs a result at once, so it borrows the context for a direct call. Each outermost acquire and
// release costs a round trip to the worker; a caller making several such calls can hold ownership
// around them, and the inner pairs then only move the count.
intptr_t GfxDeviceClient::WrapNativeTexture(intptr_t nativeTexture) {
    AcquireThreadOwnership();
    const intptr_t wrapped = m_RealDevice->WrapNativeTexture(nativeTexture);
    ReleaseThreadOwnership();
    return wrapped;
}

void* GfxDeviceClient::GetNativeDevice() {
    AcquireThreadOwnership();
    void* device = m_RealDevice->GetNativeDevice();
    ReleaseThreadOwnership();
    return device;
}

intptr_t GfxDeviceClient::GetNativeTextureName(TextureID textureID) {
    AcquireThreadOwnership();
    const intptr_t name = m_RealDevice->GetNativeTextureName(textureID);
    ReleaseThreadOwnership();
    return name;
}

// Takes effect before the call returns, even while a list is being recorded, and does not become
// part of the list.
void GfxDeviceClient::RegisterNativeTexture(TextureID textureID, intptr_t nativeTexture) {
    AcquireThreadOwnership();
    m_RealDevice->RegisterNativeTexture(textureID, nativeTexture);
    ReleaseThreadOwnership();
}

} // namespace Orvex
