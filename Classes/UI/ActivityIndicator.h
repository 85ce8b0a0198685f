// Classes/UI/ActivityIndicator.h
#pragma once
// The system activity indicator that spins at the centre of the splash screen while the engine
// starts, in the style the property list names.
#include "Platform/AppFramework/ActivityIndicatorView.h"

namespace Orvex {

class ActivityIndicator : public ActivityIndicatorView {
public:
    explicit ActivityIndicator(int style);

    // Null when none is shown.
    static ActivityIndicator* Instance();

    // Not owned: the indicator centres itself on the parent.
    void Show(View& parent);
    void LayoutSubviews() override;

private:
    View* m_Parent = nullptr;
};

// Nothing when an indicator exists or the style is negative.
void StartLoadingIndicator(View& parent, int style);
void StopLoadingIndicator();

} // namespace Orvex
