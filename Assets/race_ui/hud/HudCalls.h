// Assets/race_ui/hud/HudCalls.h
#pragma once
// What the race asked of the in-race display, one line a call ("SetRank 1"), until the display's
// own widgets answer these calls: the display's log, which its tests and the race's read.
#include <initializer_list>
#include <string>
#include <vector>

namespace Game {

struct HudCalls {
    std::vector<std::string> lines;
    // The race order RaceFinished received, by car number: each car's 0-based place.
    std::vector<int> finishedOrder;
    bool raceFinished = false;

    void Add(std::string line) { lines.push_back(std::move(line)); }
    // How many lines begin with the call's name.
    size_t Count(const std::string& call) const;
    // The call's line: its name and each value in its shortest form ("SetRank 1").
    static std::string Joined(const char* call, std::initializer_list<double> values);
};

} // namespace Game
