// Device commands through the render-thread queue to a worker on the recording device, against
// memcpy of the same bytes (the bandwidth limit) and a mutex-guarded queue of std::function, the
// usual way of handing calls to another thread; texture data through two ring sizes against one
// memcpy of it.
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "Runtime/GfxDevice/Tests/PropertySheetDouble.h"
#include "Runtime/GfxDevice/Tests/RecordingGfxDevice.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/GfxDevice/VertexChannelBindings.h"
#include "Runtime/GfxDevice/Threaded/GfxCommandItems.h"
#include "Runtime/GfxDevice/Threaded/GfxDeviceClient.h"
#include "Runtime/GfxDevice/Threaded/GfxDeviceWorker.h"

#include <benchmark/benchmark.h>

#include <condition_variable>
#include <cstring>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace Orvex {
namespace {

// The recording device without the text of each call, so that the worker's side costs what a
// device's bookkeeping costs rather than string formatting.
class CountingDevice : public RecordingGfxDevice {
public:
    void SetWorldMatrix(const Matrix4x4f& matrix) override { StoreWorldMatrix(matrix); }
    void SetShadersThreadable(const void*, GpuProgram* const[kShaderStageCount],
                              const GpuProgramParameters* const[kShaderStageCount],
                              const uint8_t* const values[kShaderStageCount]) override {
        // Makes the compiler treat the pointer as used. Index 1 is the stage that
        // BM_ThreadedSetShadersMainThread fills.
        benchmark::DoNotOptimize(values[1]);
    }
    void UploadTexture2D(TextureID, int32_t, const uint8_t* data, int32_t, int32_t, int32_t, int32_t, int32_t,
                         uint32_t, int32_t, int32_t, int32_t) override {
        benchmark::DoNotOptimize(data);
    }
};

std::unique_ptr<GfxDeviceClient> StartClient(uint32_t queueSize) {
    // The factory is installed before the worker is started, so that the real device behind the
    // client is a CountingDevice. FinishClient takes it out again, which keeps one benchmark's
    // factory from reaching the next.
    SetRealGfxDeviceFactory(kGfxRendererMetal,
                            [](bool) -> std::unique_ptr<GfxDevice> { return std::make_unique<CountingDevice>(); });
    auto client = std::make_unique<GfxDeviceClient>(true, queueSize);
    client->StartWorker(kGfxRendererMetal, true, false);
    return client;
}

// Answers how often the render thread had to be woken for the commands sent.
uint64_t FinishClient(std::unique_ptr<GfxDeviceClient>& client) {
    client->SyncHook(0);
    // Read before the reset, which destroys the client through which the worker is reached.
    const uint64_t wakeUps = client->GetWorker()->GetReaderWakeUps();
    client.reset();
    SetRealGfxDeviceFactory(kGfxRendererMetal, nullptr);
    return wakeUps;
}

void ReportWakeUps(benchmark::State& state, uint64_t wakeUps) {
    // Five wake-ups over 20,000 iterations show as 0.25. A run without iterations reports 0
    // instead of dividing by zero.
    state.counters["reader wake-ups per 1,000 commands"] =
        state.iterations() != 0 ? double(wakeUps) * 1000.0 / double(state.iterations()) : 0.0;
}

Matrix4x4f BenchMatrix() {
    Matrix4x4f matrix;
    matrix.SetIdentity();
    matrix.m_Data[12] = 3.0f;
    return matrix;
}

// The bytes of one SetWorldMatrix command: its code and the matrix.
constexpr size_t kWorldMatrixCommandBytes = 4 + sizeof(Matrix4x4f);

void BM_ThreadedSetWorldMatrix(benchmark::State& state) {
    auto client = StartClient(8388608);
    const Matrix4x4f matrix = BenchMatrix();
    for (auto _ : state)
        client->SetWorldMatrix(matrix);
    // The timed loop has ended by now, so commands still queued are finished outside the
    // measurement.
    ReportWakeUps(state, FinishClient(client));
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kWorldMatrixCommandBytes));
}
// Wall time is used because the default CPU time covers the calling thread alone and would leave
// out the time it spends blocked.
BENCHMARK(BM_ThreadedSetWorldMatrix)->UseRealTime();

// The bandwidth limit: each command's item copied into an 8 MiB ring after its code, nothing read.
template <typename Payload>
void CopyIntoRing(benchmark::State& state, const Payload& payload, size_t commandBytes) {
    // The same size as the queue given to the clients that the copy is compared with.
    std::vector<uint8_t> ring(8388608);
    size_t at = 0;
    for (auto _ : state) {
        // Starts over before an item would cross the end. With commands of 68 bytes, 123,361 fit
        // and the next one goes to offset 0 again.
        if (at + commandBytes > ring.size())
            at = 0;
        // The payload lies at the end of its slot, and the bytes in front of it, the code and any
        // padding, are left unwritten. In a 68-byte command a 64-byte payload starts at offset 4.
        std::memcpy(ring.data() + at + commandBytes - sizeof(Payload), &payload, sizeof(Payload));
        at += commandBytes;
        // Makes the compiler carry out each copy, although nothing reads the ring.
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(commandBytes));
}

