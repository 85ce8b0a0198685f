/*
 * Writes a call as its name with a space before each value, and counts a name's lines by looking
 * for that same space.
 */
#include "Assets/race_ui/hud/HudCalls.h"

#include <cstdio>

namespace Game {

size_t HudCalls::Count(const std::string& call) const {
    size_t count = 0;
    // A name must fill the line or meet a space, so "SetRank" does not count "SetRankUp 1".
    for (const std::string& line : lines)
        count += line.compare(0, call.size(), call) == 0 &&
                 (line.size() == call.size() || line[call.size()] == ' ');
    return count;
}

std::string HudCalls::Joined(const char* call, std::initializer_list<double> values) {
    std::string line = call;
    for (double value : values) {
        char number[32];
        std::snprintf(number, sizeof number, " %g", value);
        line += number;
    }
    return line;
}

} // namespace Game
