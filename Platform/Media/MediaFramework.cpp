/*
 * Starts GStreamer on the first call and gives that one result to all later callers.
 */
#include "Platform/Media/MediaFramework.h"

#include "Runtime/Core/Utilities/Log.h"

#include <gst/gst.h>

#include <mutex>

namespace Orvex {

bool EnsureMediaFramework() {
    static std::once_flag once;
    static bool started = false;
    // Concurrent first callers wait here until the start has finished. A failure is logged once
    // and not retried.
    std::call_once(once, [] {
        GError* error = nullptr;
        started = gst_init_check(nullptr, nullptr, &error);
        if (!started) {
            ReportErrorFormat(0, "Media framework failed to start: %s", error != nullptr ? error->message : "unknown");
            g_clear_error(&error);
        }
    });
    return started;
}

} // namespace Orvex
