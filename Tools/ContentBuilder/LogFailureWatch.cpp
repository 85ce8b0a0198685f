/*
 * Counts the failures logged while a watch lives and keeps the first one's text. The hooked
 * RecordEntry reaches the watch through a global pointer and updates both under its mutex. Passed
 * turns them into a step's verdict.
 */
#include "Tools/ContentBuilder/LogFailureWatch.h"

#include <atomic>

namespace Orvex {
namespace {

// The log's hook is a plain function, so it finds the watch here.
std::atomic<LogFailureWatch*> g_Watch{nullptr};

bool IsFailure(LogType type) {
    return type == LogType::Error || type == LogType::Assert || type == LogType::Exception;
}

} // namespace

LogFailureWatch::LogFailureWatch() {
    // The pointer is set before the hook goes in, so the first hooked entry already finds its
    // watch; the destructor undoes both in reverse.
    g_Watch.store(this);
    SetLogEntryHook(&RecordEntry);
}

LogFailureWatch::~LogFailureWatch() {
    SetLogEntryHook(nullptr);
    g_Watch.store(nullptr);
}

size_t LogFailureWatch::GetFailureCount() const {
    const std::lock_guard<std::mutex> lock(m_Mutex);
    return m_FailureCount;
}

std::string LogFailureWatch::GetFirstFailure() const {
    const std::lock_guard<std::mutex> lock(m_Mutex);
    return m_FirstFailure;
}

bool LogFailureWatch::Passed(const char* step) const {
    // GetFailureCount takes the mutex itself, and std::mutex is not recursive, so no lock may be
    // held here.
    const size_t count = GetFailureCount();
    if (count == 0)
        return true;
    PrintfConsoleError("%s failed: what it ran of scripts logged an error or exception (%zu in all); the first:\n%s\n",
                       step, count, GetFirstFailure().c_str());
    return false;
}

void LogFailureWatch::RecordEntry(const char* message, const char* shortTrace, LogType type) {
    LogFailureWatch* watch = g_Watch.load();
    if (watch == nullptr || !IsFailure(type))
        return;
    const std::lock_guard<std::mutex> lock(watch->m_Mutex);
    // The old count decides: the first failure reads 0 and stores its text, while later ones only
    // count.
    if (watch->m_FailureCount++ != 0)
        return;
    watch->m_FirstFailure = std::string(message) + "\n" + shortTrace;
    // The trace ends its last frame with a line feed of its own.
    while (!watch->m_FirstFailure.empty() && watch->m_FirstFailure.back() == '\n')
        watch->m_FirstFailure.pop_back();
}

} // namespace Orvex
