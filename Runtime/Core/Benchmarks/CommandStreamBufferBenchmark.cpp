// The command stream ring between two threads, against copying the same bytes through a buffer of
// the ring's size on one thread (memcpy bandwidth) and against a mutex-guarded byte queue.
#include "Runtime/Core/Threads/CommandStreamBuffer.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

namespace Orvex {
namespace {

// 16 MiB of items per iteration. Both item sizes divide it exactly: 65,536 items of 256 bytes or
// 4,096 items of 4096 bytes.
constexpr size_t kBytesPerIteration = size_t(16) << 20;
// Control word sent ahead of each item; the readers go on for as long as they see it.
constexpr uint32_t kItemFollows = 1;
constexpr uint32_t kStop = 0;

// Arguments: ring size, item size.
void ApplyRingArguments(benchmark::internal::Benchmark* benchmark) {
    for (int64_t ringSize : {int64_t(8) << 10, int64_t(1) << 20})
        for (int64_t itemSize : {256, 4096})
            benchmark->Args({ringSize, itemSize});
    // Wall-clock time, because part of the work happens on a second thread that the calling
    // thread's CPU time would miss.
    benchmark->UseRealTime()->Unit(benchmark::kMillisecond);
}

void ReportThroughput(benchmark::State& state) {
    // Counts item bytes only; control words are left out, so the benchmarks stay comparable.
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kBytesPerIteration));
}

void BM_CommandStreamRing(benchmark::State& state) {
    const uint32_t ringSize = uint32_t(state.range(0));
    const uint32_t itemSize = uint32_t(state.range(1));
    CommandStreamBuffer stream;
    stream.Create(CommandStreamBuffer::kModeThreaded, ringSize);
    std::vector<uint8_t> source(itemSize, 0x5A);
    std::vector<uint8_t> destination(itemSize);

    // The reader must make the same sequence of reads, with equal sizes and alignment, as the
    // writer makes writes.
    std::thread reader([&] {
        while (stream.ReadValue<uint32_t>() == kItemFollows) {
            std::memcpy(destination.data(), stream.GetReadDataPointer(itemSize, 16), itemSize);
            // Released only after the copy, since the space may then be written again.
            stream.ReadReleaseData();
        }
        stream.ReadReleaseData();
    });
    for (auto _ : state) {
        for (size_t sent = 0; sent < kBytesPerIteration; sent += itemSize) {
            // The control word and its item go out with a single submit, so the reader never gets
            // the word without the item to follow.
            stream.WriteValue<uint32_t>(kItemFollows);
            std::memcpy(stream.GetWriteDataPointer(itemSize, 16), source.data(), itemSize);
            stream.WriteSubmitData();
        }
    }
    // Sent once after the timed loop; without it the reader would go on waiting and join would not
    // return.
    stream.WriteValue<uint32_t>(kStop);
    stream.WriteSubmitData();
    // Joined before destination and the wait times are read, so the reader no longer touches them.
    reader.join();
    benchmark::DoNotOptimize(destination.data());
    ReportThroughput(state);
    state.counters["writer_wait_s"] = stream.GetWriterWaitTime();
    state.counters["reader_wait_s"] = stream.GetReaderWaitTime();
}
BENCHMARK(BM_CommandStreamRing)->Apply(ApplyRingArguments);

// The ring's two copies with no second thread and no synchronisation: the bandwidth ceiling.
void BM_MemcpyThroughBuffer(benchmark::State& state) {
    const size_t ringSize = size_t(state.range(0));
    const size_t itemSize = size_t(state.range(1));
    std::vector<uint8_t> ring(ringSize);
    std::vector<uint8_t> source(itemSize, 0x5A);
    std::vector<uint8_t> destination(itemSize);
    size_t offset = 0;
    for (auto _ : state) {
        for (size_t sent = 0; sent < kBytesPerIteration; sent += itemSize) {
            // An item is never split: if it does not fit in the rest, it starts again at 0. With
            // 8192 and 4096 bytes the offsets alternate between 0 and 4096. Items must not be
            // larger than the ring.
            if (offset + itemSize > ringSize)
                offset = 0;
            std::memcpy(ring.data() + offset, source.data(), itemSize);
            std::memcpy(destination.data(), ring.data() + offset, itemSize);
            offset += itemSize;
            // Makes the compiler treat memory as read and changed, so the repeated copies are not
            // optimised away.
            benchmark::ClobberMemory();
        }
    }
    ReportThroughput(state);
}
BENCHMARK(BM_MemcpyThroughBuffer)->Apply(ApplyRingArguments);

