// Planted into a test build of the main program, run with the Metal stand-in: from the first level
// on, each frame's command buffer on the main display's queue is followed to its completion, and
// once enough frames are seen one line says how many recorded draws in a render pass, presented the
// display's drawable, completed on the queue's worker rather than the main thread, and had their
// completion reported to the device.
#include "Classes/Orvex/DisplayConnection.h"
#include "Classes/Orvex/DisplayManager.h"
#include "Classes/Orvex/OrvexDisplaySurfaceMTL.h"
#include "Classes/Tests/PlantedFrameWatch.h"
#include "Platform/Metal/MetalCommandBuffer.h"
#include "Platform/Metal/MetalLayer.h"
#include "Platform/Metal/MetalRenderCommandEncoder.h"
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

bool RecordsDrawsInAPass(const MetalCommandBuffer& buffer) {
    for (const MetalCommandBuffer::Encoder& encoder : buffer.GetEncoders()) {
        const auto* pass = std::get_if<std::shared_ptr<MetalRenderCommandEncoder>>(&encoder);
        if (pass == nullptr)
            continue;
        for (const MetalRenderCommandEncoder::Command& command : (*pass)->GetCommands()) {
            if (std::holds_alternative<MetalRenderCommandEncoder::Draw>(command) ||
                std::holds_alternative<MetalRenderCommandEncoder::DrawIndexed>(command))
                return true;
        }
    }
    return false;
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
            Orvex::PrintfConsole("Metal frames: %d watched, %d with draws in a pass, %d presented, %d completed on "
                                 "the queue's worker, %d reported completed\n",
                                 m_Watched, m_WithDraws, m_Presented, m_CompletedOffMain, m_ReportedCompleted);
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
        m_WithDraws += RecordsDrawsInAPass(*frame.buffer) ? 1 : 0;
        m_Presented += PresentCount() > frame.presentsBefore ? 1 : 0;
        m_CompletedOffMain += frame.completedOffMain->load() ? 1 : 0;
        m_ReportedCompleted += Orvex::GetLastCompletedFrameMTL() >= frame.number ? 1 : 0;
    }

    WatchedFrame m_Last;
    int32_t m_Watched = 0;
    int32_t m_WithDraws = 0;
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
