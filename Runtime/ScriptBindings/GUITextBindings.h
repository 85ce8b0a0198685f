// Runtime/ScriptBindings/GUITextBindings.h
#pragma once
// The native bodies of OrvexEngine.GUIText's setters: text, pixel offset, font, anchor, size and
// colour.

namespace Orvex {

void RegisterGUITextInternalCalls();
// Makes RegisterGUITextInternalCalls the registration of the class GUIText; before the runtime
// starts.
void InstallGUITextInternalCalls();

} // namespace Orvex
