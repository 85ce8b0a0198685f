// Platform/AppFramework/ActivityIndicatorView.h
#pragma once
#include "Platform/AppFramework/View.h"

namespace Orvex {

// The system's spinning activity indicator: style 0 large white, 1 white, 2 grey, kept as given.
// Hidden while stopped.
class ActivityIndicatorView : public View {
public:
    explicit ActivityIndicatorView(int style);

    int GetStyle() const { return m_Style; }
    void StartAnimating();
    void StopAnimating();
    bool IsAnimating() const { return m_Animating; }

private:
    int m_Style;
    bool m_Animating = false;
};

} // namespace Orvex
