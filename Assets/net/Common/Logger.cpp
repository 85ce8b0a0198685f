// Assets/net/Common/Logger.cpp
#include "Assets/net/Common/Logger.h"

#include "OrvexEngine/Api/Debug.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"

#include <string>

namespace Game::Common {
namespace {

// Prefix and text are joined first, so each call writes one engine message. The joined line is
// passed with its length, and str need not end in a null.
void Write(bool asError, std::string_view prefix, std::string_view str) {
    const std::string line = std::string(prefix).append(str);
    Orvex::ManagedString* message = Orvex::ManagedStringFromUTF8(line.data(), line.size());
    if (asError)
        OrvexEngine::Debug::LogError(message);
    else
        OrvexEngine::Debug::Log(message);
}

} // namespace

void Logger::Debug(std::string_view str) {
    Write(false, "[Debug] ", str);
}

void Logger::Info(std::string_view str) {
    Write(false, "[Info] ", str);
}

// Goes out through Debug.Log like the two levels above; only the prefix marks it as a warning.
void Logger::Warn(std::string_view str) {
    Write(false, "[Warn] ", str);
}

void Logger::Error(std::string_view str) {
    Write(true, "[Error] ", str);
}

} // namespace Game::Common
