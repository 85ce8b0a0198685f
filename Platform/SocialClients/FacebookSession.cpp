// Platform/SocialClients/FacebookSession.cpp
#include "Platform/SocialClients/FacebookSession.h"

#include "Platform/SocialClients/SocialClientUrls.h"

#include <utility>

namespace Orvex {
namespace {

// Process-wide login script and records, under their own mutex. Each session guards its state,
// token and permissions with a separate one, and no method here holds both at once. Unless
// scripted, a login reports a single failed state.
struct Client {
    std::mutex mutex;
    std::shared_ptr<FacebookSession> active;
    std::vector<FacebookSession::State> states{FacebookSession::State::ClosedLoginFailed};
    std::string token;
    std::vector<std::vector<std::string>> logins;
    int interfacesShown = 0;
    std::vector<std::string> urls;
};

Client& TheClient() {
    static Client client;
    return client;
}

} // namespace

std::shared_ptr<FacebookSession> FacebookSession::ActiveSession() {
    std::lock_guard<std::mutex> lock(TheClient().mutex);
    return TheClient().active;
}

void FacebookSession::SetActiveSession(std::shared_ptr<FacebookSession> session) {
    std::lock_guard<std::mutex> lock(TheClient().mutex);
    TheClient().active = std::move(session);
}

// Replaces the active session without closing the old one. The script is copied under the lock, so
// a handler that calls ScriptLogin affects the next login, not this one. An empty script leaves
// the session Created and never calls the handler.
void FacebookSession::OpenActiveSession(const std::vector<std::string>& readPermissions, bool allowLoginUI,
                                        StateHandler handler) {
    // This local reference keeps the session alive through the loop, even if a handler resets the
    // client or installs another session.
    auto session = std::make_shared<FacebookSession>();
    std::vector<State> states;
    std::string token;
    {
        std::lock_guard<std::mutex> lock(TheClient().mutex);
        Client& client = TheClient();
        client.active = session;
        client.logins.push_back(readPermissions);
        // Counts logins that allowed the interface, whatever their outcome.
        client.interfacesShown += allowLoginUI ? 1 : 0;
        states = client.states;
        token = client.token;
    }
    for (State state : states) {
        {
            std::lock_guard<std::mutex> lock(session->m_Mutex);
            session->m_State = state;
            const bool open = state == State::Open || state == State::OpenTokenExtended;
            // Token and permissions follow the state at every step: with Open then Closed
            // scripted, the handler sees the token at the first call and an empty one at the
            // second.
            session->m_AccessToken = open ? token : std::string();
            session->m_Permissions = open ? readPermissions : std::vector<std::string>();
        }
        // Both locks are free here, so the handler may query or close the session, or call the
        // static methods.
        if (handler)
            handler(*session, state);
    }
}

void FacebookSession::ScriptLogin(std::vector<State> states, std::string accessToken) {
    std::lock_guard<std::mutex> lock(TheClient().mutex);
    TheClient().states = std::move(states);
    TheClient().token = std::move(accessToken);
}

std::vector<std::vector<std::string>> FacebookSession::Logins() {
    std::lock_guard<std::mutex> lock(TheClient().mutex);
    return TheClient().logins;
}

int FacebookSession::LoginInterfacesShown() {
    std::lock_guard<std::mutex> lock(TheClient().mutex);
    return TheClient().interfacesShown;
}

std::string FacebookSession::AppId() {
    return MainBundleText("FacebookAppID");
}

std::vector<std::string> FacebookSession::HandledURLs() {
    std::lock_guard<std::mutex> lock(TheClient().mutex);
    return TheClient().urls;
}

void FacebookSession::Reset() {
    std::lock_guard<std::mutex> lock(TheClient().mutex);
    TheClient().active.reset();
    // Goes back to one failed state rather than an empty list, so a login after a reset still
    // reports an outcome.
    TheClient().states = {State::ClosedLoginFailed};
    TheClient().token.clear();
    TheClient().logins.clear();
    TheClient().interfacesShown = 0;
    TheClient().urls.clear();
}

FacebookSession::State FacebookSession::GetState() const {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_State;
}

bool FacebookSession::IsOpen() const {
    // GetState takes the session's mutex, so this method must not hold it.
    const State state = GetState();
    return state == State::Open || state == State::OpenTokenExtended;
}

std::string FacebookSession::AccessToken() const {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_AccessToken;
}

std::vector<std::string> FacebookSession::Permissions() const {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Permissions;
}

// Calls no handler and leaves the session installed, so ActiveSession can still return it, now
// closed.
void FacebookSession::CloseAndClearTokenInformation() {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_State = State::Closed;
    m_AccessToken.clear();
    m_Permissions.clear();
}

bool FacebookSession::HandleOpenURL(const std::string& url) {
    {
        std::lock_guard<std::mutex> lock(TheClient().mutex);
        // Recorded before the scheme is checked, so the list also holds URLs this method answers
        // false for.
        TheClient().urls.push_back(url);
    }
    const std::string appId = AppId();
    // With an id of 123 the scheme must be "fb123". The empty check stops a bare "fb" scheme from
    // matching when no id is set.
    return !appId.empty() && SchemeOf(url) == "fb" + appId;
}

} // namespace Orvex
