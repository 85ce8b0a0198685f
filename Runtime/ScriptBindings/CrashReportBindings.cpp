// Runtime/ScriptBindings/CrashReportBindings.cpp
#include "Runtime/ScriptBindings/CrashReportBindings.h"

#include "OrvexEngine/Interop/CrashReportCalls.h"
#include "Platform/ManagedRuntime/ManagedArray.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Runtime/Managed/InternalCalls.h"
#include "Runtime/Platform/CrashReports/CrashReports.h"

#include <string>
#include <vector>

namespace Orvex {

// Gives scripts the file names as the platform layer lists them, in the same order. With no saved
// reports the array has length 0.
ManagedArray* CrashReport_GetReports() {
    const std::vector<std::string> names = GetCrashReportFileNames();
    ManagedArray* reports = ManagedHeap::NewArray(GetCoreClass(kCoreString), static_cast<int32_t>(names.size()));
    // The array holds string references, so the stride is the size of a reference and not the
    // length of a name.
    for (size_t index = 0; index < names.size(); ++index)
        *static_cast<ManagedString**>(ManagedArrayElementAddress(reports, index, kManagedReferenceSize)) =
            ManagedStringFromUTF8(names[index].data(), names[index].size());
    return reports;
}

void CrashReport_GetReportData(ManagedString* id, double* secondsSinceUnixEpoch, ManagedString** text) {
    double timestamp = 0.0;
    std::string report;
    // A report that cannot be read leaves both out-parameters untouched, so the caller keeps what
    // it put there. Reading into locals first means a read that fails halfway hands nothing over.
    if (!ReadCrashReport(ManagedStringToUTF8(id), timestamp, report))
        return;
    *secondsSinceUnixEpoch = timestamp;
    *text = ManagedStringFromUTF8(report.data(), report.size());
}

bool CrashReport_RemoveReport(ManagedString* id) {
    // The answer is the platform layer's own; a false result raises nothing.
    return RemoveCrashReport(ManagedStringToUTF8(id));
}

void RegisterCrashReportInternalCalls() {
    using C = CrashReportCalls;
    RegisterInternalCall<C::GetReports>("OrvexEngine.CrashReport::GetReports", &CrashReport_GetReports);
    RegisterInternalCall<C::GetReportData>("OrvexEngine.CrashReport::GetReportData", &CrashReport_GetReportData);
    RegisterInternalCall<C::RemoveReport>("OrvexEngine.CrashReport::RemoveReport", &CrashReport_RemoveReport);
}

// Stores the function under the class name only; the three calls are bound when it is run.
void InstallCrashReportInternalCalls() {
    SetInternalCallClassRegistration("CrashReport", &RegisterCrashReportInternalCalls);
}

} // namespace Orvex
