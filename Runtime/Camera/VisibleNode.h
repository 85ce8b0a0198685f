// Runtime/Camera/VisibleNode.h
#pragma once
#include "Runtime/Renderers/TransformInfo.h"

namespace Orvex {

class BaseRenderer;

// One renderer a camera sees this frame, with its placement copied at culling time.
struct VisibleNode : TransformInfo {
    BaseRenderer* renderer = nullptr;
    // The LOD cross-fade; nodes start unfaded at 0.
    float lodFade = 0.0f;
    // The renderer's layer as its scene node holds it, so that lighting need not reach the renderer.
    int32_t layer = 0;
};

} // namespace Orvex
