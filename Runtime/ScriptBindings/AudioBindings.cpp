// Runtime/ScriptBindings/AudioBindings.cpp
#include "Runtime/ScriptBindings/AudioBindings.h"

#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/AudioSource.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Managed/InternalCalls.h"
#include "Runtime/Managed/ScriptingObjectBinding.h"
#include "Runtime/ScriptBindings/ScriptBindingHandles.h"

#include <cmath>
#include <cstdint>

namespace Orvex {
namespace {

// An infinite or NaN pitch from a script is warned about (with the instance ID, 0 for none) and
// ignored: true when it was.
bool IgnoresScriptPitch(float pitch, int32_t instanceID) {
    // Zero, negative and other finite values select no message and count as accepted; infinity of
    // either sign gets the second one.
    const char* warning = std::isnan(pitch)   ? "Attempt to set pitch to NaN value from script ignored!"
                          : std::isinf(pitch) ? "Attempt to set pitch to infinite value from script ignored!"
                                              : nullptr;
    if (warning)
        ReportLogMessage(warning, 0, "", 0, kLogWarning, instanceID, 0);
    return warning != nullptr;
}

// A delay in samples at 44100 Hz; one other than 0 is deprecated.
void PlayFromScript(AudioSource& source, uint64_t delay) {
    // The delay is still honoured after the warning. The source's instance ID goes along so that
    // the log entry points at the object concerned.
    if (delay != 0)
        ReportLogMessage("Delayed playback via the optional argument of Play is deprecated. Use PlayDelayed instead!",
                         0, "", 0, kLogWarning, source.GetInstanceID(), 0);
    // The delay reaches the source as negative seconds: 44100 samples become about -1.0 and 22050
    // about -0.5. A delay of 0 gives -0.0, which compares equal to 0. Dropping the minus sign
    // would change what Play is told.
    source.Play(double(delay) * (-1.0 / 44100.0));
}

// The lenient lookup: a dead or wrong wrapper gives null instead of raising. It serves the pitch
// setter, which wants an ID for its warning even when there may be no source.
AudioSource* FindSource(EngineObjectLayout* self) {
    return static_cast<AudioSource*>(SelfCheck<AudioSource::kClassID, SelfCheckFailure::kGiveNull>(AsScripting(self)));
}

// The strict lookup used by the calls that act on a source; it raises, so the reference it returns
// needs no test.
AudioSource& RequireSource(EngineObjectLayout* self) {
    return *static_cast<AudioSource*>(
        SelfCheck<AudioSource::kClassID, SelfCheckFailure::kRaise>(AsScripting(self)));
}

// Does not raise by itself. Each caller decides what a null clip means: set_clip passes it on to
// the source, while PlayOneShot does nothing.
AudioClip* FindClip(EngineObjectLayout* clip) {
    return static_cast<AudioClip*>(ScriptingObjectToObject(AsScripting(clip), AudioClip::kClassID));
}

float AudioClip_get_length(EngineObjectLayout* self) {
    return static_cast<AudioClip*>(SelfCheck<AudioClip::kClassID, SelfCheckFailure::kRaise>(AsScripting(self)))
        ->GetLength();
}

// The listener volume belongs to the audio manager and not to an object, so there is no wrapper to
// check. Without a manager the value is dropped.
void AudioListener_set_volume(float value) {
    if (AudioManager* manager = GetAudioManagerPtr())
        manager->SetListenerVolume(value);
}

float AudioSource_get_volume(EngineObjectLayout* self) {
    return RequireSource(self).GetVolume();
}

void AudioSource_set_volume(EngineObjectLayout* self, float value) {
    RequireSource(self).SetVolume(value);
}

float AudioSource_get_pitch(EngineObjectLayout* self) {
    return RequireSource(self).GetPitch();
}

// The value is judged before the source. A NaN on a dead source only logs, with instance ID 0, and
// raises nothing; a finite pitch on a dead source raises through RequireSource.
void AudioSource_set_pitch(EngineObjectLayout* self, float value) {
    const AudioSource* source = FindSource(self);
    if (!IgnoresScriptPitch(value, source ? source->GetInstanceID() : 0))
        RequireSource(self).SetPitch(value);
}

void AudioSource_set_time(EngineObjectLayout* self, float value) {
    RequireSource(self).SetTime(value);
}

// A null clip is a valid argument here and is passed to SetAudioClip as null; a dead source still
// raises.
void AudioSource_set_clip(EngineObjectLayout* self, EngineObjectLayout* clip) {
    RequireSource(self).SetAudioClip(FindClip(clip));
}

// The source is required before the delay is looked at, so a dead source raises without the
// deprecation warning being logged.
void AudioSource_Play(EngineObjectLayout* self, uint64_t delay) {
    PlayFromScript(RequireSource(self), delay);
}

void AudioSource_Stop(EngineObjectLayout* self) {
    RequireSource(self).Stop(true);
}

// The INTERNAL_CALL_ prefix is part of the name the call is registered under, so it has to stay in
// both places.
void AudioSource_INTERNAL_CALL_Pause(EngineObjectLayout* self) {
    RequireSource(self).Pause();
}

bool AudioSource_get_isPlaying(EngineObjectLayout* self) {
    return RequireSource(self).IsPlaying();
}

// The clip is checked before the source: a dead clip does nothing even on a dead source.
void AudioSource_PlayOneShot(EngineObjectLayout* self, EngineObjectLayout* clip, float volumeScale) {
    if (AudioClip* native = FindClip(clip))
        RequireSource(self).PlayOneShot(native, volumeScale);
}

void AudioSource_set_loop(EngineObjectLayout* self, bool value) {
    RequireSource(self).SetLoop(value);
}

void AudioSource_set_playOnAwake(EngineObjectLayout* self, bool value) {
    RequireSource(self).SetPlayOnAwake(value);
}

} // namespace

// These registrations pass only a name and a body, with no interop member as in the Animator and
// Application bindings. Nothing on these lines compares a body's parameters with a managed
// declaration, so changing a signature needs extra care.
void RegisterAudioSourceInternalCalls() {
    RegisterInternalCall("OrvexEngine.AudioSource::get_volume", &AudioSource_get_volume);
    RegisterInternalCall("OrvexEngine.AudioSource::set_volume", &AudioSource_set_volume);
    RegisterInternalCall("OrvexEngine.AudioSource::get_pitch", &AudioSource_get_pitch);
    RegisterInternalCall("OrvexEngine.AudioSource::set_pitch", &AudioSource_set_pitch);
    RegisterInternalCall("OrvexEngine.AudioSource::set_time", &AudioSource_set_time);
    RegisterInternalCall("OrvexEngine.AudioSource::set_clip", &AudioSource_set_clip);
    RegisterInternalCall("OrvexEngine.AudioSource::Play", &AudioSource_Play);
    RegisterInternalCall("OrvexEngine.AudioSource::Stop", &AudioSource_Stop);
    RegisterInternalCall("OrvexEngine.AudioSource::INTERNAL_CALL_Pause", &AudioSource_INTERNAL_CALL_Pause);
    RegisterInternalCall("OrvexEngine.AudioSource::get_isPlaying", &AudioSource_get_isPlaying);
    RegisterInternalCall("OrvexEngine.AudioSource::PlayOneShot", &AudioSource_PlayOneShot);
    RegisterInternalCall("OrvexEngine.AudioSource::set_loop", &AudioSource_set_loop);
    RegisterInternalCall("OrvexEngine.AudioSource::set_playOnAwake", &AudioSource_set_playOnAwake);
}

void RegisterAudioClipInternalCalls() {
    RegisterInternalCall("OrvexEngine.AudioClip::get_length", &AudioClip_get_length);
}

void RegisterAudioListenerInternalCalls() {
    RegisterInternalCall("OrvexEngine.AudioListener::set_volume", &AudioListener_set_volume);
}

// Each class gets its own registration function; a call placed in the wrong one would be
// registered along with another class.
void InstallAudioInternalCalls() {
    SetInternalCallClassRegistration("AudioClip", &RegisterAudioClipInternalCalls);
    SetInternalCallClassRegistration("AudioListener", &RegisterAudioListenerInternalCalls);
    SetInternalCallClassRegistration("AudioSource", &RegisterAudioSourceInternalCalls);
}

} // namespace Orvex
