// Game/DemoRenderLoop.h
#pragma once
#include "Runtime/Camera/RenderLoopServices.h"

namespace Orvex {

// The demo game's picture until the scene has cameras: every frame clears the screen to a colour
// that follows the mouse, so a finger or the mouse moving over the window shows at once.
class DemoRenderLoop : public RenderLoopServices {
public:
    void RenderCameras() override;
};

} // namespace Orvex
