// OrvexEngine/Api/AudioSource.h
#pragma once
// OrvexEngine.AudioSource for compiled game code, as far as the game's sounds use it: a clip at a
// volume and pitch, looping or not, from a playback time, played, paused, stopped, once on top, or once at a point from
// a temporary source. The component is the engine's own; what it sounds is the audio area's, which
// installs the playing through the module-interface registry. Until then a source keeps nothing,
// reads the engine's defaults and plays nothing.
#include "OrvexEngine/Api/Behaviour.h"
#include "OrvexEngine/Api/Vector3.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"

namespace OrvexEngine {

class AudioSource;

class AudioPlayback {
public:
    AudioPlayback() = default;
    AudioPlayback(const AudioPlayback&) = delete;
    AudioPlayback& operator=(const AudioPlayback&) = delete;
    virtual ~AudioPlayback() = default;

    virtual float GetVolume(const AudioSource& /*source*/) { return 1.0f; }
    virtual void SetVolume(const AudioSource& /*source*/, float /*value*/) {}
    virtual float GetPitch(const AudioSource& /*source*/) { return 1.0f; }
    virtual void SetPitch(const AudioSource& /*source*/, float /*value*/) {}
    virtual bool GetLoop(const AudioSource& /*source*/) { return false; }
    virtual void SetLoop(const AudioSource& /*source*/, bool /*value*/) {}
    virtual bool GetPlayOnAwake(const AudioSource& /*source*/) { return true; }
    virtual void SetPlayOnAwake(const AudioSource& /*source*/, bool /*value*/) {}
    // Seconds into the clip.
    virtual float GetTime(const AudioSource& /*source*/) { return 0.0f; }
    virtual void SetTime(const AudioSource& /*source*/, float /*value*/) {}
    virtual Object GetClip(const AudioSource& /*source*/) { return Object(); }
    virtual void SetClip(const AudioSource& /*source*/, Object /*clip*/) {}
    virtual bool IsPlaying(const AudioSource& /*source*/) { return false; }
    virtual void Play(const AudioSource& /*source*/) {}
    virtual void Pause(const AudioSource& /*source*/) {}
    virtual void Stop(const AudioSource& /*source*/) {}
    // Over what the source plays, at its volume times volumeScale.
    virtual void PlayOneShot(const AudioSource& /*source*/, Object /*clip*/, float /*volumeScale*/) {}
    virtual void PlayClipAtPoint(Object /*clip*/, Vector3 /*position*/, float /*volume*/) {}
    // The volume every source is heard at through the listener.
    virtual void SetListenerVolume(float /*value*/) {}
};

class AudioSource : public Behaviour {
public:
    using Layout = Orvex::ComponentLayout;
    static constexpr const char* kClassName = "AudioSource";
    // The handle an invoker passes for a reference argument of this class.
    static AudioSource FromManagedReference(Orvex::ManagedObject* object) {
        return AudioSource(static_cast<Layout*>(object));
    }

    using Behaviour::Behaviour;

    float volume() const { return Playback().GetVolume(*this); }
    void volume(float value) const { Playback().SetVolume(*this, value); }
    float pitch() const { return Playback().GetPitch(*this); }
    void pitch(float value) const { Playback().SetPitch(*this, value); }
    bool loop() const { return Playback().GetLoop(*this); }
    void loop(bool value) const { Playback().SetLoop(*this, value); }
    bool playOnAwake() const { return Playback().GetPlayOnAwake(*this); }
    void playOnAwake(bool value) const { Playback().SetPlayOnAwake(*this, value); }
    float time() const { return Playback().GetTime(*this); }
    void time(float value) const { Playback().SetTime(*this, value); }
    Object clip() const { return Playback().GetClip(*this); }
    void clip(Object value) const { Playback().SetClip(*this, value); }
    bool isPlaying() const { return Playback().IsPlaying(*this); }
    void Play() const { Playback().Play(*this); }
    void Pause() const { Playback().Pause(*this); }
    void Stop() const { Playback().Stop(*this); }
    void PlayOneShot(Object clip, float volumeScale = 1.0f) const { Playback().PlayOneShot(*this, clip, volumeScale); }
    static void PlayClipAtPoint(Object clip, Vector3 position, float volume = 1.0f) {
        Playback().PlayClipAtPoint(clip, position, volume);
    }

private:
    static AudioPlayback& Playback() { return Orvex::GetModuleInterface<AudioPlayback>(); }
};

} // namespace OrvexEngine
