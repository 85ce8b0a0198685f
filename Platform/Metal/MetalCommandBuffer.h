// Platform/Metal/MetalCommandBuffer.h
#pragma once
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace Orvex {

class MetalCommandQueue;
class MetalDrawable;

// One frame's commands on the stand-in device. It records no drawing of its own: what it keeps are
// the drawables to present and the handlers to run once its queue has completed it.
class MetalCommandBuffer : public std::enable_shared_from_this<MetalCommandBuffer> {
public:
    enum class Status { NotEnqueued, Committed, Completed };

    explicit MetalCommandBuffer(std::shared_ptr<MetalCommandQueue> queue);
    MetalCommandBuffer(const MetalCommandBuffer&) = delete;
    MetalCommandBuffer& operator=(const MetalCommandBuffer&) = delete;

    // Both before Commit only; later calls change nothing.
    void PresentDrawable(std::shared_ptr<MetalDrawable> drawable);
    void AddCompletedHandler(std::function<void()> handler);
    // Once; the queue's worker completes the buffer. Nothing happens once the queue is gone.
    void Commit();
    void WaitUntilCompleted();
    Status GetStatus();

private:
    friend class MetalCommandQueue;
    void Complete();

    // Weak, so a buffer completed last never destroys its queue on the queue's own worker.
    std::weak_ptr<MetalCommandQueue> m_Queue;
    std::mutex m_Lock;
    std::condition_variable m_Completed;
    Status m_Status = Status::NotEnqueued;
    std::vector<std::shared_ptr<MetalDrawable>> m_Drawables;
    std::vector<std::function<void()>> m_Handlers;
};

} // namespace Orvex
