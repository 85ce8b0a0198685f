// Runtime/ScriptBindings/AudioBindings.h
#pragma once
// The native bodies of OrvexEngine.AudioClip's, AudioListener's and AudioSource's internal calls.

namespace Orvex {

void RegisterAudioSourceInternalCalls();
void RegisterAudioClipInternalCalls();
void RegisterAudioListenerInternalCalls();
// Makes the three the registrations of their classes; before the runtime starts.
void InstallAudioInternalCalls();

} // namespace Orvex
