// Tools/GameServer/ClanMissionSeed.h
#pragma once
#include "Tools/GameServer/ClanAnswers.h"

#include <map>
#include <vector>

namespace Orvex {

// The clan missions the peer holds when it runs as a program, on the served track: mission 701
// open with a goal time, 702 achieved with its reward waiting, 703 timed out; the detail every
// mission request gets (701's), two members' attempts at it, the clan's member count and lose
// count, the mission race's grid of the player's car alone, and the push setting on.
void SeedClanMissions(std::map<ClanAnswers::List, std::vector<ClanAnswers::Entry>>& lists,
                      std::map<ClanAnswers::Record, ClanAnswers::Entry>& records,
                      std::map<ClanAnswers::Kind, PeerProperties>& answerKeys);

} // namespace Orvex
