// Runtime/ScriptBindings/CanvasScriptEventsBindings.cpp
#include "Runtime/ScriptBindings/CanvasScriptEventsBindings.h"

#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/Managed/ScriptingInvocation.h"
#include "Runtime/Managed/ScriptingManager.h"
#include "Runtime/Managed/ScriptingObjectBinding.h"
#include "Runtime/UI/CanvasScriptEvents.h"
#include "Runtime/UI/RectTransform.h"

namespace Orvex {
namespace {

// OrvexEngine.Canvas.SendWillRenderCanvases and OrvexEngine.RectTransform.SendReapplyDrivenProperties
// by name; an exception is logged by the invocation and the engine goes on.
class ScriptCanvasEvents : public UI::CanvasScriptEvents {
public:
    // The manager is fetched on each send rather than kept, so the event can be sent before the
    // scripting manager exists. In that case, or when the managed method was not found, it is
    // dropped silently.
    void SendWillRenderCanvases() override {
        const ScriptingManager* manager = GetScriptingManagerPtr();
        if (manager == nullptr || manager->GetCommonClasses().canvasSendWillRenderCanvases == nullptr)
            return;
        ScriptingInvocationNoArgs invocation(manager->GetCommonClasses().canvasSendWillRenderCanvases);
        invocation.InvokeDefault();
    }

    void SendReapplyDrivenProperties(UI::RectTransform& rect) override {
        const ScriptingManager* manager = GetScriptingManagerPtr();
        if (manager == nullptr || manager->GetCommonClasses().rectTransformSendReapplyDrivenProperties == nullptr)
            return;
        ScriptingInvocation invocation(manager->GetCommonClasses().rectTransformSendReapplyDrivenProperties);
        // Creates the wrapper if the rect has none yet, so the event also works for a rect no
        // script has touched.
        invocation.Arguments().AddObject(GetOrCreateScriptingObject(&rect));
        // Set before the invocation so that a logged exception is tied to this rect.
        invocation.SetLogContext(rect.GetInstanceID());
        invocation.InvokeDefault();
    }
};

} // namespace

void InstallCanvasScriptEvents() {
    // The registry is given a pointer, so the object must outlive this function; being a static
    // local, it is built on the first call and reused by later ones.
    static ScriptCanvasEvents s_Events;
    InstallModuleInterface<UI::CanvasScriptEvents>(&s_Events);
}

} // namespace Orvex
