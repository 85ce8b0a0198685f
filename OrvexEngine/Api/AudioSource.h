// OrvexEngine/Api/AudioSource.h
#pragma once
// OrvexEngine.AudioSource for compiled game code: a clip at a volume and pitch, looping or not, from
// a playback time, played, paused, stopped, once on top, or once at a point from a temporary source.
// Each member calls the engine assembly's, so its rules and exceptions are the script call's.
#include "OrvexEngine/Api/ApiMembers.h"
#include "OrvexEngine/Api/AudioClip.h"
#include "OrvexEngine/Api/Behaviour.h"
#include "OrvexEngine/Api/Vector3.h"
#include "OrvexEngine/AudioClasses.h"

namespace OrvexEngine {

class AudioSource : public Behaviour {
public:
    using Layout = Orvex::ComponentLayout;
    static constexpr const char* kClassName = "AudioSource";
    // The handle an invoker passes for a reference argument of this class.
    static AudioSource FromManagedReference(Orvex::ManagedObject* object) {
        return AudioSource(static_cast<Layout*>(object));
    }

    using Behaviour::Behaviour;

    float volume() const {
        EngineFrame<"AudioSource", "get_volume", 0> frame;
        return Members().GetVolume();
    }
    // Clamped to 0 to 1.
    void volume(float value) const {
        EngineFrame<"AudioSource", "set_volume", 1> frame;
        Members().SetVolume(value);
    }
    float pitch() const {
        EngineFrame<"AudioSource", "get_pitch", 0> frame;
        return Members().GetPitch();
    }
    // An infinite or NaN pitch is warned about and ignored.
    void pitch(float value) const {
        EngineFrame<"AudioSource", "set_pitch", 1> frame;
        Members().SetPitch(value);
    }
    void loop(bool value) const {
        EngineFrame<"AudioSource", "set_loop", 1> frame;
        Members().SetLoop(value);
    }
    void playOnAwake(bool value) const {
        EngineFrame<"AudioSource", "set_playOnAwake", 1> frame;
        Members().SetPlayOnAwake(value);
    }
    // Seconds into the clip.
    void time(float value) const {
        EngineFrame<"AudioSource", "set_time", 1> frame;
        Members().SetTime(value);
    }
    // The clip it has changes nothing; another, or null, stops the source first.
    void clip(AudioClip value) const {
        EngineFrame<"AudioSource", "set_clip", 1> frame;
        Members().SetClip(value.GetLayout());
    }
    bool isPlaying() const {
        EngineFrame<"AudioSource", "get_isPlaying", 0> frame;
        return Members().GetIsPlaying();
    }
    // After delay samples at 44100 Hz; a delay other than 0 is deprecated and warned about.
    void Play(uint64_t delay = 0) const {
        EngineFrame<"AudioSource", "Play", 1> frame;
        Members().Play(delay);
    }
    void Pause() const {
        EngineFrame<"AudioSource", "Pause", 0> frame;
        Members().Pause();
    }
    void Stop() const {
        EngineFrame<"AudioSource", "Stop", 0> frame;
        Members().Stop();
    }
    // Over what the source plays, at its volume times volumeScale; a null clip does nothing.
    void PlayOneShot(AudioClip clip, float volumeScale = 1.0f) const {
        EngineFrame<"AudioSource", "PlayOneShot", 2> frame;
        Members().PlayOneShot(clip.GetLayout(), volumeScale);
    }
    // The temporary object goes once the clip has had its time at the time scale of the call.
    static void PlayClipAtPoint(AudioClip clip, Orvex::Vector3Layout position, float volume = 1.0f) {
        EngineFrame<"AudioSource", "PlayClipAtPoint", 3> frame;
        Orvex::AudioSourceLayout::PlayClipAtPoint(clip.GetLayout(), position, volume);
    }

private:
    Orvex::AudioSourceLayout& Members() const { return MembersAs<Orvex::AudioSourceLayout>(); }
};

} // namespace OrvexEngine

ORVEX_API_MEMBERS(AudioSource, Getter<"get_volume">(&AudioSource::volume),
                  Setter<"set_volume">(&AudioSource::volume), Getter<"get_pitch">(&AudioSource::pitch),
                  Setter<"set_pitch">(&AudioSource::pitch), Setter<"set_loop">(&AudioSource::loop),
                  Setter<"set_playOnAwake">(&AudioSource::playOnAwake),
                  Setter<"set_time">(&AudioSource::time), Setter<"set_clip">(&AudioSource::clip),
                  Getter<"get_isPlaying">(&AudioSource::isPlaying),
                  Method<"Play">(&AudioSource::Play).Defaulting(1), Method<"Pause">(&AudioSource::Pause),
                  Method<"Stop">(&AudioSource::Stop),
                  Method<"PlayOneShot">(&AudioSource::PlayOneShot).Defaulting(1),
                  Method<"PlayClipAtPoint">(&AudioSource::PlayClipAtPoint).Defaulting(1))
