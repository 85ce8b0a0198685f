/*
 * Runs a camera through a GStreamer pipeline and hands its frames to a handler on a run loop.
 * StartRunning builds the pipeline and sets it playing; from then on TakeSample, on the streaming
 * thread, puts each new frame in the mailbox and posts a block to the loop unless one is already
 * waiting. That block empties the mailbox and calls the handler. The sink and the posted blocks
 * hold the mailbox weakly, so a late one finds it gone once the session is destroyed.
 */
#include "Platform/Media/CaptureSession.h"

#include "Platform/AppFramework/RunLoop.h"
#include "Platform/Media/CaptureDevice.h"
#include "Platform/Media/MediaSample.h"
#include "Runtime/Core/Utilities/Log.h"

#include <gst/app/gstappsink.h>
#include <gst/gst.h>

#include <cmath>
#include <mutex>
#include <string>

namespace Orvex {

// Shared with the streaming thread: the newest frame not yet handled, and whether a block to hand
// it over is already queued.
struct CaptureSession::Mailbox {
    Mailbox(RunLoop& mainLoop, FrameHandler frameHandler) : loop(mainLoop), handler(std::move(frameHandler)) {}
    Mailbox(const Mailbox&) = delete;
    Mailbox& operator=(const Mailbox&) = delete;

    // Held by reference, so the loop has to outlive the session.
    RunLoop& loop;
    FrameHandler handler;
    // Guards the three fields below; the loop and the handler are set at construction and not
    // changed afterwards.
    std::mutex mutex;
    // An owned reference, released when a newer frame replaces it or when the mailbox goes.
    GstSample* pending = nullptr;
    bool queued = false;
    // Lets a block posted before a stop discard its frame instead of delivering it.
    bool running = false;

