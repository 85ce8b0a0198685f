/*
 * Carries a download from the thread that receives it to a FileStream, through a queue of pooled
 * chunks and one worker thread per stream. Feed fills chunks; the worker takes them in order,
 * strips the container header from the first and writes the rest to a stream chosen by compression
 * and caching. UpdateProgress compares the bytes processed with the level ends in the header and
 * publishes how many levels are complete and whether the content is ready. The queue and the error
 * text have a lock each, while the stream list's lock guards the reference count, the cache URL
 * and the file stream pointer.
 */
#include "Runtime/Web/OrvexWebStream.h"

#include "Runtime/Core/Utilities/Format.h"
#include "Runtime/Web/CompressedFileStreamDiskCache.h"
#include "Runtime/Web/CompressedFileStreamMemory.h"
#include "Runtime/Web/UncompressedFileStreamDiskCache.h"
#include "Runtime/Web/WebBodyLimit.h"
#include "Runtime/Web/WebChunkPool.h"
#include "Runtime/Web/WebStreamList.h"

#include <algorithm>
#include <cstring>

namespace Orvex {
namespace {

std::atomic<int32_t> g_RunningWorkers{0};

} // namespace

OrvexWebStream::OrvexWebStream(const char* cacheURL, int32_t cacheVersion, uint32_t expectedCrc)
    : m_CacheURL(cacheURL != nullptr ? cacheURL : ""), m_CacheVersion(cacheVersion),
      m_ExpectedCrc(expectedCrc) {
    m_Worker.SetName("OrvexWebStream");
    m_Worker.Run(&OrvexWebStream::ThreadMain, this);
    WebStreamList::Append(*this);
}

OrvexWebStream::~OrvexWebStream() {
    RequestStop();
    // The worker uses the file stream, the queue and the chunks, so it must have exited before any
    // of them is torn down.
    m_Worker.WaitForExit(true);
    m_FileStream.reset();
    for (const Chunk& chunk : m_ChunkQueue)
        WebChunkPool::Return(*this, chunk.buffer);
    // Release or UpdateProgress may have taken the stream off the list already, so Remove has to
    // accept one that is not there.
    WebStreamList::Remove(*this);
}

void OrvexWebStream::Retain() {
    MutexLock lock(WebStreamList::GetLock());
    ++m_ReferenceCount;
}

void OrvexWebStream::Release() {
    bool last = false;
    {
        // The last count and the removal from the list happen under one lock, so nobody walking
        // the list under it can pick up a stream about to be deleted.
        MutexLock lock(WebStreamList::GetLock());
        last = m_ReferenceCount <= 1;
        --m_ReferenceCount;
        if (last)
            WebStreamList::Remove(*this);
    }
    // The worker takes the list lock, so it is joined outside it.
    if (last)
        delete this;
}

// A partly filled last chunk is taken off the queue while Feed adds to it, so the worker cannot
// grab it halfway; Feed then puts it back at the end. Byte order therefore depends on a single
// feeding thread.
bool OrvexWebStream::TakeChunkToFill(Chunk& chunk) {
    {
        MutexLock lock(m_QueueLock);
        if (!m_ChunkQueue.empty() && m_ChunkQueue.back().length < kChunkSize) {
            chunk = m_ChunkQueue.back();
            m_ChunkQueue.pop_back();
            return true;
        }
    }
    chunk = Chunk{0, WebChunkPool::Acquire(*this)};
    return chunk.buffer != nullptr;
}

void OrvexWebStream::Feed(const uint8_t* bytes, size_t length, bool finished) {
    Chunk chunk{0, nullptr};
    // Bytes after a failure have nowhere to go.
    while (length > 0 && !HasFailed() && TakeChunkToFill(chunk)) {
        const size_t copied = std::min(kChunkSize - chunk.length, length);
        std::memcpy(chunk.buffer + chunk.length, bytes, copied);
        chunk.length += copied;
        bytes += copied;
        length -= copied;
        {
            MutexLock lock(m_QueueLock);
            m_ChunkQueue.push_back(chunk);
        }
        // A partial chunk needs no signal, because the worker leaves it queued until the download
        // ends.
        if (chunk.length == kChunkSize)
            m_WorkerWake.Signal();
    }
    if (finished) {
        // Set after the last bytes are queued, so a worker that sees the flag and then looks at
        // the queue misses nothing.
        m_DownloadFinished.store(true, std::memory_order_release);
        m_WorkerWake.Signal();
    }
}

bool OrvexWebStream::IsDone() const {
    // A failure counts as done, so that callers waiting for the end do not wait forever.
    if (HasFailed())
        return true;
    // The CRC can only be checked over the whole body, so with one expected, complete levels alone
    // are not enough.
    if (m_ExpectedCrc != 0 && !IsFinished())
        return false;
    return m_Ready.load(std::memory_order_acquire);
}

std::string OrvexWebStream::GetError() const {
    MutexLock lock(m_ErrorLock);
    return m_Error;
}

bool OrvexWebStream::IsCached() const {
    MutexLock lock(WebStreamList::GetLock());
    return !m_CacheURL.empty();
}

uint32_t OrvexWebStream::GetCompleteFileSize() const {
    // Until the flag is set the worker may still be parsing m_Header. The acquire load pairs with
    // the release store in ConsumeWebContainerHeader.
    return m_HeaderConsumed.load(std::memory_order_acquire) ? m_Header.completeFileSize : 0;
}

FileStream* OrvexWebStream::GetFileStream() const {
    MutexLock lock(WebStreamList::GetLock());
    return m_FileStream.get();
}

void OrvexWebStream::Fail(const std::string& error) {
    {
        MutexLock lock(m_ErrorLock);
        if (m_Error.empty())
            m_Error = error;
    }
    // Stored after the text, so a thread that sees the flag also finds the message.
    m_Failed.store(true, std::memory_order_release);
    m_FeederWake.Signal();
}

void OrvexWebStream::RequestStop() {
    m_StopRequested.store(true, std::memory_order_release);
    m_WorkerWake.Signal();
}

void* OrvexWebStream::ThreadMain(void* stream) {
    ++g_RunningWorkers;
    static_cast<OrvexWebStream*>(stream)->RunWorker();
    --g_RunningWorkers;
    return nullptr;
}

int32_t OrvexWebStream::CountRunningWorkers() {
    return g_RunningWorkers.load();
}

bool OrvexWebStream::IsWorkerIdle() const {
    MutexLock lock(m_QueueLock);
    // m_WorkerWaiting dates from the worker's last look at the queue. A full chunk or the end of
    // the download since then means it has work, even if it has not woken yet.
    const bool wholeChunkQueued = !m_ChunkQueue.empty() && m_ChunkQueue.front().length == kChunkSize;
    return m_WorkerWaiting && !wholeChunkQueued && !m_DownloadFinished.load(std::memory_order_acquire);
}

bool OrvexWebStream::TakeFirstChunk(bool downloadFinished, Chunk& chunk, bool& queueEmpty) {
    MutexLock lock(m_QueueLock);
    queueEmpty = m_ChunkQueue.empty();
    // While the download runs only full chunks are processed; the last, partial one waits for the end.
    m_WorkerWaiting = queueEmpty || (m_ChunkQueue.front().length < kChunkSize && !downloadFinished);
    if (m_WorkerWaiting)
        return false;
    chunk = m_ChunkQueue.front();
    m_ChunkQueue.pop_front();
    return true;
}

void OrvexWebStream::RunWorker() {
    while (!m_StopRequested.load(std::memory_order_acquire)) {
        // Must be read before the queue. Read afterwards, it could turn true just after the last
        // chunk was queued behind an empty look, and the worker would quit with that chunk
        // unprocessed.
        const bool downloadFinished = m_DownloadFinished.load(std::memory_order_acquire);
        Chunk chunk{0, nullptr};
        bool queueEmpty = false;
        if (!TakeFirstChunk(downloadFinished, chunk, queueEmpty)) {
            if (queueEmpty && downloadFinished) {
                if (CheckLength())
                    Finish();
                return;
            }
            m_WorkerWake.Wait();
            continue;
        }
        const bool processed = ProcessChunk(chunk.buffer, chunk.length);
        // Returned before the result is examined, so a failed chunk goes back to the pool as well.
        WebChunkPool::Return(*this, chunk.buffer);
        if (!processed)
            return;
    }
    // Only a requested stop leads here; the other ways out return inside the loop.
    if (FileStream* fileStream = GetFileStream())
        fileStream->Abort();
}

bool OrvexWebStream::ProcessChunk(const uint8_t* bytes, size_t length) {
    if (!m_HeaderConsumed.load(std::memory_order_relaxed)) {
        // Shortens length by the header as well: a 60-byte header in a 1000-byte chunk leaves 940
        // body bytes. The header is parsed from the first chunk alone and must fit in it.
        bytes = ConsumeWebContainerHeader(bytes, length);
        if (bytes == nullptr)
            return false;
    }
    // Remembered for the fallback below. Only while the stream is new does this chunk hold all the
    // body received so far, so that it can be replayed into memory; later, earlier chunks are
    // already gone.
    const bool created = GetFileStream() == nullptr;
    if (created && !CreateFileStream())
        return false;
    if (length > 0) {
        GetFileStream()->Write(bytes, length);
        if (GetFileStream()->HasError()) {
            // A disk-cached stream that fails at once (no room, a directory past the first piece)
            // leaves the download to memory, uncached.
            if (!created || !IsCached() || !FallBackToMemory(bytes, length))
                return FailFromFileStream();
        }
    }
    m_BodyBytesProcessed.fetch_add(static_cast<uint32_t>(length), std::memory_order_acq_rel);
    return true;
}

bool OrvexWebStream::FailFromFileStream() {
    FileStream* fileStream = GetFileStream();
    // Null when the fallback could not create a stream, in which case CreateFileStream has already
    // recorded the error.
    if (fileStream != nullptr) {
        Fail(fileStream->GetError());
        fileStream->Abort();
    }
    return false;
}

const uint8_t* OrvexWebStream::ConsumeWebContainerHeader(const uint8_t* bytes, size_t& length) {
    if (m_Header.Parse(bytes, bytes + length) != WebContainerHeader::kParsed) {
        Fail(WebContainerHeader::kUnreadableError);
        RequestStop();
        return nullptr;
    }
    length -= m_Header.headerSize;
    m_HeaderConsumed.store(true, std::memory_order_release);
    return bytes + m_Header.headerSize;
}

bool OrvexWebStream::CreateFileStream() {
    std::unique_ptr<FileStream> made;
    MutexLock lock(WebStreamList::GetLock());
    if (m_Header.compressed) {
        if (m_CacheURL.empty())
            made = std::make_unique<CompressedFileStreamMemory>();
        else
            made = std::make_unique<CompressedFileStreamDiskCache>(m_CacheURL, m_CacheVersion);
    } else {
        // A raw body's length is known only from the complete file size.
        const uint32_t complete = m_Header.completeFileSize;
        // Tested before the subtraction, which would wrap to a huge size if the header were the
        // longer one. A complete size of 1000 with a 60-byte header gives a body of 940.
        if (complete == 0 || complete < m_Header.headerSize) {
            Fail("Invalid Orvex Web File (No complete file size for a raw body).");
            return false;
        }
        const uint64_t expected = complete - m_Header.headerSize;
        if (expected > GetMaximumWebBodySize()) {
            Fail(Format("Invalid Orvex Web File (Body of %llu bytes is larger than the limit of %llu).",
                        static_cast<unsigned long long>(expected),
                        static_cast<unsigned long long>(GetMaximumWebBodySize())));
            return false;
        }
        std::unique_ptr<UncompressedFileStream> raw;
        if (m_CacheURL.empty())
            raw = std::make_unique<UncompressedFileStream>();
        else
            raw = std::make_unique<UncompressedFileStreamDiskCache>(m_CacheURL, m_CacheVersion);
        raw->SetExpectedSize(expected);
        made = std::move(raw);
    }
    made->SetExpectedCrc(m_ExpectedCrc);
    // Published last, so other threads never get a stream without its expected size and CRC.
    m_FileStream = std::move(made);
    return true;
}

bool OrvexWebStream::FallBackToMemory(const uint8_t* bytes, size_t length) {
    {
        MutexLock lock(WebStreamList::GetLock());
        m_FileStream->Abort();
        m_FileStream.reset();
        // With the URL empty CreateFileStream picks an in-memory stream, and IsCached turns false,
        // so there is no second fallback. The lock is dropped first because CreateFileStream takes
        // it itself.
        m_CacheURL.clear();
    }
    if (!CreateFileStream())
        return false;
    GetFileStream()->Write(bytes, length);
    return !GetFileStream()->HasError();
}

bool OrvexWebStream::CheckLength() {
    FileStream* fileStream = GetFileStream();
    // A stream that has failed already passes, which keeps its first error and still lets Finish
    // mark it done. A download that never produced a file stream does not pass.
    if (HasFailed() ||
        (fileStream != nullptr && fileStream->GetProcessedSize() == fileStream->GetTotalSize()))
        return true;
    Fail("Bad file length.");
    m_Done.store(true, std::memory_order_release);
    if (fileStream != nullptr)
        fileStream->Abort();
    return false;
}

void OrvexWebStream::Finish() {
    FileStream* fileStream = GetFileStream();
    if (fileStream != nullptr) {
        fileStream->Finish();
        if (fileStream->HasError())
            Fail(fileStream->GetError());
    }
    // Set after any error is recorded, so whoever sees the stream finished also sees that it
    // failed.
    m_Done.store(true, std::memory_order_release);
}

uint32_t OrvexWebStream::CountCompleteLevels(uint64_t processed) const {
    uint32_t count = 0;
    // Level ends of 100, 250 and 400 with 300 bytes processed give 2. Counting stops at the first
    // incomplete level, even if a later one has a smaller end.
    while (count < m_Header.levels.size() && m_Header.levels[count].second <= processed)
        ++count;
    return count;
}

void OrvexWebStream::UpdateProgress() {
    MutexLock lock(WebStreamList::GetLock());
    FileStream* fileStream = m_FileStream.get();
    if (HasFailed() || fileStream == nullptr)
        return;
    const uint32_t complete = CountCompleteLevels(fileStream->GetProcessedSize());
    // Levels that end past the whole body (a damaged level end or LZMA size) would never come.
    if (IsFinished() && complete < m_Header.levels.size()) {
        Fail("Invalid Orvex Web File (A level ends past the body).");
        WebStreamList::Remove(*this);
        return;
    }
    const bool ready = m_Ready.load(std::memory_order_relaxed);
    // With no level needed, readiness still waits for one update that finds the directory.
    if (complete == GetLevelsComplete() && (ready || complete < m_Header.levelsBeforeReady))
        return;
    const int32_t kind = fileStream->GetKind();
    if (kind == FileStream::kCompressedMemory || kind == FileStream::kRawMemory) {
        // If the directory has not fully arrived, nothing is published and the next update tries
        // again.
        if (!fileStream->ReadDirectoryFromBlocks(true))
            return;
    } else if (!IsFinished()) {
        // Disk-cached files are offered only once the whole download is finished.
        return;
    }
    // Stored before m_Ready, so a reader that sees the stream ready also sees the matching level
    // count.
    m_LevelsComplete.store(complete, std::memory_order_release);
    m_Ready.store(complete >= m_Header.levelsBeforeReady, std::memory_order_release);
    // No later update could change anything, so the stream leaves the list.
    if (complete == m_Header.levels.size())
        WebStreamList::Remove(*this);
}

void OrvexWebStream::WaitAndUpdate() {
    // Blocks until the worker exits, which takes the end of the download, a failure or a stop
    // request. The update after it then works from final sizes.
    m_Worker.WaitForExit(true);
    UpdateProgress();
}

void UpdateAllWebStreams() {
    WebStreamList::UpdateAll();
}

} // namespace Orvex
