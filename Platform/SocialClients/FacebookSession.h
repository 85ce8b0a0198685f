// Platform/SocialClients/FacebookSession.h
#pragma once
// The Facebook client's sessions: one active session a process, opened with read permissions
// through a login whose outcome a test scripts (the states it reports and the token it grants),
// closed with its token cleared, and handling the URLs of this application's Facebook scheme ("fb"
// and the main bundle's "FacebookAppID"). Nothing leaves the machine: logins and URLs are recorded.
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Orvex {

class FacebookSession {
public:
    // The client's own state numbers.
    enum class State : int {
        Created = 0,
        CreatedTokenLoaded = 1,
        CreatedOpening = 2,
        Open = 513,
        OpenTokenExtended = 514,
        ClosedLoginFailed = 257,
        Closed = 258,
    };
    using StateHandler = std::function<void(FacebookSession& session, State state)>;

    // Null when there is none.
    static std::shared_ptr<FacebookSession> ActiveSession();
    static void SetActiveSession(std::shared_ptr<FacebookSession> session);
    // Makes a new session the active one and logs in: the handler hears each scripted state.
    static void OpenActiveSession(const std::vector<std::string>& readPermissions, bool allowLoginUI,
                                  StateHandler handler);
    // What the next logins report: the states in order, the token once open (no token: none).
    static void ScriptLogin(std::vector<State> states, std::string accessToken);
    // The permissions of every login so far, and how many let the login interface show.
    static std::vector<std::vector<std::string>> Logins();
    static int LoginInterfacesShown();
    // Empty when the information file names none.
    static std::string AppId();
    // Every URL handed to a session.
    static std::vector<std::string> HandledURLs();
    // No session, no script and nothing recorded.
    static void Reset();

    State GetState() const;
    bool IsOpen() const;
    // Empty without a token.
    std::string AccessToken() const;
    std::vector<std::string> Permissions() const;
    void CloseAndClearTokenInformation();
    // True for a URL of this application's Facebook scheme.
    bool HandleOpenURL(const std::string& url);

private:
    mutable std::mutex m_Mutex;
    State m_State = State::Created;
    std::string m_AccessToken;
    std::vector<std::string> m_Permissions;
};

} // namespace Orvex
