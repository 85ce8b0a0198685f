// Runtime/ScriptBindings/ApplicationBindings.h
// The native bodies of the scripts' Application class: the running application as the input
// manager, the level loads, the platform layer and the player loop report it, and the reply to a
// user-authorization request.
#pragma once
#include "OrvexEngine/Interop/EngineValueLayouts.h"

#include <cstdint>

namespace Orvex {

struct ManagedString;

// Raises the quit request; the process ends after the current frame.
void Application_Quit();
ManagedString* Application_get_loadedLevelName();
// An index of -1 selects the level by name. Null, with the resolver's error, when the level is not
// in the build; else a new AsyncOperation owning the queued load's reference.
NativePointerLayout* Application_LoadLevelAsync(ManagedString* monoLevelName, int32_t index, bool additive,
                                                bool mustCompleteNextFrame);
bool Application_get_isPlaying();
bool Application_get_isEditor();
// The RuntimePlatform code of this player: 8, IPhonePlayer.
int32_t Application_get_platform();
ManagedString* Application_get_dataPath();
// Created when missing; empty when that fails.
ManagedString* Application_get_persistentDataPath();
// No result and no check: a text the platform cannot open does nothing.
void Application_OpenURL(ManagedString* url);
int32_t Application_get_targetFrameRate();
void Application_set_targetFrameRate(int32_t value);
// A NetworkReachability value, asked afresh on each call.
int32_t Application_get_internetReachability();
void Application_ReplyToUserAuthorizationRequest(bool reply, bool remember);
int32_t Application_GetUserAuthorizationRequestMode_Internal();

// The class's calls, by their names without parameter lists.
void RegisterApplicationInternalCalls();
// Makes RegisterApplicationInternalCalls the registration of the class Application; before the
// runtime starts.
void InstallApplicationInternalCalls();

} // namespace Orvex
