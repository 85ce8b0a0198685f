/*
 * Prepares the process-wide GUI state for a test and sends events through the GUI manager to the
 * scene's OnGUI scripts. Construction installs the script calls, makes the master event current
 * and sets a fresh skin as the default; events can be sent from then on. Destruction undoes the
 * skin, the tint and the hot control.
 */
#include "Assets/kit/Tests/GUIEvents.h"

#include "OrvexEngine/Api/ScriptableObject.h"
#include "OrvexEngine/EventClass.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/IMGUI/GUIManager.h"
#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/Managed/ScriptBehaviourGUICalls.h"
#include "Runtime/ScriptBindings/GUIUtilityBindings.h"

namespace Game {

GUIEvents::GUIEvents() : m_Skin(OrvexEngine::ScriptableObject::CreateInstance<OrvexEngine::GUISkin>()) {
    Orvex::InstallModuleInterface<Orvex::GUIScriptCalls>(&Orvex::GetScriptBehaviourGUICalls());
    Orvex::EventMembers::MakeMasterEventCurrent();
    Orvex::SetDefaultGUISkin(m_Skin.GetInstanceID());
}

GUIEvents::~GUIEvents() {
    Orvex::GetGUIUtilityState().hotControl = 0;
    Orvex::GetGUIState().m_Color = Orvex::ColorRGBAf{1.0f, 1.0f, 1.0f, 1.0f};
    // The default is cleared before the skin is destroyed, so the GUI never refers to a dead skin.
    Orvex::SetDefaultGUISkin(0);
    OrvexEngine::Object::DestroyImmediate(m_Skin);
    // The styles' native records go with their finalizers; only the unreachable ones run, as the
    // master event and the shared error style outlive the case.
    do
        Orvex::ManagedHeap::Collect();
    while (Orvex::ManagedHeap::RunPendingFinalizers() > 0);
}

void GUIEvents::Send(int32_t type, float x, float y) {
    Orvex::InputEvent event;
    event.type = type;
    event.mousePositionX = x;
    event.mousePositionY = y;
    // The second argument is false for a repaint and true for every other type.
    Orvex::GetGUIManager().DoGUIEvent(event, type != Orvex::InputEvent::kRepaint);
}

// The press comes first because a button answers only a release that follows its own press. For a
// rectangle (10, 10, 100, 20) both events land at (60, 20).
void GUIEvents::Click(const OrvexEngine::Rect& rect) {
    const float x = rect.x + rect.width / 2.0f;
    const float y = rect.y + rect.height / 2.0f;
    Send(Orvex::InputEvent::kMouseDown, x, y);
    Send(Orvex::InputEvent::kMouseUp, x, y);
}

} // namespace Game
