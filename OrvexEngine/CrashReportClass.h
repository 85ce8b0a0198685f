// OrvexEngine/CrashReportClass.h
// The scripts' view of the player's saved crash reports: the sealed class CrashReport, its reports
// and newest report, each with its text, and their removal.
#pragma once

namespace Orvex {

class ManagedImage;

void DefineCrashReportClass(ManagedImage& image);

} // namespace Orvex
