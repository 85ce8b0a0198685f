#include "Classes/OrvexMain.h"

#include "Classes/OrvexAppController.h"
#include "Classes/OrvexEngineEntryPoints.h"
#include "Classes/ShellOperations.h"
#include "Platform/AppFramework/DesktopBackEnd.h"
#include "Platform/AppFramework/HeadlessBackEnd.h"
#include "Platform/AppFramework/SystemLog.h"
#include "Platform/AppFramework/TerminationSignals.h"
#include "Runtime/Managed/InternalCalls.h"

#include <csignal>
#include <cstdlib>
#include <memory>

namespace Orvex {

namespace {

// Never returns: the application's termination has shut the engine and its runtime down, so the
// process ends there, with nothing of the shell torn down after the runtime it was made on.
template <class BackEnd>
[[noreturn]] void RunApplication(BackEnd& backEnd, const char* controllerClassName) {
    // Ctrl-C and a polite kill end the run as closing the window does, with the engine shut down.
    const TerminationSignals signals(backEnd.GetRunLoop(), [&backEnd] { backEnd.Close(); });
    if (!backEnd.Launch(controllerClassName))
        std::exit(1);
    backEnd.RunUntilTerminated();
    std::exit(GetShellOperations().GetExitStatus());
}

// In a window where there is a display to show it on, otherwise headless at 60 Hz.
[[noreturn]] void ApplicationMain(const char* controllerClassName) {
    if (std::getenv("DISPLAY") != nullptr) {
        if (std::unique_ptr<DesktopBackEnd> desktop = DesktopBackEnd::Create("Orvex", 1024, 768))
            RunApplication(*desktop, controllerClassName);
    }
    HeadlessBackEnd headless(HeadlessBackEnd::Pacing::Timer);
    RunApplication(headless, controllerClassName);
}

} // namespace

int OrvexMain(int argc, char** argv) {
    OrvexEarlyProcessInit();
    if (OrvexPreInitEngine(argc, argv) != 1)
        return -1;
    StartScriptingRuntime();
    ShellOperations& shell = GetShellOperations();
    shell.RegisterNativeModules();
    SystemLog::Write("Native modules registered");
    shell.DisableGyroscopeFeature();
    std::signal(SIGPIPE, SIG_IGN);
    ApplicationMain(GetAppControllerClassName());
}

} // namespace Orvex
