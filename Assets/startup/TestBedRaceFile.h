// Assets/startup/TestBedRaceFile.h
#pragma once
// A test-bed race file read whole: a header line; one line a car, each of 36 tab-separated fields
// (the car type, then its tuning), up to the first line holding "---"; a caption; the race line
// (track, reverse, laps, the player's grid place counted from 1, the solver's limits, field 6
// unread, rain, wrong way, obstacles); a caption; the ten control sensitivities. Any line
// missing, a car line of another length or a field that is not its type gives no race, so a bad
// file changes nothing.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace Game {

class RaceCarData;

struct TestBedRaceFile {
    static constexpr size_t kCarFields = 36;
    static constexpr size_t kRaceFields = 10;
    static constexpr size_t kTuningFields = 10;

    std::vector<std::shared_ptr<RaceCarData>> cars;
    int32_t trackNo = 0;
    bool isReverseTrack = false;
    int32_t numOfLap = 0;
    // 0-based.
    int32_t startPosition = 0;
    int32_t solverIterationCountMax = 0;
    int32_t solverIterationCountMin = 0;
    bool isRain = false;
    int32_t wrongWay = 0;
    int32_t hurdle = 0;
    // In the settings' order: the top wheel's, arrows' and slider's minimum and maximum, the rear
    // arrows', then the slider controller's and its edge's.
    std::array<float, kTuningFields> tuning{};

    static std::optional<TestBedRaceFile> Parse(std::string_view text);
};

} // namespace Game
