// Assets/startup/Tests/TestBedFiles.h
#pragma once
// Test-bed race files as the test server keeps them: a car line's field k holds k + 0.5 but for the
// car type and the two combine modes (1 and 3), and the tuning line's field k holds k + 0.25.
#include <cstdint>
#include <string>
#include <vector>

namespace Game::TestBedFiles {

// Track 7, forward, 3 laps, the player first, solver 12 and 6, dry, no wrong way, no obstacles.
inline constexpr const char* kRaceLine = "7\tfalse\t3\t1\t12\t6\t0\tfalse\t0\t0";

inline std::string CarLine(int32_t carType) {
    std::string line = std::to_string(carType);
    for (int32_t field = 1; field < 36; ++field) {
        line += '\t';
        if (field == 25 || field == 26)
            line += field == 25 ? "1" : "3";
        else
            line += std::to_string(field) + ".5";
    }
    return line;
}

inline std::string RaceFile(const std::vector<std::string>& cars, const std::string& raceLine) {
    std::string text = "type\tspeed1\t...\n";
    for (const std::string& car : cars)
        text += car + "\n";
    text += "---\ntrack\treverse\tlaps\n" + raceLine + "\nwheel\tarrow\n";
    for (int32_t field = 0; field < 10; ++field)
        text += std::to_string(field) + ".25" + (field < 9 ? "\t" : "");
    return text;
}

} // namespace Game::TestBedFiles
