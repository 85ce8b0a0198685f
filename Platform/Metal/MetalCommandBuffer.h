// Platform/Metal/MetalCommandBuffer.h
#pragma once
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <variant>
#include <vector>

namespace Orvex {

class MetalBlitCommandEncoder;
class MetalCommandQueue;
class MetalDrawable;
class MetalRenderCommandEncoder;
struct MetalRenderPassDescriptor;

// One frame's commands on the stand-in device. It draws nothing: it keeps its encoders in the order
// they were made, the drawables to present and the handlers to run once its queue has completed it.
class MetalCommandBuffer : public std::enable_shared_from_this<MetalCommandBuffer> {
public:
    enum class Status { NotEnqueued, Committed, Completed };

    explicit MetalCommandBuffer(std::shared_ptr<MetalCommandQueue> queue);
    MetalCommandBuffer(const MetalCommandBuffer&) = delete;
    MetalCommandBuffer& operator=(const MetalCommandBuffer&) = delete;

    using Encoder = std::variant<std::shared_ptr<MetalRenderCommandEncoder>, std::shared_ptr<MetalBlitCommandEncoder>>;

    // Main thread, before Commit; null once committed.
    std::shared_ptr<MetalRenderCommandEncoder> NewRenderCommandEncoder(const MetalRenderPassDescriptor& descriptor);
    std::shared_ptr<MetalBlitCommandEncoder> NewBlitCommandEncoder();
    // Read once the buffer completed, or on the thread that records it.
    const std::vector<Encoder>& GetEncoders() const { return m_Encoders; }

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
    std::vector<Encoder> m_Encoders;
    std::vector<std::shared_ptr<MetalDrawable>> m_Drawables;
    std::vector<std::function<void()>> m_Handlers;
};

} // namespace Orvex
