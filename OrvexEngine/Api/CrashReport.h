// OrvexEngine/Api/CrashReport.h
#pragma once
// OrvexEngine.CrashReport for compiled game code: the player's saved crash reports, the newest
// with its text, and their removal.
#include "OrvexEngine/Api/ApiMembers.h"
#include "OrvexEngine/Api/EngineClass.h"
#include "OrvexEngine/Interop/CrashReportMembers.h"

namespace OrvexEngine {

class CrashReport {
public:
    static constexpr const char* kClassName = "CrashReport";

    CrashReport() = default;
    explicit CrashReport(Orvex::CrashReportLayout* report) : m_Report(report) {}

    explicit operator bool() const { return m_Report != nullptr; }
    Orvex::ManagedObject* ToManagedObject() const { return m_Report; }

    // Every saved report, oldest first.
    static Orvex::ManagedArray* reports() {
        EngineFrame<"CrashReport", "get_reports", 0> frame;
        return Orvex::CrashReportMembers::GetReports();
    }
    // Null without any.
    static CrashReport lastReport() {
        EngineFrame<"CrashReport", "get_lastReport", 0> frame;
        return CrashReport(Orvex::CrashReportMembers::GetLastReport());
    }
    static void RemoveAll() {
        EngineFrame<"CrashReport", "RemoveAll", 0> frame;
        Orvex::CrashReportMembers::RemoveAll();
    }
    void Remove() const {
        EngineFrame<"CrashReport", "Remove", 0> frame;
        static_cast<Orvex::CrashReportMembers*>(m_Report)->Remove();
    }
    // The report's public field.
    Orvex::ManagedString* text() const { return m_Report->text; }

private:
    Orvex::CrashReportLayout* m_Report = nullptr;
};

} // namespace OrvexEngine

ORVEX_API_MEMBERS(CrashReport, Getter<"get_reports">(&CrashReport::reports),
                  Getter<"get_lastReport">(&CrashReport::lastReport), Method<"RemoveAll">(&CrashReport::RemoveAll),
                  Method<"Remove">(&CrashReport::Remove))
