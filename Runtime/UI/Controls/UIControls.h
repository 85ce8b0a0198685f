// Runtime/UI/Controls/UIControls.h
#pragma once
// Adds the interactive controls (selectables and the controls built on them) to the UI library's
// assembly, after the drawn graphics they show their states on, and opens their animation
// transition to the objects' animators.

namespace OrvexEngine::UI {

// Registers the graphics first; the player calls it at start-up.
void RegisterUIControls();

} // namespace OrvexEngine::UI
