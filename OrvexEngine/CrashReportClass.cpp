// OrvexEngine/CrashReportClass.cpp
#include "OrvexEngine/CrashReportClass.h"

#include "OrvexEngine/EngineClassDefinition.h"
#include "OrvexEngine/Interop/CrashReportCalls.h"
#include "OrvexEngine/Interop/CrashReportMembers.h"
#include "Platform/ManagedRuntime/ManagedArray.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Platform/ManagedRuntime/ManagedInternalCallBinding.h"
#include "Platform/ManagedRuntime/ManagedInvoker.h"

#include <algorithm>
#include <vector>

namespace Orvex {
namespace {

// Reads the saved crash reports through engine calls and presents them to scripts as CrashReport
// objects. Nothing is cached: GetReports, GetLastReport and RemoveAll each call ReadReports, which
// builds new objects in a new array sorted by time. DefineCrashReportClass must have set s_Class
// first, as the arrays and objects are allocated from it. ReportAt yields a reference to an array
// slot, so it serves for both reading and storing.
CrashReportLayout*& ReportAt(ManagedArray* reports, size_t index) {
    return *static_cast<CrashReportLayout**>(ManagedArrayElementAddress(reports, index, kManagedReferenceSize));
}

// The saved reports that read, oldest first; a name that reads as no report is passed over. The
// reports live in managed arrays throughout, where the collector sees them.
ManagedArray* ReadReports() {
    static ManagedInternalCallBinding list("OrvexEngine.CrashReport::GetReports()");
    static ManagedInternalCallBinding read(
        "OrvexEngine.CrashReport::GetReportData(System.String,System.Double&,System.String&)");
    ManagedArray* names = list.Get<CrashReportCalls::GetReports>()();
    // A null list counts as no reports, and the function then returns an empty array, not null.
    const int32_t count = names != nullptr ? ManagedArrayGetLength(names) : 0;
    // Sized for every name; when some are skipped, the slots at the end stay null and are never
    // copied to the result.
    ManagedArray* unsorted = ManagedHeap::NewArray(CrashReportMembers::s_Class, count);
    // Holds the time of the report in the same slot of unsorted, as the managed object has no
    // field for it. Its size is also the next free slot.
    std::vector<double> seconds;
    for (int32_t index = 0; index < count; ++index) {
        ManagedString* name = *static_cast<ManagedString**>(
            ManagedArrayElementAddress(names, static_cast<size_t>(index), kManagedReferenceSize));
        double time = 0.0;
        ManagedString* text = nullptr;
        read.Get<CrashReportCalls::GetReportData>()(name, &time, &text);
        // A text left null marks an unreadable report. If the second of three names fails, the
        // third lands in slot 1 and no gap appears.
        if (text == nullptr)
            continue;
        // A reference into the array, so the new object is reachable from there as soon as it is
        // assigned.
        CrashReportLayout*& report = ReportAt(unsorted, seconds.size());
        report = static_cast<CrashReportLayout*>(ManagedHeap::NewObject(CrashReportMembers::s_Class));
        report->id = name;
        report->text = text;
        seconds.push_back(time);
    }
    std::vector<size_t> order(seconds.size());
    for (size_t index = 0; index < order.size(); ++index)
        order[index] = index;
    // Sorts slot numbers instead of the reports: times 30, 10, 20 give the order 1, 2, 0. The
    // stable sort keeps reports of equal time in the order they were listed.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return seconds[a] < seconds[b]; });
    ManagedArray* reports = ManagedHeap::NewArray(CrashReportMembers::s_Class, static_cast<int32_t>(order.size()));
    for (size_t index = 0; index < order.size(); ++index)
        ReportAt(reports, index) = ReportAt(unsorted, order[index]);
    return reports;
}

} // namespace

ManagedArray* CrashReportMembers::GetReports() {
    return ReadReports();
}

CrashReportLayout* CrashReportMembers::GetLastReport() {
    ManagedArray* reports = ReadReports();
    const int32_t count = ManagedArrayGetLength(reports);
    // The array runs from oldest to newest, so the last element is the latest; without reports the
    // result is null.
    return count > 0 ? ReportAt(reports, static_cast<size_t>(count - 1)) : nullptr;
}

void CrashReportMembers::RemoveAll() {
    // Works on a snapshot, so removing a saved report does not shift the indices of the loop.
    // Names that read as no report are not in it and are left alone.
    ManagedArray* reports = ReadReports();
    for (int32_t index = 0; index < ManagedArrayGetLength(reports); ++index)
        static_cast<CrashReportMembers*>(ReportAt(reports, static_cast<size_t>(index)))->Remove();
}

// The id is the name under which the report was listed and read, and removal goes by that name.
// The script's object keeps its id and text afterwards.
void CrashReportMembers::Remove() {
    static ManagedInternalCallBinding binding("OrvexEngine.CrashReport::RemoveReport(System.String)");
    binding.Get<CrashReportCalls::RemoveReport>()(id);
}

void DefineCrashReportClass(ManagedImage& image) {
    using namespace EngineAssemblyDefinition;
    using M = CrashReportMembers;
    const ManagedType* none = GetCoreType(kCoreVoid);
    const ManagedType* string = GetCoreType(kCoreString);
    ManagedClass* report = DefineClass<CrashReportLayout>(image, "CrashReport", GetCoreClass(kCoreObject),
                                                          kPublicClass | kManagedTypeSealed);
    report->AddField("id", &CrashReportLayout::id, string, kManagedFieldPrivate);
    // Scripts can read the text but not assign it, while the id stays hidden from them.
    report->AddField("text", &CrashReportLayout::text, string, kManagedFieldPublic | kManagedFieldInitOnly);
    M::s_Class = report;
    DefineManagedMethod<&M::GetReports>(*report, "get_reports", kStaticProperty, report->GetArrayClass(1)->GetType(),
                                        {});
    DefineManagedMethod<&M::GetLastReport>(*report, "get_lastReport", kStaticProperty, report->GetType(), {});
    DefineManagedMethod<&M::RemoveAll>(*report, "RemoveAll", kStaticMethod, none, {});
    DefineManagedMethod<&M::Remove>(*report, "Remove", kPublicMethod, none, {});
}

} // namespace Orvex
