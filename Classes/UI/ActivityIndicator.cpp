#include "Classes/UI/ActivityIndicator.h"

#include "Platform/AppFramework/Screen.h"

#include <memory>

namespace Orvex {

namespace {

std::unique_ptr<ActivityIndicator> s_Indicator;

} // namespace

ActivityIndicator::ActivityIndicator(int style) : ActivityIndicatorView(style) {
    NameClass("ActivityIndicator");
}

ActivityIndicator* ActivityIndicator::Instance() {
    return s_Indicator.get();
}

void ActivityIndicator::Show(View& parent) {
    m_Parent = &parent;
    parent.AddSubview(*this);
    StartAnimating();
}

void ActivityIndicator::LayoutSubviews() {
    const Size bounds = m_Parent != nullptr ? m_Parent->GetBounds().size : Size{};
    SetCenter({bounds.width * 0.5f, bounds.height * 0.5f});
}

void StartLoadingIndicator(View& parent, int style) {
    if (s_Indicator || style < 0)
        return;
    s_Indicator = std::make_unique<ActivityIndicator>(style);
    s_Indicator->SetContentScaleFactor(Screen::GetMainScreen().GetScale());
    s_Indicator->Show(parent);
}

void StopLoadingIndicator() {
    if (!s_Indicator)
        return;
    s_Indicator->StopAnimating();
    s_Indicator->RemoveFromSuperview();
    s_Indicator.reset();
}

} // namespace Orvex
