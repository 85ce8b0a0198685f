// Assets/net/Common/Logger.cpp
#include "Assets/net/Common/Logger.h"

#include "Assets/net/Common/EngineCalls.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"

#include <string>

namespace Game::Common {
namespace {

void Write(bool asError, std::string_view prefix, std::string_view str) {
    const std::string line = std::string(prefix).append(str);
    const Orvex::ManagedType* message = Orvex::GetCoreType(Orvex::kCoreObject);
    static const Orvex::ManagedMethod* const log = EngineCalls::Bind("Debug", "Log", {message});
    static const Orvex::ManagedMethod* const logError = EngineCalls::Bind("Debug", "LogError", {message});
    EngineCalls::Call(asError ? logError : log,
                      {Orvex::ManagedStringFromUTF8(line.data(), line.size())});
}

} // namespace

void Logger::Debug(std::string_view str) {
    Write(false, "[Debug] ", str);
}

void Logger::Info(std::string_view str) {
    Write(false, "[Info] ", str);
}

void Logger::Warn(std::string_view str) {
    Write(false, "[Warn] ", str);
}

void Logger::Error(std::string_view str) {
    Write(true, "[Error] ", str);
}

} // namespace Game::Common
