// OrvexEngine/GUILayerClasses.h
// OrvexEngine.GUIElement and GUILayer in the engine assembly: the legacy screen-space elements and
// the camera component that finds the element under a screen position.
#pragma once
#include "OrvexEngine/ComponentClass.h"

namespace Orvex {

class ManagedImage;

// The wrapper of a GUI layer.
struct GUILayerLayout : ComponentLayout {
    // The GUI element under the position, or null (also outside the camera's viewport).
    EngineObjectLayout* HitTest(Vector3Layout screenPosition);
};

// After the object hierarchy: both derive from Behaviour.
void DefineGUILayerClasses(ManagedImage& image);

} // namespace Orvex
