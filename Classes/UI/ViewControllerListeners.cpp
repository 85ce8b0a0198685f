/*
 * Turns the four appearance notifications into virtual calls on a listener. Adding walks a table
 * that pairs a notification with a selector and a member function, and registers an observer for
 * each selector the listener responds to. The tokens and the centre that issued them are kept in
 * the listener, and removal, which the destructor also runs, uses and then clears both.
 */
#include "Classes/UI/ViewControllerListeners.h"

#include "Platform/AppFramework/Application.h"

namespace Orvex {

const char* const kOrvexMainViewDidDisappear = "kOrvexMainViewDidDisappear";
const char* const kOrvexMainViewWillDisappear = "kOrvexMainViewWillDisappear";
const char* const kOrvexMainViewDidAppear = "kOrvexMainViewDidAppear";
const char* const kOrvexMainViewWillAppear = "kOrvexMainViewWillAppear";

namespace {

// The selector only decides whether a row is registered; the member pointer is what a posting
// calls, so an override in a derived class is reached virtually.
struct ListenerMessage {
    const char* notification;
    const char* selector;
    void (MainViewControllerListener::*method)(const Notification&);
};

const ListenerMessage kListenerMessages[] = {
    {kOrvexMainViewDidDisappear, "viewDidDisappear:", &MainViewControllerListener::ViewDidDisappear},
    {kOrvexMainViewWillDisappear, "viewWillDisappear:", &MainViewControllerListener::ViewWillDisappear},
    {kOrvexMainViewDidAppear, "viewDidAppear:", &MainViewControllerListener::ViewDidAppear},
    {kOrvexMainViewWillAppear, "viewWillAppear:", &MainViewControllerListener::ViewWillAppear},
};

} // namespace

MainViewControllerListener::~MainViewControllerListener() {
    RemoveViewControllerListener(this);
}

void AddViewControllerListener(MainViewControllerListener* listener) {
    Application* application = Application::GetShared();
    if (listener == nullptr || application == nullptr)
        return;
    NotificationCenter& center = application->GetNotificationCenter();
    // Tokens belong to the centre that issued them, so a listener tied to another one lets go of
    // those first and m_Tokens never mixes two centres.
    if (listener->m_Center != &center)
        RemoveViewControllerListener(listener);
    listener->m_Center = &center;
    for (const ListenerMessage& message : kListenerMessages) {
        if (!listener->RespondsTo(message.selector))
            continue;
        const auto method = message.method;
        listener->m_Tokens.push_back(center.AddObserver(
            message.notification, nullptr,
            [listener, method](const Notification& notification) { (listener->*method)(notification); }));
    }
}

void RemoveViewControllerListener(MainViewControllerListener* listener) {
    if (listener == nullptr || listener->m_Center == nullptr)
        return;
    // A centre of an application that has gone holds no registrations any more.
    Application* application = Application::GetShared();
    // The stored address is compared before it is followed; when it does not match, the tokens are
    // just forgotten below.
    if (application != nullptr && &application->GetNotificationCenter() == listener->m_Center)
        for (NotificationCenter::ObserverToken token : listener->m_Tokens)
            listener->m_Center->RemoveObserver(token);
    listener->m_Tokens.clear();
    listener->m_Center = nullptr;
}

} // namespace Orvex
