// Assets/startup/VUXMirvenHubListener.h
#pragma once
// The game's side of the hub answers, as far as the start-up reads it: the local user's hub id and
// the change of the hub nickname. The listener stack comes with the hub bridge.
#include <string>

namespace Game {

struct VUXMirvenHubListener {
    // The local user's hub id as the hub reported it; empty before the local user's answer.
    static inline std::string hubPlayerID;

    static void SetMirvenHubNickName(const std::string& nickName);
};

} // namespace Game
