// Platform/AppFramework/ActionSheet.cpp
#include "Platform/AppFramework/ActionSheet.h"

namespace Orvex {

ActionSheet::ActionSheet(std::string title, ActionSheetDelegate* delegate, const std::string& cancelButtonTitle,
                         const std::string& destructiveButtonTitle, const std::vector<std::string>& otherButtonTitles)
    : m_Title(std::move(title)), m_Delegate(delegate) {
    if (!destructiveButtonTitle.empty()) {
        m_DestructiveButtonIndex = 0;
        m_ButtonTitles.push_back(destructiveButtonTitle);
    }
    m_ButtonTitles.insert(m_ButtonTitles.end(), otherButtonTitles.begin(), otherButtonTitles.end());
    if (!cancelButtonTitle.empty()) {
        m_CancelButtonIndex = GetNumberOfButtons();
        m_ButtonTitles.push_back(cancelButtonTitle);
    }
}

bool ActionSheet::PressButton(int index) {
    if (!m_Visible || index < 0 || index >= GetNumberOfButtons())
        return false;
    m_Visible = false;
    if (m_Delegate) {
        m_Delegate->ActionSheetClickedButtonAtIndex(*this, index);
        m_Delegate->ActionSheetDidDismissWithButtonIndex(*this, index);
    }
    return true;
}

} // namespace Orvex
