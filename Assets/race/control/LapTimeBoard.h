// Assets/race/control/LapTimeBoard.h
#pragma once
// The lap-time board of league and cup races: the recorded opponents' average lap paces, and for
// each lap the player completes, the player's place among the times the opponents would have
// needed for as many laps, the rows the board shows and the difference to the nearest opponent.
#include "Platform/ManagedRuntime/ManagedDecimal.h"

#include <cstdint>
#include <vector>

namespace Game {

struct AvgLapTime {
    int64_t id = 0;
    // Seconds: a pace per lap, or on the board a projected race time.
    Orvex::ManagedDecimal avgTime;
};

// A rank record's race time in milliseconds and its player number's two halves.
struct RecordedRaceTime {
    int32_t raceTime = 0;
    uint32_t playerNoHigh = 0;
    uint32_t playerNoLow = 0;
};

// One pace for each record with a race time, in the records' order. None for a race without laps,
// whose paces would divide by its lap count.
std::vector<AvgLapTime> AverageLapTimes(const std::vector<RecordedRaceTime>& records, int32_t totalLaps);
void SortByAvgTime(std::vector<AvgLapTime>& times);

struct LapBoardRow {
    bool player = false;
    // An opponent's place among the opponents alone, from 1.
    int32_t rank = 0;
    // The time shown, in whole milliseconds.
    int32_t milliseconds = 0;
};

struct LapBoard {
    // The opponents' projected times and the player's, fastest first.
    std::vector<AvgLapTime> copyList;
    // The player's place in it, from 0.
    int32_t index = 0;
    // Two rows with one opponent (the third hidden), else three.
    std::vector<LapBoardRow> rows;
    // The opponent compared: the one just ahead, or for a leading player the one just behind.
    int32_t comparedRank = 0;
    // The player's time less the compared opponent's, in whole milliseconds.
    int64_t difference = 0;
};

// The board after `lap` laps in `raceTime` seconds; `opponents` must not be empty.
LapBoard BuildLapBoard(const std::vector<AvgLapTime>& opponents, int32_t lap, float raceTime);

} // namespace Game
