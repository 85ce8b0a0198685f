// Runtime/Audio/AudioSource.h
#pragma once
#include "Runtime/Audio/AudioBehaviour.h"
#include "Runtime/Audio/AudioListNode.h"
#include "Runtime/Core/Math/AnimationCurve.h"
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/ObjectModel/PPtr.h"

namespace Orvex {

namespace SoundKit {
class Channel;
class ChannelGroup;
} // namespace SoundKit

class AudioClip;

// Plays a clip on its game object: one main channel in 2D (panned) or 3D (placed, with its
// rolloff over distance), routed through its own dry and wet groups into the manager's tree.
class AudioSource : public AudioBehaviour {
public:
    static constexpr int32_t kClassID = 82;
    enum RolloffMode : int32_t { kRolloffLogarithmic = 0, kRolloffLinear = 1, kRolloffCustom = 2 };

    AudioSource(MemLabelId label, ObjectCreationMode mode);
    ~AudioSource() override;

    int32_t GetClassID() const override { return kClassID; }
    void Update() override;
    void FixedUpdate() override;
    void AddToManager() override;
    void RemoveFromManager() override;

    void SetAudioClip(AudioClip* clip);
    AudioClip* GetAudioClip() const;
    // 0 plays now, −d after d seconds, a positive time at that audio time.
    void Play(double time = 0.0);
    void Stop();
    void Pause();
    bool IsPlaying() const;
    void SetVolume(float volume);
    float GetVolume() const { return m_Volume; }
    void SetPitch(float pitch);
    float GetPitch() const { return m_Pitch; }
    void SetPan(float pan);
    void SetLoop(bool loop);
    void SetMute(bool mute);
    void SetMinDistance(float distance);
    void SetMaxDistance(float distance);
    float GetMinDistance() const { return m_MinDistance; }
    float GetMaxDistance() const { return m_MaxDistance; }
    void SetRolloffMode(int32_t mode) { m_RolloffMode = mode; }
    AnimationCurve& GetCustomRolloffCurve() { return m_RolloffCustomCurve; }
    void SetBypassListenerEffects(bool bypass);
    void SetPlayOnAwake(bool play) { m_PlayOnAwake = play; }
    // Seconds into the clip, clamped to what a 32-bit sample position holds.
    void SetTime(float seconds);
    uint32_t GetSamplePosition() const { return m_SamplePosition; }

    // The gain the rolloff gives at a distance from the listener, 0 to 1.
    float RolloffGain(float distance) const;
    // The source a kit channel plays for, from its user data; null for none.
    static AudioSource* GetSourceFromChannel(SoundKit::Channel* channel);
    // The kit's rolloff callback: the source's gain, or 0 for a channel without one.
    static float RolloffCallback(SoundKit::Channel* channel, float distance);

    SoundKit::Channel* GetMainChannel() const { return m_Channel; }
    void ShiftScheduledStart(uint64_t ticks);
    void SetHasScheduledStart() { m_HasScheduledStart = true; }
    bool IsPausedByUser() const { return m_PausedByUser; }
    void PauseForManager();
    AudioListNode<AudioSource>& GetNode() { return m_Node; }
    AudioListNode<AudioSource>& GetScheduledNode() { return m_ScheduledNode; }
    double GetScheduledTime() const { return m_ScheduledTime; }
    void SetScheduledTime(double time) { m_ScheduledTime = time; }

private:
    void SetupGroups();
    void ApplyParameters();
    bool Update3DAttributes();
    void UpdateMainChannel3D();
    void ResolveVelocityMode();
    bool IsPlayable() const;
    void ReleaseGroups();

    PPtr<AudioClip> m_AudioClip;
    bool m_PlayOnAwake = true;
    float m_Volume = 1.0f;
    float m_Pitch = 1.0f;
    bool m_Loop = false;
    bool m_Mute = false;
    float m_MinDistance = 1.0f;
    float m_MaxDistance = 500.0f;
    float m_Pan = 0.0f;
    int32_t m_RolloffMode = kRolloffLogarithmic;
    bool m_BypassListenerEffects = false;
    AnimationCurve m_RolloffCustomCurve;

    SoundKit::Channel* m_Channel = nullptr;
    SoundKit::ChannelGroup* m_DryGroup = nullptr;
    SoundKit::ChannelGroup* m_WetGroup = nullptr;
    bool m_PausedByUser = true;
    bool m_HasScheduledStart = false;
    int32_t m_VelocityUpdateMode = 0;
    Vector3f m_LastPosition{0, 0, 0};
    uint32_t m_SamplePosition = 0;
    AudioListNode<AudioSource> m_Node{this};
    AudioListNode<AudioSource> m_ScheduledNode{this};
    double m_ScheduledTime = 0.0;
};

ORVEX_DECLARE_CLASS(AudioSource)

} // namespace Orvex