void BM_SetWorldMatrixBaselineMemcpy(benchmark::State& state) {
    CopyIntoRing(state, BenchMatrix(), kWorldMatrixCommandBytes);
}
BENCHMARK(BM_SetWorldMatrixBaselineMemcpy);

// Calls handed over as closures under one lock, performed by a second thread.
class FunctionQueue {
public:
    FunctionQueue() : m_Thread([this] { Run(); }) {}
    ~FunctionQueue() {
        // An empty function is the signal to stop. It queues behind the earlier calls, so all of
        // them are performed before the join returns.
        Push({});
        m_Thread.join();
    }
    void Push(std::function<void()> call) {
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            m_Calls.push_back(std::move(call));
        }
        // Notifying after the lock is released spares the woken thread from blocking at once on a
        // mutex still held here. Nothing limits the deque, so a push never waits for room.
        m_Ready.notify_one();
    }

private:
    void Run() {
        for (;;) {
            std::unique_lock<std::mutex> lock(m_Mutex);
            // The condition is checked before sleeping and after each wake-up, which covers a push
            // made before the wait began as well as a spurious wake-up.
            m_Ready.wait(lock, [this] { return !m_Calls.empty(); });
            std::function<void()> call = std::move(m_Calls.front());
            m_Calls.pop_front();
            // The call runs without the lock, so pushes can go on meanwhile. It was moved out of
            // the deque first, since another push may change the deque once the lock is gone.
            lock.unlock();
            if (!call)
                return;
            call();
        }
    }
    std::mutex m_Mutex;
    std::condition_variable m_Ready;
    std::deque<std::function<void()>> m_Calls;
    // Declared last because members are built in this order: the thread enters Run at once and
    // uses the mutex, the condition and the deque.
    std::thread m_Thread;
};

// The same calls as closures through the queue, counted as the bytes of the command they replace.
template <typename Call>
void PushThroughFunctionQueue(benchmark::State& state, size_t commandBytes, const Call& call) {
    {
        // Timing stops with the loop. Calls left over are performed when the queue is destroyed at
        // the end of this block, while the objects the caller's closure refers to still exist.
        FunctionQueue queue;
        for (auto _ : state)
            queue.Push(call);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(commandBytes));
}

void BM_SetWorldMatrixBaselineFunctionQueue(benchmark::State& state) {
    CountingDevice device;
    const Matrix4x4f matrix = BenchMatrix();
    // The matrix is copied into the closure, as a command carries its own copy, while the device
    // is held by reference and has to outlive the queue.
    PushThroughFunctionQueue(state, kWorldMatrixCommandBytes, [&device, matrix] { device.SetWorldMatrix(matrix); });
}
BENCHMARK(BM_SetWorldMatrixBaselineFunctionQueue)->UseRealTime();

// The bytes of one draw of a buffer's own indices: its code, padding to the item's pointer, the item.
constexpr size_t kDrawVBOCommandBytes =
    ((4 + alignof(GfxDrawVBOItem) - 1) & ~(alignof(GfxDrawVBOItem) - 1)) + sizeof(GfxDrawVBOItem);

void BM_ThreadedDrawVBO(benchmark::State& state) {
    auto client = StartClient(8388608);
    VBO* buffer = client->CreateVBO();
    const VertexChannelBindings bindings;
    for (auto _ : state)
        buffer->DrawVBO(bindings, 0, 36, 0, 0, 24);
    // The buffer goes back to the client that made it, so this has to come before FinishClient
    // destroys that client.
    client->DeleteVBO(buffer);
    ReportWakeUps(state, FinishClient(client));
    // With a pointer alignment of 8 the code and its padding take (4 + 7) & ~7 = 8 bytes ahead of
    // the item.
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kDrawVBOCommandBytes));
}
BENCHMARK(BM_ThreadedDrawVBO)->UseRealTime();

void BM_DrawVBOBaselineMemcpy(benchmark::State& state) {
    // The null buffer pointer is never followed, because the item is only copied as bytes.
    CopyIntoRing(state, GfxDrawVBOItem{nullptr, VertexChannelBindings(), 0, 36, 0, 0, 24}, kDrawVBOCommandBytes);
}
BENCHMARK(BM_DrawVBOBaselineMemcpy);

