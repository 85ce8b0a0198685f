#include "Platform/SoundKit/KitLoopbackDevice.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <AL/efx.h>

#include <cstdlib>
#include <mutex>

namespace Orvex::SoundKit {

namespace {

ALCint ChannelLayout(int32_t channels) {
    switch (channels) {
    case 1: return ALC_MONO_SOFT;
    case 2: return ALC_STEREO_SOFT;
    case 4: return ALC_QUAD_SOFT;
    case 6: return ALC_5POINT1_SOFT;
    case 8: return ALC_7POINT1_SOFT;
    default: return 0;
    }
}

} // namespace

void LoopbackDevice::ChooseBackEnds() {
    // The kit renders into loopback devices and plays through the sound card where there is one;
    // left to itself the library would probe the desktop's sound servers, threads and all, at its
    // first device. Its log stays quiet: the kit reports what fails, and a machine without a sound
    // card plays on the null output without the library's error lines. A setting made by the user
    // wins.
    static std::once_flag once;
    std::call_once(once, [] {
        setenv("ALSOFT_DRIVERS", "alsa,null", 0);
        setenv("ALSOFT_LOGLEVEL", "0", 0);
    });
}

LoopbackDevice::~LoopbackDevice() {
    Close();
}

bool LoopbackDevice::Open(int32_t channels, int32_t rate) {
    const ALCint layout = ChannelLayout(channels);
    if (layout == 0)
        return false;
    ChooseBackEnds();
    m_Device = alcLoopbackOpenDeviceSOFT(nullptr);
    if (!m_Device)
        return false;
    if (!alcIsRenderFormatSupportedSOFT(m_Device, rate, layout, ALC_FLOAT_SOFT)) {
        Close();
        return false;
    }
    // The kit mixes gains itself: no limiter, no head-related filtering, so a level is what it says;
    // each voice may send to four reverbs.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, layout, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY, rate, ALC_HRTF_SOFT, ALC_FALSE,
                                 ALC_OUTPUT_LIMITER_SOFT, ALC_FALSE, ALC_MAX_AUXILIARY_SENDS, 4, 0};
    m_Context = alcCreateContext(m_Device, attributes);
    if (!m_Context) {
        Close();
        return false;
    }
    Bind();
    alDistanceModel(AL_NONE);
    return true;
}

void LoopbackDevice::Close() {
    if (m_Context) {
        Unbind();
        alcDestroyContext(m_Context);
        m_Context = nullptr;
    }
    if (m_Device) {
        alcCloseDevice(m_Device);
        m_Device = nullptr;
    }
}

void LoopbackDevice::Bind() const {
    alcSetThreadContext(m_Context);
}

void LoopbackDevice::Unbind() {
    alcSetThreadContext(nullptr);
}

void LoopbackDevice::Render(float* interleaved, int32_t frames) {
    alcRenderSamplesSOFT(m_Device, interleaved, frames);
}

} // namespace Orvex::SoundKit
