// Platform/XMPP/ScramSha1.h
#pragma once
#include <optional>
#include <string>

namespace Orvex {

// The client's side of a SCRAM-SHA-1 exchange without channel binding: the first message, the
// final one worked from the server's challenge, and the check of the server's signature, which
// proves the server knew the password too. Messages are the raw texts, before base64.
class ScramSha1 {
public:
    // The nonce is random unless given.
    ScramSha1(const std::string& user, const std::string& password, std::string clientNonce = {});

    std::string ClientFirstMessage() const;
    // Nothing when the challenge is malformed, its nonce does not extend ours, or its iteration
    // count is out of bounds.
    std::optional<std::string> ClientFinalMessage(const std::string& serverFirstMessage);
    bool VerifyServerFinalMessage(const std::string& serverFinalMessage) const;

    static std::string Base64Encode(const std::string& bytes);
    // Nothing when the text is not base64.
    static std::optional<std::string> Base64Decode(const std::string& text);

private:
    std::string m_User;
    std::string m_Password;
    std::string m_ClientNonce;
    std::string m_ServerSignature;
};

} // namespace Orvex
