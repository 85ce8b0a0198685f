// Assets/net/Common/D.h
#pragma once
#include <string_view>

namespace Game {

// The game's assertion and category log, both silent in this build.
class D {
public:
    static void Assert(bool, std::string_view) {}
    static void Log(std::string_view, std::string_view) {}
};

} // namespace Game
