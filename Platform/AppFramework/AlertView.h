// Platform/AppFramework/AlertView.h
#pragma once
#include "Platform/AppFramework/View.h"

#include <string>
#include <vector>

namespace Orvex {

class AlertView;

class AlertViewDelegate {
public:
    virtual ~AlertViewDelegate() = default;
    virtual void AlertViewClickedButtonAtIndex(AlertView& alert, int buttonIndex) = 0;
};

// A modal alert: a title, a message and a row of buttons per choice, the cancel button (when
// there is one) at index 0 and drawn last. Showing it lays its rows out; a press tells the
// delegate and dismisses it. There is no screen to press on here: a test or the shell presses.
class AlertView : public View {
public:
    static constexpr float kWidth = 270.0f;
    static constexpr float kTitleHeight = 80.0f;
    static constexpr float kButtonRowHeight = 44.0f;
    static constexpr float kBottomMargin = 20.0f;

    // An empty cancel title means no cancel button.
    AlertView(std::string title, std::string message, AlertViewDelegate* delegate, std::string cancelButtonTitle,
              std::vector<std::string> otherButtonTitles);

    const std::string& GetTitle() const { return m_Title; }
    const std::string& GetMessage() const { return m_Message; }
    int GetTag() const { return m_Tag; }
    void SetTag(int tag) { m_Tag = tag; }
    AlertViewDelegate* GetDelegate() const { return m_Delegate; }
    void SetDelegate(AlertViewDelegate* delegate) { m_Delegate = delegate; }
    // -1 without a cancel button.
    int GetCancelButtonIndex() const { return m_CancelButtonIndex; }
    int GetNumberOfButtons() const { return static_cast<int>(m_ButtonTitles.size()); }
    const std::string& GetButtonTitle(int index) const { return m_ButtonTitles[static_cast<size_t>(index)]; }
    bool GetClipsToBounds() const { return m_ClipsToBounds; }
    void SetClipsToBounds(bool clips) { m_ClipsToBounds = clips; }

    // Sized to its title, one row per button and the margin below them.
    void Show();
    bool IsVisible() const { return m_Visible; }
    // Whether the button's row lies inside the bounds, or the alert draws past them.
    bool IsButtonVisible(int index) const;
    // False when the alert is not shown, the index names no button or its row is cut off.
    bool PressButton(int index);

private:
    std::string m_Title;
    std::string m_Message;
    AlertViewDelegate* m_Delegate;
    std::vector<std::string> m_ButtonTitles;
    int m_CancelButtonIndex = -1;
    int m_Tag = 0;
    bool m_ClipsToBounds = false;
    bool m_Visible = false;
};

} // namespace Orvex
