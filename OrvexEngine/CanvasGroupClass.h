// OrvexEngine/CanvasGroupClass.h
// OrvexEngine.CanvasGroup in the engine assembly: a group's three flags, each one internal call, and
// the group's raycast filter, which lets a point through exactly while the group blocks raycasts.
#pragma once
#include "OrvexEngine/Interop/EngineValueLayouts.h"

namespace Orvex {

class ManagedImage;

struct CanvasGroupLayout : EngineObjectLayout {
    bool GetInteractable();
    bool GetBlocksRaycasts();
    bool GetIgnoreParentGroups();
    // The point and camera are not looked at.
    bool IsRaycastLocationValid(Vector2Layout screenPoint, EngineObjectLayout* eventCamera);
};

// After the object hierarchy and the Camera class.
void DefineCanvasGroupClass(ManagedImage& image);

} // namespace Orvex
