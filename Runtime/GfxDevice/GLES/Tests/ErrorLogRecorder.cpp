/*
 * Collects the text of each Error entry that the log hook delivers into one process-wide list;
 * construction empties the list and installs the hook, and destruction removes the hook.
 */
#include "Runtime/GfxDevice/GLES/Tests/ErrorLogRecorder.h"

#include "Runtime/Core/Utilities/Log.h"

namespace Orvex {

namespace {

std::vector<std::string> g_Errors;

void RecordError(const char* message, const char*, LogType type) {
    if (type == LogType::Error)
        g_Errors.emplace_back(message);
}

} // namespace

ErrorLogRecorder::ErrorLogRecorder() {
    g_Errors.clear();
    SetLogEntryHook(&RecordError);
}

ErrorLogRecorder::~ErrorLogRecorder() {
    SetLogEntryHook(nullptr);
}

const std::vector<std::string>& ErrorLogRecorder::Errors() const {
    return g_Errors;
}

} // namespace Orvex
