// OrvexEngine/Interop/CrashReportCalls.h
#pragma once
// The function types of OrvexEngine.CrashReport's internal calls, shared by the script side and the
// native bodies: the saved reports by name, one report's time and text, and its removal.

namespace Orvex {

struct ManagedArray;
struct ManagedString;

struct CrashReportCalls {
    // A string array, empty when there are none.
    using GetReports = ManagedArray*();
    // Both outputs stay as they were when the name reaches no report.
    using GetReportData = void(ManagedString* id, double* secondsSinceUnixEpoch, ManagedString** text);
    using RemoveReport = bool(ManagedString* id);
};

} // namespace Orvex
