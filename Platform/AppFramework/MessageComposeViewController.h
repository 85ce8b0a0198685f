// Platform/AppFramework/MessageComposeViewController.h
#pragma once
#include <string>
#include <vector>

namespace Orvex {

class MessageComposeViewController;

class MessageComposeViewControllerDelegate {
public:
    enum class Result { Cancelled, Sent, Failed };

    virtual ~MessageComposeViewControllerDelegate() = default;
    virtual void MessageComposeViewControllerDidFinish(MessageComposeViewController& composer, Result result) = 0;
};

// The system's text-message composer: a body and recipients the user sends or cancels. The device
// has no messaging here, so whether it can send is a switch, and the user's choice is answered
// through Finish.
class MessageComposeViewController {
public:
    using Result = MessageComposeViewControllerDelegate::Result;

    static bool CanSendText();
    static void SetCanSendText(bool canSend);

    void SetBody(std::string body) { m_Body = std::move(body); }
    const std::string& GetBody() const { return m_Body; }
    void SetRecipients(std::vector<std::string> recipients) { m_Recipients = std::move(recipients); }
    const std::vector<std::string>& GetRecipients() const { return m_Recipients; }
    void SetDelegate(MessageComposeViewControllerDelegate* delegate) { m_Delegate = delegate; }

    void Present() { m_Presented = true; }
    void Dismiss() { m_Presented = false; }
    bool IsPresented() const { return m_Presented; }
    // The user's answer, told to the delegate.
    void Finish(Result result);

private:
    std::string m_Body;
    std::vector<std::string> m_Recipients;
    MessageComposeViewControllerDelegate* m_Delegate = nullptr;
    bool m_Presented = false;
};

} // namespace Orvex
