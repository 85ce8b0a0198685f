// Platform/SoundKit/KitSystem.h
#pragma once
#include "Platform/SoundKit/KitCreateSoundExInfo.h"
#include "Platform/SoundKit/KitTypes.h"
#include "Platform/SoundKit/KitVector.h"

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace Orvex::SoundKit {

class Channel;
class ChannelGroup;
class DSP;
struct DSPDescription;
class LoopbackDevice;
class PlaybackDevice;
class Reverb;
class Sound;

using SystemCallback = Result (*)(class System* system, int32_t type, void* first, void* second);
using RolloffCallback = float (*)(Channel* channel, float distance);
// Receives every mixed block (interleaved float frames) on the thread that mixed it.
using OutputObserver = std::function<void(const float* samples, int32_t frames, int32_t channels)>;

// The sound system: channels and groups over OpenAL loopback devices, mixed one block at a time
// by the kit's mixer thread (or by update() on the offline output). A tree whose top group holds
// units mixes on a device of its own, stepped frame for frame with the main one, and its block
// joins the main block after the units ran on it. The DSP clock counts the frames mixed since
// init. On the auto-detect output the mixed blocks play through the machine's sound device where
// there is one; the no-sound outputs drop them.
class System {
public:
    System();
    System(const System&) = delete;
    System& operator=(const System&) = delete;
    ~System();

    Result setOutput(OutputType output);
    Result getOutput(OutputType* output);
    Result getNumDrivers(int32_t* count);
    Result getDriver(int32_t* driver);
    Result setDriver(int32_t driver);
    Result getDriverCaps(int32_t driver, uint32_t* caps, int32_t* outputRate, SpeakerMode* mode);
    Result setSpeakerMode(SpeakerMode mode);
    Result getSpeakerMode(SpeakerMode* mode);
    Result setDSPBufferSize(uint32_t length, int32_t count);
    Result getDSPBufferSize(uint32_t* length, int32_t* count);
    Result setSoftwareFormat(int32_t rate);
    Result getSoftwareFormat(int32_t* rate, SoundFormat* format, int32_t* outputChannels,
                             int32_t* maxInputChannels);
    Result setStreamBufferSize(uint32_t size, TimeUnit unit);
    Result setCallback(SystemCallback callback);
    Result set3DRolloffCallback(RolloffCallback callback);
    Result init(int32_t maxChannels, uint32_t flags, void* driverData);
    Result close();
    Result release();
    Result update();

    Result getMasterChannelGroup(ChannelGroup** group);
    Result createChannelGroup(const char* name, ChannelGroup** group);
    Result createDSPByType(DSPType type, DSP** dsp);
    Result createDSP(const DSPDescription* description, DSP** dsp);
    Result createReverb(Reverb** reverb);
    Result createSound(const char* nameOrData, Mode mode, CreateSoundExInfo* info, Sound** sound);
    Result playSound(int32_t channelIndex, Sound* sound, bool paused, Channel** channel);
    // A voice whose sound the unit writes, block by block, into silence.
    Result playDSP(int32_t channelIndex, DSP* dsp, bool paused, Channel** channel);
    Result getChannelsPlaying(int32_t* count);

    Result set3DSettings(float dopplerScale, float distanceFactor, float rolloffScale);
    Result get3DSettings(float* dopplerScale, float* distanceFactor, float* rolloffScale);
    Result set3DListenerAttributes(int32_t listener, const Vector* position, const Vector* velocity,
                                   const Vector* forward, const Vector* up);
    Result getDSPClock(uint32_t* high, uint32_t* low);

    void SetOutputObserver(OutputObserver observer);

    // For the kit's own objects.
    std::recursive_mutex& GetLock() { return m_Lock; }
    ChannelGroup* GetMasterGroupUnlocked() const { return m_Master.get(); }
    Result ReleaseGroup(ChannelGroup* group);
    Result ReleaseSound(Sound* sound);
    Result ReleaseDSP(DSP* dsp);
    Result ReleaseReverb(Reverb* reverb);

private:
    bool IsInitialized() const { return m_Device != nullptr; }
    Result ChooseChannel(int32_t channelIndex, Channel** chosen);
    Result ReadSoundBytes(const char* nameOrData, Mode mode, const CreateSoundExInfo* info,
                          std::vector<uint8_t>& bytes);
    void RunMixer();
    void MixBlock();
    void RenderFrames(float* out, uint64_t frames);
    // Puts each voice on the device of its tree.
    void AssignDevices();
    LoopbackDevice* DeviceFor(const Channel& channel);
    // With the device bound.
    void RenderMix(LoopbackDevice& device, float* out, uint64_t frames);
    void SyncVoices(LoopbackDevice& device);
    void DeleteBuffersOn(const LoopbackDevice& device);
    template <typename Action> void ForEachDevice(Action action);
    float GetDistanceGain(Channel& channel) const;
    void ApplyListener();

    std::recursive_mutex m_Lock;
    std::unique_ptr<LoopbackDevice> m_Device;
    // A tree mixed apart: its top group (null while the device is free), device and block.
    struct Submix {
        ChannelGroup* group = nullptr;
        std::unique_ptr<LoopbackDevice> device;
        std::vector<float> block;
    };
    std::vector<Submix> m_Submixes;
    std::unique_ptr<PlaybackDevice> m_Playback;
    std::unique_ptr<ChannelGroup> m_Master;
    std::vector<std::unique_ptr<ChannelGroup>> m_Groups;
    std::vector<std::unique_ptr<Sound>> m_Sounds;
    std::vector<std::unique_ptr<Channel>> m_Channels;
    std::vector<std::unique_ptr<DSP>> m_DSPs;
    std::vector<std::unique_ptr<Reverb>> m_Reverbs;
    std::vector<uint32_t> m_ReverbSlots;
    std::vector<std::pair<const LoopbackDevice*, uint32_t>> m_BuffersToDelete;
    std::vector<float> m_Block;
    OutputObserver m_Observer;
    SystemCallback m_Callback = nullptr;
    RolloffCallback m_Rolloff = nullptr;

    OutputType m_Output = kOutputAutoDetect;
    SpeakerMode m_SpeakerMode = kSpeakerModeStereo;
    int32_t m_Rate = 44100;
    uint32_t m_BufferLength = 1024;
    int32_t m_BufferCount = 4;
    size_t m_NextChannel = 0;
    float m_DopplerScale = 1.0f, m_DistanceFactor = 1.0f, m_RolloffScale = 1.0f;
    float m_ListenerPosition[3] = {}, m_ListenerVelocity[3] = {};
    float m_ListenerForward[3] = {0, 0, 1}, m_ListenerUp[3] = {0, 1, 0};
    std::atomic<uint64_t> m_Clock{0};

    std::thread m_Mixer;
    std::condition_variable_any m_Wake;
    bool m_StopMixer = false;
};

// The kit's global entries, called before a system exists.
Result System_Create(System** system);
using MemoryAllocCallback = void* (*)(uint32_t size, uint32_t type);
using MemoryReallocCallback = void* (*)(void* pointer, uint32_t size, uint32_t type);
using MemoryFreeCallback = void (*)(void* pointer, uint32_t type);
Result Memory_Initialize(void* pool, int32_t length, MemoryAllocCallback alloc, MemoryReallocCallback realloc,
                         MemoryFreeCallback free, uint32_t types);
Result Debug_SetLevel(uint32_t level);

} // namespace Orvex::SoundKit
