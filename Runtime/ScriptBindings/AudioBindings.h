// Runtime/ScriptBindings/AudioBindings.h
#pragma once
// The native bodies of OrvexEngine.AudioClip's, AudioListener's and AudioSource's internal calls,
// and the two script rules they share with compiled game code's audio door.
#include <cstdint>

namespace Orvex {

class AudioSource;

// An infinite or NaN pitch from a script is warned about (with the instance ID, 0 for none) and
// ignored: true when it was.
bool IgnoresScriptPitch(float pitch, int32_t instanceID);
// A script's play after a delay in samples at 44100 Hz; a delay other than 0 is deprecated.
void PlayFromScript(AudioSource& source, uint64_t delay);

void RegisterAudioSourceInternalCalls();
void RegisterAudioClipInternalCalls();
void RegisterAudioListenerInternalCalls();
// Makes the three the registrations of their classes; before the runtime starts.
void InstallAudioInternalCalls();

} // namespace Orvex
