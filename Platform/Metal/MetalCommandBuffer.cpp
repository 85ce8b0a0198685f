/*
 * Records encoders, drawables and handlers until Commit hands the buffer to its queue, whose
 * worker then calls Complete. The status moves one way, from NotEnqueued through Committed to
 * Completed, and guards the recording: additions are accepted only in the first state.
 */
#include "Platform/Metal/MetalCommandBuffer.h"

#include "Platform/Metal/MetalBlitCommandEncoder.h"
#include "Platform/Metal/MetalCommandQueue.h"
#include "Platform/Metal/MetalDrawable.h"
#include "Platform/Metal/MetalRenderCommandEncoder.h"

namespace Orvex {

MetalCommandBuffer::MetalCommandBuffer(std::shared_ptr<MetalCommandQueue> queue) : m_Queue(std::move(queue)) {}

std::shared_ptr<MetalRenderCommandEncoder> MetalCommandBuffer::NewRenderCommandEncoder(
    const MetalRenderPassDescriptor& descriptor) {
    // GetStatus takes m_Lock itself, so it must not be called with that lock held.
    if (GetStatus() != Status::NotEnqueued)
        return nullptr;
    auto encoder = std::make_shared<MetalRenderCommandEncoder>(descriptor);
    m_Encoders.emplace_back(encoder);
    return encoder;
}

std::shared_ptr<MetalBlitCommandEncoder> MetalCommandBuffer::NewBlitCommandEncoder() {
    if (GetStatus() != Status::NotEnqueued)
        return nullptr;
    auto encoder = std::make_shared<MetalBlitCommandEncoder>();
    m_Encoders.emplace_back(encoder);
    return encoder;
}

void MetalCommandBuffer::PresentDrawable(std::shared_ptr<MetalDrawable> drawable) {
    std::lock_guard<std::mutex> lock(m_Lock);
    if (m_Status == Status::NotEnqueued && drawable != nullptr)
        m_Drawables.push_back(std::move(drawable));
}

void MetalCommandBuffer::AddCompletedHandler(std::function<void()> handler) {
    std::lock_guard<std::mutex> lock(m_Lock);
    if (m_Status == Status::NotEnqueued)
        m_Handlers.push_back(std::move(handler));
}

void MetalCommandBuffer::Commit() {
    // Held until the end of the call, so the queue cannot go between the check and Enqueue.
    const std::shared_ptr<MetalCommandQueue> queue = m_Queue.lock();
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        if (m_Status != Status::NotEnqueued || queue == nullptr)
            return;
        // Set under the same lock as the check, so of two concurrent calls only one enqueues the
        // buffer.
        m_Status = Status::Committed;
    }
    queue->Enqueue(shared_from_this());
}

// Needs a committed buffer, and must not be called from one of its own completion handlers, which
// run before the status changes.
void MetalCommandBuffer::WaitUntilCompleted() {
    std::unique_lock<std::mutex> lock(m_Lock);
    m_Completed.wait(lock, [this] { return m_Status == Status::Completed; });
}

MetalCommandBuffer::Status MetalCommandBuffer::GetStatus() {
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_Status;
}

// On the queue's worker; nothing else changes the lists once committed.
void MetalCommandBuffer::Complete() {
    // Runs without m_Lock, so a handler may call GetStatus; it still reads Committed there.
    for (const std::shared_ptr<MetalDrawable>& drawable : m_Drawables)
        drawable->Present();
    for (const std::function<void()>& handler : m_Handlers)
        handler();
    // Drops the drawables and whatever the handlers captured before any waiter wakes.
    m_Drawables.clear();
    m_Handlers.clear();
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        m_Status = Status::Completed;
    }
    m_Completed.notify_all();
}

} // namespace Orvex
