/*
 * Recycles GL buffers between their users by counting frames. A released buffer goes straight to a
 * free list when its last recorded draw is old enough, and otherwise waits in the pending list
 * until AdvanceFrame finds it idle. AcquireBuffer searches the free list of the wanted kind before
 * it makes a buffer, and pruning deletes from the free lists alone. A buffer out with a user is in
 * neither place, so the pool holds no pointer to it.
 */
#include "Runtime/GfxDevice/GLES/BufferManagerGLES30.h"

#include "Runtime/Core/Utilities/Log.h"

#include <algorithm>
#include <limits>

namespace Orvex {

namespace {

// Age in frames plus this weight reaching the limit prunes an idle buffer: 59 frames for an
// empty one, 9 from 300,000 bytes up.
constexpr float kPruneLimit = 59.0f;
// 60,000 bytes weigh 10, so a buffer of that size reaches the limit at an age of 49 frames and
// goes at the next pruning.
constexpr float kWeightPerByte = 1.0f / 6000.0f;
constexpr float kMaxWeight = 50.0f;
constexpr uint32_t kPruneInterval = 10;

} // namespace

BufferManagerGLES30& BufferManagerGLES30::Get() {
    // Never destroyed: its buffers' GL names may outlive any context at process exit.
    static BufferManagerGLES30* manager = new BufferManagerGLES30();
    return *manager;
}

BufferManagerGLES30::~BufferManagerGLES30() {
    DeleteAll();
}

void BufferManagerGLES30::DeleteAll() {
    for (DataBufferGLES30* buffer : m_Pending)
        delete buffer;
    m_Pending.clear();
    for (FreeList& list : m_FreeBuffers) {
        for (auto& entry : list)
            delete entry.second;
        list.clear();
    }
}

BufferManagerGLES30::FreeList& BufferManagerGLES30::FreeListOf(int32_t kind) {
    // Kinds -1 and 7 both land in list 7. They can share it because DataBufferGLES30 gives every
    // kind outside the table the same target and usage.
    return m_FreeBuffers[kind >= 0 && kind < kDataBufferKindCount ? kind : kDataBufferKindCount];
}

size_t BufferManagerGLES30::GetFreeCount(int32_t kind) const {
    return const_cast<BufferManagerGLES30*>(this)->FreeListOf(kind).size();
}

DataBufferGLES30* BufferManagerGLES30::AcquireBuffer(size_t size, int32_t kind) {
    if (size > static_cast<size_t>(std::numeric_limits<int32_t>::max())) {
        ReportErrorFormat(0, "A pooled buffer of %zu bytes is past the 32-bit size limit", size);
        return nullptr;
    }
    const int32_t wanted = static_cast<int32_t>(size);
    FreeList& list = FreeListOf(kind);
    const auto found = list.lower_bound(wanted);
    // This is the smallest buffer that fits, so if it is too large the rest are too. A request for
    // 1,000 bytes takes sizes 1,000 to 1,999. The doubling is done in 64 bits because it would
    // overflow 32 from 2^30 bytes up. A request for 0 bytes matches nothing and makes a new
    // buffer.
    if (found != list.end() && static_cast<int64_t>(found->first) < static_cast<int64_t>(wanted) * 2) {
        DataBufferGLES30* buffer = found->second;
        list.erase(found);
        return buffer;
    }
    return new DataBufferGLES30(*this, wanted, kind);
}

void BufferManagerGLES30::EnterFree(DataBufferGLES30* buffer) {
    // The key is the size at this moment, which the user may have changed while holding the
    // buffer.
    FreeListOf(buffer->GetKind()).emplace(buffer->GetSize(), buffer);
}

void BufferManagerGLES30::ReleaseBuffer(DataBufferGLES30* buffer) {
    if (buffer->IsInUse())
        m_Pending.push_back(buffer);
    else
        EnterFree(buffer);
}

void BufferManagerGLES30::AdvanceFrame() {
    ++m_Frame;
    for (size_t i = 0; i < m_Pending.size();) {
        if (m_Pending[i]->IsInUse()) {
            ++i;
            continue;
        }
        EnterFree(m_Pending[i]);
        // The last entry fills the gap and i stays put, so that the moved entry is checked too.
        m_Pending[i] = m_Pending.back();
        m_Pending.pop_back();
    }
    if (m_Frame % kPruneInterval == 0)
        Prune();
}

void BufferManagerGLES30::Prune() {
    for (FreeList& list : m_FreeBuffers) {
        for (auto it = list.begin(); it != list.end();) {
            const float age = static_cast<float>(m_Frame - it->second->GetUsedFrame());
            const float weight = std::min(static_cast<float>(it->first) * kWeightPerByte, kMaxWeight);
            if (age + weight < kPruneLimit) {
                ++it;
                continue;
            }
            delete it->second;
            // Erasing invalidates the iterator, so the walk goes on from the one erase returns.
            it = list.erase(it);
        }
    }
}

void BufferManagerGLES30::InvalidateAll() {
    auto forget = [](DataBufferGLES30* buffer) {
        // Must come before the delete, whose destructor would otherwise hand the dead name to GL.
        buffer->ForgetBuffer();
        delete buffer;
    };
    std::for_each(m_Pending.begin(), m_Pending.end(), forget);
    m_Pending.clear();
    for (FreeList& list : m_FreeBuffers) {
        for (auto& entry : list)
            forget(entry.second);
        list.clear();
    }
}

} // namespace Orvex
