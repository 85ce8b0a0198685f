#include "Runtime/Core/Threads/CommandStreamBuffer.h"

#include "Runtime/Core/Memory/Allocation.h"
#include "Runtime/Core/Threads/Mutex.h"
#include "Runtime/Core/Threads/Semaphore.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Core/Utilities/MonotonicClock.h"

#include <algorithm>
#include <new>

namespace Orvex {

namespace {

constexpr uint32_t kStreamingChunkMarker = 1234;
constexpr uint32_t kBufferAlignment = 16;
// A growable stream grows by at least this much, so a recording of small items reallocates rarely.
constexpr uint32_t kGrowStep = 8192;

static_assert(sizeof(CommandStreamBuffer::StreamState) == 20, "caller memory keeps 20-byte states");

void ClearState(CommandStreamBuffer::StreamState& state) {
    state.position = 0;
    state.limit = 0;
    state.wrapCount = 0;
    state.publishedPosition.store(0, std::memory_order_relaxed);
    state.publishedWrapCount.store(0, std::memory_order_relaxed);
}

// The writer may fill the rest of a lap the reader has already entered, and only up to the reader
// when it is one lap ahead; the reader may read up to the writer in the same lap and to the end
// of the buffer when the writer is one lap ahead. Anything else leaves no room.
uint32_t RingLimit(bool isWriter, uint32_t wrapCount, uint32_t otherPosition, uint32_t otherWrapCount,
                   uint32_t bufferSize) {
    if (otherWrapCount == wrapCount)
        return isWriter ? bufferSize : otherPosition;
    if (isWriter && wrapCount == otherWrapCount + 1)
        return otherPosition;
    if (!isWriter && otherWrapCount == wrapCount + 1)
        return bufferSize;
    return 0;
}

bool IsCreatableMode(CommandStreamBuffer::Mode mode) {
    if (mode == CommandStreamBuffer::kModeThreaded || mode == CommandStreamBuffer::kModeReadOnly ||
        mode == CommandStreamBuffer::kModeGrowable)
        return true;
    // A ring over caller memory has no lock or semaphores, yet a ring's overflow path needs both.
    if (mode == CommandStreamBuffer::kModeCallerMemory)
        ReportError(0, "Command stream mode 3 has no synchronisation and cannot be created");
    else
        ReportErrorFormat(0, "Unknown command stream mode %d\n", static_cast<int>(mode));
    return false;
}

// A zero chunk would never advance; a chunk whose padded length overflows cannot be placed.
bool IsUsableChunkSize(uint32_t size, uint32_t alignment, uint32_t chunkSize) {
    if (size == 0 || (chunkSize != 0 && ((chunkSize + alignment - 1) & ~(alignment - 1)) >= chunkSize))
        return true;
    ReportErrorFormat(0, "Command stream cannot stream %u bytes in chunks of %u\n", size, chunkSize);
    return false;
}

} // namespace

CommandStreamBuffer::CommandStreamBuffer() = default;

CommandStreamBuffer::~CommandStreamBuffer() {
    Destroy();
}

bool CommandStreamBuffer::Create(Mode mode, uint32_t size) {
    if (!IsCreatableMode(mode))
        return false;
    Destroy();
    if (size != 0) {
        m_Buffer = static_cast<uint8_t*>(ORVEX_MALLOC_ALIGNED(kMemUtility, size, kBufferAlignment));
        if (m_Buffer == nullptr)
            return false;
    }
    m_Mode = mode;
    m_OwnsBuffer = true;
    m_BufferSize = size;
    m_Writer->limit = size;
    return mode != kModeThreaded || CreateSynchronisation();
}

bool CommandStreamBuffer::CreateInCallerMemory(Mode mode, uint32_t size, void* memory) {
    if (!IsCreatableMode(mode))
        return false;
    if (memory == nullptr || size < kCallerMemoryHeaderSize) {
        ReportErrorFormat(0, "Command stream needs at least %u bytes of caller memory, got %u\n",
                          kCallerMemoryHeaderSize, memory == nullptr ? 0u : size);
        return false;
    }
    if (reinterpret_cast<uintptr_t>(memory) % alignof(StreamState) != 0) {
        ReportError(0, "Command stream caller memory is not aligned for its states");
        return false;
    }
    Destroy();
    uint8_t* bytes = static_cast<uint8_t*>(memory);
    m_Mode = mode;
    m_Reader = new (bytes) StreamState{};
    m_Writer = new (bytes + sizeof(StreamState)) StreamState{};
    m_Buffer = bytes + kCallerMemoryHeaderSize;
    m_BufferSize = size - kCallerMemoryHeaderSize;
    m_Writer->limit = m_BufferSize;
    return mode != kModeThreaded || CreateSynchronisation();
}

void CommandStreamBuffer::OpenForReading(const void* data, uint32_t size) {
    Destroy();
    // Read-only streams never write through the buffer pointer.
    m_Buffer = static_cast<uint8_t*>(const_cast<void*>(data));
    m_BufferSize = size;
    m_Reader->limit = size;
}

void CommandStreamBuffer::Destroy() {
    if (m_OwnsBuffer)
        ORVEX_FREE(kMemUtility, m_Buffer);
    ORVEX_DELETE(m_Mutex, kMemUtility);
    ORVEX_DELETE(m_WriterWake, kMemUtility);
    ORVEX_DELETE(m_ReaderWake, kMemUtility);
    m_Mutex = nullptr;
    m_WriterWake = nullptr;
    m_ReaderWake = nullptr;
    m_Mode = kModeReadOnly;
    m_Buffer = nullptr;
    m_BufferSize = 0;
    m_OwnsBuffer = false;
    m_Reader = &m_ReaderState;
    m_Writer = &m_WriterState;
    ClearStates();
    m_WriterWaiting.store(0, std::memory_order_relaxed);
    m_ReaderWaiting.store(0, std::memory_order_relaxed);
    m_ReaderWaitTime = 0.0;
    m_WriterWaitTime = 0.0;
}

void CommandStreamBuffer::Reset() {
    ClearStates();
    m_Writer->limit = m_BufferSize;
}

void CommandStreamBuffer::ClearStates() {
    ClearState(*m_Reader);
    ClearState(*m_Writer);
    m_ReadError = false;
}

bool CommandStreamBuffer::CreateSynchronisation() {
    m_Mutex = ORVEX_NEW(Mutex, kMemUtility);
    m_WriterWake = ORVEX_NEW(Semaphore, kMemUtility);
    m_ReaderWake = ORVEX_NEW(Semaphore, kMemUtility);
    if (m_Mutex != nullptr && m_WriterWake != nullptr && m_ReaderWake != nullptr)
        return true;
    // A ring without all three would fail on its first overflow instead.
    Destroy();
    return false;
}

uint32_t CommandStreamBuffer::GetCurrentSize() const {
    return m_Mode == kModeGrowable ? m_Writer->position : m_BufferSize;
}

void CommandStreamBuffer::WriteSubmitData() {
    Publish(*m_Writer);
    WakeReader();
}

void CommandStreamBuffer::ReadReleaseData() {
    Publish(*m_Reader);
    WakeWriter();
}

void CommandStreamBuffer::Publish(StreamState& state) {
    // A new wrap count goes out together with its position, so the other side never pairs it with
    // a position of the previous lap; only threaded streams wrap, and they have the lock.
    if (state.wrapCount == state.publishedWrapCount.load(std::memory_order_relaxed)) {
        state.publishedPosition.store(state.position, std::memory_order_seq_cst);
        return;
    }
    MutexLock lock(*m_Mutex);
    state.publishedPosition.store(state.position, std::memory_order_seq_cst);
    state.publishedWrapCount.store(state.wrapCount, std::memory_order_seq_cst);
}

void CommandStreamBuffer::WakeReader() {
    WakeSide(m_ReaderWaiting, m_ReaderWake);
}

void CommandStreamBuffer::WakeWriter() {
    WakeSide(m_WriterWaiting, m_WriterWake);
}

void CommandStreamBuffer::WakeSide(std::atomic<int32_t>& waiting, Semaphore* wake) {
    // Only the thread that takes the flag down signals, so each wait gets one wake-up. The plain
    // load first keeps the flag's cache line shared while nobody waits.
    int32_t expected = 1;
    if (waiting.load(std::memory_order_seq_cst) == 1 &&
        waiting.compare_exchange_strong(expected, 0, std::memory_order_seq_cst))
        wake->Signal();
}

bool CommandStreamBuffer::HandleWriteOverflow(uint32_t& start, uint32_t& end) {
    if (m_Mode == kModeGrowable)
        return Grow(start, end);
    if (m_Mode != kModeThreaded) {
        ReportError(0, "Cannot write to a read-only command stream");
        return false;
    }
    return WaitForRingSpace(true, start, end);
}

bool CommandStreamBuffer::HandleReadOverflow(uint32_t& start, uint32_t& end) {
    if (m_Mode != kModeThreaded) {
        // The replay stops at the end of what was recorded.
        m_Reader->position = m_Reader->limit;
        return RefuseRead("Command stream read past the end of its data");
    }
    return WaitForRingSpace(false, start, end);
}

bool CommandStreamBuffer::RefuseRead(const char* message) {
    if (!m_ReadError)
        ReportError(0, message);
    m_ReadError = true;
    return false;
}

bool CommandStreamBuffer::Grow(uint32_t start, uint32_t end) {
    // Growing by the item's size alone can stop short of its end once alignment padding precedes
    // it, so the new size always reaches the end.
    const uint64_t grownBy = std::max(uint64_t(end) - start, uint64_t(kGrowStep));
    const uint64_t newSize = std::max(uint64_t(m_BufferSize) + grownBy, uint64_t(end));
    if (end < start || newSize > UINT32_MAX) {
        ReportError(0, "Command stream cannot grow beyond 4 GB");
        return false;
    }
    // Caller memory is never resized: the recording moves to a buffer of the stream's own.
    uint8_t* grown = static_cast<uint8_t*>(ReallocateWithLabel(m_OwnsBuffer ? m_Buffer : nullptr, newSize,
                                                               kBufferAlignment, kMemUtility,
                                                               kAllocateOptionNone, __FILE__, __LINE__));
    if (grown == nullptr)
        return false;
    if (!m_OwnsBuffer && m_BufferSize != 0)
        std::memcpy(grown, m_Buffer, m_BufferSize);
    m_Buffer = grown;
    m_OwnsBuffer = true;
    m_BufferSize = static_cast<uint32_t>(newSize);
    m_Writer->limit = m_BufferSize;
    return true;
}

bool CommandStreamBuffer::WaitForRingSpace(bool isWriter, uint32_t& start, uint32_t& end) {
    // An item larger than the ring would wait for room that never comes.
    if (end < start || end - start > m_BufferSize) {
        if (!isWriter)
            return RefuseRead("Command stream read is larger than its ring");
        ReportError(0, "Command stream write is larger than its ring");
        return false;
    }
    StreamState& self = isWriter ? *m_Writer : *m_Reader;
    const StreamState& other = isWriter ? *m_Reader : *m_Writer;
    std::atomic<int32_t>& waiting = isWriter ? m_WriterWaiting : m_ReaderWaiting;
    Semaphore* wake = isWriter ? m_WriterWake : m_ReaderWake;
    double& waitTime = isWriter ? m_WriterWaitTime : m_ReaderWaitTime;

    m_Mutex->Lock();
    if (end > m_BufferSize) {
        end -= start;
        start = 0;
        self.position = 0;
        ++self.wrapCount;
    }
    for (;;) {
        const uint32_t seenPosition = other.publishedPosition.load(std::memory_order_seq_cst);
        const uint32_t seenWrapCount = other.publishedWrapCount.load(std::memory_order_seq_cst);
        self.limit = RingLimit(isWriter, self.wrapCount, seenPosition, seenWrapCount, m_BufferSize);
        if (end <= self.limit)
            break;
        waiting.fetch_add(1, std::memory_order_seq_cst);
        m_Mutex->Unlock();
        // The other side may have moved before it could see the flag; then nobody would signal.
        if (other.publishedPosition.load(std::memory_order_seq_cst) != seenPosition ||
            other.publishedWrapCount.load(std::memory_order_seq_cst) != seenWrapCount)
            WakeSide(waiting, wake);
        // The other side may itself be waiting for what this side has already published.
        if (isWriter)
            WakeReader();
        else
            WakeWriter();
        const double waitStart = GetMonotonicTimeSeconds();
        wake->Wait();
        waitTime += GetMonotonicTimeSeconds() - waitStart;
        m_Mutex->Lock();
    }
    m_Mutex->Unlock();
    return true;
}

void CommandStreamBuffer::WriteStreamingData(const void* data, uint32_t size, uint32_t alignment,
                                             uint32_t chunkSize) {
    if (!IsUsableChunkSize(size, alignment, chunkSize))
        return;
    WriteValue<uint32_t>(size, 4);
    const uint8_t* bytes = static_cast<const uint8_t*>(data);
    for (uint32_t offset = 0; offset < size;) {
        const uint32_t length = std::min(chunkSize, size - offset);
        if (void* destination = GetWriteDataPointer(AlignUp(length, alignment), alignment))
            std::memcpy(destination, bytes + offset, length);
        WriteValue<uint32_t>(kStreamingChunkMarker, 4);
        WriteSubmitData();
        offset += length;
    }
    WriteSubmitData();
}

void CommandStreamBuffer::ReadStreamingData(void* data, uint32_t size, uint32_t alignment,
                                            uint32_t chunkSize) {
    if (!IsUsableChunkSize(size, alignment, chunkSize))
        return;
    GetReadDataPointer(sizeof(uint32_t), 4);
    uint8_t* bytes = static_cast<uint8_t*>(data);
    for (uint32_t offset = 0; offset < size;) {
        const uint32_t length = std::min(chunkSize, size - offset);
        const void* source = GetReadDataPointer(AlignUp(length, alignment), alignment);
        if (bytes != nullptr && source != nullptr)
            std::memcpy(bytes + offset, source, length);
        else if (bytes != nullptr)
            std::memset(bytes + offset, 0, length);
        GetReadDataPointer(sizeof(uint32_t), 4);
        ReadReleaseData();
        offset += length;
    }
}

} // namespace Orvex
