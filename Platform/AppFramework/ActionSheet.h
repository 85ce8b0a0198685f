// Platform/AppFramework/ActionSheet.h
#pragma once
#include <string>
#include <vector>

namespace Orvex {

class ActionSheet;

class ActionSheetDelegate {
public:
    virtual ~ActionSheetDelegate() = default;
    virtual void ActionSheetClickedButtonAtIndex(ActionSheet& sheet, int buttonIndex) = 0;
    virtual void ActionSheetDidDismissWithButtonIndex(ActionSheet& sheet, int buttonIndex) = 0;
};

// A menu of choices sliding up from a view: the destructive button first, then the other buttons,
// then the cancel button. The user's choice is answered through PressButton.
class ActionSheet {
public:
    // Empty titles mean no such button.
    ActionSheet(std::string title, ActionSheetDelegate* delegate, const std::string& cancelButtonTitle,
                const std::string& destructiveButtonTitle, const std::vector<std::string>& otherButtonTitles);

    int GetTag() const { return m_Tag; }
    void SetTag(int tag) { m_Tag = tag; }
    int GetNumberOfButtons() const { return static_cast<int>(m_ButtonTitles.size()); }
    const std::string& GetButtonTitle(int index) const { return m_ButtonTitles[static_cast<size_t>(index)]; }
    int GetCancelButtonIndex() const { return m_CancelButtonIndex; }
    int GetDestructiveButtonIndex() const { return m_DestructiveButtonIndex; }

    void ShowInView() { m_Visible = true; }
    bool IsVisible() const { return m_Visible; }
    // The sheet closes and tells its delegate of the click, then of the dismissal; false for an
    // index it has no button at or a sheet not shown.
    bool PressButton(int index);

private:
    std::string m_Title;
    ActionSheetDelegate* m_Delegate;
    std::vector<std::string> m_ButtonTitles;
    int m_CancelButtonIndex = -1;
    int m_DestructiveButtonIndex = -1;
    int m_Tag = 0;
    bool m_Visible = false;
};

} // namespace Orvex
