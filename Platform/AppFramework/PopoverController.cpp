// Platform/AppFramework/PopoverController.cpp
#include "Platform/AppFramework/PopoverController.h"

namespace Orvex {

void PopoverController::DismissByUser() {
    if (!m_Presented)
        return;
    // Cleared before the delegate is told, so the delegate sees the popover closed and may present
    // it again.
    m_Presented = false;
    if (m_Delegate)
        m_Delegate->PopoverControllerDidDismissPopover(*this);
}

} // namespace Orvex
