// 32 looping 3D voices (half WAV, half Ogg Vorbis, the first through a low-pass unit) mixed one
// block at a time through the kit, against the same voices on a bare OpenAL loopback device. The counter "realtime" is how many
// blocks' worth of sound one block's mixing time covers.
#include "Platform/SoundKit/KitChannel.h"
#include "Platform/SoundKit/KitChannelGroup.h"
#include "Platform/SoundKit/KitDSP.h"
#include "Platform/SoundKit/KitSystem.h"
#include "Platform/SoundKit/KitDecoder.h"
#include "Platform/SoundKit/Tests/KitTestSounds.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

namespace {

using namespace Orvex::SoundKit;

constexpr int kVoices = 32;
constexpr int kRate = 44100;
constexpr int kBlock = 1024;

std::vector<uint8_t> VoiceFile(int voice) {
    // Pitches rise by 20 from 220 for voice 0 to 840 for voice 31, so no two voices share the same
    // samples.
    const double frequency = 220.0 + 20.0 * voice;
    return voice % 2 == 0 ? Testing::MakeWav(1, 1, kRate, 16, Testing::SinePcm16(1, kRate, frequency, kRate, 0.1))
                          : Testing::OggSine(1, kRate, frequency, kRate, 0.1);
}

void SetRealtime(benchmark::State& state) {
    // One block is 1024 / 44100, about 23.2 ms of sound. The rate flag divides the total by the
    // elapsed time, so an iteration that takes 0.1 ms shows as about 232.
    state.counters["realtime"] = benchmark::Counter(double(kBlock) / kRate * double(state.iterations()),
                                                    benchmark::Counter::kIsRate);
}

void KitVoices(benchmark::State& state) {
    // The zero keeps a driver choice already in the environment. It has to be set before the
    // library first opens a device.
    setenv("ALSOFT_DRIVERS", "null", 0);
    System* system = nullptr;
    System_Create(&system);
    system->setOutput(kOutputNoSoundNrt);
    system->init(64, 0, nullptr);
    ChannelGroup* filtered = nullptr;
    system->createChannelGroup("filtered", &filtered);
    DSP* lowPass = nullptr;
    system->createDSPByType(kDSPTypeLowpass, &lowPass);
    lowPass->setParameter(0, 1000.0f);
    filtered->addDSP(lowPass);
    for (int voice = 0; voice < kVoices; ++voice) {
        const std::vector<uint8_t> file = VoiceFile(voice);
        CreateSoundExInfo info;
        info.cbsize = kCreateSoundExInfoSize;
        // The sound is passed as a bare pointer to memory, so the length here is what tells the
        // kit where the bytes end.
        info.length = uint32_t(file.size());
        Sound* sound = nullptr;
        system->createSound(reinterpret_cast<const char*>(file.data()), kModeOpenMemory | kMode3D | kModeLoopNormal,
                            &info, &sound);
        Channel* channel = nullptr;
        // Started paused, so that the group is in place before the voice first runs; whether the
        // kit or AL renders a voice is settled at that point.
        system->playSound(kChannelFree, sound, true, &channel);
        if (voice == 0)
            channel->setChannelGroup(filtered);
        channel->setPaused(false);
        // The voices form a grid of eight columns and four rows. Voice 13 gets x = 5 - 4 = 1 and z
        // = 1 + 1 = 2.
        const Vector position{float(voice % 8) - 4.0f, 0.0f, float(voice / 8) + 1.0f};
        channel->set3DAttributes(&position, nullptr);
    }
    // SetRealtime credits each pass with kBlock frames, so the figure holds as long as one update
    // mixes one such block.
    for (auto _ : state)
        system->update();
    SetRealtime(state);
    system->release();
}

void OpenALVoices(benchmark::State& state) {
    setenv("ALSOFT_DRIVERS", "null", 0);
    ALCdevice* device = alcLoopbackOpenDeviceSOFT(nullptr);
    // Pairs of name and value, closed by a zero. HRTF and the output limiter are turned off so
    // that their cost stays out of the figure.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY, kRate, ALC_HRTF_SOFT, ALC_FALSE, ALC_OUTPUT_LIMITER_SOFT, ALC_FALSE, 0};
    ALCcontext* context = alcCreateContext(device, attributes);
    // The al calls below act on the current context, so it has to be set before the first name is
    // generated.
    alcSetThreadContext(context);
    std::vector<ALuint> buffers(kVoices), sources(kVoices);
    alGenBuffers(kVoices, buffers.data());
    alGenSources(kVoices, sources.data());
    for (int voice = 0; voice < kVoices; ++voice) {
        const std::vector<uint8_t> file = VoiceFile(voice);
        Pcm pcm;
        DecodeSound(file.data(), file.size(), kModeOpenMemory, nullptr, pcm);
        // AL copies the samples here, so the decoded sound may go away at the end of the pass.
        alBufferData(buffers[voice], AL_FORMAT_MONO_FLOAT32, pcm.samples.data(),
                     ALsizei(pcm.samples.size() * sizeof(float)), pcm.frequency);
        alSourcei(sources[voice], AL_BUFFER, ALint(buffers[voice]));
        alSourcei(sources[voice], AL_LOOPING, AL_TRUE);
        // The negated z matches the flip that Channel::Sync makes, which puts both benchmarks'
        // voices at the same points.
        alSource3f(sources[voice], AL_POSITION, float(voice % 8) - 4.0f, 0.0f, -(float(voice / 8) + 1.0f));
        alSourcePlay(sources[voice]);
    }
    // Two floats per frame, for the interleaved stereo format asked of the device.
    std::vector<float> block(kBlock * 2);
    for (auto _ : state)
        alcRenderSamplesSOFT(device, block.data(), kBlock);
    SetRealtime(state);
    // Sources go before buffers, since AL refuses to delete a buffer that a source still holds.
    // The context follows, and the device comes last.
    alDeleteSources(kVoices, sources.data());
    alDeleteBuffers(kVoices, buffers.data());
    alcSetThreadContext(nullptr);
    alcDestroyContext(context);
    alcCloseDevice(device);
}

BENCHMARK(OpenALVoices)->Unit(benchmark::kMicrosecond);
BENCHMARK(KitVoices)->Unit(benchmark::kMicrosecond);

} // namespace
