// Runtime/ScriptBindings/CrashReportBindings.h
#pragma once
// The native bodies of the scripts' CrashReport class, over the saved crash reports of the platform
// layer; the names come from scripts, so only plain file names of the reports folder are reached.

namespace Orvex {

struct ManagedArray;
struct ManagedString;

ManagedArray* CrashReport_GetReports();
void CrashReport_GetReportData(ManagedString* id, double* secondsSinceUnixEpoch, ManagedString** text);
bool CrashReport_RemoveReport(ManagedString* id);

void RegisterCrashReportInternalCalls();
// Makes RegisterCrashReportInternalCalls the registration of the class CrashReport; before the
// runtime starts.
void InstallCrashReportInternalCalls();

} // namespace Orvex
