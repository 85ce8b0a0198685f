// Tools/GameServer/LeagueTable.h
#pragma once
#include "Tools/GameServer/LeagueAnswers.h"

#include <cstddef>
#include <cstdint>
#include <map>

namespace Orvex {

// The league group as the player's best times make it, over the group as seeded: each race's
// ranking holds the player's row at its best time, ordered by time with the rows that have none
// last, and every timed row scores by its place (6 for the first down to 1 for the sixth); the
// player's standing holds the sum of its races' points and of their times, and the group is ordered
// by points, the earlier row first among equals. The rivals' standings keep their seeded points.
class LeagueTable {
public:
    using Summary = LeagueAnswers::Summary;
    using Records = std::map<int16_t, LeagueAnswers::Record>;

    static Summary Apply(const Summary& seeded, const Records& records);
    // The points of a ranking's place counted from 0; none past the sixth.
    static int32_t PointsOfPlace(size_t place);
    // The player's place counted from 1 in the race's ranking or in the standings; 0 outside them.
    static int32_t RaceRank(const Summary& summary, int16_t raceNo);
    static int32_t LeagueRank(const Summary& summary);
};

} // namespace Orvex
