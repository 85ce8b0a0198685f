// Classes/UI/ViewControllerListeners.h
#pragma once
// Objects outside the main view's controller hierarchy hear the main view appear and disappear
// through the four notifications its base controller posts, each as the message it implements.
#include "Platform/AppFramework/MessageTarget.h"
#include "Platform/AppFramework/Notification.h"
#include "Platform/AppFramework/NotificationCenter.h"

#include <vector>

namespace Orvex {

extern const char* const kOrvexMainViewDidDisappear;
extern const char* const kOrvexMainViewWillDisappear;
extern const char* const kOrvexMainViewDidAppear;
extern const char* const kOrvexMainViewWillAppear;

// Each message is optional: only those declared ("viewDidAppear:" and the like) are observed.
class MainViewControllerListener : public MessageTarget {
public:
    // Stops observing, so that a posting never reaches a listener that is gone.
    ~MainViewControllerListener() override;

    virtual void ViewDidDisappear(const Notification&) {}
    virtual void ViewWillDisappear(const Notification&) {}
    virtual void ViewDidAppear(const Notification&) {}
    virtual void ViewWillAppear(const Notification&) {}

private:
    friend void AddViewControllerListener(MainViewControllerListener* listener);
    friend void RemoveViewControllerListener(MainViewControllerListener* listener);

    NotificationCenter* m_Center = nullptr;
    std::vector<NotificationCenter::ObserverToken> m_Tokens;
};

// Observes, from any sender, the notification of each message the listener declares.
void AddViewControllerListener(MainViewControllerListener* listener);
// Stops observing all four; nothing for a listener never added.
void RemoveViewControllerListener(MainViewControllerListener* listener);

} // namespace Orvex
