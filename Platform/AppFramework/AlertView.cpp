// Platform/AppFramework/AlertView.cpp
#include "Platform/AppFramework/AlertView.h"

namespace Orvex {

AlertView::AlertView(std::string title, std::string message, AlertViewDelegate* delegate,
                     std::string cancelButtonTitle, std::vector<std::string> otherButtonTitles)
    : View(Rect{{0.0f, 0.0f}, {kWidth, kTitleHeight}}),
      m_Title(std::move(title)),
      m_Message(std::move(message)),
      m_Delegate(delegate) {
    if (!cancelButtonTitle.empty()) {
        m_CancelButtonIndex = 0;
        m_ButtonTitles.push_back(std::move(cancelButtonTitle));
    }
    for (std::string& other : otherButtonTitles)
        m_ButtonTitles.push_back(std::move(other));
}

void AlertView::Show() {
    const float rows = kButtonRowHeight * static_cast<float>(m_ButtonTitles.size());
    SetBounds(Rect{{0.0f, 0.0f}, {kWidth, kTitleHeight + rows + kBottomMargin}});
    m_Visible = true;
}

// Rows run top to bottom: the other buttons in order, then the cancel button.
bool AlertView::IsButtonVisible(int index) const {
    if (index < 0 || index >= GetNumberOfButtons())
        return false;
    int row = index;
    if (m_CancelButtonIndex >= 0)
        row = index == m_CancelButtonIndex ? GetNumberOfButtons() - 1 : index - 1;
    const float bottom = kTitleHeight + kButtonRowHeight * static_cast<float>(row + 1);
    return !m_ClipsToBounds || bottom <= GetBounds().size.height;
}

bool AlertView::PressButton(int index) {
    if (!m_Visible || !IsButtonVisible(index))
        return false;
    m_Visible = false;
    if (m_Delegate)
        m_Delegate->AlertViewClickedButtonAtIndex(*this, index);
    return true;
}

} // namespace Orvex
