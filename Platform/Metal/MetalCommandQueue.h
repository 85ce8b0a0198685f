// Platform/Metal/MetalCommandQueue.h
#pragma once
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

namespace Orvex {

class MetalCommandBuffer;

// Makes command buffers and completes the committed ones in commit order on a worker thread of its
// own, as the GPU would: scheduled presentations happen, then the completion handlers run there.
// Destroying the queue completes what was committed first.
class MetalCommandQueue : public std::enable_shared_from_this<MetalCommandQueue> {
public:
    MetalCommandQueue();
    MetalCommandQueue(const MetalCommandQueue&) = delete;
    MetalCommandQueue& operator=(const MetalCommandQueue&) = delete;
    ~MetalCommandQueue();

    std::shared_ptr<MetalCommandBuffer> NewCommandBuffer();

private:
    friend class MetalCommandBuffer;
    void Enqueue(std::shared_ptr<MetalCommandBuffer> buffer);
    void CompleteCommitted();

    std::mutex m_Lock;
    std::condition_variable m_Wake;
    std::deque<std::shared_ptr<MetalCommandBuffer>> m_Committed;
    bool m_Stopping = false;
    std::thread m_Worker;
};

} // namespace Orvex
