// Planted into a test build of the main program, run with the Metal stand-in: from the first level
// on, each frame's command buffer on the main display's queue is followed to its completion, and
// once enough frames are seen one line says how many recorded draws in a render pass, drew with the
// device's generated fixed-function programs (the demo's shaders have GLSL programs only, so they
// fall back to the fixed-function error shader), presented the display's drawable, completed on the
// queue's worker rather than the main thread, and had their completion reported to the device.
#include "Classes/Orvex/DisplayConnection.h"
#include "Classes/Orvex/DisplayManager.h"
#include "Classes/Orvex/OrvexDisplaySurfaceMTL.h"
#include "Classes/Tests/PlantedFrameWatch.h"
#include "Platform/Metal/MetalCommandBuffer.h"
#include "Platform/Metal/MetalLayer.h"
#include "Platform/Metal/MetalLibrary.h"
#include "Platform/Metal/MetalRenderCommandEncoder.h"
#include "Platform/Metal/MetalRenderPipelineState.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/GfxDevice/Metal/EngineSurfaceEntryPointsMTL.h"

#include <atomic>
#include <memory>
#include <thread>

namespace Game {
namespace {

using Orvex::MetalCommandBuffer;
using Orvex::MetalRenderCommandEncoder;

constexpr int32_t kWatchedFrames = 20;

struct WatchedFrame {
    std::shared_ptr<MetalCommandBuffer> buffer;
    uint32_t number = 0;
    uint32_t presentsBefore = 0;
    // Set by the buffer's completion, on whichever thread runs it.
    std::shared_ptr<std::atomic<bool>> completedOffMain;
};

const Orvex::MetalLayer* MainLayer() {
    const Orvex::DisplayConnection* display = Orvex::DisplayManager::Instance().GetMainDisplay();
    const Orvex::OrvexDisplaySurfaceMTL* surface = display != nullptr ? display->GetSurfaceMTL() : nullptr;
    return surface != nullptr ? surface->layer : nullptr;
}

uint32_t PresentCount() {
    const Orvex::MetalLayer* layer = MainLayer();
    return layer != nullptr ? layer->GetPresentCount() : 0;
}

// The vertex entry of the device's generated fixed-function programs.
constexpr const char* kFixedFunctionVertexEntry = "ffpMtlVProgMain";

bool IsFixedFunctionPipeline(const Orvex::MetalRenderPipelineState* state) {
    const Orvex::MetalFunction* vertex = state != nullptr ? state->GetDescriptor().vertexFunction.get() : nullptr;
    return vertex != nullptr && vertex->GetName() == kFixedFunctionVertexEntry;
}

// What a frame's render passes drew.
struct FrameDraws {
    bool any = false;
    bool fixedFunction = false;
};

FrameDraws DrawsOf(const MetalCommandBuffer& buffer) {
    FrameDraws draws;
    for (const MetalCommandBuffer::Encoder& encoder : buffer.GetEncoders()) {
        const auto* pass = std::get_if<std::shared_ptr<MetalRenderCommandEncoder>>(&encoder);
        if (pass == nullptr)
            continue;
        const Orvex::MetalRenderPipelineState* pipeline = nullptr;
        for (const MetalRenderCommandEncoder::Command& command : (*pass)->GetCommands()) {
            if (const auto* set = std::get_if<MetalRenderCommandEncoder::PipelineState>(&command))
                pipeline = set->state.get();
            if (std::holds_alternative<MetalRenderCommandEncoder::Draw>(command) ||
                std::holds_alternative<MetalRenderCommandEncoder::DrawIndexed>(command)) {
                draws.any = true;
                draws.fixedFunction = draws.fixedFunction || IsFixedFunctionPipeline(pipeline);
            }
        }
    }
    return draws;
}

class MetalFrameWatch {
public:
    // Each frame, before it renders: the last frame's buffer is checked once it completes, and this
    // frame's is followed.
    void Watch() {
        if (m_Watched == kWatchedFrames)
            return;
        if (m_Last.buffer != nullptr) {
            // A frame that was not presented keeps its buffer into the next one.
            if (m_Last.buffer->GetStatus() == MetalCommandBuffer::Status::NotEnqueued &&
                m_Last.buffer.get() == Orvex::CurrentCommandBufferMTL())
                return;
            Check(m_Last);
        }
        if (m_Watched == kWatchedFrames) {
            Orvex::PrintfConsole("Metal frames: %d watched, %d with draws in a pass, %d through generated "
                                 "fixed-function programs, %d presented, %d completed on the queue's worker, %d "
                                 "reported completed\n",
                                 m_Watched, m_WithDraws, m_WithFixedFunction, m_Presented, m_CompletedOffMain,
                                 m_ReportedCompleted);
            m_Last = {};
            return;
        }
        m_Last = Follow();
    }

private:
    WatchedFrame Follow() const {
        WatchedFrame frame;
        MetalCommandBuffer* buffer = Orvex::CurrentCommandBufferMTL();
        if (buffer == nullptr)
            return frame;
        frame.buffer = buffer->shared_from_this();
        frame.number = Orvex::GetFrameCounterMTL();
        frame.presentsBefore = PresentCount();
        frame.completedOffMain = std::make_shared<std::atomic<bool>>(false);
        const std::thread::id mainThread = std::this_thread::get_id();
        buffer->AddCompletedHandler([flag = frame.completedOffMain, mainThread] {
            flag->store(std::this_thread::get_id() != mainThread);
        });
        return frame;
    }

    // A buffer let go uncommitted counts as watched, and as nothing else.
    void Check(const WatchedFrame& frame) {
        ++m_Watched;
        if (frame.buffer->GetStatus() == MetalCommandBuffer::Status::NotEnqueued)
            return;
        frame.buffer->WaitUntilCompleted();
        const FrameDraws draws = DrawsOf(*frame.buffer);
        m_WithDraws += draws.any ? 1 : 0;
        m_WithFixedFunction += draws.fixedFunction ? 1 : 0;
        m_Presented += PresentCount() > frame.presentsBefore ? 1 : 0;
        m_CompletedOffMain += frame.completedOffMain->load() ? 1 : 0;
        m_ReportedCompleted += Orvex::GetLastCompletedFrameMTL() >= frame.number ? 1 : 0;
    }

    WatchedFrame m_Last;
    int32_t m_Watched = 0;
    int32_t m_WithDraws = 0;
    int32_t m_WithFixedFunction = 0;
    int32_t m_Presented = 0;
    int32_t m_CompletedOffMain = 0;
    int32_t m_ReportedCompleted = 0;
};

MetalFrameWatch& FrameWatch() {
    static MetalFrameWatch* watch = new MetalFrameWatch();
    return *watch;
}

void WatchTheFrame() {
    FrameWatch().Watch();
}

const bool g_Installed = [] {
    WatchEveryFrameFromTheFirstLevel(&WatchTheFrame);
    return true;
}();

} // namespace
} // namespace Game
