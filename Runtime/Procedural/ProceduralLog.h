// Runtime/Procedural/ProceduralLog.h
#pragma once
// Procedural failures go to the log as errors or warnings with the object concerned; nothing here
// fails louder than that.
#include "Runtime/Core/Utilities/Log.h"

#include <cstdint>

namespace Orvex {

inline void ReportProceduralError(const char* message, int32_t instanceID = 0) {
    ReportLogMessage(message, 0, "", 0, kLogError, instanceID, 0);
}

inline void ReportProceduralWarning(const char* message, int32_t instanceID = 0) {
    ReportLogMessage(message, 0, "", 0, kLogWarning, instanceID, 0);
}

} // namespace Orvex
