// Runtime/Network/NetworkLog.h
#pragma once
// The legacy networking's log lines, gated by the network manager's debug level: errors from level
// 0, informational lines from 1, verbose ones from 2. The Report forms are emitted at every level.
#include <cstdint>

namespace Orvex {

void NetLogError(const char* format, ...) __attribute__((format(printf, 1, 2)));
void NetLogErrorFor(int32_t instanceID, const char* format, ...) __attribute__((format(printf, 2, 3)));
void NetLogInfo(const char* format, ...) __attribute__((format(printf, 1, 2)));
void NetLogInfoFor(int32_t instanceID, const char* format, ...) __attribute__((format(printf, 2, 3)));
void NetLogVerbose(const char* format, ...) __attribute__((format(printf, 1, 2)));
void NetReportError(const char* format, ...) __attribute__((format(printf, 1, 2)));
void NetReportLine(const char* format, ...) __attribute__((format(printf, 1, 2)));

} // namespace Orvex
