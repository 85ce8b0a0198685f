// Platform/SoundKit/KitChannel.h
#pragma once
#include "Platform/SoundKit/KitReverbProperties.h"
#include "Platform/SoundKit/KitTypes.h"

#include <array>
#include <cstdint>
#include <vector>

namespace Orvex::SoundKit {

class ChannelGroup;
class DSP;
class LoopbackDevice;
class Sound;
class System;
struct Vector;

// One voice of the kit: a sound playing (or waiting to) on an AL source. Calls store the wanted
// state under the system's lock; the mixer applies it to the source before each block. A channel
// whose sound has ended or that was stopped answers kErrInvalidHandle until it is played again.
class Channel {
public:
    explicit Channel(System& system) : m_System(system) {}

    Result stop();
    Result isPlaying(bool* playing);
    Result setPaused(bool paused);
    Result getPaused(bool* paused);
    Result setVolume(float volume);
    Result getVolume(float* volume);
    Result setMute(bool mute);
    // -1 is full left, 1 full right; 2D channels only.
    Result setPan(float pan);
    Result setFrequency(float frequency);
    Result getFrequency(float* frequency);
    Result setMode(Mode mode);
    Result getMode(Mode* mode);
    Result set3DAttributes(const Vector* position, const Vector* velocity);
    Result get3DAttributes(Vector* position, Vector* velocity);
    Result setChannelGroup(ChannelGroup* group);
    Result getChannelGroup(ChannelGroup** group);
    // Start at (high, low) DSP clock ticks; ticks already past start at once.
    Result setDelay(int32_t type, uint32_t high, uint32_t low);
    Result getDelay(int32_t type, uint32_t* high, uint32_t* low);
    Result setPosition(uint32_t position, TimeUnit unit);
    Result getPosition(uint32_t* position, TimeUnit unit);
    Result getCurrentSound(Sound** sound);
    Result setReverbProperties(const ReverbChannelProperties* properties);
    Result getReverbProperties(ReverbChannelProperties* properties);
    Result setUserData(void* data);
    Result getUserData(void** data);

    // Under the system's lock, on the mixer.
    void Start(Sound* sound, ChannelGroup* group, bool paused);
    // A voice whose sound is what a unit writes into silence, at the system's rate and channels.
    void StartGenerator(DSP* generator, ChannelGroup* group, bool paused, int32_t rate, int32_t channels);
    bool IsInUse() const { return Valid(); }
    DSP* GetGenerator() const { return m_Generator; }
    Sound* GetSound() const { return m_Sound; }
    // Frames from now at which a pending delayed start falls inside the next count; 0 when none.
    uint64_t GetPendingStart(uint64_t clock, uint64_t count) const;
    // The reverbs' slots are what the voice sends to, unless its room level is off.
    void Sync(uint64_t clock, float distanceGain, const std::vector<uint32_t>& reverbSlots);
    // A voice whose path holds effect units is rendered by the kit: it queues the next count
    // frames, run through the units, for the library to place and mix.
    void RenderFiltered(uint64_t clock, uint64_t count, int32_t rate);
    // Gives back the blocks the library has played.
    void ReclaimPlayed();
    // The library keeps a slot that a voice sends to: a reverb going first takes the sends away.
    void DropSendsTo(uint32_t slot);
    void ReadBack();
    // The device the voice's source lives on; null before its first block.
    LoopbackDevice* GetDevice() const { return m_Device; }
    void BindDevice() const;
    // With the voice's device bound: the voice goes on mixing on the other device, from where it
    // is, with a fresh source there.
    void MoveTo(LoopbackDevice* device);
    void End();
    void DetachSource();
    void DeleteSource();
    bool Is3D() const { return m_Mode & kMode3D; }
    // Through its units, as a generator, or while its sound still arrives: the kit renders the voice.
    bool RendersItself() const;
    bool HasCustomRolloff() const;
    const float* GetPosition3D() const { return m_Position; }
    ChannelGroup* GetGroup() const { return m_Group; }
    void SetGroupUnlocked(ChannelGroup* group) { m_Group = group; }

private:
    // The source's settings as last sent to AL.
    struct Applied {
        float gain = 0, pitch = 1;
        bool loop = false, threeD = false;
        std::array<float, 3> position{}, velocity{};
        bool operator==(const Applied&) const = default;
    };

    bool Valid() const { return m_Sound != nullptr || m_Generator != nullptr; }
    // A fresh voice of the sound or the generator, with every setting at its start.
    void Begin(Sound* sound, DSP* generator, ChannelGroup* group, bool paused, Mode mode, float frequency);
    int32_t Frequency() const;
    void Apply(const Applied& wanted);
    void ApplyRunState(uint64_t clock);
    bool IsRunning(uint64_t clock) const;
    void ApplySends(const std::vector<uint32_t>& reverbSlots);
    // Reads the next frames of the sound at the voice's pitch; false once a sound that does not
    // loop has ended.
    bool ReadFrames(float* out, uint64_t count, int32_t rate);
    void DropQueue();

    System& m_System;
    Sound* m_Sound = nullptr;
    ChannelGroup* m_Group = nullptr;
    void* m_UserData = nullptr;
    Mode m_Mode = 0;
    float m_Volume = 1.0f;
    float m_Pan = 0.0f;
    float m_Frequency = 0.0f;
    float m_Position[3] = {};
    float m_Velocity[3] = {};
    uint64_t m_StartClock = 0;
    int64_t m_PendingSeek = -1;
    uint32_t m_PlayedFrames = 0;
    uint32_t m_Source = 0;
    LoopbackDevice* m_Device = nullptr;
    bool m_Paused = false;
    bool m_Mute = false;
    bool m_Started = false;
    bool m_Rewind = false;
    // The source holds a sound's buffer.
    bool m_Attached = false;
    bool m_HasApplied = false;
    Applied m_Applied;
    DSP* m_Generator = nullptr;
    int32_t m_GeneratorRate = 0, m_GeneratorChannels = 0;
    // Rendered by the kit rather than by the library from the sound's buffer.
    bool m_Filtered = false;
    bool m_FilteredEnded = false;
    double m_ReadPosition = 0.0;
    std::vector<float> m_Scratch;
    std::vector<uint32_t> m_Queued;
    ReverbChannelProperties m_Reverb;
    // The slots the library's voice sends to, as last set; 0 for none.
    std::array<uint32_t, 4> m_Sends{};
};

} // namespace Orvex::SoundKit
