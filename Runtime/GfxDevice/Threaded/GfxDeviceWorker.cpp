/*
 * Plays the command stream a device client writes, turning the commands into calls on the real
 * graphics device, on a render thread if one was asked for. RunCommand reads one command from the
 * current stream and Perform offers its code to six families of handlers; a code none of them
 * takes, or a stream that breaks, ends the process through GiveUpStream. Create commands fill the
 * real field of records the client made, and later commands reach the real object through that
 * field. Display lists are played by stacking replay streams over the live queue. Startup has to
 * succeed before the first command runs. Results go back through one reply semaphore, numbered
 * events, a fence count and statistics under a mutex.
 */
#include "Runtime/GfxDevice/Threaded/GfxDeviceWorker.h"

#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/Core/Threads/CommandStreamBuffer.h"
#include "Runtime/Core/Threads/Thread.h"
#include "Runtime/Core/Utilities/Format.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/GfxDevice/DynamicVBO.h"
#include "Runtime/GfxDevice/GPUSkinningInfo.h"
#include "Runtime/GfxDevice/GfxDeviceCaps.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/GfxTextureBinding.h"
#include "Runtime/GfxDevice/GfxThreadableDevice.h"
#include "Runtime/GfxDevice/IndexBufferData.h"
#include "Runtime/GfxDevice/SkinMeshInfo.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/GfxDevice/Threaded/ClientDeviceState.h"
#include "Runtime/GfxDevice/Threaded/ClientRenderSurface.h"
#include "Runtime/GfxDevice/Threaded/ClientTextureCombiners.h"
#include "Runtime/GfxDevice/Threaded/GfxCommand.h"
#include "Runtime/GfxDevice/Threaded/GfxCommandItems.h"
#include "Runtime/GfxDevice/Threaded/GfxCommandReader.h"
#include "Runtime/GfxDevice/Threaded/ThreadedDisplayList.h"
#include "Runtime/GfxDevice/Threaded/ThreadedVBOCell.h"

#include <cstdlib>
#include <cstring>
#include <string>