// A bounded byte ring of the same capacity where every message takes the lock on both sides.
class MutexByteQueue {
public:
    explicit MutexByteQueue(size_t capacity) : m_Bytes(capacity) {}

    // Blocks until the whole message fits, so a size above the capacity would wait forever.
    void Push(const uint8_t* data, size_t size) {
        std::unique_lock<std::mutex> lock(m_Mutex);
        m_NotFull.wait(lock, [&] { return m_Bytes.size() - m_Used >= size; });
        // Splits the copy at the end of the buffer. With capacity 8192, tail 4100 and size 4100,
        // 4092 bytes go to the end, 8 to the start, and the tail becomes 8. Without a wrap the
        // second copy has length 0.
        const size_t first = std::min(size, m_Bytes.size() - m_Tail);
        std::memcpy(m_Bytes.data() + m_Tail, data, first);
        std::memcpy(m_Bytes.data(), data + first, size - first);
        m_Tail = (m_Tail + size) % m_Bytes.size();
        m_Used += size;
        // Waking one thread is enough with a single reader and a single writer.
        m_NotEmpty.notify_one();
    }
    // Mirrors Push from the head. The queue stores no message lengths, so the size has to match
    // what was pushed.
    void Pop(uint8_t* data, size_t size) {
        std::unique_lock<std::mutex> lock(m_Mutex);
        m_NotEmpty.wait(lock, [&] { return m_Used >= size; });
        const size_t first = std::min(size, m_Bytes.size() - m_Head);
        std::memcpy(data, m_Bytes.data() + m_Head, first);
        std::memcpy(data + first, m_Bytes.data(), size - first);
        m_Head = (m_Head + size) % m_Bytes.size();
        m_Used -= size;
        m_NotFull.notify_one();
    }

private:
    std::vector<uint8_t> m_Bytes;
    size_t m_Head = 0;
    size_t m_Tail = 0;
    // Tells full from empty, as head and tail are equal in both cases.
    size_t m_Used = 0;
    std::mutex m_Mutex;
    std::condition_variable m_NotFull;
    std::condition_variable m_NotEmpty;
};

// Each message is the control word and the item in one push, as the ring submits them together.
void BM_MutexGuardedQueue(benchmark::State& state) {
    const size_t messageSize = sizeof(uint32_t) + size_t(state.range(1));
    // With 8192 and 4096 a message takes 4100 bytes, so only one fits at a time and the threads
    // take turns.
    MutexByteQueue queue(size_t(state.range(0)));
    std::vector<uint8_t> message(messageSize, 0x5A);
    std::vector<uint8_t> received(messageSize);
    const auto setControl = [&](uint32_t control) { std::memcpy(message.data(), &control, sizeof(control)); };

    std::thread reader([&] {
        // Starts as "follows" so that the first message is popped; the stop word arrives in a
        // message of full size, like the others.
        uint32_t control = kItemFollows;
        while (control == kItemFollows) {
            queue.Pop(received.data(), messageSize);
            std::memcpy(&control, received.data(), sizeof(control));
        }
    });
    setControl(kItemFollows);
    // The sent count advances by the item size without the control word, so an iteration moves the
    // same payload as in the ring.
    for (auto _ : state)
        for (size_t sent = 0; sent < kBytesPerIteration; sent += messageSize - sizeof(uint32_t))
            queue.Push(message.data(), messageSize);
    setControl(kStop);
    queue.Push(message.data(), messageSize);
    reader.join();
    benchmark::DoNotOptimize(received.data());
    ReportThroughput(state);
}
BENCHMARK(BM_MutexGuardedQueue)->Apply(ApplyRingArguments);

} // namespace
} // namespace Orvex
