// Runtime/ScriptBindings/GUITextureBindings.h
#pragma once
// The native bodies of OrvexEngine.GUITexture's texture and colour accessors.

namespace Orvex {

// The class's calls, by their names without parameter lists.
void RegisterGUITextureInternalCalls();
// Makes RegisterGUITextureInternalCalls the registration of the class GUITexture; before the runtime
// starts.
void InstallGUITextureInternalCalls();

} // namespace Orvex