    ~Mailbox() {
        if (pending != nullptr)
            gst_sample_unref(pending);
    }
};

namespace {

// Whole frames per second as a fraction with a fine denominator, so that 29.97 stays itself.
std::string Fraction(double rate) {
    // 29.97 becomes 29970/1000.
    return std::to_string(static_cast<long long>(std::llround(rate * 1000.0))) + "/1000";
}

// The device's active range wins over the session's limit. Equal ends are written as one fraction,
// since a caps range needs its minimum below its maximum. With no active range a limit of 30 gives
// [0/1,30000/1000].
std::string RateCaps(const std::optional<FrameRateRange>& active, double maxRate) {
    if (active)
        return active->minFrameRate == active->maxFrameRate
                   ? ",framerate=" + Fraction(active->maxFrameRate)
                   : ",framerate=[" + Fraction(active->minFrameRate) + "," + Fraction(active->maxFrameRate) + "]";
    if (maxRate > 0.0)
        return ",framerate=[0/1," + Fraction(maxRate) + "]";
    return "";
}

GstFlowReturn TakeSample(GstAppSink* sink, gpointer data) {
    auto mailbox = static_cast<std::weak_ptr<CaptureSession::Mailbox>*>(data)->lock();
    // The sample is pulled even when the mailbox is gone, so that it does not stay in the sink.
    GstSample* sample = gst_app_sink_pull_sample(sink);
    if (!mailbox || sample == nullptr) {
        if (sample != nullptr)
            gst_sample_unref(sample);
        return GST_FLOW_OK;
    }
    std::lock_guard<std::mutex> lock(mailbox->mutex);
    if (mailbox->pending != nullptr)
        gst_sample_unref(mailbox->pending);
    mailbox->pending = sample;
    // The block already queued will pick up the newest frame: three frames arriving before the
    // loop gets to it make one block, which delivers the third.
    if (mailbox->queued)
        return GST_FLOW_OK;
    mailbox->queued = true;
    std::weak_ptr<CaptureSession::Mailbox> target = mailbox;
    mailbox->loop.PostBlock([target] {
        auto box = target.lock();
        if (!box)
            return;
        GstSample* frame = nullptr;
        {
            // The lock ends before the handler runs, so the streaming thread is not held up by it,
            // and the handler may call StopRunning, which takes the same mutex.
            std::lock_guard<std::mutex> guard(box->mutex);
            frame = box->pending;
            box->pending = nullptr;
            box->queued = false;
            if (!box->running && frame != nullptr) {
                gst_sample_unref(frame);
                return;
            }
        }
        if (frame != nullptr)
            box->handler(std::make_unique<MediaSample>(frame));
    });
    return GST_FLOW_OK;
}

} // namespace

CaptureSession::CaptureSession(CaptureDevice& device, RunLoop& loop, FrameHandler handler)
    : m_Device(device), m_Mailbox(std::make_shared<Mailbox>(loop, std::move(handler))) {}

CaptureSession::~CaptureSession() {
    StopRunning();
}

void CaptureSession::SetFrameSize(int width, int height) {
    m_Width = width;
    m_Height = height;
}

bool CaptureSession::StartRunning() {
    if (IsRunning())
        return true;
    if (!BuildPipeline())
        return false;
    {
        // Set before the pipeline plays, as the first frame can arrive before the state change
        // returns.
        std::lock_guard<std::mutex> lock(m_Mailbox->mutex);
        m_Mailbox->running = true;
    }
    if (gst_element_set_state(m_Pipeline, GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE) {
        ReportErrorFormat(0, "Capture session: %s does not start", m_Device.GetLocalizedName().c_str());
        // Tears the pipeline down again, so that IsRunning is false and a later start builds a new
        // one.
        StopRunning();
        return false;
    }
    return true;
}

void CaptureSession::StopRunning() {
    if (m_Pipeline == nullptr)
        return;
    // Going to the null state waits for the streaming thread to finish, so the mutex is taken only
    // afterwards: holding it here could deadlock with TakeSample waiting for it.
    gst_element_set_state(m_Pipeline, GST_STATE_NULL);
    gst_object_unref(m_Pipeline);
    m_Pipeline = nullptr;
    std::lock_guard<std::mutex> lock(m_Mailbox->mutex);
    m_Mailbox->running = false;
}

bool CaptureSession::BuildPipeline() {
    GstElement* source = m_Device.CreateSource();
    GstElement* convert = gst_element_factory_make("videoconvert", nullptr);
    GstElement* scale = gst_element_factory_make("videoscale", nullptr);
    GstElement* rate = gst_element_factory_make("videorate", nullptr);
    GstElement* filter = gst_element_factory_make("capsfilter", nullptr);
    GstElement* sink = gst_element_factory_make("appsink", nullptr);
    GstElement* pipeline = gst_pipeline_new(nullptr);
    if (source == nullptr || convert == nullptr || scale == nullptr || rate == nullptr || filter == nullptr ||
        sink == nullptr) {
        ReportErrorFormat(0, "Capture session: the capture elements are missing");
        // No bin owns the elements yet, so each one that was made is released by hand. After they
        // are added, releasing the pipeline releases them too.
        for (GstElement* element : {source, convert, scale, rate, filter, sink})
            if (element != nullptr)
                gst_object_unref(element);
        gst_object_unref(pipeline);
        return false;
    }
    // At 640 by 480 with a limit of 30 and no active range, the caps end up as
    // video/x-raw,format=BGRA,width=640,height=480,framerate=[0/1,30000/1000].
    std::string caps = "video/x-raw,format=BGRA";
    if (m_Width > 0 && m_Height > 0)
        caps += ",width=" + std::to_string(m_Width) + ",height=" + std::to_string(m_Height);
    caps += RateCaps(m_Device.GetActiveFrameRateRange(), m_MaxFrameRate);
    GstCaps* filterCaps = gst_caps_from_string(caps.c_str());
    g_object_set(filter, "caps", filterCaps, nullptr);
    gst_caps_unref(filterCaps);
    // Frames are passed on as they arrive instead of at their clock time, and the sink keeps only
    // the newest one.
    g_object_set(sink, "sync", FALSE, "max-buffers", 1u, "drop", TRUE, "emit-signals", FALSE, nullptr);
    GstAppSinkCallbacks callbacks{};
    callbacks.new_sample = &TakeSample;
    // The sink owns this heap-allocated weak pointer and deletes it through the function given
    // last.
    gst_app_sink_set_callbacks(GST_APP_SINK(sink), &callbacks, new std::weak_ptr<Mailbox>(m_Mailbox),
                               [](gpointer data) { delete static_cast<std::weak_ptr<Mailbox>*>(data); });
    // The rate is adjusted first, so frames that get dropped are never converted or scaled.
    gst_bin_add_many(GST_BIN(pipeline), source, rate, convert, scale, filter, sink, nullptr);
    if (!gst_element_link_many(source, rate, convert, scale, filter, sink, nullptr)) {
        ReportErrorFormat(0, "Capture session: %s cannot give %s", m_Device.GetLocalizedName().c_str(), caps.c_str());
        gst_object_unref(pipeline);
        return false;
    }
    // Set only on success, because a non-null pipeline is what IsRunning reports.
    m_Pipeline = pipeline;
    return true;
}

} // namespace Orvex
