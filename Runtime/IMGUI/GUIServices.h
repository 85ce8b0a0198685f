// Runtime/IMGUI/GUIServices.h
#pragma once
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/Text/FontFrameCounter.h"

#include <cstdint>

namespace Orvex {

struct BehaviourListNode;

// What the player loop and engine start-up ask of the immediate-mode GUI, text meshes and fonts.
// This base has no GUI: no event is ever used by a control and nothing is drawn.
class GUIServices {
public:
    GUIServices() = default;
    GUIServices(const GUIServices&) = delete;
    GUIServices& operator=(const GUIServices&) = delete;
    virtual ~GUIServices() = default;

    // Dispatches the queued input events to the scripts with OnGUI.
    virtual void ProcessInputEvents() {}
    // Whether the last input event was used by a GUI control.
    virtual bool WasLastEventUsedByGUI() const { return false; }
    // A repaint event to every script with OnGUI, drawn over the cameras.
    virtual void RepaintAll() {}
    // Empties the queue of input events at the end of the frame.
    virtual void ClearInputEventQueue() {}
    // Deletes cached text meshes unused for more than 5 frames.
    virtual void CollectTextMeshes() {}
    // Loads the built-in default font once the global managers are loaded.
    virtual void SetupDefaultFont() {}
};

// The script components with OnGUI, in the order they were added; each GUI pass calls their
// DispatchOnGUI, with layout type 0 for those that do not use the GUI layout. The head of a
// circular list whose nodes' owners are the components.
BehaviourListNode& GetGUIScripts();

} // namespace Orvex
