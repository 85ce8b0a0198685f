// Runtime/ScriptBindings/CanvasScriptEventsBindings.cpp
#include "Runtime/ScriptBindings/CanvasScriptEventsBindings.h"

#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/Managed/ScriptingInvocation.h"
#include "Runtime/Managed/ScriptingManager.h"
#include "Runtime/UI/CanvasScriptEvents.h"

namespace Orvex {
namespace {

// OrvexEngine.Canvas.SendWillRenderCanvases by name; an exception is logged by the invocation.
class ScriptCanvasEvents : public UI::CanvasScriptEvents {
public:
    void SendWillRenderCanvases() override {
        const ScriptingManager* manager = GetScriptingManagerPtr();
        if (manager == nullptr || manager->GetCommonClasses().canvasSendWillRenderCanvases == nullptr)
            return;
        ScriptingInvocationNoArgs invocation(manager->GetCommonClasses().canvasSendWillRenderCanvases);
        invocation.InvokeDefault();
    }
};

} // namespace

void InstallCanvasScriptEvents() {
    static ScriptCanvasEvents s_Events;
    InstallModuleInterface<UI::CanvasScriptEvents>(&s_Events);
}

} // namespace Orvex
