// Runtime/ScriptBindings/SpriteBindings.h
#pragma once
// The native bodies of OrvexEngine.Sprite's and OrvexEngine.Sprites.DataUtility's internal calls.

namespace Orvex {

// Makes the classes' registrations of their calls, by their names without parameter lists; before
// the runtime starts.
void InstallSpriteInternalCalls();

} // namespace Orvex
