/*
 * Path and image are handed over through members, written only after the previous worker has
 * ended, so they need no lock.
 */
#include "Runtime/Platform/Screenshots/ScreenshotStore.h"

#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/GfxDevice/TextureFormat.h"
#include "Runtime/Graphics/ImageBuffer.h"
#include "Runtime/Graphics/ImageEncoding.h"

namespace Orvex {

// The worker holds a plain pointer to this store, so it must end before the members go.
ScreenshotStore::~ScreenshotStore() {
    WaitForExit();
}

void ScreenshotStore::Start(std::string path, std::unique_ptr<ImageBuffer> image) {
    WaitForExit();
    m_Path = std::move(path);
    m_Image = std::move(image);
    m_Thread.SetName("Screenshot store");
    m_Thread.Run(StoreScreenshotJob, this);
}

void ScreenshotStore::WaitForExit() {
    m_Thread.WaitForExit(true);
}

void* ScreenshotStore::StoreScreenshotJob(void* userData) {
    auto* store = static_cast<ScreenshotStore*>(userData);
    // Moved into a local, so the pixels are freed when the job ends, not at the next Start.
    std::unique_ptr<ImageBuffer> image = std::move(store->m_Image);
    const bool stored = ReformatImage(*image, image->GetWidth(), image->GetHeight(), kTexFormatRGB24) &&
                        EncodeImageToPNGFile(*image, store->m_Path);
    if (!stored)
        ReportError(0, "Failed to store screen shot");
    return nullptr;
}

} // namespace Orvex
