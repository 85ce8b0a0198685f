/*
 * Runs the render manager's callbacks in step with a render loop, each RunUpTo call resuming where
 * the last one stopped.
 */
#include "Runtime/Camera/QueueCallbackCursor.h"

#include "Runtime/Camera/RenderCallbacksScope.h"
#include "Runtime/Camera/RenderLoop.h"
#include "Runtime/Camera/RenderManager.h"

namespace Orvex {

QueueCallbackCursor::QueueCallbackCursor(const RenderLoop& loop)
    : m_Results(*loop.GetCullResults()), m_CameraID(loop.GetCameraID()), m_RangeBegin(loop.GetQueueRangeBegin()),
      m_Skip(loop.GetSkipQueueCallbacks()) {
    // Copied because a callback may add or remove renderables while the cursor is walking;
    // HasRenderable later filters out those removed.
    for (const auto& [queue, callback] : GetRenderManager().GetRenderables())
        m_Callbacks.push_back({queue, callback});
}

bool QueueCallbackCursor::RunUpTo(int32_t limit, bool inclusive) {
    if (m_Skip)
        return true;
    const RenderManager& manager = GetRenderManager();
    for (; m_Next < m_Callbacks.size(); ++m_Next) {
        const auto& [queue, callback] = m_Callbacks[m_Next];
        if (queue < m_RangeBegin)
            continue;
        // Stopping here relies on ascending queues. With limit 2501, an entry at 2501 runs only
        // when inclusive.
        if (inclusive ? queue > limit : queue >= limit)
            break;
        if (manager.HasRenderable(callback, queue)) {
            RenderCallbacksScope scope(m_Results);
            callback->RenderRenderable(m_Results);
        }
        // A callback can destroy the camera, so false tells the caller to stop.
        if (!IsCameraAlive(m_CameraID))
            return false;
    }
    return true;
}

} // namespace Orvex
