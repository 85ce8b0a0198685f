// Tools/ContentBuilder/RaceTrack/Tests/LeaguePeerRace.h
#pragma once
// A league race opened on the game server's league peer as the main scene opens it: the player
// with its balances and car 1011 at level 5, in league 7, racing race 2; the race's server key
// becomes the race manager's.
#include "Assets/protocol/garage/GarageRequests.h"
#include "Assets/protocol/garage/Tests/PeerExchange.h"
#include "Assets/protocol/league/LeagueClasses.h"
#include "Assets/protocol/league/LeagueRequests.h"
#include "Assets/race/control/RaceManager.h"
#include "Tools/GameServer/LeagueAnswers.h"

namespace Game {

inline const brask::protocol::PlayerBalances kLeagueBalances = {3, 1500, 20, 0, 2, 9};
inline const brask::protocol::LeagueState kInLeague = {1, 1, 7};
inline constexpr int16_t kLeagueRaceNo = 2;
inline constexpr int32_t kLeagueCar = 1011;

// Answers the start's result.
inline int16_t StartLeagueRace(Orvex::LeagueAnswers& peer) {
    peer.SetBalances({3, 1500, 20, 0, 2, 9});
    peer.SetCar(kLeagueCar, 5, 40);
    peer.SetPlayer(77, 5);
    peer.SetLeastRaceTime(1000);
    brask::protocol::gc_ls_player_league_race_start_ans started;
    const int16_t result = PeerExchange(
        peer, Orvex::LeagueKind::kRaceStart,
        *brask::protocol::LeagueRequests::RaceStart(kInLeague, kLeagueRaceNo, {kLeagueCar, 5, 40, 0, {}}, kLeagueBalances),
        started);
    RaceManager::raceServerKey = result == 1 ? started.GetAnswerInfo()->GetPropTable(732) : 0;
    return result;
}

} // namespace Game
