#include "Platform/SoundKit/KitPlaybackDevice.h"

#include "Platform/SoundKit/KitLoopbackDevice.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <cstring>
#include <dlfcn.h>

namespace Orvex::SoundKit {

namespace {

// The device the library opens when every other back end failed plays nothing.
constexpr const char* kSilentDeviceName = "No Output";

ALenum BlockFormat(int32_t channels) {
    switch (channels) {
    case 1: return AL_FORMAT_MONO_FLOAT32;
    case 2: return AL_FORMAT_STEREO_FLOAT32;
    case 4: return AL_FORMAT_QUAD32;
    case 6: return AL_FORMAT_51CHN32;
    case 8: return AL_FORMAT_71CHN32;
    default: return 0;
    }
}

// ALSA's library prints its own lines when the default device finds no card; the kit judges the
// outcome itself (the caller takes the null output), so those lines are held back while it tries.
// The library is the one the OpenAL back end loads; where it is missing there is nothing to hold.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int error, const char* format,
                                  ...);
using SetAlsaErrorHandler = int (*)(AlsaErrorHandler handler);

void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

SetAlsaErrorHandler FindSetAlsaErrorHandler() {
    static const SetAlsaErrorHandler set = [] {
        void* library = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
        return library != nullptr ? reinterpret_cast<SetAlsaErrorHandler>(dlsym(library, "snd_lib_error_set_handler"))
                                  : nullptr;
    }();
    return set;
}

ALCdevice* OpenDefaultDevice() {
    LoopbackDevice::ChooseBackEnds();
    const SetAlsaErrorHandler setHandler = FindSetAlsaErrorHandler();
    if (setHandler != nullptr)
        setHandler(&IgnoreAlsaError);
    ALCdevice* device = alcOpenDevice(nullptr);
    // Null brings back the library's own handler.
    if (setHandler != nullptr)
        setHandler(nullptr);
    if (device && std::strcmp(alcGetString(device, ALC_DEVICE_SPECIFIER), kSilentDeviceName) == 0) {
        alcCloseDevice(device);
        return nullptr;
    }
    return device;
}

} // namespace

PlaybackDevice::~PlaybackDevice() {
    Close();
}

int32_t PlaybackDevice::CountDevices() {
    ALCdevice* device = OpenDefaultDevice();
    if (!device)
        return 0;
    alcCloseDevice(device);
    return 1;
}

bool PlaybackDevice::Open(int32_t channels, int32_t rate, int32_t blocksAhead) {
    m_Format = BlockFormat(channels);
    if (m_Format == 0 || blocksAhead <= 0)
        return false;
    m_Device = OpenDefaultDevice();
    if (!m_Device)
        return false;
    const ALCint attributes[] = {ALC_FREQUENCY, rate, ALC_HRTF_SOFT, ALC_FALSE, 0};
    m_Context = alcCreateContext(m_Device, attributes);
    if (!m_Context) {
        Close();
        return false;
    }
    alcSetThreadContext(m_Context);
    alGenSources(1, &m_Source);
    // The block is already placed: its channels go straight to the matching speakers.
    alSourcei(m_Source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSourcei(m_Source, AL_DIRECT_CHANNELS_SOFT, AL_TRUE);
    alcSetThreadContext(nullptr);
    m_Channels = channels;
    m_Rate = rate;
    m_BlocksAhead = blocksAhead;
    return true;
}

void PlaybackDevice::Close() {
    if (m_Context) {
        alcSetThreadContext(m_Context);
        alSourceStop(m_Source);
        alDeleteSources(1, &m_Source);
        alDeleteBuffers(ALsizei(m_Buffers.size()), m_Buffers.data());
        alcSetThreadContext(nullptr);
        alcDestroyContext(m_Context);
        m_Context = nullptr;
    }
    if (m_Device) {
        alcCloseDevice(m_Device);
        m_Device = nullptr;
    }
    m_Source = 0;
    m_Buffers.clear();
    m_Free.clear();
}

void PlaybackDevice::Queue(const float* interleaved, int32_t frames) {
    if (!m_Context)
        return;
    alcSetThreadContext(m_Context);
    Reclaim();
    if (m_Free.empty() && m_Buffers.size() < size_t(m_BlocksAhead)) {
        uint32_t buffer = 0;
        alGenBuffers(1, &buffer);
        m_Buffers.push_back(buffer);
        m_Free.push_back(buffer);
    }
    // A device behind the mixer loses the block rather than the mixer its pace.
    if (!m_Free.empty()) {
        const uint32_t buffer = m_Free.back();
        m_Free.pop_back();
        alBufferData(buffer, m_Format, interleaved, ALsizei(size_t(frames) * size_t(m_Channels) * sizeof(float)),
                     m_Rate);
        alSourceQueueBuffers(m_Source, 1, &buffer);
        ALint state = 0;
        alGetSourcei(m_Source, AL_SOURCE_STATE, &state);
        if (state != AL_PLAYING)
            alSourcePlay(m_Source);
    }
    alcSetThreadContext(nullptr);
}

void PlaybackDevice::Reclaim() {
    ALint played = 0;
    alGetSourcei(m_Source, AL_BUFFERS_PROCESSED, &played);
    for (ALint i = 0; i < played; ++i) {
        uint32_t buffer = 0;
        alSourceUnqueueBuffers(m_Source, 1, &buffer);
        m_Free.push_back(buffer);
    }
}

} // namespace Orvex::SoundKit
