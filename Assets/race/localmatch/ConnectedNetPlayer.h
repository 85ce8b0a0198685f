// Assets/race/localmatch/ConnectedNetPlayer.h
#pragma once
// One device of the match as every device's table holds it: its address, its view id and its
// player.
#include "OrvexEngine/Api/Network.h"

#include <string>
#include <vector>

namespace Game {

struct ConnectedNetPlayer {
    std::string ip;
    OrvexEngine::NetworkViewID nvid;
    OrvexEngine::NetworkPlayer networkplayer;
};

using ConnectedNetPlayers = std::vector<ConnectedNetPlayer>;

} // namespace Game
