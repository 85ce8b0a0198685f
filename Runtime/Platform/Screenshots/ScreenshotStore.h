// Runtime/Platform/Screenshots/ScreenshotStore.h
#pragma once
#include "Runtime/Core/Threads/Thread.h"

#include <memory>
#include <string>

namespace Orvex {

class ImageBuffer;

// The screenshot store thread: converts a captured image to RGB, encodes it as PNG and writes the
// file, so neither step costs the frame. One job at a time; the image passes to the thread by
// ownership.
class ScreenshotStore {
public:
    ScreenshotStore() = default;
    ScreenshotStore(const ScreenshotStore&) = delete;
    ScreenshotStore& operator=(const ScreenshotStore&) = delete;
    ~ScreenshotStore();

    // Waits for the previous job to finish first.
    void Start(std::string path, std::unique_ptr<ImageBuffer> image);
    // Returns once the file being written is complete.
    void WaitForExit();

private:
    static void* StoreScreenshotJob(void* store);

    Thread m_Thread;
    std::string m_Path;
    std::unique_ptr<ImageBuffer> m_Image;
};

} // namespace Orvex
