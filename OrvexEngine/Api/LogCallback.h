// OrvexEngine/Api/LogCallback.h
#pragma once
// OrvexEngine's LogCallback for compiled game code: what a handler of the log's messages is called
// with, the message, its stack trace and its kind.
#include "OrvexEngine/Api/ApiMembers.h"
#include "OrvexEngine/Api/EngineDelegate.h"

namespace OrvexEngine {

// OrvexEngine.LogType.
enum class LogType : int32_t { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };
template <>
inline constexpr const char* kManagedName<LogType> = "OrvexEngine.LogType";

// Declared outside any namespace.
using LogCallback = EngineDelegate<"LogCallback", Orvex::ManagedString*, Orvex::ManagedString*, LogType>;

} // namespace OrvexEngine

ORVEX_API_MEMBERS(LogCallback, Method<"Invoke">(&LogCallback::Invoke))
