// Runtime/Camera/QueueCallbackCursor.h
#pragma once
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace Orvex {

class RenderLoop;
class Renderable;
struct CullResults;

// Runs the render manager's queue callbacks from the cursor on whose queue is at most the limit,
// skipping those below the list's range, for the forward and vertex-lit loops. A callback that
// left the map meanwhile is passed over. What it needs of the loop is copied first: a callback
// that destroys the camera frees the loop.
class QueueCallbackCursor {
public:
    explicit QueueCallbackCursor(const RenderLoop& loop);

    // Inclusive limit or not; false when a callback destroyed the camera.
    bool RunUpTo(int32_t limit, bool inclusive);

private:
    CullResults& m_Results;
    int32_t m_CameraID;
    int32_t m_RangeBegin;
    bool m_Skip;
    std::vector<std::pair<int32_t, Renderable*>> m_Callbacks;
    size_t m_Next = 0;
};

} // namespace Orvex
