// Assets/startup/MirvenAPICallbackMgr.h
#pragma once
// The persistent object the hub sends its answers to, by operation name. Until the listener stack
// is in, it carries the start-up's own answers itself: initialised (the network check), logged in
// (ask for the local user), the local user (status line, country, ask for the invited-user reward)
// and the reward (the server information and version check).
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
};

} // namespace Game
