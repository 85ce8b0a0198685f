// Runtime/Loading/WebStreamUpdates.h
#pragma once

namespace Orvex {

// The player loop's download step reaches the web streams, which sit above loading, through this
// interface; the web area installs it through the module-interface registry while streams can
// exist. The default object updates nothing.
class WebStreamUpdates {
public:
    WebStreamUpdates() = default;
    WebStreamUpdates(const WebStreamUpdates&) = delete;
    WebStreamUpdates& operator=(const WebStreamUpdates&) = delete;
    virtual ~WebStreamUpdates() = default;

    // Main thread, once per frame: every live stream's progress.
    virtual void UpdateAllWebStreams() {}
};

} // namespace Orvex
