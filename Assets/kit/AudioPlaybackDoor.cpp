// Assets/kit/AudioPlaybackDoor.cpp
#include "Assets/kit/AudioPlaybackDoor.h"

#include "OrvexEngine/Api/AudioSource.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/Time.h"
#include "OrvexEngine/Api/Transform.h"
#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/AudioSource.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/Managed/ScriptingObjectBinding.h"
#include "Runtime/ScriptBindings/AudioBindings.h"
#include "Runtime/ScriptBindings/ScriptBindingHandles.h"

namespace Game {

namespace {

// A dead source raises the scripts' null reference, as the internal calls do.
Orvex::AudioSource& Native(const OrvexEngine::AudioSource& source) {
    return *static_cast<Orvex::AudioSource*>(
        Orvex::SelfCheck<Orvex::AudioSource::kClassID, Orvex::SelfCheckFailure::kRaise>(
            Orvex::AsScripting(source.ToManagedObject())));
}

// Null for a null or destroyed clip, or an object that is no clip.
Orvex::AudioClip* NativeClip(OrvexEngine::Object clip) {
    return static_cast<Orvex::AudioClip*>(
        Orvex::ScriptingObjectToObject(Orvex::AsScripting(clip.ToManagedObject()), Orvex::AudioClip::kClassID));
}

// Keeps no state: each call goes from the wrapper to the native component afresh, so a source
// destroyed between two calls is noticed by the second. That also lets one shared instance serve
// every source.
class AudioPlaybackDoor : public OrvexEngine::AudioPlayback {
public:
    float GetVolume(const OrvexEngine::AudioSource& source) override { return Native(source).GetVolume(); }
    void SetVolume(const OrvexEngine::AudioSource& source, float value) override { Native(source).SetVolume(value); }
    float GetPitch(const OrvexEngine::AudioSource& source) override { return Native(source).GetPitch(); }
    void SetPitch(const OrvexEngine::AudioSource& source, float value) override {
        // The source is resolved before the pitch is judged, so a dead source raises even for a
        // pitch that would be ignored. An ignored value leaves the source's present pitch as it
        // was.
        Orvex::AudioSource& native = Native(source);
        if (!Orvex::IgnoresScriptPitch(value, native.GetInstanceID()))
            native.SetPitch(value);
    }
    bool GetLoop(const OrvexEngine::AudioSource& source) override { return Native(source).GetLoop(); }
    void SetLoop(const OrvexEngine::AudioSource& source, bool value) override { Native(source).SetLoop(value); }
    bool GetPlayOnAwake(const OrvexEngine::AudioSource& source) override { return Native(source).GetPlayOnAwake(); }
    void SetPlayOnAwake(const OrvexEngine::AudioSource& source, bool value) override {
        Native(source).SetPlayOnAwake(value);
    }
    float GetTime(const OrvexEngine::AudioSource& source) override { return Native(source).GetTime(); }
    void SetTime(const OrvexEngine::AudioSource& source, float value) override { Native(source).SetTime(value); }
    OrvexEngine::Object GetClip(const OrvexEngine::AudioSource& source) override {
        // A source without a clip gives an empty Object; the null test keeps a null clip from
        // being asked for its scripting object.
        Orvex::AudioClip* clip = Native(source).GetAudioClip();
        return OrvexEngine::Object(
            clip ? Orvex::AsEngineObject(Orvex::GetOrCreateScriptingObject(clip)) : nullptr);
    }
    // A null or destroyed clip, or an object of another class, reaches the source as null instead
    // of raising; only the source itself is checked that strictly.
    void SetClip(const OrvexEngine::AudioSource& source, OrvexEngine::Object clip) override {
        Native(source).SetAudioClip(NativeClip(clip));
    }
    bool IsPlaying(const OrvexEngine::AudioSource& source) override { return Native(source).IsPlaying(); }
    void Play(const OrvexEngine::AudioSource& source) override { Orvex::PlayFromScript(Native(source), 0); }
    void Pause(const OrvexEngine::AudioSource& source) override { Native(source).Pause(); }
    void Stop(const OrvexEngine::AudioSource& source) override { Native(source).Stop(true); }
    // The clip is checked before the source: a dead clip does nothing even on a dead source.
    void PlayOneShot(const OrvexEngine::AudioSource& source, OrvexEngine::Object clip, float volumeScale) override {
        if (Orvex::AudioClip* native = NativeClip(clip))
            Native(source).PlayOneShot(native, volumeScale);
    }
    // Without an audio manager the value is dropped, not kept for a manager made later.
    void SetListenerVolume(float value) override {
        if (Orvex::AudioManager* manager = Orvex::GetAudioManagerPtr())
            manager->SetListenerVolume(value);
    }
    // The object is placed and the source given its clip and volume before Play, so the sound
    // starts at the right point and loudness. The object's delay is the clip's length times the
    // time scale read now: a 3 second clip at a scale of 0.5 gets 1.5. A later change of scale
    // does not alter the delay passed.
    void PlayClipAtPoint(OrvexEngine::Object clip, OrvexEngine::Vector3 position, float volume) override {
        OrvexEngine::GameObject object("One shot audio");
        object.transform().position(position);
        const OrvexEngine::AudioSource source = object.AddComponent<OrvexEngine::AudioSource>();
        // Goes through this door's own members, so a dead clip follows the same rules as in a call
        // from outside: the source simply gets none.
        SetClip(source, clip);
        SetVolume(source, volume);
        Play(source);
        // Without a clip the object stays, as a script's would when reading a null clip's length.
        if (Orvex::AudioClip* native = NativeClip(clip))
            OrvexEngine::Object::Destroy(object, native->GetLength() * OrvexEngine::Time::timeScale());
    }
};

} // namespace

void InstallAudioPlaybackDoor() {
    // The registry is given this object's address, so it must outlive the call; a static local
    // does, and a second call would hand over the same door.
    static AudioPlaybackDoor door;
    Orvex::InstallModuleInterface<OrvexEngine::AudioPlayback>(&door);
}

} // namespace Game
