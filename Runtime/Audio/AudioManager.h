// Runtime/Audio/AudioManager.h
#pragma once
#include "Runtime/ObjectModel/ClassRegistration.h"
#include "Runtime/Audio/AudioListNode.h"
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/ObjectModel/GameManager.h"

#include <cstdint>

namespace Orvex {

namespace SoundKit {
class Channel;
class ChannelGroup;
class Sound;
class System;
struct CreateSoundExInfo;
} // namespace SoundKit

// The project's audio settings and the owner of the sound system (manager-context slot 3): it
// starts, stops and restarts the kit's system, builds the channel-group tree under the master
// group and keeps the listener volume and the paused DSP time.
class AudioListener;
class AudioReverbZone;
class AudioSource;
class GameObject;
class WWW;

// How a source or listener finds its velocity: resolved on its first update, then kept.
enum VelocityUpdateMode : int32_t { kVelocityUpdateAuto = 0, kVelocityUpdateFixed = 1, kVelocityUpdateDynamic = 2 };

class AudioManager : public GlobalGameManager {
public:
    static constexpr int32_t kClassID = 11;

    AudioManager(MemLabelId label, ObjectCreationMode mode) : GlobalGameManager(label, mode) {}
    ~AudioManager() override;

    int32_t GetClassID() const override { return kClassID; }
    void OnLoaded(int32_t awakeMode) override;
    void TransferWrite(BinaryTransferWriter& transfer) override;
    void TransferRead(BinaryTransferReader& transfer) override;
    // The settings hold no references: nothing to visit.
    void TransferRemap(RemapPPtrTransfer& transfer) override;
    void TransferTypeTree(TypeTreeTransfer& transfer) override;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    bool StartSoundSystem();
    void StopSoundSystem();
    void RestartSoundSystem();
    void SetListenerVolume(float volume);
    float GetListenerVolume() const { return m_ListenerVolume; }
    void SetPause(bool paused);
    bool GetPause() const { return m_IsPaused; }
    void Update();
    void FixedUpdate();

    // A kit sound from a file name or, with the open-memory bit, from bytes; null without a kit
    // system or when the kit refuses it. Looping is set per channel, so the sound's is off.
    SoundKit::Sound* CreateSound(const char* nameOrData, uint32_t mode, SoundKit::CreateSoundExInfo& info,
                                 bool useHardware);
    // A kit sound read from a web request's download so far; null without a kit system or when
    // the kit refuses it (also while nothing has arrived yet).
    SoundKit::Sound* CreateSoundFromWebStream(WWW* request, bool threeD, int32_t type, int32_t format,
                                              int32_t frequency, int32_t channels, bool stream, bool compressed);
    // A channel for the sound, paused when asked or while audio is paused; null on failure.
    SoundKit::Channel* PlaySound(SoundKit::Sound* sound, bool paused);

    void AddSource(AudioSource& source, bool paused);
    void RemoveSource(AudioSource& source);
    void SchedulePlay(AudioSource& source, double time);
    void AddListener(AudioListener& listener);
    void RemoveListener(AudioListener& listener);
    void AddReverbZone(AudioReverbZone& zone);
    void RemoveReverbZone(AudioReverbZone& zone);
    // The most recently added listener, or null.
    AudioListener* GetActiveListener() const;
    void SetListenerAttributes(const Vector3f& position, const Vector3f& velocity, const Vector3f& up,
                               const Vector3f& forward);
    // Fixed when the object or an ancestor has a rigid body, else Dynamic.
    int32_t GetVelocityUpdateMode(const GameObject& gameObject) const;

    // The kit's success code is true; any other is logged as the message followed by its text.
    static bool CheckKitResult(int32_t result, const char* message);

    // Mixes one block at each update instead of in real time on the mixer thread; read at start.
    void SetOfflineMixing(bool offline) { m_OfflineMixing = offline; }
    // Ticks of the mixer's DSP clock, 0 without a kit system.
    uint64_t GetDSPClock() const;
    uint64_t GetAccumulatedPauseTicks() const { return m_AccumulatedPauseTicks; }

    SoundKit::System* GetSystem() const { return m_System; }
    SoundKit::ChannelGroup* GetChannelGroupFXIgnoreVolume() const { return m_FXIgnoreVolume; }
    SoundKit::ChannelGroup* GetChannelGroupFXUseVolume() const { return m_FXUseVolume; }
    SoundKit::ChannelGroup* GetChannelGroupNoFXIgnoreVolume() const { return m_NoFXIgnoreVolume; }
    SoundKit::ChannelGroup* GetChannelGroupNoFXUseVolume() const { return m_NoFXUseVolume; }

    bool IsAudioDisabled() const { return m_DisableAudio; }
    float GetRolloffScale() const { return m_RolloffScale; }

private:
    static constexpr uint32_t kSettingMetaFlags = 2048;

    float m_Volume = 1.0f;
    float m_RolloffScale = 1.0f;
    // Stored and carried only: nothing at run time reads it.
    float m_SpeedOfSound = 347.0f;
    float m_DopplerFactor = 1.0f;
    int32_t m_DefaultSpeakerMode = 2;
    // 0 keeps the kit's own length.
    int32_t m_DSPBufferSize = 0;
    bool m_DisableAudio = false;

    bool InitOutput();
    void ProcessScheduledPlays();
    bool CreateChannelGroups();
    void ReleaseChannelGroups();

    SoundKit::System* m_System = nullptr;
    SoundKit::ChannelGroup* m_Master = nullptr;
    SoundKit::ChannelGroup* m_FXIgnoreVolume = nullptr;
    SoundKit::ChannelGroup* m_FXUseVolume = nullptr;
    SoundKit::ChannelGroup* m_NoFXIgnoreVolume = nullptr;
    SoundKit::ChannelGroup* m_NoFXUseVolume = nullptr;
    float m_ListenerVolume = 1.0f;
    bool m_IsPaused = false;
    bool m_OfflineMixing = false;
    int32_t m_ActiveSpeakerMode = 2;
    uint32_t m_DriverCaps = 0;
    int32_t m_DriverSpeakerMode = 2;
    uint64_t m_AccumulatedPauseTicks = 0;
    uint64_t m_PauseStartTicks = 0;
    AudioListNode<AudioSource> m_Sources;
    AudioListNode<AudioSource> m_PausedSources;
    AudioListNode<AudioListener> m_Listeners;
    AudioListNode<AudioSource> m_ScheduledSources;
    AudioListNode<AudioReverbZone> m_ReverbZones;
};

template <class TransferFunction>
void AudioManager::Transfer(TransferFunction& transfer) {
    GlobalGameManager::Transfer(transfer);
    transfer.Transfer(m_Volume, "m_Volume", kSettingMetaFlags);
    transfer.Transfer(m_RolloffScale, "Rolloff Scale");
    transfer.Transfer(m_SpeedOfSound, "m_SpeedOfSound");
    transfer.Transfer(m_DopplerFactor, "Doppler Factor");
    transfer.Transfer(m_DefaultSpeakerMode, "Default Speaker Mode");
    transfer.Transfer(m_DSPBufferSize, "m_DSPBufferSize");
    transfer.Transfer(m_DisableAudio, "m_DisableAudio");
}

ORVEX_DECLARE_CLASS(AudioManager)

// The manager in the context, or null when the project has none.
AudioManager* GetAudioManagerPtr();

} // namespace Orvex
