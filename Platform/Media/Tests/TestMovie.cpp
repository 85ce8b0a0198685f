/*
 * Encodes a generated test picture to an Ogg Theora file through a GStreamer pipeline, blocking
 * until it is written, and turns paths into URIs for the players.
 */
#include "Platform/Media/Tests/TestMovie.h"

#include "Platform/Media/MediaFramework.h"

#include <gst/gst.h>

namespace Orvex {

bool WriteTestMovie(const std::string& path, int width, int height, int framesPerSecond, int frameCount) {
    if (!EnsureMediaFramework())
        return false;
    // The frame count and rate together set the length: 60 frames at 30 per second make a
    // two-second movie.
    const std::string description = "videotestsrc num-buffers=" + std::to_string(frameCount) +
                                    " ! video/x-raw,format=I420,width=" + std::to_string(width) +
                                    ",height=" + std::to_string(height) +
                                    ",framerate=" + std::to_string(framesPerSecond) +
                                    "/1 ! theoraenc ! oggmux ! filesink location=\"" + path + "\"";
    GError* error = nullptr;
    GstElement* pipeline = gst_parse_launch(description.c_str(), &error);
    // The parser can return a pipeline and an error together, so both are checked and both
    // released.
    if (pipeline == nullptr || error != nullptr) {
        g_clear_error(&error);
        if (pipeline != nullptr)
            gst_object_unref(pipeline);
        return false;
    }
    gst_element_set_state(pipeline, GST_STATE_PLAYING);
    GstBus* bus = gst_element_get_bus(pipeline);
    // Until the end or an error, however long a loaded machine takes to encode; the test run's
    // limit ends a pipeline that hangs.
    GstMessage* message = gst_bus_timed_pop_filtered(bus, GST_CLOCK_TIME_NONE,
                                                     static_cast<GstMessageType>(GST_MESSAGE_EOS | GST_MESSAGE_ERROR));
    // The end-of-stream message comes only after the sink has received everything, so it marks a
    // complete file; an error message gives false.
    const bool written = message != nullptr && GST_MESSAGE_TYPE(message) == GST_MESSAGE_EOS;
    if (message != nullptr)
        gst_message_unref(message);
    gst_object_unref(bus);
    gst_element_set_state(pipeline, GST_STATE_NULL);
    gst_object_unref(pipeline);
    return written;
}

// A relative path is resolved against the current directory; a path that cannot be converted gives
// an empty string.
std::string FileUri(const std::string& path) {
    gchar* uri = gst_filename_to_uri(path.c_str(), nullptr);
    std::string text = uri != nullptr ? uri : "";
    g_free(uri);
    return text;
}

} // namespace Orvex
