/*
 * Formats a network log line and hands it to the engine's log when the network manager's debug
 * level reaches the line's own level. The public functions differ only in the level, kind and
 * instance ID they give to one shared macro, which turns their arguments into a va_list for Emit.
 */
#include "Runtime/Network/NetworkLog.h"

#include "Runtime/Core/Utilities/Format.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Network/NetworkManager.h"

#include <cstdarg>

namespace Orvex {
namespace {

constexpr int32_t kErrorLevel = 0;
constexpr int32_t kInfoLevel = 1;
constexpr int32_t kVerboseLevel = 2;

// Without a manager the level counts as 0, so errors still appear while informational lines are
// dropped.
int32_t CurrentLevel() {
    const NetworkManager* manager = GetNetworkManagerPtr();
    return manager == nullptr ? 0 : manager->GetDebugLevel();
}

__attribute__((format(printf, 4, 0))) void Emit(int32_t level, uint32_t mode, int32_t instanceID,
                                               const char* format, va_list arguments) {
    // Tested before formatting, so a dropped line builds no string. INT32_MIN, used by the Report
    // forms, passes at any level.
    if (CurrentLevel() < level)
        return;
    const std::string text = VFormat(format, arguments);
    ReportLogMessage(text.c_str(), 0, "", 0, mode, instanceID, 0);
}

} // namespace

#define ORVEX_NET_LOG(level, mode, instanceID)            \
    va_list arguments;                                   \
    va_start(arguments, format);                         \
    Emit(level, mode, instanceID, format, arguments);    \
    va_end(arguments)

void NetLogError(const char* format, ...) {
    ORVEX_NET_LOG(kErrorLevel, kLogError, 0);
}

void NetLogErrorFor(int32_t instanceID, const char* format, ...) {
    ORVEX_NET_LOG(kErrorLevel, kLogError, instanceID);
}

void NetLogInfo(const char* format, ...) {
    ORVEX_NET_LOG(kInfoLevel, kLogMessage, 0);
}

void NetLogInfoFor(int32_t instanceID, const char* format, ...) {
    ORVEX_NET_LOG(kInfoLevel, kLogMessage, instanceID);
}

void NetLogVerbose(const char* format, ...) {
    ORVEX_NET_LOG(kVerboseLevel, kLogMessage, 0);
}

void NetReportError(const char* format, ...) {
    ORVEX_NET_LOG(INT32_MIN, kLogError, 0);
}

void NetReportLine(const char* format, ...) {
    ORVEX_NET_LOG(INT32_MIN, kLogMessage, 0);
}

#undef ORVEX_NET_LOG

} // namespace Orvex
