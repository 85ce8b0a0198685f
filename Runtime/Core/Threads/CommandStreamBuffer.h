// Runtime/Core/Threads/CommandStreamBuffer.h
#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace Orvex {

class Mutex;
class Semaphore;

// A byte stream from one writer to one reader: a ring shared by two threads that block each other
// only when it is full or empty, a growable single-threaded recording, or a replay of existing
// bytes. Both sides read and write with the same sizes and alignments (powers of two), so they
// compute the same positions and wrap at the same points.
class CommandStreamBuffer {
public:
    enum Mode : int32_t {
        kModeThreaded = 0,
        kModeReadOnly = 1,
        kModeGrowable = 2,
        kModeCallerMemory = 3,
    };

    // One side's progress; 20 bytes, the layout a stream in caller memory keeps at its start.
    struct StreamState {
        uint32_t position;
        uint32_t limit;
        uint32_t wrapCount;
        std::atomic<uint32_t> publishedPosition;
        std::atomic<uint32_t> publishedWrapCount;
    };
    static constexpr uint32_t kCallerMemoryHeaderSize = 2 * sizeof(StreamState);

    CommandStreamBuffer();
    ~CommandStreamBuffer();
    CommandStreamBuffer(const CommandStreamBuffer&) = delete;
    CommandStreamBuffer& operator=(const CommandStreamBuffer&) = delete;

    bool Create(Mode mode, uint32_t size);
    bool CreateInCallerMemory(Mode mode, uint32_t size, void* memory);
    void OpenForReading(const void* data, uint32_t size);
    void Destroy();
    void Reset();

    void* GetBuffer() const { return m_Buffer; }
    uint32_t GetCurrentSize() const;
    uint32_t GetBufferSize() const { return m_BufferSize; }
    Mode GetMode() const { return m_Mode; }
    // Seconds each side has spent blocked; read by that side, or once both sides have stopped.
    double GetReaderWaitTime() const { return m_ReaderWaitTime; }
    double GetWriterWaitTime() const { return m_WriterWaitTime; }
    // Set once a read could not be served: past the end of the data, or larger than the ring.
    bool HasReadError() const { return m_ReadError; }

    // Writer side. Null when the write is refused (read-only stream, item larger than the ring,
    // growth failed); nothing is then written.
    void* GetWriteDataPointer(uint32_t size, uint32_t alignment) {
        uint32_t start = AlignUp(m_Writer->position, alignment);
        uint32_t end = start + size;
        if ((end > m_Writer->limit || end < start) && !HandleWriteOverflow(start, end))
            return nullptr;
        m_Writer->position = end;
        return m_Buffer + start;
    }
    template <typename T>
    void WriteValue(const T& value, uint32_t alignment = 4) {
        if (void* destination = GetWriteDataPointer(sizeof(T), alignment))
            std::memcpy(destination, &value, sizeof(T));
    }
    void WriteSubmitData();
    void WriteStreamingData(const void* data, uint32_t size, uint32_t alignment, uint32_t chunkSize);
    bool HandleWriteOverflow(uint32_t& start, uint32_t& end);
    void WakeReader();

    // Reader side. Null when the read cannot be served; the error flag is then set.
    const void* GetReadDataPointer(uint32_t size, uint32_t alignment) {
        uint32_t start = AlignUp(m_Reader->position, alignment);
        uint32_t end = start + size;
        if ((end > m_Reader->limit || end < start) && !HandleReadOverflow(start, end))
            return nullptr;
        m_Reader->position = end;
        return m_Buffer + start;
    }
    // A value that cannot be served reads as zero.
    template <typename T>
    T ReadValue(uint32_t alignment = 4) {
        T value;
        if (const void* source = GetReadDataPointer(sizeof(T), alignment))
            std::memcpy(&value, source, sizeof(T));
        else
            std::memset(&value, 0, sizeof(T));
        return value;
    }
    void ReadReleaseData();
    void ReadStreamingData(void* data, uint32_t size, uint32_t alignment, uint32_t chunkSize);
    bool HandleReadOverflow(uint32_t& start, uint32_t& end);
    void WakeWriter();

private:
    static uint32_t AlignUp(uint32_t value, uint32_t alignment) {
        return (value + alignment - 1) & ~(alignment - 1);
    }

    bool CreateSynchronisation();
    void ClearStates();
    bool Grow(uint32_t start, uint32_t end);
    bool RefuseRead(const char* message);
    bool WaitForRingSpace(bool isWriter, uint32_t& start, uint32_t& end);
    void Publish(StreamState& state);
    void WakeSide(std::atomic<int32_t>& waiting, Semaphore* wake);

    Mode m_Mode = kModeReadOnly;
    uint8_t* m_Buffer = nullptr;
    uint32_t m_BufferSize = 0;
    bool m_OwnsBuffer = false;
    bool m_ReadError = false;
    StreamState* m_Reader = &m_ReaderState;
    StreamState* m_Writer = &m_WriterState;
    Mutex* m_Mutex = nullptr;
    Semaphore* m_WriterWake = nullptr;
    Semaphore* m_ReaderWake = nullptr;
    // Each side bumps its own state on every item and checks the other's waiting flag on every
    // submit or release; separate cache lines keep the two threads from stealing each other's.
    static constexpr size_t kCacheLineSize = 64;
    alignas(kCacheLineSize) StreamState m_ReaderState{};
    alignas(kCacheLineSize) StreamState m_WriterState{};
    alignas(kCacheLineSize) std::atomic<int32_t> m_WriterWaiting{0};
    alignas(kCacheLineSize) std::atomic<int32_t> m_ReaderWaiting{0};
    double m_ReaderWaitTime = 0.0;
    double m_WriterWaitTime = 0.0;
};

} // namespace Orvex
