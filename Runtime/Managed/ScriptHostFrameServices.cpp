// Runtime/Managed/ScriptHostFrameServices.cpp
#include "Runtime/Managed/ScriptHostFrameServices.h"

#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Runtime/Managed/ScriptHostServices.h"
#include "Runtime/Managed/ScriptingInvocation.h"
#include "Runtime/Managed/ScriptingManager.h"

namespace Orvex {
namespace {

class ScriptHostFrameServices : public ScriptHostServices {
public:
    void InvokeSendMouseEvents(int32_t mouseUsedByGUI, int32_t second) override {
        ScriptingManager* manager = GetScriptingManagerPtr();
        // Both can be absent: the manager itself, or the method in its common classes. Either way
        // the request is dropped and the frame goes on.
        if (manager == nullptr || manager->GetCommonClasses().doSendMouseEvents == nullptr)
            return;
        ScriptingInvocation invocation(manager->GetCommonClasses().doSendMouseEvents);
        // Arguments are positional: mouseUsedByGUI lands in slot 0 and second in slot 1, so these
        // two adds must keep their order.
        invocation.Arguments().AddInt(mouseUsedByGUI);
        invocation.Arguments().AddInt(second);
        invocation.InvokeDefault();
    }

    void RunPendingFinalizers() override { ManagedHeap::RunPendingFinalizers(); }
    void RunAllFinalizersAtExit() override { ManagedHeap::FinalizeAll(); }
};

// Static storage, because installation hands out this object's bare address, which has to stay
// valid until the removal.
ScriptHostFrameServices g_FrameServices;

} // namespace

void InstallScriptHostFrameServices() {
    InstallModuleInterface<ScriptHostServices>(&g_FrameServices);
}

void RemoveScriptHostFrameServices() {
    // The template argument must be the same interface type as in the installation, or the null
    // would go to another interface.
    InstallModuleInterface<ScriptHostServices>(nullptr);
}

} // namespace Orvex
