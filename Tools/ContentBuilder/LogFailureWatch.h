// Tools/ContentBuilder/LogFailureWatch.h
#pragma once
#include "Runtime/Core/Utilities/Log.h"

#include <cstddef>
#include <mutex>
#include <string>

namespace Orvex {

// The content builder's check on the scripts it runs while it writes (their constructors, the
// set-up of script objects and of classes that execute in edit mode, the values of their fields):
// a script's failure reaches only the log, so the watch holds the log's entry hook while it lives
// and counts the error, assertion and exception entries written meanwhile. One watch at a time.
class LogFailureWatch {
public:
    LogFailureWatch();
    ~LogFailureWatch();
    LogFailureWatch(const LogFailureWatch&) = delete;
    LogFailureWatch& operator=(const LogFailureWatch&) = delete;

    size_t GetFailureCount() const;
    // The first failure's message and stack trace, which names the script; empty without one.
    std::string GetFirstFailure() const;
    // True when nothing failed; otherwise false, with a line naming the step and the first failure.
    bool Passed(const char* step) const;

private:
    static void RecordEntry(const char* message, const char* shortTrace, LogType type);

    mutable std::mutex m_Mutex;
    size_t m_FailureCount = 0;
    std::string m_FirstFailure;
};

} // namespace Orvex
