// Runtime/GfxDevice/GfxDeviceStats.h
#pragma once
#include <cstdint>

namespace Orvex {

// What one frame cost the renderer: render-target changes, uploads, draws, batches, the time spent
// drawing and batching (in the clock's nanosecond ticks), the render loop's counters and the frame
// times. Each device keeps a current and a saved record.
class GfxDeviceStats {
public:
    struct DrawStats {
        uint32_t renderTargetChanges = 0;
        uint32_t vboUploads = 0;
        uint32_t vboUploadBytes = 0;
        uint32_t ibUploads = 0;
        uint32_t ibUploadBytes = 0;
        uint32_t calls = 0;
        uint32_t triangles = 0;
        uint32_t trianglesSecond = 0;
        uint32_t vertices = 0;
        uint32_t batches = 0;
        uint32_t batchedCalls = 0;
        uint32_t batchedTriangles = 0;
        uint32_t batchedVertices = 0;
        uint64_t drawTicks = 0;
        uint64_t batchTicks = 0;
        uint32_t gpuSkinnedMeshes = 0;
        uint32_t gpuSkinnedVertices = 0;
    };
    struct StateStats {
        uint32_t shadowCasters = 0;
        uint32_t counters[2] = {0, 0};
        uint64_t clearTicks = 0;
    };
    struct ScreenStats {
        int32_t width = 64;
        int32_t height = 64;
        int32_t frontBytesPerPixel = 4;
        int32_t backBytesPerPixel = 4;
        int32_t depthBytesPerPixel = 4;
        int32_t antiAliasing = 0;
        int32_t memoryBytes = 49152;
    };

    virtual ~GfxDeviceStats() = default;

    // A negative byte count or antialiasing keeps the stored one; 0 and 1 samples both count one.
    virtual void SetScreenParams(int32_t width, int32_t height, int32_t backBytesPerPixel,
                                 int32_t frontBytesPerPixel, int32_t depthBytesPerPixel,
                                 int32_t antiAliasing);
    // Called by a render thread before it hands its copy of the record to the main thread.
    virtual void BeforeCopyForMainThread() {}

    void AddRenderTargetChange() { ++m_Draw.renderTargetChanges; }
    void AddDrawCall(uint32_t primitives, uint32_t vertices);
    void AddBatch(uint32_t mergedCalls, uint32_t triangles, uint32_t vertices);
    void AddGPUSkinnedMesh(uint32_t vertices) {
        ++m_Draw.gpuSkinnedMeshes;
        m_Draw.gpuSkinnedVertices += vertices;
    }
    void AddDrawTicks(uint64_t ticks) { m_Draw.drawTicks += ticks; }
    void AddBatchTicks(uint64_t ticks) { m_Draw.batchTicks += ticks; }
    void AddVBOUpload(uint32_t bytes);
    void AddIBUpload(uint32_t bytes);

    void ResetCounters();
    void ResetStateCounters();
    void BeginFrameTimer();
    void EndClientFrameTimer();
    void EndRenderFrameTimer();
    // Time inside the frame spent blocked on the command stream is not the frame's own cost.
    void SubtractFrameTime(double seconds) { m_FrameTime = static_cast<float>(m_FrameTime - seconds); }
    void SubtractRenderTime(double seconds) { m_RenderTime = static_cast<float>(m_RenderTime - seconds); }
    // The draw counters with the render time; the state counters with the frame time.
    static void CopyDrawStats(GfxDeviceStats& destination, const GfxDeviceStats& source);
    static void CopyStateStats(GfxDeviceStats& destination, const GfxDeviceStats& source);

    const DrawStats& GetDraw() const { return m_Draw; }
    StateStats& GetState() { return m_State; }
    const StateStats& GetState() const { return m_State; }
    const ScreenStats& GetScreen() const { return m_Screen; }
    float GetFrameTime() const { return m_FrameTime; }
    float GetRenderTime() const { return m_RenderTime; }
    bool IsFrameInProgress() const { return m_FrameInProgress; }

private:
    static float AddElapsed(float accumulated, double start);

    DrawStats m_Draw;
    StateStats m_State;
    ScreenStats m_Screen;
    double m_FrameStart = 0.0;
    float m_FrameTime = 0.0f;
    float m_RenderTime = 0.0f;
    bool m_FrameInProgress = false;
};

} // namespace Orvex
