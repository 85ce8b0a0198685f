// MirvenHub/Common/MirvenLog.h
#pragma once
#include <string>

namespace Mirven {

// The hub SDK's one log sink, over the system log: silent unless the debug switch is on, and every
// registered secret (tokens, the client secret, passwords, device ids, hashes, contact data) is
// masked in each line, so a careless caller cannot leak one.
class MirvenLog {
public:
    static void setDebugMode(bool on);
    static bool debugMode();

    // printf formatting; one system-log entry a call. Never fails its caller.
    static void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

    // Secrets stay registered for the life of the process; an empty text is ignored.
    static void registerSecret(const std::string& secret);
    // The text with every registered secret replaced by "***", longest first so that a secret
    // holding another is masked whole.
    static std::string redact(std::string text);
};

} // namespace Mirven
