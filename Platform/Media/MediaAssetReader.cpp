/*
 * Decodes a movie's video into BGRA samples that the caller pulls one at a time. Create builds the
 * pipeline, StartReading sets it playing, and CopyNextSample waits for frames while the status is
 * Reading. The decoder's pads appear only once the streams are known, so LinkVideoPad completes
 * the pipeline during playback. Errors arrive on the pipeline's bus, from which TakeError copies
 * them into the reader.
 */
#include "Platform/Media/MediaAssetReader.h"

#include "Platform/Media/MediaFramework.h"
#include "Platform/Media/MediaSample.h"

#include <gst/app/gstappsink.h>
#include <gst/gst.h>

namespace Orvex {

namespace {

// The longest CopyNextSample waits for a frame before it looks for an error or the end of the
// stream.
constexpr GstClockTime kPullSlice = 50 * GST_MSECOND;

// The first pad to appear gets the converter; pads of further video streams find it taken and stay
// unlinked.
void LinkVideoPad(GstElement*, GstPad* pad, gpointer data) {
    GstPad* sinkPad = gst_element_get_static_pad(static_cast<GstElement*>(data), "sink");
    if (!gst_pad_is_linked(sinkPad))
        gst_pad_link(pad, sinkPad);
    gst_object_unref(sinkPad);
}

} // namespace

std::unique_ptr<MediaAssetReader> MediaAssetReader::Create(const std::string& uri, std::string& error) {
    if (!EnsureMediaFramework()) {
        error = "the media framework did not start";
        return nullptr;
    }
    GstElement* pipeline = gst_pipeline_new(nullptr);
    GstElement* decode = gst_element_factory_make("uridecodebin", nullptr);
    GstElement* convert = gst_element_factory_make("videoconvert", nullptr);
    GstElement* sink = gst_element_factory_make("appsink", nullptr);
    if (decode == nullptr || convert == nullptr || sink == nullptr) {
        error = "the decoding elements are missing";
        // The elements are not in the pipeline yet, so releasing the pipeline would not release
        // them.
        for (GstElement* element : {decode, convert, sink})
            if (element != nullptr)
                gst_object_unref(element);
        gst_object_unref(pipeline);
        return nullptr;
    }
    // Only the raw video streams are exposed, so that sound and other streams need no sink.
    GstCaps* rawVideo = gst_caps_from_string("video/x-raw");
    g_object_set(decode, "uri", uri.c_str(), "caps", rawVideo, "expose-all-streams", FALSE, nullptr);
    gst_caps_unref(rawVideo);
    GstCaps* bgra = gst_caps_from_string("video/x-raw,format=BGRA");
    // With two buffers and no dropping, a full sink blocks the decoder until the caller takes a
    // frame, so no frame is lost. Without clock sync, frames come as fast as they are decoded.
    g_object_set(sink, "caps", bgra, "sync", FALSE, "max-buffers", 2u, "drop", FALSE, nullptr);
    gst_caps_unref(bgra);
    gst_bin_add_many(GST_BIN(pipeline), decode, convert, sink, nullptr);
    // The decoder cannot be linked here, as it has no output pads yet.
    gst_element_link(convert, sink);
    g_signal_connect(decode, "pad-added", G_CALLBACK(LinkVideoPad), convert);
    return std::unique_ptr<MediaAssetReader>(new MediaAssetReader(pipeline, sink));
}

// The pipeline owns the sink, so the destructor releases only the pipeline.
MediaAssetReader::MediaAssetReader(GstElement* pipeline, GstElement* sink)
    : m_Pipeline(pipeline), m_Sink(sink) {}

MediaAssetReader::~MediaAssetReader() {
    // An element has to be in the null state before its last reference is dropped.
    gst_element_set_state(m_Pipeline, GST_STATE_NULL);
    gst_object_unref(m_Pipeline);
}

bool MediaAssetReader::StartReading() {
    if (gst_element_set_state(m_Pipeline, GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE) {
        // A message on the bus says more than the failed state change does, so the general text is
        // only the fallback.
        if (!TakeError())
            m_Error = "the movie cannot be decoded";
        m_Status = Status::Failed;
        return false;
    }
    m_Status = Status::Reading;
    return true;
}

void MediaAssetReader::CancelReading() {
    gst_element_set_state(m_Pipeline, GST_STATE_NULL);
    // A reader that has already completed or failed keeps that status.
    if (m_Status == Status::Reading)
        m_Status = Status::Cancelled;
}

std::unique_ptr<MediaSample> MediaAssetReader::CopyNextSample() {
    while (m_Status == Status::Reading) {
        // A null sample can mean a timeout, an error or the end, so the checks below tell them
        // apart, and a plain timeout loops again. Pulling first delivers frames already waiting in
        // the sink before an error is looked for.
        if (GstSample* sample = gst_app_sink_try_pull_sample(GST_APP_SINK(m_Sink), kPullSlice))
            return std::make_unique<MediaSample>(sample);
        if (TakeError())
            m_Status = Status::Failed;
        else if (gst_app_sink_is_eos(GST_APP_SINK(m_Sink)))
            m_Status = Status::Completed;
    }
    return nullptr;
}

bool MediaAssetReader::TakeError() {
    GstBus* bus = gst_element_get_bus(m_Pipeline);
    // Returns at once when no error is waiting, so the polling loop is not held up here.
    GstMessage* message = gst_bus_pop_filtered(bus, GST_MESSAGE_ERROR);
    gst_object_unref(bus);
    if (message == nullptr)
        return false;
    GError* error = nullptr;
    gst_message_parse_error(message, &error, nullptr);
    // The text is copied before the error that owns it is freed.
    m_Error = error != nullptr ? error->message : "unknown error";
    g_clear_error(&error);
    gst_message_unref(message);
    return true;
}

} // namespace Orvex
