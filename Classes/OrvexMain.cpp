#include "Classes/OrvexMain.h"

#include "Classes/OrvexAppController.h"
#include "Classes/OrvexEngineEntryPoints.h"
#include "Classes/ShellOperations.h"
#include "Platform/AppFramework/DesktopBackEnd.h"
#include "Platform/AppFramework/HeadlessBackEnd.h"
#include "Platform/AppFramework/SystemLog.h"
#include "Runtime/Managed/InternalCalls.h"

#include <csignal>
#include <cstdlib>
#include <memory>

namespace Orvex {

namespace {

template <class BackEnd>
int RunApplication(BackEnd& backEnd, const char* controllerClassName) {
    if (!backEnd.Launch(controllerClassName))
        return 1;
    backEnd.RunUntilTerminated();
    return 0;
}

// In a window where there is a display to show it on, otherwise headless at 60 Hz.
int ApplicationMain(const char* controllerClassName) {
    if (std::getenv("DISPLAY") != nullptr) {
        if (std::unique_ptr<DesktopBackEnd> desktop = DesktopBackEnd::Create("Orvex", 1024, 768))
            return RunApplication(*desktop, controllerClassName);
    }
    HeadlessBackEnd headless(HeadlessBackEnd::Pacing::Timer);
    return RunApplication(headless, controllerClassName);
}

} // namespace

int OrvexMain(int argc, char** argv) {
    OrvexEarlyProcessInit();
    if (OrvexPreInitEngine(argc, argv) != 1)
        return -1;
    StartScriptingRuntime();
    ShellOperations& shell = GetShellOperations();
    shell.RegisterNativeModules();
    SystemLog::Write("Native modules registered through %p", static_cast<void*>(&shell));
    shell.DisableGyroscopeFeature();
    std::signal(SIGPIPE, SIG_IGN);
    return ApplicationMain(GetAppControllerClassName());
}

} // namespace Orvex
