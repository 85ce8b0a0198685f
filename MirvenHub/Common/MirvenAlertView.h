// MirvenHub/Common/MirvenAlertView.h
#pragma once

namespace Orvex {
class AlertView;
}

namespace Mirven {

// The SDK's alert addition: a choice dialog shown with its cancel row cut off.
class MirvenAlertView {
public:
    static constexpr float kCancelRowHeight = 64.0f;

    // Only an alert with a cancel button and at least three buttons is shown: clipped to its
    // bounds, then 64 points shorter, which hides the bottom row.
    static void showWithCutCancelButton(Orvex::AlertView& alert);
};

} // namespace Mirven
