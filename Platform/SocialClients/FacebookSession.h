// Platform/SocialClients/FacebookSession.h
#pragma once
// The Facebook client's active session, as far as opened URLs reach it: a URL of this
// application's Facebook scheme ("fb" and the "FacebookAppID" of the main bundle's information
// file) is the client's own and is handled; any other is declined. Nothing leaves the machine:
// every URL handed over is recorded.
#include <mutex>
#include <string>
#include <vector>

namespace Orvex {

class FacebookSession {
public:
    static FacebookSession& ActiveSession();

    // Empty when the information file names none.
    static std::string AppId();

    bool HandleOpenURL(const std::string& url);
    std::vector<std::string> HandledURLs() const;
    void Reset();

private:
    mutable std::mutex m_Mutex;
    std::vector<std::string> m_HandledURLs;
};

} // namespace Orvex
