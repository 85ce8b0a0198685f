#include "Runtime/IMGUI/GUIServices.h"

#include "Runtime/ObjectModel/BehaviourListNode.h"

namespace Orvex {

namespace {

uint32_t g_FontFrameCounter = 0;

struct GUIScriptsHead : BehaviourListNode {
    GUIScriptsHead() { MakeEmptyHead(); }
};

} // namespace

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