void BM_DrawVBOBaselineFunctionQueue(benchmark::State& state) {
    CountingDevice device;
    VBO* buffer = device.CreateVBO();
    const VertexChannelBindings bindings;
    PushThroughFunctionQueue(state, kDrawVBOCommandBytes,
                             [buffer, bindings] { buffer->DrawVBO(bindings, 0, 36, 0, 0, 24); });
    // The queue's thread was joined before PushThroughFunctionQueue returned, so no draw can still
    // be using the buffer.
    device.DeleteVBO(buffer);
}
BENCHMARK(BM_DrawVBOBaselineFunctionQueue)->UseRealTime();

// A pass whose vertex stage has a 256-byte value block of sixteen vectors.
struct BenchPass {
    GpuProgram program;
    GpuProgramParameters table;
};

class BenchPassServices : public PropertySheetDouble {
public:
    bool GetPassProgramParts(void* passProgram, int32_t, GpuProgram*& program, GpuProgramParameters*& parameters,
                             const VertexChannelBindings*&) override {
        // The cast gets back the BenchPass address that the benchmark put into its array of
        // passes. The program and table stay owned by that pass, which has to live until the
        // client is finished.
        auto* pass = static_cast<BenchPass*>(passProgram);
        program = &pass->program;
        parameters = &pass->table;
        return true;
    }
};

void BM_ThreadedSetShadersMainThread(benchmark::State& state) {
    BenchPassServices services;
    BenchPass pass;
    for (int i = 0; i < 16; ++i)
        pass.table.AddVectorParam(i, i, 4, ("_BenchShaderValue" + std::to_string(i)).c_str(), -1, nullptr);
    pass.table.PrepareValues();
    auto client = StartClient(8388608);
    void* passes[GfxDevice::kShaderStageCount] = {nullptr, &pass, nullptr, nullptr, nullptr, nullptr};
    for (auto _ : state)
        client->SetShadersMainThread(passes, nullptr);
    FinishClient(client);
    // With 8-byte pointers the fixed part is 4 + 4 + 96 + 24 = 128 bytes, and the 256 bytes of
    // values bring the command to 384.
    const int64_t commandBytes = 4 + 4 + 12 * int64_t(sizeof(void*)) + 24 + pass.table.GetValuesSize();
    state.SetBytesProcessed(int64_t(state.iterations()) * commandBytes);
    state.counters["valueBytes"] = pass.table.GetValuesSize();
}
BENCHMARK(BM_ThreadedSetShadersMainThread)->UseRealTime();

void BM_ThreadedDrawChunk(benchmark::State& state) {
    auto client = StartClient(8388608);
    DynamicVBO& dynamic = *client->GetDynamicVBO();
    void* vertices = nullptr;
    dynamic.GetChunk(1, 3, 0, DynamicVBO::kTriangles, &vertices, nullptr);
    // Three vertices of 12 bytes each.
    std::memset(vertices, 0, 36);
    // The chunk is filled and released once, ahead of the loop, so an iteration times nothing but
    // the draw of that same chunk.
    dynamic.ReleaseChunk(3, 0);
    const VertexChannelBindings bindings;
    for (auto _ : state)
        dynamic.DrawChunk(bindings);
    FinishClient(client);
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(4 + sizeof(VertexChannelBindings)));
}
BENCHMARK(BM_ThreadedDrawChunk)->UseRealTime();

// Equal to the 2048 x 2048 pixels of 4 bytes that the upload benchmark passes.
constexpr int32_t kTextureBytes = 16 * 1024 * 1024;

void BM_ThreadedTextureUpload(benchmark::State& state) {
    const std::vector<uint8_t> pixels(kTextureBytes, 0x42);
    auto client = StartClient(static_cast<uint32_t>(state.range(0)));
    for (auto _ : state) {
        client->UploadTexture2D(12, 2, pixels.data(), kTextureBytes, 2048, 2048, 4, 1, 0, 0, 0, 0);
        // Syncing in each iteration puts the worker's share of the upload into the measured time,
        // not just the handing over.
        client->SyncHook(0);
    }
    FinishClient(client);
    state.SetBytesProcessed(int64_t(state.iterations()) * kTextureBytes);
}
// Both rings are smaller than the 16 MiB of pixels: the data is two times the larger and 256 times
// the smaller, so it cannot lie in either ring at once.
BENCHMARK(BM_ThreadedTextureUpload)->Arg(8388608)->Arg(65536)->UseRealTime();

void BM_TextureUploadBaselineMemcpy(benchmark::State& state) {
    const std::vector<uint8_t> pixels(kTextureBytes, 0x42);
    std::vector<uint8_t> copy(kTextureBytes);
    for (auto _ : state) {
        std::memcpy(copy.data(), pixels.data(), kTextureBytes);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * kTextureBytes);
}
BENCHMARK(BM_TextureUploadBaselineMemcpy);

} // namespace
} // namespace Orvex
