// Assets/startup/PlayerDataRequests.h
#pragma once
// The reception's 21 requests after the game-server login, in their binding order (the constant
// table's readers follow the request that makes it available), through the data store's managers
// and the doors of the managers not built yet; and its one request of its own, the player
// information for the main scene.
#include "Assets/startup/PlayerDataReception.h"

namespace Game {

class PlayerDataRequests {
public:
    // The list's first entry is the player information: the game manager's own request.
    static void AddTo(PlayerDataReception& reception, PlayerDataReception::Operation playerInfo);
    // The request with its header (invited user, then compressing); the answer copied into the
    // store, then the completion with its result.
    static void RequestPlayerInfoForMain(PlayerDataReception::Completion OnComplete);
};

} // namespace Game
