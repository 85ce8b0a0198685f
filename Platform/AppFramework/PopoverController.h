// Platform/AppFramework/PopoverController.h
#pragma once

namespace Orvex {

class PopoverController;

class PopoverControllerDelegate {
public:
    virtual ~PopoverControllerDelegate() = default;
    virtual void PopoverControllerDidDismissPopover(PopoverController& popover) = 0;
};

// A tablet's floating panel holding a view controller's content. Dismiss closes it from code;
// a tap outside it (DismissByUser) closes it and tells the delegate.
class PopoverController {
public:
    void SetDelegate(PopoverControllerDelegate* delegate) { m_Delegate = delegate; }
    void Present() { m_Presented = true; }
    bool IsPresented() const { return m_Presented; }
    void Dismiss() { m_Presented = false; }
    void DismissByUser();

private:
    PopoverControllerDelegate* m_Delegate = nullptr;
    bool m_Presented = false;
};

} // namespace Orvex
