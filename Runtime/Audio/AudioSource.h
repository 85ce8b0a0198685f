// Runtime/Audio/AudioSource.h
#pragma once
#include "Runtime/Audio/AudioBehaviour.h"
#include "Runtime/Audio/AudioListNode.h"
#include "Runtime/Core/Math/AnimationCurve.h"
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/ObjectModel/PPtr.h"

#include <memory>
#include <vector>

namespace Orvex {

namespace SoundKit {
class Channel;
class ChannelGroup;
class DSP;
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
    // Brings stored settings into range and gives empty curves their default keys.
    void CheckConsistency() override;
    void TransferWrite(BinaryTransferWriter& transfer) override;
    void TransferRead(BinaryTransferReader& transfer) override;
    void TransferRemap(RemapPPtrTransfer& transfer) override;
    void TransferTypeTree(TypeTreeTransfer& transfer) override;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
    void Update() override;
    void FixedUpdate() override;
    void AddToManager() override;
    void RemoveFromManager() override;

    void SetAudioClip(AudioClip* clip);
    AudioClip* GetAudioClip() const;
    // 0 plays now, −d after d seconds, a positive time at that audio time.
    void Play(double time = 0.0);
    // Plays the clip once beside the main channel, at the volume times the scale.
    void PlayOneShot(AudioClip* clip, float volumeScale);
    void Stop(bool alsoOneShots = true);
    void Pause();
    bool IsPlaying() const;
    void SetVolume(float volume);
    float GetVolume() const { return m_Volume; }
    void SetPitch(float pitch);
    float GetPitch() const { return m_Pitch; }
    void SetPan(float pan);
    void SetLoop(bool loop);
    bool GetLoop() const { return m_Loop; }
    void SetMute(bool mute);
    void SetMinDistance(float distance);
    void SetMaxDistance(float distance);
    float GetMinDistance() const { return m_MinDistance; }
    float GetMaxDistance() const { return m_MaxDistance; }
    void SetRolloffMode(int32_t mode) { m_RolloffMode = mode; }
    AnimationCurve& GetCustomRolloffCurve() { return m_RolloffCustomCurve; }
    void SetBypassListenerEffects(bool bypass);
    void SetBypassEffects(bool bypass);
    void SetBypassReverbZones(bool bypass);
    // Moves the units of the object's filters into the wet group, in component order.
    void ApplyFilters();
    // The manager is stopping the kit: every channel, filter unit and group of the source goes.
    void Cleanup();
    void SetPlayOnAwake(bool play) { m_PlayOnAwake = play; }
    bool GetPlayOnAwake() const { return m_PlayOnAwake; }
    // Seconds into the clip, clamped to what a 32-bit sample position holds.
    void SetTime(float seconds);
    // Seconds into the clip: the playing channel's position, else the one a play starts from.
    float GetTime() const;
    uint32_t GetSamplePosition() const { return m_SamplePosition; }

    // The gain the rolloff gives at a distance from the listener, 0 to 1.
    float RolloffGain(float distance) const;
    // The source a kit channel plays for, from its user data; null for none.
    static AudioSource* GetSourceFromChannel(SoundKit::Channel* channel);
    // The kit's rolloff callback: the source's gain, or 0 for a channel without one.
    static float RolloffCallback(SoundKit::Channel* channel, float distance);
    size_t GetOneShotCount() const { return m_OneShots.size(); }
    void PauseOneShots();
    void ResumeOneShots();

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
    // A one-shot holds its clip by reference, so a destroyed clip leaves no dangling pointer; the
    // kit stops the channel when the clip's sound goes.
    struct OneShot {
        SoundKit::Channel* channel;
        PPtr<AudioClip> clip;
        float volumeScale;
        AudioSource* source;
    };

    void SetupGroups();
    // Stops the main channel and, when asked, the one-shots; whether none is left.
    bool StopChannels(bool alsoOneShots);
    bool Update3DAttributes(SoundKit::Channel* channel);
    void UpdateOneShots3D();
    void ApplyParameters();
    void UpdateMainChannel3D();
    // Without a clip the first script filter's unit is the sound: a channel it generates.
    SoundKit::Channel* PlayCustomFilter();
    void DropCustomFilter();
    // A low-pass filter beside the source with a curve of two keys or more follows the distance.
    void DriveLowPass(float distance);
    void ResolveVelocityMode();
    bool IsPlayable() const;
    bool IsPlayableOrWarn() const;
    void ReleaseGroups();

    static constexpr uint32_t kPlayOnAwakeMetaFlags = 2048;

    PPtr<AudioClip> m_AudioClip;
    bool m_PlayOnAwake = true;
    float m_Volume = 1.0f;
    float m_Pitch = 1.0f;
    bool m_Loop = false;
    bool m_Mute = false;
    int32_t m_Priority = 128;
    float m_DopplerLevel = 1.0f;
    float m_MinDistance = 1.0f;
    float m_MaxDistance = 500.0f;
    float m_Pan = 0.0f;
    int32_t m_RolloffMode = kRolloffLogarithmic;
    bool m_BypassEffects = false;
    bool m_BypassListenerEffects = false;
    bool m_BypassReverbZones = false;
    AnimationCurve m_RolloffCustomCurve;
    AnimationCurve m_PanLevelCustomCurve;
    AnimationCurve m_SpreadCustomCurve;

    SoundKit::Channel* m_Channel = nullptr;
    // The script filter unit played as the sound of a source without a clip, or null.
    SoundKit::DSP* m_CustomFilterDSP = nullptr;
    std::vector<std::unique_ptr<OneShot>> m_OneShots;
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

template <class TransferFunction>
void AudioSource::Transfer(TransferFunction& transfer) {
    AudioBehaviour::Transfer(transfer);
    transfer.Transfer(m_AudioClip, "m_audioClip");
    transfer.Transfer(m_PlayOnAwake, "m_PlayOnAwake", kPlayOnAwakeMetaFlags);
    transfer.Align();
    transfer.Transfer(m_Volume, "m_Volume");
    transfer.Transfer(m_Pitch, "m_Pitch");
    transfer.Transfer(m_Loop, "Loop");
    transfer.Transfer(m_Mute, "Mute");
    transfer.Align();
    transfer.Transfer(m_Priority, "Priority");
    transfer.Transfer(m_DopplerLevel, "DopplerLevel");
    transfer.Transfer(m_MinDistance, "MinDistance");
    transfer.Transfer(m_MaxDistance, "MaxDistance");
    transfer.Transfer(m_Pan, "Pan2D");
    transfer.Transfer(m_RolloffMode, "rolloffMode");
    transfer.Transfer(m_BypassEffects, "BypassEffects");
    transfer.Transfer(m_BypassListenerEffects, "BypassListenerEffects");
    transfer.Transfer(m_BypassReverbZones, "BypassReverbZones");
    transfer.Align();
    transfer.Transfer(m_RolloffCustomCurve, "rolloffCustomCurve");
    transfer.Transfer(m_PanLevelCustomCurve, "panLevelCustomCurve");
    transfer.Transfer(m_SpreadCustomCurve, "spreadCustomCurve");
}

ORVEX_DECLARE_CLASS(AudioSource)

} // namespace Orvex
