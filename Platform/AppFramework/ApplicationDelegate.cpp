#include "Platform/AppFramework/ApplicationDelegate.h"

namespace Orvex {

bool ApplicationDelegate::DidFinishLaunching(Application&, const UserInfo&) {
    return true;
}

void ApplicationDelegate::DidBecomeActive(Application&) {}
void ApplicationDelegate::WillResignActive(Application&) {}
void ApplicationDelegate::DidEnterBackground(Application&) {}
void ApplicationDelegate::WillEnterForeground(Application&) {}
void ApplicationDelegate::DidReceiveMemoryWarning(Application&) {}
void ApplicationDelegate::WillTerminate(Application&) {}

} // namespace Orvex
