// Platform/CrashReporter/CrashReport.h
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace Orvex {

// One crash as the reporter records it, and the field numbers of its stored form: a
// protocol-buffers message the signal handler writes, to which the application may append a
// record of its own (field 1000) that readers without knowledge of it skip.
struct CrashReport {
    enum Field : uint32_t {
        kSignal = 1,
        kSignalCode = 2,
        kFaultAddress = 3,
        kTimestamp = 4,
        kThread = 5,
        kFrame = 6,
        kProcess = 7,
        kApplicationRecord = 1000,
    };
    // Inside the application record: the application message (identifier, name, version) and the
    // engine message (version).
    enum RecordField : uint32_t { kApplication = 1, kEngine = 2 };
    enum ApplicationField : uint32_t { kIdentifier = 1, kName = 2, kVersion = 3 };
    enum EngineField : uint32_t { kEngineVersion = 1 };

    int32_t signal = 0;
    int32_t signalCode = 0;
    uint64_t faultAddress = 0;
    // Whole seconds since 1970; hasTimestamp is false when the report carries none.
    bool hasTimestamp = false;
    uint64_t timestamp = 0;
    uint64_t thread = 0;
    uint64_t process = 0;
    // Return addresses, innermost first.
    std::vector<uint64_t> frames;

    std::string applicationIdentifier;
    std::string applicationName;
    std::string applicationVersion;
    std::string engineVersion;
};

} // namespace Orvex
