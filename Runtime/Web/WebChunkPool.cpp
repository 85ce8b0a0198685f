#include "Runtime/Web/WebChunkPool.h"

#include "Runtime/Core/Threads/Mutex.h"
#include "Runtime/Web/OrvexWebStream.h"

#include <vector>

namespace Orvex {
namespace {

struct FreeChunks {
    Mutex lock;
    std::vector<uint8_t*> buffers;
};

// Never destroyed: a stream released after clean-up still gives its buffers back.
FreeChunks& GetFreeChunks() {
    static FreeChunks* const chunks = new FreeChunks();
    return *chunks;
}

} // namespace

uint8_t* WebChunkPool::Acquire(OrvexWebStream& stream) {
    while (stream.m_OutstandingChunks.fetch_add(1, std::memory_order_acq_rel) + 1 > kMaximumOutstanding) {
        stream.m_OutstandingChunks.fetch_sub(1, std::memory_order_acq_rel);
        if (stream.HasFailed())
            return nullptr;
        stream.m_FeederWake.Wait();
    }
    FreeChunks& chunks = GetFreeChunks();
    {
        MutexLock lock(chunks.lock);
        if (!chunks.buffers.empty()) {
            uint8_t* buffer = chunks.buffers.back();
            chunks.buffers.pop_back();
            return buffer;
        }
    }
    return new uint8_t[OrvexWebStream::kChunkSize];
}

void WebChunkPool::Return(OrvexWebStream& stream, uint8_t* buffer) {
    stream.m_OutstandingChunks.fetch_sub(1, std::memory_order_acq_rel);
    stream.m_FeederWake.Signal();
    FreeChunks& chunks = GetFreeChunks();
    {
        MutexLock lock(chunks.lock);
        if (chunks.buffers.size() < size_t(kMaximumFree)) {
            chunks.buffers.push_back(buffer);
            return;
        }
    }
    delete[] buffer;
}

void WebChunkPool::Clear() {
    FreeChunks& chunks = GetFreeChunks();
    MutexLock lock(chunks.lock);
    for (uint8_t* buffer : chunks.buffers)
        delete[] buffer;
    chunks.buffers.clear();
}

} // namespace Orvex
