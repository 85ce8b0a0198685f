// Classes/UI/OrvexRenderingView.h
#pragma once
// The base of every view the engine renders into: its layer is of the kind the selected rendering
// API draws on, installed once at launch.
#include "Platform/AppFramework/View.h"

#include <cstdint>

namespace Orvex {

class OrvexRenderingView : public View {
public:
    explicit OrvexRenderingView(const Rect& frame);

    // A plain layer until InitializeForAPI.
    static Layer::Kind GetLayerClass();
    // Metal draws on a Metal layer, either OpenGL ES on an OpenGL ES layer.
    static void InitializeForAPI(int32_t api);
};

} // namespace Orvex
