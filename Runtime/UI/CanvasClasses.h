// Runtime/UI/CanvasClasses.h
#pragma once
// Enters the canvas classes' records for start-up: the canvas renderer, the canvas group, the rect
// transform and the canvas, in that order. Initialising the canvas class makes the canvas manager.

namespace Orvex::UI {

void RegisterCanvasClasses();

} // namespace Orvex::UI
