// Runtime/ScriptBindings/TextureBindings.h
#pragma once
// The native bodies of OrvexEngine.Texture's and OrvexEngine.Texture2D's internal calls.

namespace Orvex {

// The classes' calls, by their names without parameter lists.
void RegisterTextureInternalCalls();
// Makes RegisterTextureInternalCalls the registration of the classes Texture and Texture2D; before
// the runtime starts.
void InstallTextureInternalCalls();

} // namespace Orvex
