#include "Runtime/Camera/RenderLoopServices.h"

#include "Runtime/ObjectModel/BehaviourListNode.h"

namespace Orvex {

namespace {

RenderLoopServices g_NoRendering;
RenderLoopServices* g_Services = &g_NoRendering;

struct RenderObjectScriptsHead : BehaviourListNode {
    RenderObjectScriptsHead() { MakeEmptyHead(); }
};

} // namespace

RenderLoopServices& GetRenderLoopServices() {
    return *g_Services;
}

void SetRenderLoopServices(RenderLoopServices* services) {
    g_Services = services != nullptr ? services : &g_NoRendering;
}

BehaviourListNode& GetRenderObjectScripts() {
    static RenderObjectScriptsHead head;
    return head;
}

} // namespace Orvex
