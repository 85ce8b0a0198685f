// Platform/AppFramework/MessageComposeViewController.cpp
#include "Platform/AppFramework/MessageComposeViewController.h"

#include <atomic>

namespace Orvex {
namespace {

// Shared by all composers and atomic, so threads may set and ask at once.
std::atomic<bool> g_CanSendText{false};

} // namespace

bool MessageComposeViewController::CanSendText() {
    return g_CanSendText;
}

void MessageComposeViewController::SetCanSendText(bool canSend) {
    g_CanSendText = canSend;
}

// Leaves the presented state alone; Dismiss changes that. Without a delegate the result is
// dropped.
void MessageComposeViewController::Finish(Result result) {
    if (m_Delegate)
        m_Delegate->MessageComposeViewControllerDidFinish(*this, result);
}

} // namespace Orvex
