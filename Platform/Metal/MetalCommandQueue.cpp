/*
 * A single worker takes committed buffers from the front of a deque and completes them one at a
 * time, which keeps commit order. m_Lock guards the deque and the stop flag.
 */
#include "Platform/Metal/MetalCommandQueue.h"

#include "Platform/Metal/MetalCommandBuffer.h"

namespace Orvex {

// The worker uses the other members at once, so m_Worker must stay declared last.
MetalCommandQueue::MetalCommandQueue() : m_Worker([this] { CompleteCommitted(); }) {}

MetalCommandQueue::~MetalCommandQueue() {
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        m_Stopping = true;
    }
    m_Wake.notify_all();
    m_Worker.join();
}

std::shared_ptr<MetalCommandBuffer> MetalCommandQueue::NewCommandBuffer() {
    return std::make_shared<MetalCommandBuffer>(shared_from_this());
}

void MetalCommandQueue::Enqueue(std::shared_ptr<MetalCommandBuffer> buffer) {
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        m_Committed.push_back(std::move(buffer));
    }
    m_Wake.notify_all();
}

void MetalCommandQueue::CompleteCommitted() {
    std::unique_lock<std::mutex> lock(m_Lock);
    for (;;) {
        m_Wake.wait(lock, [this] { return m_Stopping || !m_Committed.empty(); });
        // Empty after a wake means stopping with nothing left, so earlier commits are completed
        // before the thread ends.
        if (m_Committed.empty())
            return;
        std::shared_ptr<MetalCommandBuffer> buffer = std::move(m_Committed.front());
        m_Committed.pop_front();
        // Unlocked so that a completion handler can commit another buffer to this queue without a
        // deadlock.
        lock.unlock();
        buffer->Complete();
        buffer.reset();
        lock.lock();
    }
}

} // namespace Orvex
