/*
 * Accumulates the cost of a frame in counters and times, and estimates the screen's memory. Draw
 * and state counters are separate groups that can be copied independently, the first with the
 * render time and the second with the frame time. BeginFrameTimer must precede either end call,
 * because both measure from the one stored start.
 */
#include "Runtime/GfxDevice/GfxDeviceStats.h"

#include "Runtime/Core/Utilities/MonotonicClock.h"

#include <algorithm>

namespace Orvex {

void GfxDeviceStats::SetScreenParams(int32_t width, int32_t height, int32_t backBytesPerPixel,
                                     int32_t frontBytesPerPixel, int32_t depthBytesPerPixel,
                                     int32_t antiAliasing) {
    m_Screen.width = width;
    m_Screen.height = height;
    // Each value is paired with its field so one loop can skip the negatives; width and height are
    // stored unconditionally.
    for (auto [value, stored] : {std::pair{backBytesPerPixel, &m_Screen.backBytesPerPixel},
                                 std::pair{frontBytesPerPixel, &m_Screen.frontBytesPerPixel},
                                 std::pair{depthBytesPerPixel, &m_Screen.depthBytesPerPixel},
                                 std::pair{antiAliasing, &m_Screen.antiAliasing}})
        if (value >= 0)
            *stored = value;
    // Samples multiply the back and depth buffers but not the front: 64 x 64 at 4 bytes each gives
    // 4096 * (4 + 8) = 49152, and with 4 samples 4096 * (4 + 32) = 147456.
    const int32_t samples = std::max(m_Screen.antiAliasing, 1);
    m_Screen.memoryBytes =
        width * height *
        (m_Screen.frontBytesPerPixel + samples * (m_Screen.backBytesPerPixel + m_Screen.depthBytesPerPixel));
}

void GfxDeviceStats::AddDrawCall(uint32_t primitives, uint32_t vertices) {
    ++m_Draw.calls;
    m_Draw.triangles += primitives;
    m_Draw.trianglesSecond += primitives;
    m_Draw.vertices += vertices;
}

void GfxDeviceStats::AddBatch(uint32_t mergedCalls, uint32_t triangles, uint32_t vertices) {
    // A batch merging 5 calls adds 1 here and 5 to batchedCalls; the plain call count is left
    // alone.
    ++m_Draw.batches;
    m_Draw.batchedCalls += mergedCalls;
    m_Draw.batchedTriangles += triangles;
    m_Draw.batchedVertices += vertices;
}

void GfxDeviceStats::AddVBOUpload(uint32_t bytes) {
    ++m_Draw.vboUploads;
    m_Draw.vboUploadBytes += bytes;
}

void GfxDeviceStats::AddIBUpload(uint32_t bytes) {
    ++m_Draw.ibUploads;
    m_Draw.ibUploadBytes += bytes;
}

void GfxDeviceStats::ResetCounters() {
    // Both times and the screen values survive this reset.
    m_Draw = DrawStats();
    m_State = StateStats();
}

void GfxDeviceStats::ResetStateCounters() {
    m_State = StateStats();
    m_FrameTime = 0.0f;
}

void GfxDeviceStats::BeginFrameTimer() {
    m_FrameInProgress = true;
    m_FrameStart = GetMonotonicTimeSeconds();
}

float GfxDeviceStats::AddElapsed(float accumulated, double start) {
    // Subtracting in double keeps short intervals exact against a large clock value; only the sum
    // is narrowed. 0.010 accumulated plus a span from 5.000 to 5.004 gives 0.014.
    return static_cast<float>(static_cast<double>(accumulated) + (GetMonotonicTimeSeconds() - start));
}

void GfxDeviceStats::EndClientFrameTimer() {
    m_FrameInProgress = false;
    m_FrameTime = AddElapsed(m_FrameTime, m_FrameStart);
}

void GfxDeviceStats::EndRenderFrameTimer() {
    m_FrameInProgress = false;
    m_RenderTime = AddElapsed(m_RenderTime, m_FrameStart);
}

void GfxDeviceStats::CopyDrawStats(GfxDeviceStats& destination, const GfxDeviceStats& source) {
    // Timer start, in-progress flag and screen values stay the destination's own.
    destination.m_Draw = source.m_Draw;
    destination.m_RenderTime = source.m_RenderTime;
}

void GfxDeviceStats::CopyStateStats(GfxDeviceStats& destination, const GfxDeviceStats& source) {
    destination.m_State = source.m_State;
    destination.m_FrameTime = source.m_FrameTime;
}

} // namespace Orvex
