#include "Assets/race_ui/hud/HudCalls.h"

namespace Game {

size_t HudCalls::Count(const std::string& call) const {
    size_t count = 0;
    for (const std::string& line : lines)
        count += line.compare(0, call.size(), call) == 0 &&
                 (line.size() == call.size() || line[call.size()] == ' ');
    return count;
}

} // namespace Game