namespace Orvex {

namespace {

// Shared by every worker, for the message of a code that is not handled.
std::atomic<int32_t> g_LastCommand{0};

// Finds the device's own state object behind a client record. The acquire load pairs with the
// release store in the create commands of PerformState, so the object is seen complete. A null
// record gives null, as does a record whose real field holds null, and the set commands pass that
// null on to the device.
template <class State>
const State* RealState(const void* record) {
    return record != nullptr
               ? static_cast<const ClientDeviceState<State>*>(record)->real.load(std::memory_order_acquire)
               : nullptr;
}

// The same lookup for render surfaces. Null matters to the callers: the render target commands put
// the back buffer in its place, while the others hand it to the device as it is.
RenderSurfaceHandle RealSurface(const void* record) {
    return record != nullptr ? static_cast<const ClientRenderSurface*>(record)->real.load(std::memory_order_acquire)
                             : nullptr;
}

// Surface commands carry their record as a pointer to const. Creating a surface writes to the
// record and destroying one deletes it, so those commands need the constness taken off.
ClientRenderSurface* SurfaceRecord(const void* record) {
    return static_cast<ClientRenderSurface*>(const_cast<void*>(record));
}

// Nothing after a stream that cannot be followed may be performed: its next bytes would be taken
// for commands holding pointers. The player ends here, through the log's fatal kind.
[[noreturn]] void EndPlayer(const std::string& message) {
    // Both kinds are set so that the message goes out as a fatal error. The abort behind it keeps
    // the promise of noreturn even if the log call comes back.
    ReportLogMessage(message.c_str(), 0, __FILE__, __LINE__, kLogFatal | kLogError, 0, 0);
    std::abort();
}

} // namespace

// Reading starts on the live queue with no list on the stack. The queue is only pointed at and
// never deleted here, so it has to outlive the worker. Both arrays get their full size once, and
// make_unique clears the list pointers to null.
GfxDeviceWorker::GfxDeviceWorker(int32_t maxDepth, CommandStreamBuffer* liveQueue)
    : m_MaxDepth(maxDepth),
      m_CurrentStream(liveQueue),
      m_LiveQueue(liveQueue),
      m_ReplayStreams(std::make_unique<CommandStreamBuffer[]>(static_cast<size_t>(maxDepth))),
      m_ReplayLists(std::make_unique<ThreadedDisplayList*[]>(static_cast<size_t>(maxDepth))) {
    // GetLastFrameStats may be called before the first kGfxCmdSynchronizeStats has filled these
    // figures, so they start from reset counters.
    m_FrameStats.ResetCounters();
}

// Takes the worker down in a fixed order: first the thread, then the lists still held, then the
// device. The thread's loop only ends once m_Quit is set or RunCommand returns false, so
// kGfxCmdQuit belongs in the queue before a threaded worker is destroyed.
GfxDeviceWorker::~GfxDeviceWorker() {
    const bool hadThread = m_Thread != nullptr;
    // Whether there was a thread is remembered in hadThread, because m_Thread is already empty
    // when the device's context has to be taken over.
    if (hadThread)
        m_Thread->WaitForExit(true);
    m_Thread.reset();
    // The device is destroyed on this thread, which takes its context first.
    if (hadThread && m_RealDevice != nullptr)
        m_RealDevice->AcquireThreadOwnership();
    // Lists whose end command was never reached still hold the reference that PopDisplayList would
    // have dropped. Only levels below m_Depth are in use: with a depth of 2, levels 0 and 1 are
    // released.
    for (int32_t level = 0; level < m_Depth; ++level)
        if (m_ReplayLists[level] != nullptr)
            m_ReplayLists[level]->Release();
    if (m_RealDevice != nullptr) {
        // Startup let go of its unique_ptr, so this call is what ends the device's life. The
        // threading owner is set first, as ThreadRoutine does after it takes the context.
        SetGfxThreadingOwner();
        DestroyRealGfxDevice();
    }
}

// Makes the real device and, if asked, the thread that plays commands on it. Null means that no
// device was made or that it is not a GfxThreadableDevice; in the second case the local unique_ptr
// still owns it and destroys it on return.
GfxThreadableDevice* GfxDeviceWorker::Startup(int32_t renderer, bool threaded, bool factoryFlag) {
    std::unique_ptr<GfxDevice> made = CreateRealGfxDevice(renderer, factoryFlag);
    auto* device = dynamic_cast<GfxThreadableDevice*>(made.get());
    if (device == nullptr) {
        // Only a device of the wrong kind is reported here. When CreateRealGfxDevice answers null,
        // this function returns null without a message of its own.
        if (made != nullptr)
            ReportErrorFormat(0, "Renderer %d cannot run on a render thread", renderer);
        return nullptr;
    }
    // Ownership is given up only after the cast has succeeded, since every return before this
    // point relies on the unique_ptr to clean up. From here the device lives until the worker's
    // destructor.
    made.release();
    m_RealDevice = device;
    SetRealGfxDevice(device);
    if (threaded) {
        m_Thread = std::make_unique<Thread>();
        m_Thread->SetName("OrvexGfxDeviceWorker");
        // The creating thread lets go of the context before the new thread starts, because
        // ThreadRoutine takes it as its first act. m_RealDevice is already set by then, which
        // matters as the thread uses it without a check. Without a thread this step is left out
        // and the context stays where it is.
        device->ReleaseThreadOwnership();
        m_Thread->Run(&GfxDeviceWorker::ThreadRoutine, this, 0, -1);
        m_Thread->SetPriority(Thread::kNormalPriority);
    }
    return device;
}

// Entry point of the render thread, with the worker itself as its argument. Context and threading
// owner are taken before the first command, since any command may call into the device.
void* GfxDeviceWorker::ThreadRoutine(void* data) {
    auto* worker = static_cast<GfxDeviceWorker*>(data);
    worker->m_RealDevice->AcquireThreadOwnership();
    SetGfxThreadingOwner();
    worker->m_RealDevice->SetRunsOnRenderThread(true);
    while (!worker->m_Quit && worker->RunCommand()) {
    }
    // Nothing is released after the loop: the quit command has already given the context back from
    // this same thread, provided the worker still held it.
    return nullptr;
}

// Performs exactly one command from whichever stream is current, and returns false when no more
// may be read. A display list command only switches the stream, so the next call of this method
// continues inside the list, or behind the call once the list has ended.
bool GfxDeviceWorker::RunCommand() {
    if (m_GaveUp)
        return false;
    // Kept in a local because the command itself can change the current stream. The reader stays
    // bound to the stream it was built on, and the wait count below concerns that stream too.
    const bool live = IsReadingLiveQueue();
    const double waitedBefore = live ? m_LiveQueue->GetReaderWaitTime() : 0.0;
    GfxCommandReader reader(*m_CurrentStream, live);
    const int32_t code = reader.Code();
    // The code of a broken reader means nothing, so it is not looked up. kGfxCmdHandleInvalidState
    // is refused even if the table knows it.
    const GfxCommandInfo* info = reader.IsBroken() ? nullptr : FindGfxCommandInfo(code);
    if (info == nullptr || code == kGfxCmdHandleInvalidState) {
        GiveUpStream(Format("Gfx command not handled: %d (Last command: %d)", code, g_LastCommand.load()));
        return false;
    }
    // False means that no family has a case for the code, although the table lists it. A handler
    // whose data was cut short still returns true and leaves that to the next check.
    if (!Perform(code, reader)) {
        GiveUpStream(Format("Gfx command not handled: %d (Last command: %d)", code, g_LastCommand.load()));
        return false;
    }
    // Handlers that find their data broken skip the device call and return true. This is the one
    // place where that turns into an error, so a new handler needs to test IsBroken before using
    // its data but need not report anything.
    if (reader.IsBroken()) {
        GiveUpStream(Format("Gfx command stream cannot be followed after command %d", code));
        return false;
    }
    // Ring space goes back to the writer when the command's table entry says so, or when small
    // commands have piled up. It has to come after Perform, as handlers use items in place in the
    // stream.
    if (info->releases || HasHeldTooMuch())
        ReleaseRead(reader);
    // Counts commands during which the reader had to wait for the writer. The total wait time is
    // compared before and after, so a command that waited several times counts once. Replayed
    // lists are left out.
    if (live && m_LiveQueue->GetReaderWaitTime() != waitedBefore)
        m_ReaderWakeUps.fetch_add(1, std::memory_order_relaxed);
    // Stored only after success, so that the message for an unhandled code names the command
    // before it and not the failing one.
    g_LastCommand.store(code);
    return true;
}

// Offset of the next unread byte from the start of the current stream's buffer. Asking for zero
// bytes at an alignment of 1 yields the read place without padding, and the pointers are cast to
// bytes so that the difference is a byte count.
uint32_t GfxDeviceWorker::ReadPosition() const {
    CommandStreamBuffer& stream = *m_CurrentStream;
    return static_cast<uint32_t>(static_cast<const uint8_t*>(stream.GetReadDataPointer(0, 1)) -
                                 static_cast<const uint8_t*>(stream.GetBuffer()));
}

// A writer waiting for ring space is only let go by a release: commands that release nothing must
// not hold more than an eighth of the ring.
bool GfxDeviceWorker::HasHeldTooMuch() const {
    // A replayed list has no writer waiting for room, and with a size of zero there is no ring to
    // measure.
    if (!IsReadingLiveQueue() || m_LiveQueue->GetBufferSize() == 0)
        return false;
    const uint32_t size = m_LiveQueue->GetBufferSize();
    const uint32_t position = ReadPosition();
    // The read position may have wrapped past the end of the ring since the last release. With a
    // size of 1024, a release at 1000 and a position of 160, the held part is 1024 - 1000 + 160 =
    // 184 bytes. That is more than 1024 / 8 = 128, so the command releases. Equal positions count
    // as nothing held.
    const uint32_t held = position >= m_ReleasedAt ? position - m_ReleasedAt : size - m_ReleasedAt + position;
    return held > size / 8;
}

// Releases what was read and notes the place, from which HasHeldTooMuch measures the next stretch.
// The place is noted for the live queue only, because an offset into a list's bytes would be
// meaningless there.
void GfxDeviceWorker::ReleaseRead(GfxCommandReader& reader) {
    reader.Release();
    if (IsReadingLiveQueue())
        m_ReleasedAt = ReadPosition();
}

// Ends playback for good: reports, marks the worker invalid, wakes every waiter and then ends the
// process. It does not return, as EndPlayer never does.
void GfxDeviceWorker::GiveUpStream(const std::string& message) {
    ReportError(0, message.c_str());
    m_GaveUp = true;
    m_Quit = true;
    // The mark has to be set before the signals. A waiter woken first could otherwise start
    // another wait, find the worker still valid and block on a semaphore that nobody signals
    // again.
    m_Invalid.store(true, std::memory_order_release);
    // Whatever the writer waits for now or later returns at once.
    m_Reply.Signal();
    for (Semaphore& event : m_Events)
        event.Signal();
    EndPlayer(message);
}

// The index is used unchecked and has to lie within m_Events. A signal sent before anyone waits is
// kept by the semaphore, so the two sides need not meet.
void GfxDeviceWorker::SignalEvent(int32_t index) {
    m_Events[index].Signal();
}

// An invalid worker signals nothing more, so the wait is skipped and the caller goes on without
// the event having happened.
void GfxDeviceWorker::WaitForEvent(int32_t index) {
    if (!IsInvalid())
        m_Events[index].Wait();
}

// One semaphore serves all commands that answer this way. Any result has to be stored before this
// call, since the waiting side reads it as soon as it wakes.
void GfxDeviceWorker::SignalReply() {
    m_Reply.Signal();
}

// Call this once for each queued command that signals a reply. A wait left out would leave a
// signal behind, and the next wait would return before its own command had been performed.
void GfxDeviceWorker::WaitForReply() {
    if (!IsInvalid())
        m_Reply.Wait();
}

// Polls until the count of passed fences reaches the given one, or the worker turns invalid. The
// signed difference keeps this right when the counter wraps: fence 2 against 0xFFFFFFFF passed
// gives 3, so it waits, while fence 5 against 7 passed gives -2 and returns at once.
void GfxDeviceWorker::WaitOnCPUFence(uint32_t fence) {
    while (static_cast<int32_t>(fence - static_cast<uint32_t>(GetFencesPassed())) > 0 && !IsInvalid())
        Thread::Sleep(0.001);
}

// Copies the figures left by the latest kGfxCmdSynchronizeStats, not the ones still being counted.
// The mutex is the one that command holds while it writes, so a half-copied set is never seen.
void GfxDeviceWorker::GetLastFrameStats(GfxDeviceStats& out) {
    MutexLock lock(m_StatsMutex);
    GfxDeviceStats::CopyDrawStats(out, m_FrameStats);
}

// Display lists.

void GfxDeviceWorker::PushDisplayList(ThreadedDisplayList* list) {
    // Takes over one reference to the list, whatever happens: it is dropped here if the list is
    // refused, and otherwise by PopDisplayList. With a limit of 2, a third nested list is refused;
    // the current stream then stays as it was, and playing goes on behind the call.
    if (m_Depth >= m_MaxDepth) {
        ReportErrorFormat(0, "Display lists nest deeper than %d; the list is not played", m_MaxDepth);
        list->Release();
        return;
    }
    m_ReplayLists[m_Depth] = list;
    // The stream reads the list's own bytes, which is why the reference is held until the list is
    // popped.
    m_ReplayStreams[m_Depth].OpenForReading(list->GetBytes(), list->GetSize());
    m_CurrentStream = &m_ReplayStreams[m_Depth];
    ++m_Depth;
}

// Ends the innermost list and returns to the stream that called it. An end command met with no
// list on the stack changes nothing.
void GfxDeviceWorker::PopDisplayList() {
    if (m_Depth == 0)
        return;
    --m_Depth;
    if (ThreadedDisplayList* list = m_ReplayLists[m_Depth]) {
        m_ReplayLists[m_Depth] = nullptr;
        list->Release();
    }
    // The caller's stream has kept its read position, so it continues right behind its call. Going
    // from depth 2 to 1 returns to replay stream 0, and from 1 to 0 to the live queue.
    m_CurrentStream = m_Depth == 0 ? m_LiveQueue : &m_ReplayStreams[m_Depth - 1];
}

// Plays a whole list before returning, on the calling thread. The added reference is the one
// PushDisplayList takes over, so the caller keeps its own.
void GfxDeviceWorker::CallDisplayList(ThreadedDisplayList* list) {
    list->AddRef();
    const int32_t depthBefore = m_Depth;
    PushDisplayList(list);
    // The loop compares depths because nested lists go on the same stack. Starting at depth 1,
    // this list runs at 2 and one called inside it at 3; the loop stops once the depth is back at
    // 1. A refused list leaves the depth unchanged, and nothing is run.
    while (m_Depth > depthBefore && RunCommand()) {
    }
}

// Performing commands, by family.

bool GfxDeviceWorker::Perform(int32_t code, GfxCommandReader& reader) {
    // The families are tried in turn until one knows the code. A family that does not know it
    // returns from its default case without touching the reader, so the next one finds the payload
    // unread. A code must therefore have its case in one family only, as a second one would never
    // be reached.
    return PerformState(code, reader) || PerformResource(code, reader) || PerformFrame(code, reader) ||
           PerformBuffers(code, reader) || PerformBatching(code, reader) || PerformCompute(code, reader);
}

// A batch the real device refused to begin stays closed there, and its meshes are left out.
bool GfxDeviceWorker::PerformBatching(int32_t code, GfxCommandReader& reader) {
    GfxThreadableDevice& device = *m_RealDevice;
    switch (code) {
    case kGfxCmdBeginStaticBatching: {
        const GfxBeginStaticBatchingItem& item = *reader.Item<GfxBeginStaticBatchingItem>();
        device.BeginStaticBatching(item.bindings, static_cast<GfxPrimitiveType>(item.topology));
        return true;
    }
    case kGfxCmdStaticBatchMesh: {
        const GfxStaticBatchMeshItem& item = *reader.Item<GfxStaticBatchMeshItem>();
        device.StaticBatchMesh(item.firstVertex, item.vertexCount, item.indices, item.firstIndexByte, item.indexCount);
        return true;
    }
    case kGfxCmdEndStaticBatching: {
        const GfxEndStaticBatchingItem& item = *reader.Item<GfxEndStaticBatchingItem>();
        // A relaxed load is enough for a cell's real buffer, because the construct command that
        // stores it runs on this side of the stream as well. Without a real buffer the batch is
        // not ended on the device.
        VBO* real = item.cell != nullptr ? item.cell->real.load(std::memory_order_relaxed) : nullptr;
        if (real != nullptr)
            device.EndStaticBatching(*real, item.matrix, item.transformType, item.unused);
        return true;
    }
    case kGfxCmdBeginDynamicBatching: {
        const GfxBeginDynamicBatchingItem& item = *reader.Item<GfxBeginDynamicBatchingItem>();
        device.BeginDynamicBatching(item.bindings, item.channelMask, item.vertexCount, item.indexCount,
                                    static_cast<GfxPrimitiveType>(item.topology));
        return true;
    }
    case kGfxCmdDynamicBatchMesh: {
        const GfxDynamicBatchMeshItem& item = *reader.Item<GfxDynamicBatchMeshItem>();
        device.DynamicBatchMesh(item.matrix, item.vertices, item.firstVertex, item.vertexCount, item.indices,
                                item.firstIndexByte, item.indexCount);
        return true;
    }
    case kGfxCmdDynamicBatchAppendVertices: {
        const GfxDynamicBatchAppendItem& item = *reader.Item<GfxDynamicBatchAppendItem>();
        device.DynamicBatchAppendVertices(item.matrix, item.vertices, item.vertexCount, item.indices, item.indexCount);
        return true;
    }
    case kGfxCmdEndDynamicBatching:
        device.EndDynamicBatching(*reader.Item<int32_t>());
        return true;
    case kGfxCmdAddBatchingStats: {
        const GfxBatchingStatsItem& item = *reader.Item<GfxBatchingStatsItem>();
        device.AddBatchingStats(item.triangles, item.vertices, item.calls);
        return true;
    }
    default:
        return false;
    }
}

// Performs state changes and immediate-mode drawing, none of which send a reply. The payload has
// to be read in the order in which it was written, and completely, or the next command would start
// at the wrong byte.
bool GfxDeviceWorker::PerformState(int32_t code, GfxCommandReader& reader) {
    GfxThreadableDevice& device = *m_RealDevice;
    switch (code) {
    case kGfxCmdInvalidateState:
        device.InvalidateState();
        return true;
    case kGfxCmdSetRenderPassFlag:
        device.SetRenderPassFlag(*reader.Item<int32_t>());
        return true;
    case kGfxCmdSetDeviceValue:
        device.SetDeviceValue(*reader.Item<int32_t>());
        return true;
    case kGfxCmdClear: {
        const GfxClearItem& item = *reader.Item<GfxClearItem>();
        device.Clear(static_cast<uint32_t>(item.flags),
                     ColorRGBAf{item.color[0], item.color[1], item.color[2], item.color[3]}, item.depth,
                     item.stencil);
        return true;
    }
    case kGfxCmdSetUserBackfaceFlip:
        device.SetUserBackfaceFlip(*reader.Item<int32_t>() != 0);
        return true;
    case kGfxCmdSetInvertProjection:
        device.SetInvertProjection(*reader.Item<int32_t>() != 0);
        return true;
    case kGfxCmdCreateBlendState: {
        // The client allocated the record and filled in its description; the command brings only
        // the address. Storing the result with release order publishes the device's object to
        // other threads. As commands run in stream order, a set command queued later finds the
        // field filled.
        auto* record = static_cast<ClientBlendState*>(const_cast<void*>(*reader.Item<const void*>()));
        record->real.store(device.CreateBlendState(record->description), std::memory_order_release);
        return true;
    }
    case kGfxCmdCreateDepthState: {
        auto* record = static_cast<ClientDepthState*>(const_cast<void*>(*reader.Item<const void*>()));
        record->real.store(device.CreateDepthState(record->description), std::memory_order_release);
        return true;
    }
    case kGfxCmdCreateStencilState: {
        auto* record = static_cast<ClientStencilState*>(const_cast<void*>(*reader.Item<const void*>()));
        record->real.store(device.CreateStencilState(record->description), std::memory_order_release);
        return true;
    }
    case kGfxCmdCreateRasterState: {
        auto* record = static_cast<ClientRasterState*>(const_cast<void*>(*reader.Item<const void*>()));
        record->real.store(device.CreateRasterState(record->description), std::memory_order_release);
        return true;
    }
    case kGfxCmdSetBlendState: {
        // The pointer is read in a statement of its own because C++ does not fix the order in
        // which arguments are evaluated. With both reads inside the call, the float could be taken
        // from the pointer's bytes.
        const void* record = *reader.Item<const void*>();
        device.SetBlendState(RealState<BlendState>(record), *reader.Item<float>());
        return true;
    }
    case kGfxCmdSetDepthState:
        device.SetDepthState(RealState<DepthState>(*reader.Item<const void*>()));
        return true;
    case kGfxCmdSetStencilState: {
        // Record first and reference value second, again in separate steps to keep the order of
        // the payload.
        const void* record = *reader.Item<const void*>();
        device.SetStencilState(RealState<StencilState>(record), *reader.Item<int32_t>());
        return true;
    }
    case kGfxCmdSetRasterState:
        device.SetRasterState(RealState<RasterState>(*reader.Item<const void*>()));
        return true;
    case kGfxCmdSetSRGBWrite:
        device.SetSRGBWrite(*reader.Item<int32_t>() != 0);
        return true;
    case kGfxCmdSetWorldMatrix:
        device.SetWorldMatrix(*reader.Item<Matrix4x4f>());
        return true;
    case kGfxCmdSetViewMatrix:
        device.SetViewMatrix(*reader.Item<Matrix4x4f>());
        return true;
    case kGfxCmdSetProjectionMatrix:
        device.SetProjectionMatrix(*reader.Item<Matrix4x4f>());
        return true;
    case kGfxCmdSetScaleParam:
        device.SetScaleParam(*reader.Item<float>());
        return true;
    case kGfxCmdSetTransformType: {
        const GfxTransformTypeItem& item = *reader.Item<GfxTransformTypeItem>();
        // Only the lowest byte of mirrored counts: 0x101 is true, while 0x100 is false although
        // the whole integer is not zero.
        device.SetTransformType(item.scaleKind, (item.mirrored & 0xFF) != 0);
        return true;
    }
    case kGfxCmdSetFixedFunctionLightingFlags: {
        const GfxLightingFlagsItem& item = *reader.Item<GfxLightingFlagsItem>();
        device.SetFixedFunctionLightingFlags(item.lighting != 0, item.separateSpecular != 0, item.mode);
        return true;
    }
    case kGfxCmdSetMaterial: {
        const GfxMaterialItem& item = *reader.Item<GfxMaterialItem>();
        device.SetMaterial(item.ambient, item.diffuse, item.specular, item.emissive, item.shininess);
        return true;
    }
    case kGfxCmdSetColor:
        // The device receives a pointer to the first of four floats, so this depends on the
        // colour's components lying one after the other in memory.
        device.SetColor(&reader.Item<ColorRGBAf>()->r);
        return true;
    case kGfxCmdSetViewport: {
        const GfxRectItem& rect = *reader.Item<GfxRectItem>();
        device.SetViewport(rect.x, rect.y, rect.width, rect.height);
        return true;
    }
    case kGfxCmdSetScissorRect: {
        const GfxRectItem& rect = *reader.Item<GfxRectItem>();
        device.SetScissorRect(rect.x, rect.y, rect.width, rect.height);
        return true;
    }
    case kGfxCmdDisableScissor:
        device.DisableScissor();
        return true;
    case kGfxCmdDisableLights:
        device.DisableLights(*reader.Item<int32_t>());
        return true;
    case kGfxCmdSetLight: {
        // The index precedes the light's description in the stream, hence the separate read.
        const int32_t index = *reader.Item<int32_t>();
        device.SetLight(index, *reader.Item<VertexLightDesc>());
        return true;
    }
    case kGfxCmdSetAmbient:
        device.SetAmbient(&reader.Item<ColorRGBAf>()->r);
        return true;
    case kGfxCmdEnableFog:
        device.EnableFog(*reader.Item<FogParams>());
        return true;
    case kGfxCmdDisableFog:
        device.DisableFog();
        return true;
    case kGfxCmdSetWireframe:
        device.SetWireframe(*reader.Item<int32_t>() != 0);
        return true;
    case kGfxCmdImmediateVertex: {
        const GfxVector3Item& v = *reader.Item<GfxVector3Item>();
        device.ImmediateVertex(v.x, v.y, v.z);
        return true;
    }
    case kGfxCmdImmediateNormal: {
        const GfxVector3Item& v = *reader.Item<GfxVector3Item>();
        device.ImmediateNormal(v.x, v.y, v.z);
        return true;
    }
    case kGfxCmdImmediateColor: {
        const ColorRGBAf& c = *reader.Item<ColorRGBAf>();
        device.ImmediateColor(c.r, c.g, c.b, c.a);
        return true;
    }
    case kGfxCmdImmediateTexCoordAll: {
        const GfxVector3Item& v = *reader.Item<GfxVector3Item>();
        device.ImmediateTexCoordAll(v.x, v.y, v.z);
        return true;
    }
    case kGfxCmdImmediateTexCoord: {
        const int32_t unit = *reader.Item<int32_t>();
        const GfxVector3Item& v = *reader.Item<GfxVector3Item>();
        device.ImmediateTexCoord(unit, v.x, v.y, v.z);
        return true;
    }
    case kGfxCmdImmediateBegin:
        device.ImmediateBegin(static_cast<GfxPrimitiveType>(*reader.Item<int32_t>()));
        return true;
    case kGfxCmdImmediateEnd:
        device.ImmediateEnd();
        return true;
    default:
        return false;
    }
}

// Performs commands for programs, textures and surfaces. Where a command brings a reply pointer,
// the result is stored first and the reply signalled after it. Items are copied to locals where
// more data is read from the stream behind them, so that nothing depends on the item's bytes
// staying in place.
bool GfxDeviceWorker::PerformResource(int32_t code, GfxCommandReader& reader) {
    GfxThreadableDevice& device = *m_RealDevice;
    switch (code) {
    case kGfxCmdCreateTextureCombiners: {
        auto* record = static_cast<ClientTextureCombiners*>(const_cast<void*>(*reader.Item<const void*>()));
        const GfxCreateCombinersItem item = *reader.Item<GfxCreateCombinersItem>();
        // The stage array belongs to the client's record, so the record has to stay alive until
        // this command has run. The real object is published in the same way as the state objects.
        record->real.store(device.CreateTextureCombiners(item.count, record->stages.get(), nullptr,
                                                         item.hasVertexColorOrLighting != 0,
                                                         item.usesAddSpecular != 0),
                           std::memory_order_release);
        return true;
    }
    case kGfxCmdDeleteTextureCombiners: {
        auto* record = static_cast<ClientTextureCombiners*>(const_cast<void*>(*reader.Item<const void*>()));
        // The record is deleted here and not by the client, because commands queued earlier may
        // still point at it. Once this command is queued, the client must not use the record
        // again.
        TextureCombiners* real = record->real.load(std::memory_order_acquire);
        device.DeleteTextureCombiners(real);
        delete record;
        return true;
    }
    case kGfxCmdSetTextureCombiners: {
        const auto* record = static_cast<const ClientTextureCombiners*>(*reader.Item<const void*>());
        // The number of stages comes from the record and not from the stream. A record with 3
        // stages is followed by 3 texture bindings and then 3 colours, each array aligned.
        const auto count = static_cast<uint32_t>(record->count);
        const void* bindings = reader.GetAligned(count * uint32_t(sizeof(GfxTextureBinding)));
        const void* colors = reader.GetAligned(count * uint32_t(sizeof(ColorRGBAf)));
        TextureCombiners* real = record->real.load(std::memory_order_acquire);
        // Both arrays have already been read at this point. Combiners without a real object thus
        // skip only the device call, and the stream still stands at the next command.
        if (!reader.IsBroken() && real != nullptr)
            device.SetTextureCombinersThreadable(real, static_cast<const GfxTextureBinding*>(bindings),
                                                 static_cast<const ColorRGBAf*>(colors));
        return true;
    }
    case kGfxCmdSetTexture: {
        const GfxTextureItem& item = *reader.Item<GfxTextureItem>();
        device.SetTexture(item.shaderStage, item.unit, item.samplerUnit, item.texture, item.dimension, item.mipBias);
        return true;
    }
    case kGfxCmdSetTextureParams: {
        const GfxTextureParamsItem& item = *reader.Item<GfxTextureParamsItem>();
        device.SetTextureParams(item.texture, item.dimension, item.filter, item.wrap, item.anisoLevel,
                                item.hasMipMaps != 0, item.colorSpace);
        return true;
    }
    case kGfxCmdSetTextureTransform: {
        const GfxTextureTransformItem& item = *reader.Item<GfxTextureTransformItem>();
        device.SetTextureTransform(item.unit, item.dimension, item.texGen, (item.identity & 0xFF) != 0, item.matrix);
        return true;
    }
    case kGfxCmdSetTextureName: {
        const GfxTextureNameItem& item = *reader.Item<GfxTextureNameItem>();
        // Texture and length are taken out of the item before Bytes reads on in the stream.
        const TextureID texture = item.texture;
        const uint32_t length = static_cast<uint32_t>(item.length);
        const char* name = static_cast<const char*>(reader.Bytes(length));
        // The length includes the terminator, so a name of three letters has a length of 4. A name
        // that is empty or does not end in a zero byte is dropped, because the device takes it as
        // a C string with no length.
        if (!reader.IsBroken() && length > 0 && name[length - 1] == '\0')
            device.SetTextureName(texture, name);
        return true;
    }
    case kGfxCmdCreateGpuProgram: {
        const GfxCreateGpuProgramItem& item = *reader.Item<GfxCreateGpuProgramItem>();
        // A null text becomes an empty string, so the device always gets a valid pointer. The
        // output and reply objects belong to the waiting side and have to live until the reply is
        // signalled.
        const std::string text = item.text != nullptr ? item.text : "";
        // The program leaves its unique_ptr as a raw pointer, which makes the side that reads the
        // reply responsible for it.
        item.reply->store(device.CreateGpuProgram(text.c_str(), *item.output).release(), std::memory_order_release);
        SignalReply();
        return true;
    }
    case kGfxCmdSetShaders: {
        const GfxShadersItem item = *reader.Item<GfxShadersItem>();
        // A stage with values has its bytes in the stream, in order of stage. A size of 16 takes
        // the next 16 bytes; a size of 0 takes none and leaves that stage's pointer null.
        const uint8_t* values[GfxDevice::kShaderStageCount] = {};
        for (int32_t stage = 0; stage < GfxDevice::kShaderStageCount; ++stage)
            if (item.valueSizes[stage] > 0)
                values[stage] = static_cast<const uint8_t*>(reader.Bytes(static_cast<uint32_t>(item.valueSizes[stage])));
        if (!reader.IsBroken())
            device.SetShadersThreadable(nullptr, item.programs, item.parameters, values);
        return true;
    }
    case kGfxCmdCreateGpuProgramVariant: {
        // The program pointer is read before the number that follows it in the payload. The reply
        // carries no value and only tells the client that the variant has been made.
        void* passProgram = *reader.Item<void*>();
        // The devices make the variant inside the entry; none hands a program back.
        device.CreateGpuProgramThreadable(passProgram, *reader.Item<int32_t>());
        SignalReply();
        return true;
    }
    case kGfxCmdSetMaterialProperties: {
        // The two counts say how much follows: first the entries, then the floats, each block
        // aligned. Both are read before the check, so a break in either keeps the device from
        // being called.
        const GfxMaterialPropertiesItem counts = *reader.Item<GfxMaterialPropertiesItem>();
        const auto entryCount = static_cast<uint32_t>(counts.entryCount);
        const auto valueCount = static_cast<uint32_t>(counts.valueCount);
        const void* entries = reader.GetAligned(entryCount * uint32_t(sizeof(GfxPropertyEntry)));
        const void* values = reader.GetAligned(valueCount * uint32_t(sizeof(float)));
        if (!reader.IsBroken())
            device.SetMaterialProperties(static_cast<const GfxPropertyEntry*>(entries), entryCount,
                                         static_cast<const float*>(values), valueCount);
        return true;
    }
    case kGfxCmdDeleteShaderPassProgram:
        device.DeleteShaderPassProgram(*reader.Item<void*>());
        return true;
    case kGfxCmdRegisterConstantBuffer: {
        const int32_t nameID = *reader.Item<int32_t>();
        device.RegisterConstantBuffer(nameID, *reader.Item<int32_t>());
        return true;
    }
    case kGfxCmdCreateRenderColorSurface: {
        ClientRenderSurface* record = SurfaceRecord(*reader.Item<const void*>());
        const GfxColorSurfaceItem& a = *reader.Item<GfxColorSurfaceItem>();
        record->real.store(device.CreateRenderColorSurface(a.texture, a.width, a.height, a.samples, a.depth,
                                                           a.dimension, a.format, a.flags),
                           std::memory_order_release);
        return true;
    }
    case kGfxCmdCreateRenderDepthSurface: {
        ClientRenderSurface* record = SurfaceRecord(*reader.Item<const void*>());
        const GfxDepthSurfaceItem& a = *reader.Item<GfxDepthSurfaceItem>();
        record->real.store(device.CreateRenderDepthSurface(a.texture, a.width, a.height, a.samples, a.dimension,
                                                           a.depthFormat, a.flags),
                           std::memory_order_release);
        return true;
    }
    case kGfxCmdDestroyRenderSurface: {
        ClientRenderSurface* record = SurfaceRecord(*reader.Item<const void*>());
        // As with combiners, the real surface goes first and then the record, whose last use this
        // is. Render target commands queued earlier have already been performed by now.
        RenderSurfaceHandle real = record->real.load(std::memory_order_acquire);
        device.DestroyRenderSurface(real);
        delete record;
        return true;
    }
    case kGfxCmdDiscardContents: {
        RenderSurfaceHandle real = RealSurface(*reader.Item<const void*>());
        device.DiscardContents(real);
        return true;
    }
    case kGfxCmdSetRenderTargets:
    case kGfxCmdSetRenderTargetsWithFlags: {
        const GfxRenderTargetsItem& item = *reader.Item<GfxRenderTargetsItem>();
        // Every slot gets a surface, including those beyond the colour count. A null record, or
        // one without a real surface, stands for the back buffer's colour surface.
        RenderSurfaceHandle colors[GfxRenderTargetsItem::kColorSlots] = {};
        for (int32_t slot = 0; slot < GfxRenderTargetsItem::kColorSlots; ++slot) {
            colors[slot] = RealSurface(item.colors[slot]);
            if (colors[slot] == nullptr)
                colors[slot] = device.GetBackBufferColorSurface();
        }
        // Depth follows the same rule with the back buffer's depth surface, so the device is not
        // given the null that came out of the lookup.
        RenderSurfaceHandle depth = RealSurface(item.depth);
        if (depth == nullptr)
            depth = device.GetBackBufferDepthSurface();
        // These three are copied because the variant with flags reads one more value behind the
        // item. Only that variant carries it; reading it for the plain command would eat into the
        // next one.
        const int32_t count = item.colorCount, mipLevel = item.mipLevel, cubeFace = item.cubeFace;
        if (code == kGfxCmdSetRenderTargetsWithFlags)
            device.SetRenderTargetsWithFlags(count, colors, depth, mipLevel, cubeFace, *reader.Item<uint32_t>());
        else
            device.SetRenderTargets(count, colors, depth, mipLevel, cubeFace);
        return true;
    }
    case kGfxCmdResolveColorSurface: {
        // The source comes before the destination in the payload, so it gets its own read.
        const void* source = *reader.Item<const void*>();
        device.ResolveColorSurface(RealSurface(source), RealSurface(*reader.Item<const void*>()));
        return true;
    }
    case kGfxCmdResolveDepthIntoTexture: {
        const void* color = *reader.Item<const void*>();
        device.ResolveDepthIntoTexture(RealSurface(color), RealSurface(*reader.Item<const void*>()));
        return true;
    }
    case kGfxCmdSetSurfaceFlags: {
        const GfxSurfaceFlagsItem& item = *reader.Item<GfxSurfaceFlagsItem>();
        device.SetSurfaceFlags(RealSurface(item.surface), item.flags, item.keepMask);
        return true;
    }
    case kGfxCmdUploadTexture2D: {
        // All texture uploads work like this: the item is copied, then its pixel data is read with
        // m_Scratch lent to the reader. The returned pointer may lie in that buffer, which the
        // next command reuses, so it is good for this call only.
        const GfxUploadTexture2DItem a = *reader.Item<GfxUploadTexture2DItem>();
        const uint8_t* data = reader.BufferData(static_cast<uint32_t>(a.dataSize), m_Scratch);
        if (!reader.IsBroken())
            device.UploadTexture2D(a.texture, a.dimension, data, a.dataSize, a.width, a.height, a.format, a.mipCount,
                                   a.uploadFlags, a.skipMipLevels, a.usageMode, a.colorSpace);
        return true;
    }
    case kGfxCmdUploadTextureSubData2D: {
        const GfxUploadSubData2DItem a = *reader.Item<GfxUploadSubData2DItem>();
        const uint8_t* data = reader.BufferData(static_cast<uint32_t>(a.dataSize), m_Scratch);
        if (!reader.IsBroken())
            device.UploadTextureSubData2D(a.texture, data, a.dataSize, a.mipLevel, a.x, a.y, a.width, a.height,
                                          a.format, a.colorSpace);
        return true;
    }
    case kGfxCmdUploadTextureCube: {
        const GfxUploadCubeItem a = *reader.Item<GfxUploadCubeItem>();
        const uint8_t* data = reader.BufferData(static_cast<uint32_t>(a.dataSize), m_Scratch);
        if (!reader.IsBroken())
            device.UploadTextureCube(a.texture, data, a.dataSize, a.faceDataSize, a.size, a.format, a.mipCount,
                                     a.uploadFlags, a.colorSpace);
        return true;
    }
    case kGfxCmdUploadTexture3D: {
        const GfxUpload3DItem a = *reader.Item<GfxUpload3DItem>();
        const uint8_t* data = reader.BufferData(static_cast<uint32_t>(a.dataSize), m_Scratch);
        if (!reader.IsBroken())
            device.UploadTexture3D(a.texture, data, a.dataSize, a.width, a.height, a.depth, a.format, a.mipCount,
                                   a.uploadFlags);
        return true;
    }
    case kGfxCmdDeleteTexture:
        device.DeleteTexture(*reader.Item<int32_t>());
        return true;
    case kGfxCmdQueryValuePair: {
        const GfxQueryValuePairItem& item = *reader.Item<GfxQueryValuePairItem>();
        // The reply carries 1 and 1 if the device leaves the array untouched.
        int32_t values[2] = {1, 1};
        device.QueryValuePair(item.query, values);
        // The first value can be stored relaxed because the second is stored with release order: a
        // reader that acquires the second also sees the first.
        item.reply->values[0].store(values[0], std::memory_order_relaxed);
        item.reply->values[1].store(values[1], std::memory_order_release);
        SignalReply();
        return true;
    }
    case kGfxCmdSubmitDataBlock: {
        const GfxSubmitDataBlockItem a = *reader.Item<GfxSubmitDataBlockItem>();
        // A size of zero means that no data follows the item, so the reader is not asked for any
        // and the device gets null.
        const uint8_t* data =
            a.dataSize != 0 ? reader.BufferData(static_cast<uint32_t>(a.dataSize), m_Scratch) : nullptr;
        if (!reader.IsBroken())
            device.SubmitDataBlock(a.header, data, a.dataSize, a.flags);
        return true;
    }
    case kGfxCmdGrabIntoRenderTexture: {
        const GfxGrabItem& item = *reader.Item<GfxGrabItem>();
        device.GrabIntoRenderTexture(RealSurface(item.color), RealSurface(item.depth), item.x, item.y, item.width,
                                     item.height);
        return true;
    }
    default:
        return false;
    }
}

// Performs frame, timing, ownership and readback commands. Many of them end a wait on the client's
// side, so each signal comes after the work that the client waits for.
bool GfxDeviceWorker::PerformFrame(int32_t code, GfxCommandReader& reader) {
    GfxThreadableDevice& device = *m_RealDevice;
    switch (code) {
    case kGfxCmdBeginFrame:
        device.BeginFrame();
        return true;
    case kGfxCmdEndFrame:
        device.EndFrame();
        return true;
    case kGfxCmdPresentFrame: {
        const GfxPresentHeader header = *reader.Item<GfxPresentHeader>();
        // Only the lowest bit of each header field is tested. If it is set in record, a
        // GfxFrameRecord follows in the stream and is read as part of the call; otherwise nothing
        // follows the header.
        if (header.record & 1)
            device.PresentDeviceFrame(reader.Item<GfxFrameRecord>());
        else
            device.PresentFrame();
        if (header.signal & 1)
            SignalEvent(kPresentEvent);
        // The number comes from the writer's header and is not counted here, so it refers to the
        // client's own numbering of frames.
        m_LastPresentedFrame.store(header.presentCount, std::memory_order_release);
        return true;
    }
    case kGfxCmdFinishRendering:
        // The reply follows only after the device call has returned, so a client that waits for it
        // knows rendering is finished as far as the device reports it.
        device.FinishRendering();
        SignalReply();
        return true;
    case kGfxCmdInsertCPUFence:
        // What was read up to here is released before the count goes up, so whoever waits in
        // WaitOnCPUFence finds that part of the stream given back.
        reader.Release();
        m_FencesPassed.fetch_add(1, std::memory_order_acq_rel);
        return true;
    case kGfxCmdCaptureScreenshot: {
        const GfxCaptureScreenshotItem& item = *reader.Item<GfxCaptureScreenshotItem>();
        // The pixels go straight into memory of the waiting client, which has to stay valid until
        // the reply. The value only says whether it worked, as 1 or 0.
        item.reply->value.store(device.CaptureScreenshot(item.x, item.y, item.width, item.height, item.rgba) ? 1 : 0,
                                std::memory_order_release);
        SignalReply();
        return true;
    }
    case kGfxCmdReadbackImage: {
        const GfxReadbackImageItem& item = *reader.Item<GfxReadbackImageItem>();
        const bool done =
            device.ReadbackImage(*item.image, item.x, item.y, item.width, item.height, item.destX, item.destY);
        item.reply->value.store(done ? 1 : 0, std::memory_order_release);
        SignalReply();
        return true;
    }
    case kGfxCmdSyncHook:
        device.SyncHook(*reader.Item<int32_t>());
        SignalReply();
        return true;
    case kGfxCmdResetFrameStats:
        device.ResetFrameStats();
        return true;
    case kGfxCmdBeginFrameStats:
        device.GetFrameStats().BeginFrameTimer();
        // Notes the total time the reader has waited so far, so that the end command can work out
        // this frame's share. The live queue is asked even inside a list, because that is where
        // the waiting for a writer takes place.
        m_FrameWaitStart = m_LiveQueue->GetReaderWaitTime();
        return true;
    case kGfxCmdEndFrameStats:
        device.GetFrameStats().EndRenderFrameTimer();
        // Waiting for commands is not rendering. If the total wait was 5.0 at the start of the
        // frame and is 5.2 now, 0.2 is taken off the frame's render time.
        device.GetFrameStats().SubtractRenderTime(m_LiveQueue->GetReaderWaitTime() - m_FrameWaitStart);
        return true;
    case kGfxCmdSaveStats:
        device.SaveStats();
        return true;
    case kGfxCmdRestoreStats:
        device.RestoreStats();
        return true;
    case kGfxCmdSynchronizeStats: {
        // Guards m_FrameStats against GetLastFrameStats, which runs on another thread. The
        // device's own figures are only touched on this side.
        MutexLock lock(m_StatsMutex);
        device.GetFrameStats().BeforeCopyForMainThread();
        GfxDeviceStats::CopyDrawStats(m_FrameStats, device.GetFrameStats());
        return true;
    }
    case kGfxCmdQuit:
        // The context goes back with the thread's end, so the device can be destroyed elsewhere.
        if (m_OwnsDevice) {
            // The thread that holds the context has to be the one to give it up, so this is done
            // here and not in the destructor. It is skipped if the client already took the context
            // over.
            device.ReleaseThreadOwnership();
            m_OwnsDevice = false;
        }
        // The loop in ThreadRoutine ends after this command. The reply arrives while the thread is
        // still finishing, so only the wait in the destructor shows that it is gone.
        m_Quit = true;
        SignalReply();
        return true;
    case kGfxCmdReleaseThreadOwnership:
        // The command is named from the client's side: the client lets go, so the worker takes the
        // context. The client must have released it before queuing this, and the reply tells it
        // that the context has changed hands.
        device.AcquireThreadOwnership();
        SetGfxThreadingOwner();
        SignalReply();
        m_OwnsDevice = true;
        return true;
    case kGfxCmdAcquireThreadOwnership:
        // The opposite direction. The client may take the context only after the reply, as until
        // then it can still belong to this thread. m_OwnsDevice then keeps kGfxCmdQuit from
        // releasing it a second time.
        device.ReleaseThreadOwnership();
        SignalReply();
        m_OwnsDevice = false;
        return true;
    case kGfxCmdIssueRenderPluginEvent:
        device.IssueRenderPluginEvent(*reader.Item<int32_t>());
        return true;
    case kGfxCmdReadCapabilities: {
        GfxDeviceCapsValues& values = GetGfxDeviceCaps();
        // This answer is written back through the reader and not through the reply semaphore, so
        // the client must not call WaitForReply for it.
        reader.WriteReplyData(&values, sizeof(GfxDeviceCapsValues));
        return true;
    }
    case kGfxCmdSetCameraPlatformValue:
        device.SetCameraPlatformValue(*reader.Item<int32_t>());
        return true;
    default:
        return false;
    }
}

// Performs commands for vertex and index buffers, display lists and skinning. Buffers are named by
// a cell that the client shares; if its real pointer is null, the payload is still read and only
// the device call is left out.
bool GfxDeviceWorker::PerformBuffers(int32_t code, GfxCommandReader& reader) {
    GfxThreadableDevice& device = *m_RealDevice;
    switch (code) {
    case kGfxCmdVBOConstruct: {
        ThreadedVBOCell* cell = *reader.Item<ThreadedVBOCell*>();
        // Until this has run the cell has no buffer from this command. Later commands for the same
        // cell come behind it in the stream and use what it stored.
        cell->real.store(device.CreateVBO(), std::memory_order_release);
        return true;
    }
    case kGfxCmdVBODestruct: {
        ThreadedVBOCell* cell = *reader.Item<ThreadedVBOCell*>();
        // The cell also holds the copies of vertices and indices, so it is deleted after the real
        // buffer that was given pointers into them.
        device.DeleteVBO(cell->real.load(std::memory_order_relaxed));
        delete cell;
        return true;
    }
    case kGfxCmdVBOUpdateVertexData: {
        GfxVertexDataItem item = *reader.Item<GfxVertexDataItem>();
        // The writer's pointer is not followed; that it is not null only says that bytes come next
        // in the stream. With null, no bytes are read and the null goes on to the buffer. The item
        // is a copy because this pointer is replaced below.
        if (item.data.buffer != nullptr) {
            const uint8_t* data = reader.BufferData(item.data.bufferSize, m_Scratch);
            if (reader.IsBroken())
                return true;
            // The bytes move into the cell because the stream and m_Scratch are soon reused. The
            // buffer thus gets a pointer that stays good after this command, until the cell's next
            // vertex update or its end.
            item.cell->vertices.assign(data, data + item.data.bufferSize);
            item.data.buffer = item.cell->vertices.data();
        }
        if (VBO* real = item.cell->real.load(std::memory_order_relaxed))
            real->UpdateVertexData(item.data);
        return true;
    }
    case kGfxCmdVBOUpdateIndexData: {
        const GfxIndexDataItem item = *reader.Item<GfxIndexDataItem>();
        const uint32_t count = static_cast<uint32_t>(item.indexCount);
        // Indices are 16 bits wide, so 300 of them take 600 bytes. As with vertices, the copy
        // lives in the cell, and IndexBufferData only points at it.
        const uint8_t* data = reader.BufferData(count * 2, m_Scratch);
        if (reader.IsBroken())
            return true;
        item.cell->indices.resize(count);
        std::memcpy(item.cell->indices.data(), data, size_t(count) * 2);
        if (VBO* real = item.cell->real.load(std::memory_order_relaxed))
            real->UpdateIndexData(IndexBufferData{item.cell->indices.data(), count, item.topologies});
        return true;
    }
    case kGfxCmdVBODraw: {
        const GfxDrawVBOItem& item = *reader.Item<GfxDrawVBOItem>();
        if (VBO* real = item.cell->real.load(std::memory_order_relaxed))
            real->DrawVBO(item.bindings, item.firstIndexByte, item.indexCount, item.topology, item.firstVertex,
                          item.vertexCount);
        return true;
    }
    case kGfxCmdVBODrawCustomIndexed: {
        const GfxDrawCustomIndexedItem item = *reader.Item<GfxDrawCustomIndexedItem>();
        const uint32_t count = static_cast<uint32_t>(item.indexCount);
        // The scratch buffer needs its full size before the read, since StreamedData writes
        // through a plain pointer. The indices are used for this one draw and are not kept in the
        // cell.
        m_Scratch.resize(size_t(count) * 2);
        reader.StreamedData(m_Scratch.data(), count * 2);
        VBO* real = item.cell->real.load(std::memory_order_relaxed);
        if (real != nullptr && !reader.IsBroken())
            real->DrawCustomIndexed(item.bindings, reinterpret_cast<const uint16_t*>(m_Scratch.data()), count,
                                    item.topology, item.firstVertex, item.vertexEnd, item.vertexCount);
        return true;
    }
    case kGfxCmdVBORecreate:
        if (VBO* real = (*reader.Item<ThreadedVBOCell*>())->real.load(std::memory_order_relaxed))
            real->Recreate();
        return true;
    case kGfxCmdVBOUnmapVertexStream: {
        // Releasing first gives the writer room to go on. The vertex data behind this item is
        // streamed, so the reader may have to wait for a writer that is itself waiting for space.
        reader.Release();
        const GfxUnmapStreamItem item = *reader.Item<GfxUnmapStreamItem>();
        VBO* real = item.cell->real.load(std::memory_order_relaxed);
        VertexStreamMapping mapping;
        // Mapping is tried only with a real buffer and a device in a valid state. The error below
        // is for a mapping that failed under those conditions; a missing buffer or an invalid
        // device is passed over quietly.
        const bool mapped = real != nullptr && device.IsValidState() && real->MapVertexStream(mapping, item.stream);
        if (real != nullptr && device.IsValidState() && !mapped)
            ReportError(0, "Failed to map vertex stream!");
        // The read takes place even without a mapping, with null as its target, because the bytes
        // are in the stream either way and the next command starts behind them.
        reader.StreamedData(mapped ? mapping.data : nullptr, item.size);
        if (mapped)
            real->UnmapVertexStream(item.stream);
        return true;
    }
    case kGfxCmdVBOSetVertexStreamMode: {
        const GfxStreamModeItem item = *reader.Item<GfxStreamModeItem>();
        if (VBO* real = item.cell->real.load(std::memory_order_relaxed))
            real->SetVertexStreamMode(item.stream, static_cast<VBO::StreamMode>(item.mode));
        return true;
    }
    case kGfxCmdVBOSetIndicesDynamic: {
        const GfxIndicesDynamicItem item = *reader.Item<GfxIndicesDynamicItem>();
        if (VBO* real = item.cell->real.load(std::memory_order_relaxed))
            real->SetIndicesDynamic(item.dynamic != 0);
        return true;
    }
    case kGfxCmdDynamicVBOChunk: {
        // Copies a chunk of dynamic geometry from the stream into memory lent by the device. The
        // item is a copy, since it is still needed after the streamed reads.
        const GfxDynamicChunkItem item = *reader.Item<GfxDynamicChunkItem>();
        DynamicVBO* dynamic = device.GetDynamicVBO();
        void* vertices = nullptr;
        void* indices = nullptr;
        const bool lent = dynamic != nullptr &&
                          dynamic->GetChunk(item.channelMask, item.vertexCount, item.indexCount,
                                            static_cast<DynamicVBO::Kind>(item.renderMode), &vertices, &indices);
        // With 4 vertices of stride 24 and 6 indices, 96 bytes of vertices come first and then 12
        // bytes of indices. If no chunk was lent, both blocks are still read, with null as the
        // target.
        reader.StreamedData(lent ? vertices : nullptr, item.vertexCount * item.stride);
        if (item.indexCount != 0)
            reader.StreamedData(lent ? indices : nullptr, item.indexCount * 2);
        // Only a chunk that was lent is given back, and with the full counts, as both blocks have
        // been written by now.
        if (lent)
            dynamic->ReleaseChunk(item.vertexCount, item.indexCount);
        return true;
    }
    case kGfxCmdDynamicVBODrawChunk: {
        // Draws what the last chunk command filled in, so the two have to follow each other in the
        // stream.
        const VertexChannelBindings bindings = *reader.Item<VertexChannelBindings>();
        if (DynamicVBO* dynamic = device.GetDynamicVBO())
            dynamic->DrawChunk(bindings);
        return true;
    }
    case kGfxCmdDisplayListCall: {
        auto* list = static_cast<ThreadedDisplayList*>(const_cast<void*>(*reader.Item<const void*>()));
        // The patch values follow the call in the calling stream, so they are read before the list
        // takes over as the current one.
        list->ReadPatchValues(reader);
        if (reader.IsBroken())
            return true;
        // A call inside a replayed list is that list's, held once per recorded call; this replay
        // takes its own reference for the 10119 that ends it.
        if (!IsReadingLiveQueue())
            list->AddRef();
        // This only puts the list on the stack; its commands are performed by the next calls of
        // RunCommand. Nested lists therefore use up levels of m_MaxDepth and not the thread's call
        // stack.
        PushDisplayList(list);
        return true;
    }
    case kGfxCmdDisplayListEnd:
        PopDisplayList();
        return true;
    case kGfxCmdBeginSkinning:
        device.BeginSkinning(*reader.Item<int32_t>());
        return true;
    case kGfxCmdSkinMesh: {
        // The device's skinning maps stream 0 of the real buffer and skins on the job threads;
        // a mesh past the announced count is dropped there, its memory freed.
        SkinMeshInfo info = *reader.Item<SkinMeshInfo>();
        ThreadedVBOCell* cell = *reader.Item<ThreadedVBOCell*>();
        if (reader.IsBroken())
            return true;
        // Both items have been copied out by now, so the ring space can go back to the writer
        // before the skinning starts.
        reader.Release();
        // Without a target the mesh is not skinned, but its temporary memory came with the command
        // and has to be freed here.
        VBO* target = cell != nullptr ? cell->real.load(std::memory_order_relaxed) : nullptr;
        if (target != nullptr)
            device.SkinMesh(info, target);
        else
            info.FreeTempMemory();
        return true;
    }
    case kGfxCmdEndSkinning:
        device.EndSkinning();
        return true;
    case kGfxCmdDeleteGPUSkinningInfo:
        device.DeleteGPUSkinningInfo(static_cast<GPUSkinningInfo*>(*reader.Item<void*>()));
        return true;
    case kGfxCmdSkinOnGPU: {
        auto* info = static_cast<GPUSkinningInfo*>(*reader.Item<void*>());
        ThreadedVBOCell* cell = *reader.Item<ThreadedVBOCell*>();
        // The flag is one single byte in the stream and not a four-byte integer like most others,
        // so the writer has to put exactly one byte.
        const bool last = *static_cast<const uint8_t*>(reader.Bytes(1)) != 0;
        // The client knows only the cell, so the real buffer is filled in here, right before use.
        // A null cell sets a null destination.
        info->SetDestinationVBO(cell != nullptr ? cell->real.load(std::memory_order_relaxed) : nullptr);
        device.SkinOnGPU(info, last);
        return true;
    }
    case kGfxCmdUpdateSkinSourceData: {
        auto* info = static_cast<GPUSkinningInfo*>(*reader.Item<void*>());
        const void* vertices = *reader.Item<const void*>();
        const auto* influences = static_cast<const BoneInfluence*>(*reader.Item<const void*>());
        // Two pointers and then one byte, read one statement at a time to keep the payload's
        // order.
        const bool dirty = *static_cast<const uint8_t*>(reader.Bytes(1)) != 0;
        device.UpdateSkinSourceData(info, vertices, influences, dirty);
        return true;
    }
    case kGfxCmdUpdateSkinBonePoses: {
        auto* info = static_cast<GPUSkinningInfo*>(*reader.Item<void*>());
        const int32_t count = *reader.Item<int32_t>();
        // A count of 3 is followed by three aligned matrices. With zero or less nothing follows,
        // and the device is still called, with null for the poses.
        const void* poses = count > 0 ? reader.GetAligned(uint32_t(count) * sizeof(Matrix4x4f)) : nullptr;
        if (!reader.IsBroken())
            device.UpdateSkinBonePoses(info, count, static_cast<const Matrix4x4f*>(poses));
        return true;
    }
    default:
        return false;
    }
}

} // namespace Orvex
