// Runtime/UI/Core/GraphicRegistry.h
#pragma once
// The enabled graphics under each canvas, which the graphic raycaster hit-tests. Canvases and
// graphics are held by handles keyed by instance ID; a canvas's set, once made, stays.
#include "OrvexEngine/Api/Canvas.h"

#include <cstdint>
#include <vector>

namespace OrvexEngine::UI {

struct Graphic;

class GraphicRegistry {
public:
    // Nothing for an absent canvas; a graphic is in a canvas's set once.
    static void RegisterGraphicForCanvas(Canvas c, Graphic* graphic);
    static void UnregisterGraphicForCanvas(Canvas c, Graphic* graphic);
    // The canvas's graphics in set order, a destroyed one left out; empty for a canvas without a set.
    static std::vector<Graphic*> GetGraphicsForCanvas(Canvas canvas);
    // Forgets every set, so tests start without any.
    static void Reset();
};

} // namespace OrvexEngine::UI
