/*
 * Holds the process's one list of OnGUI scripts, a circular list made empty on first use.
 */
#include "Runtime/IMGUI/GUIServices.h"

#include "Runtime/ObjectModel/BehaviourListNode.h"

namespace Orvex {

namespace {

struct GUIScriptsHead : BehaviourListNode {
    GUIScriptsHead() { MakeEmptyHead(); }
};

} // namespace

BehaviourListNode& GetGUIScripts() {
    static GUIScriptsHead head;
    return head;
}

} // namespace Orvex
