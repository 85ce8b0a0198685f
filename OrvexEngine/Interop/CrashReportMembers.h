// OrvexEngine/Interop/CrashReportMembers.h
#pragma once
// The bodies of OrvexEngine.CrashReport's methods: the player's saved crash reports as objects with
// their name and text, oldest first, over the class's three internal calls. What the engine
// assembly registers for each, and what compiled game code calls directly.
#include "Platform/ManagedRuntime/ManagedObject.h"

namespace Orvex {

class ManagedClass;
struct ManagedArray;
struct ManagedString;

struct CrashReportLayout : ManagedObject {
    // The saved file's name, by which the report is removed.
    ManagedString* id;
    ManagedString* text;
};

struct CrashReportMembers : CrashReportLayout {
    // The class the engine assembly defines; its reports are made of it.
    static inline ManagedClass* s_Class = nullptr;

    // Every report that can be read, oldest first; an empty array without any.
    static ManagedArray* GetReports();
    // The newest report, or null.
    static CrashReportLayout* GetLastReport();
    static void RemoveAll();
    void Remove();
};

} // namespace Orvex
