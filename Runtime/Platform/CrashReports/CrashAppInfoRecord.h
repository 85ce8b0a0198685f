// Runtime/Platform/CrashReports/CrashAppInfoRecord.h
#pragma once
#include <cstddef>

namespace Orvex {

class CrashRecordWriter;
struct CrashApplicationInfo;

// The crash-time context and the record appended to the live crash report: field 1000 holding
// the application message (identifier, display name, version) and the engine message (version).
// Filled once at installation; the crash handler only reads it, through open, write, fsync and
// close, with no allocation and no lock.
class CrashAppInfoRecord {
public:
    CrashAppInfoRecord() = default;
    CrashAppInfoRecord(const CrashAppInfoRecord&) = delete;
    CrashAppInfoRecord& operator=(const CrashAppInfoRecord&) = delete;
    ~CrashAppInfoRecord();

    // Private copies of every text. False, changing nothing, once filled.
    bool Fill(const char* liveReportPath, const CrashApplicationInfo& application, const char* engineVersion);
    bool IsFilled() const { return m_Filled; }

    // Appends the record to the live report when filled; a file that cannot be opened is logged
    // and left alone. Safe inside a signal handler.
    void AppendToLiveReport() const;
    // The record's bytes through the writer; a measuring writer finds its length.
    void Write(CrashRecordWriter& writer) const;

private:
    void WritePayload(CrashRecordWriter& writer) const;
    void WriteApplication(CrashRecordWriter& writer) const;
    void WriteEngine(CrashRecordWriter& writer) const;

    bool m_Filled = false;
    char* m_LiveReportPath = nullptr;
    char* m_Identifier = nullptr;
    char* m_DisplayName = nullptr;
    char* m_Version = nullptr;
    char* m_EngineVersion = nullptr;
};

} // namespace Orvex
