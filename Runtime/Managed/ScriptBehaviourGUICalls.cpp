#include "Runtime/Managed/ScriptBehaviourGUICalls.h"

#include "Runtime/IMGUI/GUIManager.h"
#include "Runtime/IMGUI/GUIWindows.h"
#include "Runtime/Managed/ScriptBehaviour.h"
#include "Runtime/Managed/ScriptingInvocation.h"
#include "Runtime/Managed/ScriptingManager.h"
#include "Runtime/Managed/ScriptingWrappers.h"
#include "Runtime/ObjectModel/BehaviourListNode.h"

namespace Orvex {

namespace {

class ScriptBehaviourGUICalls : public GUIScriptCalls {
public:
    bool UsesGUILayout(BehaviourListNode& script) override { return Component(script).GetUseGUILayout(); }
    bool DispatchOnGUI(BehaviourListNode& script, int32_t layoutType, int32_t skinMode) override {
        return Component(script).DispatchOnGUI(layoutType, skinMode);
    }
    ObjectGUIState& GetObjectGUIState(BehaviourListNode& script) override {
        return Component(script).GetObjectGUIState();
    }
    BehaviourListNode* GetGUINode(Orvex::Component& script) override {
        if (script.GetClassID() != Object::kScriptBehaviourClassID)
            return nullptr;
        return &static_cast<ScriptBehaviour&>(script).GetGUINode();
    }
    // Event.current and the GUI state's current event are then the same record.
    void MakeMasterEventCurrent() override {
        const ScriptingManager* manager = GetScriptingManagerPtr();
        if (manager == nullptr || manager->GetCommonClasses().makeMasterEventCurrent == nullptr)
            return;
        ScriptingInvocationNoArgs invocation(manager->GetCommonClasses().makeMasterEventCurrent);
        invocation.InvokeDefault();
    }
    // An exception of the window's function is logged by the invocation and the pass goes on.
    void CallWindowDelegate(const GUIWindow& window) override {
        const ScriptingManager* manager = GetScriptingManagerPtr();
        if (manager == nullptr || manager->GetCommonClasses().callWindowDelegate == nullptr)
            return;
        ScriptingInvocation invocation(manager->GetCommonClasses().callWindowDelegate);
        invocation.Arguments().AddObject(ScriptingGCHandleGetTarget(window.m_Delegate));
        invocation.Arguments().AddInt(window.m_ID);
        invocation.Arguments().AddObject(ScriptingGCHandleGetTarget(window.m_Skin));
        invocation.Arguments().AddInt(window.m_ForceRect ? 1 : 0);
        invocation.Arguments().AddFloat(window.m_Position.width);
        invocation.Arguments().AddFloat(window.m_Position.height);
        invocation.Arguments().AddObject(ScriptingGCHandleGetTarget(window.m_Style));
        invocation.InvokeDefault();
    }

private:
    // Only script components join the GUI scripts' list.
    static ScriptBehaviour& Component(BehaviourListNode& script) { return static_cast<ScriptBehaviour&>(*script.owner); }
};

} // namespace

GUIScriptCalls& GetScriptBehaviourGUICalls() {
    static ScriptBehaviourGUICalls calls;
    return calls;
}

} // namespace Orvex
