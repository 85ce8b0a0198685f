// Assets/lobby/Tests/DrawnQuads.h
#pragma once
// Where a screen's widgets stand and what its panels drew, as the UI camera sees it: quads with
// their corners in the camera's space (the layout's units). Headless, the built-in font draws no
// letters, so where a label writes is read from its box: its text starts at the box's left edge.
// The scene's frames run no late updates, in which panels refill: RunLateUpdates runs them once,
// as the end of a shown frame would.
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/Vector3.h"

#include <cstdint>
#include <vector>

namespace Game {

struct DrawnQuad {
    OrvexEngine::Vector3 corners[4];
    // The draw call's queue, which decides what draws over what; 0 for a widget's box.
    int32_t renderQueue = 0;

    // Every corner within the box, edges included.
    bool Inside(float minX, float minY, float maxX, float maxY) const;
};

void RunLateUpdates();

// The quads the object's own panel drew in its last refill, none when it has none or is inactive.
std::vector<DrawnQuad> DrawnQuadsOf(const OrvexEngine::GameObject& panel, const OrvexEngine::GameObject& camera);
// The boxes of the active widgets (sprites, labels...) at and below the object; the camera is the
// UI camera.
std::vector<DrawnQuad> WidgetBoxesUnder(const OrvexEngine::GameObject& under, const OrvexEngine::GameObject& camera);

} // namespace Game
