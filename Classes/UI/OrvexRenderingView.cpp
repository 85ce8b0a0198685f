/*
 * Keeps one layer kind for the module, which a rendering view reads while it is constructed, so
 * InitializeForAPI has to run before the first view is made.
 */
#include "Classes/UI/OrvexRenderingView.h"

#include "Classes/RenderingApiSelection.h"

namespace Orvex {

namespace {

Layer::Kind s_LayerClass = Layer::Kind::Plain;

} // namespace

OrvexRenderingView::OrvexRenderingView(const Rect& frame) : View(frame, GetLayerClass()) {
    NameClass("OrvexRenderingView");
}

Layer::Kind OrvexRenderingView::GetLayerClass() {
    return s_LayerClass;
}

void OrvexRenderingView::InitializeForAPI(int32_t api) {
    // Any value other than apiMetal selects the OpenGL ES layer.
    s_LayerClass = api == apiMetal ? Layer::Kind::Metal : Layer::Kind::OpenGLES;
}

} // namespace Orvex
