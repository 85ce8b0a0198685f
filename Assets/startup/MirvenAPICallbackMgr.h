// Assets/startup/MirvenAPICallbackMgr.h
#pragma once
// The persistent object the hub sends its answers to, by operation name. Until the listener stack
// is in, it carries the start-up's own answers itself: initialised (the network check), logged in
// (ask for the local user), the local user (status line, country, ask for the invited-user reward;
// another user than the one known logs in again at once) and the reward (the server information
// and version check); a system pop-up, a logout, the login guide and a reconnection start the
// whole re-login.
#include "OrvexEngine/BehaviourClasses.h"

namespace Orvex {
struct ManagedString;
} // namespace Orvex

namespace Game {

struct MirvenAPICallbackMgr : Orvex::ScriptBehaviourLayout {
    void onInitialize(Orvex::ManagedString* msg);
    void onLogin(Orvex::ManagedString* msg);
    void onLocalUser(Orvex::ManagedString* msg);
    void onQueryInvitedUserReward(Orvex::ManagedString* msg);
    void onSystemPopup(Orvex::ManagedString* msg);
    void onLogout(Orvex::ManagedString* msg);
    void onShowLoginGuidePage(Orvex::ManagedString* msg);
    void onReconnectRequired(Orvex::ManagedString* msg);
};

} // namespace Game
