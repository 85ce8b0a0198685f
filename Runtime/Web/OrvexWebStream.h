#pragma once
#include "Runtime/Core/Threads/Mutex.h"
#include "Runtime/Core/Threads/Semaphore.h"
#include "Runtime/Core/Threads/Thread.h"
#include "Runtime/Web/WebContainerHeader.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>

namespace Orvex {

class FileStream;

// A downloading web container: the request feeds every received byte on the main thread, a worker
// of the stream's own turns the body into named files (in memory, or into the disk cache when a
// cache URL is given), and once per frame the main thread learns how many levels are usable.
// Owners hold it by reference count; the last Release destroys it.
class OrvexWebStream {
public:
    static constexpr size_t kChunkSize = 0x20000;

    // A null or empty cache URL keeps the files in memory. Starts the worker; count 0.
    OrvexWebStream(const char* cacheURL, int32_t cacheVersion, uint32_t expectedCrc);
    OrvexWebStream(const OrvexWebStream&) = delete;
    OrvexWebStream& operator=(const OrvexWebStream&) = delete;

    void Retain();
    // Any thread; destroys the stream when this was the last reference.
    void Release();

    // Main thread. May wait while the worker is nine chunks behind; drops the bytes once the
    // stream has failed.
    void Feed(const uint8_t* bytes, size_t length, bool finished);

    // Failed, or usable: enough levels in, and with a CRC to check, the whole body handled.
    bool IsDone() const;
    bool HasFailed() const { return m_Failed.load(std::memory_order_acquire); }
    // The worker has dealt with the whole body (finished, or ended on a length error).
    bool IsFinished() const { return m_Done.load(std::memory_order_acquire); }
    std::string GetError() const;
    // Whether the files go to the disk cache; false after the fall-back to memory.
    bool IsCached() const;
    // The container's complete file size, 0 until the worker has read the header.
    uint32_t GetCompleteFileSize() const;
    uint32_t GetLevelsComplete() const { return m_LevelsComplete.load(std::memory_order_acquire); }
    uint32_t GetBodyBytesProcessed() const { return m_BodyBytesProcessed.load(std::memory_order_acquire); }
    // The worker waits with no whole chunk queued: what is queued, if anything, is a partial chunk
    // that stays until the download ends.
    bool IsWorkerIdle() const;
    // Workers of streams in the process that have not ended yet.
    static int32_t CountRunningWorkers();
    void SetWorkerPriority(int32_t priority) { m_Worker.SetPriority(priority); }

    // The files once the worker has made them; read them after IsFinished.
    FileStream* GetFileStream() const;
    int32_t GetAssetBundleID() const { return m_AssetBundleID; }
    void SetAssetBundleID(int32_t instanceID) { m_AssetBundleID = instanceID; }

    // Waits for the worker to end, then updates the progress.
    void WaitAndUpdate();
    // Main thread, under the stream-list lock.
    void UpdateProgress();

private:
    friend class WebStreamList;
    friend class WebChunkPool;

    struct Chunk {
        size_t length;
        uint8_t* buffer;
    };

    ~OrvexWebStream();

    // Ends the worker at its next look at the queue.
    void RequestStop();
    static void* ThreadMain(void* stream);
    void RunWorker();
    bool ProcessChunk(const uint8_t* bytes, size_t length);
    const uint8_t* ConsumeWebContainerHeader(const uint8_t* bytes, size_t& length);
    bool CreateFileStream();
    // Replaces the disk-cached file stream by an in-memory one and writes the bytes to it.
    bool FallBackToMemory(const uint8_t* bytes, size_t length);
    // Takes the file stream's error as the stream's and aborts it; false.
    bool FailFromFileStream();
    bool CheckLength();
    void Finish();
    void Fail(const std::string& error);
    bool TakeFirstChunk(bool downloadFinished, Chunk& chunk, bool& queueEmpty);
    // The last queued chunk while it has room, else a fresh buffer; false when none can be had.
    bool TakeChunkToFill(Chunk& chunk);
    uint32_t CountCompleteLevels(uint64_t processed) const;

    OrvexWebStream* m_Previous = nullptr;
    OrvexWebStream* m_Next = nullptr;
    std::atomic<int32_t> m_OutstandingChunks{0};
    std::string m_CacheURL;
    int32_t m_CacheVersion;
    std::atomic<uint32_t> m_LevelsComplete{0};
    int32_t m_ReferenceCount = 0;
    std::atomic<uint32_t> m_BodyBytesProcessed{0};
    int32_t m_AssetBundleID = 0;
    uint32_t m_ExpectedCrc;
    std::atomic<bool> m_Ready{false};
    std::atomic<bool> m_HeaderConsumed{false};
    std::atomic<bool> m_StopRequested{false};
    std::atomic<bool> m_DownloadFinished{false};
    std::atomic<bool> m_Done{false};
    std::atomic<bool> m_Failed{false};
    mutable Mutex m_ErrorLock;
    std::string m_Error;
    WebContainerHeader m_Header;
    Thread m_Worker;
    std::unique_ptr<FileStream> m_FileStream;
    std::deque<Chunk> m_ChunkQueue;
    // Under the queue lock: set when the worker found no whole chunk, cleared when it takes one.
    bool m_WorkerWaiting = false;
    mutable Mutex m_QueueLock;
    // The worker waits for a full chunk, the end of the download or a stop; the feeder, holding
    // nine chunks, for one to come back or the stream to fail. Each event signals once.
    Semaphore m_WorkerWake;
    Semaphore m_FeederWake;
};

// Once per frame, from the player loop's download step: every listed stream's progress.
void UpdateAllWebStreams();

} // namespace Orvex
