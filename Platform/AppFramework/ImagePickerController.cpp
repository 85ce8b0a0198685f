// Platform/AppFramework/ImagePickerController.cpp
#include "Platform/AppFramework/ImagePickerController.h"

#include <array>
#include <atomic>

namespace Orvex {
namespace {

// One flag for each SourceType, indexed by its value, all false at first. A new enumerator needs a
// larger array here.
std::array<std::atomic<bool>, 3> g_Available{};

} // namespace

bool ImagePickerController::IsSourceTypeAvailable(SourceType source) {
    return g_Available[static_cast<size_t>(source)];
}

void ImagePickerController::SetSourceTypeAvailable(SourceType source, bool available) {
    g_Available[static_cast<size_t>(source)] = available;
}

void ImagePickerController::Pick(std::shared_ptr<Image> picture) {
    // No editing takes place: with editing allowed, the same picture is passed as both edited and
    // original. Without a delegate the pick is dropped, and the presented flag is not touched.
    if (m_Delegate)
        m_Delegate->ImagePickerDidFinishPicking(*this, m_AllowsEditing ? picture : nullptr, picture);
}

void ImagePickerController::Cancel() {
    if (m_Delegate)
        m_Delegate->ImagePickerDidCancel(*this);
}

} // namespace Orvex
