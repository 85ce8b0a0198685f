// Assets/startup/VUXCrashReport.cpp
#include "Assets/startup/VUXCrashReport.h"

#include "Assets/kit/ScriptRegistration.h"
#include "OrvexEngine/Api/CrashReport.h"

namespace Game {

Orvex::ManagedString* VUXCrashReport::GetLastCrash() {
    const OrvexEngine::CrashReport report = OrvexEngine::CrashReport::lastReport();
    if (!report)
        return nullptr;
    Orvex::ManagedString* text = report.text();
    OrvexEngine::CrashReport::RemoveAll();
    return text;
}

ORVEX_SCRIPT_CLASS(VUXCrashReport) {
    DefineScriptClass<Self, Orvex::ScriptBehaviourLayout>(image, nameSpace, "VUXCrashReport")
        .Method<&Self::GetLastCrash>("GetLastCrash", kScriptMethod | Orvex::kManagedMethodStatic);
}

} // namespace Game
