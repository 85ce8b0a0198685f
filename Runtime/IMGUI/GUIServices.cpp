#include "Runtime/IMGUI/GUIServices.h"

#include "Runtime/ObjectModel/BehaviourListNode.h"

namespace Orvex {

namespace {

GUIServices g_NoGUI;
GUIServices* g_Services = &g_NoGUI;
uint32_t g_FontFrameCounter = 0;

struct GUIScriptsHead : BehaviourListNode {
    GUIScriptsHead() { MakeEmptyHead(); }
};

} // namespace

GUIServices& GetGUIServices() {
    return *g_Services;
}

void SetGUIServices(GUIServices* services) {
    g_Services = services != nullptr ? services : &g_NoGUI;
}

BehaviourListNode& GetGUIScripts() {
    static GUIScriptsHead head;
    return head;
}

uint32_t GetFontFrameCounter() {
    return g_FontFrameCounter;
}

void AdvanceFontFrameCounter() {
    ++g_FontFrameCounter;
}

} // namespace Orvex
