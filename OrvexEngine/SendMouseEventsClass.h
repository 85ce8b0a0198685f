// OrvexEngine/SendMouseEventsClass.h
// OrvexEngine.SendMouseEvents: once a frame, finds the game object under the pointer in each camera
// for three kinds of target (GUI elements, 3D colliders, 2D colliders) and sends it "OnMouseEnter",
// "OnMouseOver", "OnMouseExit", "OnMouseDown", "OnMouseDrag", "OnMouseUp" and "OnMouseUpAsButton"
// from this frame's hits, the last frame's and the hit where mouse button 0 went down.
#pragma once

#include <cstdint>

namespace Orvex {

class ManagedImage;

namespace SendMouseEvents {
// The player loop's entry; with mouseUsed non-zero no ray is cast, so exits and releases still
// arrive. Render-texture cameras are skipped when skipRTCameras is non-zero.
void DoSendMouseEvents(int32_t mouseUsed, int32_t skipRTCameras);
} // namespace SendMouseEvents

// After the camera members, the GUI layer and both physics classes.
void DefineSendMouseEventsClass(ManagedImage& image);

} // namespace Orvex
