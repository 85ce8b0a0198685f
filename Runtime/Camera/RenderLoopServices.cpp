#include "Runtime/Camera/RenderLoopServices.h"

namespace Orvex {

namespace {

RenderLoopServices g_NoRendering;
RenderLoopServices* g_Services = &g_NoRendering;

} // namespace

RenderLoopServices& GetRenderLoopServices() {
    return *g_Services;
}

void SetRenderLoopServices(RenderLoopServices* services) {
    g_Services = services != nullptr ? services : &g_NoRendering;
}

} // namespace Orvex
