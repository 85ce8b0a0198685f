// Runtime/ScriptBindings/EventBindings.h
#pragma once
// The native bodies of OrvexEngine.Event's calls: the input event each event owns, read as the GUI
// state lets scripts see it, and the queue of input events.

namespace Orvex {

void RegisterEventInternalCalls();
// Makes RegisterEventInternalCalls the registration of the class Event; before the runtime starts.
void InstallEventInternalCalls();

} // namespace Orvex
