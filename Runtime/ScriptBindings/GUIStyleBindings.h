// Runtime/ScriptBindings/GUIStyleBindings.h
#pragma once
// The native bodies of OrvexEngine.GUIStyle's, GUIStyleState's and RectOffset's calls: the records
// their wrappers own or borrow, and the style's drawing and measuring.

namespace Orvex {

void RegisterGUIStyleInternalCalls();
void RegisterGUIStyleStateInternalCalls();
void RegisterRectOffsetInternalCalls();
// Makes those the registrations of the three classes; before the runtime starts.
void InstallGUIStyleInternalCalls();

} // namespace Orvex
