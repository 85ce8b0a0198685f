// Runtime/ScriptBindings/GameCenterBindings.h
#pragma once
// The native bodies of the scripts' Game Center platform (GameCenterPlatform and GcLeaderboard):
// each converts its arguments and forwards to the platform layer's Game Center bridge.

namespace Orvex {

void RegisterGameCenterPlatformInternalCalls();
void RegisterGcLeaderboardInternalCalls();
// Makes both the registrations of their classes; before the runtime starts.
void InstallGameCenterInternalCalls();

} // namespace Orvex
