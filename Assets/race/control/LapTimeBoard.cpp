// Assets/race/control/LapTimeBoard.cpp
#include "Assets/race/control/LapTimeBoard.h"

#include "Assets/net/Common/Util.h"
#include "Platform/ManagedRuntime/ManagedTimeSpanFormat.h"

#include <algorithm>
#include <numeric>

namespace Game {
namespace {

// Strictly less, as std::sort requires: two equal times must both compare false.
bool Faster(const AvgLapTime& a, const AvgLapTime& b) {
    return Orvex::ManagedDecimal::Compare(a.avgTime, b.avgTime) < 0;
}

// 1.5 seconds gives 1500; a product that yields no 32-bit value gives 0.
int32_t WholeMilliseconds(const Orvex::ManagedDecimal& seconds) {
    return (seconds * Orvex::ManagedDecimal(1000)).ToInt32().value_or(0);
}

} // namespace

std::vector<AvgLapTime> AverageLapTimes(const std::vector<RecordedRaceTime>& records, int32_t totalLaps) {
    std::vector<AvgLapTime> times;
    if (totalLaps <= 0)
        return times;
    for (const RecordedRaceTime& record : records) {
        if (Common::Util::IsEmptyRaceTime(record.raceTime))
            continue;
        // The halves are joined as unsigned values, so the top bit of the lower half cannot spill
        // into the upper one.
        const auto id = static_cast<int64_t>((static_cast<uint64_t>(record.playerNoHigh) << 32) | record.playerNoLow);
        // Milliseconds to seconds, then to a pace: 90000 over 3 laps is 30 seconds a lap.
        times.push_back({id, Orvex::ManagedDecimal(record.raceTime) / Orvex::ManagedDecimal(1000) /
                                 Orvex::ManagedDecimal(totalLaps)});
    }
    return times;
}

void SortByAvgTime(std::vector<AvgLapTime>& times) {
    std::sort(times.begin(), times.end(), Faster);
}

LapBoard BuildLapBoard(const std::vector<AvgLapTime>& opponents, int32_t lap, float raceTime) {
    LapBoard board;
    std::vector<AvgLapTime> entries;
    for (const AvgLapTime& opponent : opponents)
        entries.push_back({opponent.id, opponent.avgTime * Orvex::ManagedDecimal(lap)});
    // The player's entry carries id 0 and goes in last, which gives it a known index before the
    // sort.
    entries.push_back({0, Orvex::ManagedDecimal::FromSingle(raceTime).value_or(Orvex::ManagedDecimal())});
    // The player is the last entry; its place is followed through the sort.
    const size_t player = entries.size() - 1;
    // Indices are sorted rather than the entries, so the player is recognised by index even when
    // an opponent has the same time.
    std::vector<size_t> order(entries.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return Faster(entries[a], entries[b]); });
    for (size_t place = 0; place < order.size(); ++place) {
        board.copyList.push_back(entries[order[place]]);
        if (order[place] == player)
            board.index = static_cast<int32_t>(place);
    }

    const auto n = static_cast<int32_t>(board.copyList.size());
    const int32_t p = board.index;
    const auto row = [&](int32_t place) {
        if (place == p)
            return LapBoardRow{true, 0, static_cast<int32_t>(raceTime * 1000.0f)};
        // Opponents ahead count from 1; behind the player the 0-based place already equals the
        // rank without the player. With the player at place 1, place 0 shows rank 1 and place 2
        // shows rank 2.
        return LapBoardRow{false, place < p ? place + 1 : place,
                           WholeMilliseconds(board.copyList[static_cast<size_t>(place)].avgTime)};
    };
    // The window keeps the player in view: of 5 entries, place 0 shows 0 to 2, place 2 shows 1 to
    // 3 and place 4 shows 2 to 4. Two entries start at 0, since p - 2 would be -1 for a player in
    // second place.
    const int32_t first = n == 2 ? 0 : p == 0 ? 0 : p == n - 1 ? p - 2 : p - 1;
    for (int32_t place = first; place < first + std::min(n, 3); ++place)
        board.rows.push_back(row(place));

    // A leading player is compared with place 1, which exists only if there is an opponent.
    const int32_t compared = p >= 1 ? p - 1 : 1;
    board.comparedRank = p >= 1 ? p : 1;
    // Negative when the player is ahead; each time is turned into milliseconds before the
    // subtraction.
    board.difference = Orvex::TimeSpanMillisecondsFromSeconds(static_cast<double>(raceTime)) -
                       Orvex::TimeSpanMillisecondsFromSeconds(board.copyList[static_cast<size_t>(compared)].avgTime.ToDouble());
    return board;
}

} // namespace Game
