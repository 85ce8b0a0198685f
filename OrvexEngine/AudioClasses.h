// OrvexEngine/AudioClasses.h
// OrvexEngine.AudioClip, AudioSource and AudioListener in the engine assembly: a clip's length and
// the two script callbacks the engine fires through private invoke methods when it wants samples or
// moves a script-fed clip's position; a source's playing and settings, each one internal call, and
// the fire-and-forget clip at a point; the listener's volume. WebCamDevice, the value describing one
// camera, comes with them.
#pragma once
#include "OrvexEngine/Interop/AudioCalls.h"

#include <cstdint>

namespace Orvex {

class ManagedImage;
struct ManagedArray;
struct ManagedDelegate;
struct ManagedString;

struct AudioClipLayout : EngineObjectLayout {
    // OrvexEngine.AudioClip/PCMReaderCallback, or null.
    ManagedDelegate* m_PCMReaderCallback;
    // OrvexEngine.AudioClip/PCMSetPositionCallback, or null.
    ManagedDelegate* m_PCMSetPositionCallback;

    // Seconds.
    float GetLength();
    // Each does nothing while its callback is null; the callback's exception goes on to the
    // engine's invocation, which logs it.
    void InvokePCMReaderCallback_Internal(ManagedArray* data);
    void InvokePCMSetPositionCallback_Internal(int32_t position);
};

struct AudioSourceLayout : EngineObjectLayout {
    float GetVolume();
    // Clamped to 0 to 1 by the engine.
    void SetVolume(float value);
    float GetPitch();
    // An infinite or NaN pitch is warned about and ignored.
    void SetPitch(float value);
    // Seconds into the clip.
    void SetTime(float value);
    // The clip it has changes nothing; another, or null, stops the source first.
    void SetClip(EngineObjectLayout* clip);
    // After delay samples at 44100 Hz; a delay other than 0 is deprecated and warned about.
    void Play(uint64_t delay);
    void PlayNow() { Play(0); }
    // With every one-shot sound.
    void Stop();
    void Pause() { INTERNAL_CALL_Pause(this); }
    static void INTERNAL_CALL_Pause(EngineObjectLayout* self);
    bool GetIsPlaying();
    // Over what the source plays, at its volume times volumeScale; a null clip does nothing.
    void PlayOneShot(EngineObjectLayout* clip, float volumeScale);
    void PlayOneShotAtFull(EngineObjectLayout* clip) { PlayOneShot(clip, 1.0f); }
    void SetLoop(bool value);
    void SetPlayOnAwake(bool value);

    // A new "One shot audio" game object at the position plays the clip and is destroyed once the
    // clip has had its time at the time scale of the call. A null clip leaves the object behind and
    // raises the null dereference reading its length, as the script does.
    static void PlayClipAtPoint(EngineObjectLayout* clip, Vector3Layout position, float volume);
    static void PlayClipAtPointAtFull(EngineObjectLayout* clip, Vector3Layout position) {
        PlayClipAtPoint(clip, position, 1.0f);
    }
};

struct AudioListenerLayout : EngineObjectLayout {
    // The volume every source is heard at; nothing while the audio system is away.
    static void SetVolume(float value);
};

struct WebCamDeviceLayout {
    ManagedString* m_Name;
    // Bit 0: the camera faces the user.
    int32_t m_Flags;

    ManagedString* GetName() { return m_Name; }
    bool GetIsFrontFacing() { return (m_Flags & 1) != 0; }
};

// After the object hierarchy, which defines Object, and the core types.
void DefineAudioClasses(ManagedImage& image);

} // namespace Orvex
