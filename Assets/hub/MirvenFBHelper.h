// Assets/hub/MirvenFBHelper.h
#pragma once
// The hub's Facebook component as the start-up calls it. Its bridge is not in yet, so nobody is
// logged in to Facebook and a login or a friends update waits for an answer that only the bridge,
// or a test, gives by taking the completion it keeps.
#include <cstdint>
#include <functional>
#include <utility>

namespace Game {

class MirvenFBHelper {
public:
    using LoginFacebookDelegate = std::function<void(bool isOpen)>;
    using UpdateFriendsFromFacebookDelegate = std::function<void(bool isSuccess, int64_t status)>;

    static MirvenFBHelper& Instance();

    bool IsFBLoggedin() const { return m_LoggedIn; }
    // A later call replaces a completion still waiting.
    void LoginFacebook(LoginFacebookDelegate onLogin) { m_PendingLogin = std::move(onLogin); }
    void UpdateFriendsFromFacebook(UpdateFriendsFromFacebookDelegate onUpdate) { m_PendingUpdate = std::move(onUpdate); }

    // The answering side: whether Facebook is logged in, and the completions waiting, each taken once.
    void SetLoggedIn(bool loggedIn) { m_LoggedIn = loggedIn; }
    LoginFacebookDelegate TakePendingLogin() { return std::exchange(m_PendingLogin, nullptr); }
    UpdateFriendsFromFacebookDelegate TakePendingUpdate() { return std::exchange(m_PendingUpdate, nullptr); }

private:
    bool m_LoggedIn = false;
    LoginFacebookDelegate m_PendingLogin;
    UpdateFriendsFromFacebookDelegate m_PendingUpdate;
};

} // namespace Game
