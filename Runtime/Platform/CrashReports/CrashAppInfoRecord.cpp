/*
 * Keeps private copies of the texts a crash record needs and writes them as nested
 * length-delimited messages. Fill does all the copying ahead of time, so that AppendToLiveReport
 * only has to read memory and write to the file. Write wraps WritePayload, which in turn wraps the
 * application and engine messages, and each level is measured before it is written.
 */
#include "Runtime/Platform/CrashReports/CrashAppInfoRecord.h"

#include "Platform/CrashReporter/CrashRecordWriter.h"
#include "Platform/CrashReporter/CrashReport.h"
#include "Runtime/Platform/CrashReports/CrashReports.h"

#include <cstdlib>
#include <cstring>

namespace Orvex {
namespace {

// Null becomes an empty string, so a later strlen has real text to read. The copy comes from
// malloc and is released in the destructor.
char* CopyContextText(const char* text) {
    return strdup(text != nullptr ? text : "");
}

size_t ContextTextLength(const char* text) {
    return std::strlen(text);
}

// A length-delimited field whose payload the member writes, measured first by the same steps.
template <class Member>
void WriteMessageField(const CrashAppInfoRecord& record, CrashRecordWriter& writer, uint32_t field, Member member) {
    // The length must precede the payload, and measuring it with a second writer avoids a buffer.
    // Nesting multiplies the passes: for one record WriteApplication runs four times, twice while
    // the outer payload is measured and twice while it is written.
    CrashRecordWriter measuring;
    (record.*member)(measuring);
    writer.WriteKey(field, CrashRecordWriter::kLengthDelimited);
    writer.WriteVarint(measuring.GetByteCount());
    (record.*member)(writer);
}

} // namespace

CrashAppInfoRecord::~CrashAppInfoRecord() {
    // A record that was never filled holds null pointers, which free accepts.
    for (char* text : {m_LiveReportPath, m_Identifier, m_DisplayName, m_Version, m_EngineVersion})
        std::free(text);
}

bool CrashAppInfoRecord::Fill(const char* liveReportPath, const CrashApplicationInfo& application,
                              const char* engineVersion) {
    if (m_Filled)
        return false;
    m_LiveReportPath = CopyContextText(liveReportPath);
    m_Identifier = CopyContextText(application.identifier.c_str());
    m_DisplayName = CopyContextText(application.displayName.c_str());
    m_Version = CopyContextText(application.version.c_str());
    m_EngineVersion = CopyContextText(engineVersion);
    // Set after all five copies, because AppendToLiveReport tests this flag before it uses the
    // pointers.
    m_Filled = true;
    return true;
}

void CrashAppInfoRecord::WriteApplication(CrashRecordWriter& writer) const {
    writer.WriteBytesField(CrashReport::kIdentifier, m_Identifier, ContextTextLength(m_Identifier));
    writer.WriteBytesField(CrashReport::kName, m_DisplayName, ContextTextLength(m_DisplayName));
    writer.WriteBytesField(CrashReport::kVersion, m_Version, ContextTextLength(m_Version));
}

void CrashAppInfoRecord::WriteEngine(CrashRecordWriter& writer) const {
    writer.WriteBytesField(CrashReport::kEngineVersion, m_EngineVersion, ContextTextLength(m_EngineVersion));
}

void CrashAppInfoRecord::WritePayload(CrashRecordWriter& writer) const {
    WriteMessageField(*this, writer, CrashReport::kApplication, &CrashAppInfoRecord::WriteApplication);
    WriteMessageField(*this, writer, CrashReport::kEngine, &CrashAppInfoRecord::WriteEngine);
}

void CrashAppInfoRecord::Write(CrashRecordWriter& writer) const {
    WriteMessageField(*this, writer, CrashReport::kApplicationRecord, &CrashAppInfoRecord::WritePayload);
}

void CrashAppInfoRecord::AppendToLiveReport() const {
    if (!m_Filled)
        return;
    CrashRecordWriter writer;
    if (!writer.OpenAppending(m_LiveReportPath)) {
        CrashRecordWriter::WriteToStandardError("Could not open the crashlog output file\n");
        return;
    }
    Write(writer);
    writer.Close();
}

} // namespace Orvex
