#include "Runtime/Renderers/RendererServices.h"

namespace Orvex {

namespace {

RendererServices g_NoRenderers;
RendererServices* g_Services = &g_NoRenderers;

} // namespace

RendererServices& GetRendererServices() {
    return *g_Services;
}

void SetRendererServices(RendererServices* services) {
    g_Services = services != nullptr ? services : &g_NoRenderers;
}

} // namespace Orvex
