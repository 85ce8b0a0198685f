// MirvenHub/Common/MirvenAlertView.cpp
#include "MirvenHub/Common/MirvenAlertView.h"

#include "Platform/AppFramework/AlertView.h"

namespace Mirven {

void MirvenAlertView::showWithCutCancelButton(Orvex::AlertView& alert) {
    if (alert.GetCancelButtonIndex() < 0 || alert.GetNumberOfButtons() < 3)
        return;
    alert.SetClipsToBounds(true);
    alert.Show();
    const Orvex::Rect shown = alert.GetBounds();
    alert.SetBounds(Orvex::Rect{{0.0f, 0.0f}, {shown.size.width, shown.size.height - kCancelRowHeight}});
}

} // namespace Mirven
