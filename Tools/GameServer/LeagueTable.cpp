// Tools/GameServer/LeagueTable.cpp
#include "Tools/GameServer/LeagueTable.h"

#include <algorithm>

namespace Orvex {
namespace {

// Lays a player's recorded times over a seeded league group and reads ranks back from the result.
// Apply works on a copy: it gives the player, playerNo 0 throughout, one fresh row in each
// recorded race, sorts and scores that race, then carries the sums to the standings and sorts
// those. The rank lookups only count positions, so they rely on the order Apply leaves.
constexpr int32_t kPointsOfFirst = 6;

const LeagueAnswers::Standing* PlayerStanding(const LeagueAnswers::Summary& summary) {
    for (const LeagueAnswers::Standing& row : summary.standings)
        if (row.playerNo == 0)
            return &row;
    return nullptr;
}

} // namespace

int32_t LeagueTable::PointsOfPlace(size_t place) {
    // Place 0 gives 6 and place 5 gives 1; comparing before subtracting keeps later places at 0
    // instead of negative.
    return place < static_cast<size_t>(kPointsOfFirst) ? kPointsOfFirst - static_cast<int32_t>(place) : 0;
}

LeagueTable::Summary LeagueTable::Apply(const Summary& seeded, const Records& records) {
    Summary summary = seeded;
    // Points into seeded, not the copy, so sorting the copy cannot move the row read here.
    const LeagueAnswers::Standing* own = PlayerStanding(seeded);
    int32_t points = 0;
    int32_t time = 0;
    for (const auto& [raceNo, record] : records) {
        std::vector<LeagueAnswers::RaceRow>& rows = summary.raceRanks[raceNo];
        std::erase_if(rows, [](const LeagueAnswers::RaceRow& row) { return row.playerNo == 0; });
        // Added last, so the stable sort leaves the player behind a rival with the same time.
        rows.push_back({0, record.carNo, record.carLevel, record.raceTime, 0, own != nullptr ? own->nickname : u"",
                        own != nullptr ? own->country : u""});
        // A row without a time has not raced: it stands after every timed one.
        std::stable_sort(rows.begin(), rows.end(), [](const LeagueAnswers::RaceRow& a, const LeagueAnswers::RaceRow& b) {
            return a.raceTime != 0 && (b.raceTime == 0 || a.raceTime < b.raceTime);
        });
        for (size_t place = 0; place < rows.size(); ++place) {
            rows[place].point = rows[place].raceTime != 0 ? PointsOfPlace(place) : 0;
            if (rows[place].playerNo == 0)
                points += rows[place].point;
        }
        time += record.raceTime;
    }
    // Without records both sums are 0 and would overwrite the seeded standing.
    if (records.empty())
        return summary;
    for (LeagueAnswers::Standing& row : summary.standings)
        if (row.playerNo == 0) {
            row.point = points;
            row.raceTime = time;
        }
    std::stable_sort(summary.standings.begin(), summary.standings.end(),
                     [](const LeagueAnswers::Standing& a, const LeagueAnswers::Standing& b) { return a.point > b.point; });
    return summary;
}

int32_t LeagueTable::RaceRank(const Summary& summary, int16_t raceNo) {
    const auto race = summary.raceRanks.find(raceNo);
    if (race == summary.raceRanks.end())
        return 0;
    for (size_t place = 0; place < race->second.size(); ++place)
        if (race->second[place].playerNo == 0)
            return static_cast<int32_t>(place + 1);
    return 0;
}

int32_t LeagueTable::LeagueRank(const Summary& summary) {
    for (size_t place = 0; place < summary.standings.size(); ++place)
        if (summary.standings[place].playerNo == 0)
            return static_cast<int32_t>(place + 1);
    return 0;
}

} // namespace Orvex
