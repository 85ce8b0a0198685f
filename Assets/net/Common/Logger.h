// Assets/net/Common/Logger.h
#pragma once
#include <string_view>

namespace Game::Common {

// The game's prefixed log lines, written through the engine's Debug.Log and Debug.LogError.
class Logger {
public:
    static void Debug(std::string_view str);
    static void Info(std::string_view str);
    static void Warn(std::string_view str);
    static void Error(std::string_view str);
};

} // namespace Game::Common
