// Assets/startup/VUXMirvenHubListener.h
#pragma once
// The game's side of the hub answers: its listener on the callback manager's stack, and what the
// start-up keeps of the local user's hub id and the hub nickname.
#include "Assets/hub/MirvenAPIInterface.h"

#include <functional>
#include <string>

namespace Game {

struct VUXMirvenHubListener {
    // The local user's hub id as the hub reported it; empty before the local user's answer.
    static inline std::string hubPlayerID;

    // The system pop-up's listener, then a new listener on the callback manager's stack, before
    // the hub is initialised, so the first answer finds it.
    static void Init();
    static void SetMirvenHubNickName(const std::string& nickName);
    // Ends the application at the hub's status 954; tests put a recorder in its place.
    static inline std::function<void()> quitApplication;

    // The start-up's answers: initialised (the network check), a session found or not (the local
    // user or the login), logged in (ask for the local user), the local user (status line, country,
    // ask for the invited-user reward; another user than the one known logs in again at once) and
    // the reward (the server information and version check); a failed initialisation, login or
    // local user shows the Retry dialog of the hub login; a system pop-up, a logout and a
    // reconnection start the whole re-login, and so does the login guide's sign-in to another user.
    class MirvenAPIListener : public MirvenAPIInterface {
    public:
        void onInitialize(const std::string& msg) override;
        void onFailedToInitialize(const std::string& msg) override;
        void onValidSession(const std::string& msg) override;
        void onInvalidSession(const std::string& msg) override;
        void onLogin(const std::string& msg) override;
        void onFailedToLogin(const std::string& msg) override;
        void onLocalUser(const std::string& msg) override;
        void onFailedToLocalUser(const std::string& msg) override;
        void onQueryInvitedUserReward(const std::string& msg) override;
        void onSystemPopup(const std::string& msg) override;
        void onLogout(const std::string& msg) override;
        void onShowLoginGuidePage(const std::string& msg) override;
        void onReconnectRequired(const std::string& msg) override;
    };
};

} // namespace Game
