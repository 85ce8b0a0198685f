/*
 * Holds one decoded sound and hands its samples to AL, with one buffer per device made when first
 * asked for. Samples come in through the constructor and, while a stream is attached, through
 * Grow, which appends frames until the stream ends and is dropped. Appending and mode changes take
 * the system's lock, which the mixer also holds while it renders; GetBuffer and TakeBuffers expect
 * their caller to hold it.
 */
#include "Platform/SoundKit/KitSound.h"

#include "Platform/SoundKit/KitSampleConversion.h"
#include "Platform/SoundKit/KitSoundStream.h"
#include "Platform/SoundKit/KitSystem.h"

#include <AL/al.h>
#include <AL/alext.h>

#include <mutex>

namespace Orvex::SoundKit {

namespace {

ALenum FloatFormat(int32_t channels) {
    return channels == 1 ? AL_FORMAT_MONO_FLOAT32 : AL_FORMAT_STEREO_FLOAT32;
}

} // namespace

Sound::Sound(System& system, Pcm pcm, Mode mode, std::unique_ptr<SoundStream> stream)
    : m_System(system), m_Pcm(std::move(pcm)), m_Mode(mode), m_Stream(std::move(stream)) {}

Sound::~Sound() = default;

void Sound::Grow() {
    if (!m_Stream)
        return;
    Pcm more;
    // The file is read and decoded with the lock free, so a slow read does not hold up the mixer.
    // Only the append needs the lock, as it may move the samples.
    const bool ended = m_Stream->Pull(m_Pcm, more);
    std::lock_guard lock(m_System.GetLock());
    // The decoding budget holds for the whole sound, however it came.
    const bool fits = more.samples.size() <= kMaxDecodedSamples - m_Pcm.samples.size();
    if (fits)
        m_Pcm.samples.insert(m_Pcm.samples.end(), more.samples.begin(), more.samples.end());
    // Dropping the stream is what turns IsGrowing false. A batch over the budget is discarded
    // whole and ends the growth too.
    if (ended || !fits)
        m_Stream.reset();
}

Result Sound::getFormat(SoundType* type, SoundFormat* format, int32_t* channels, int32_t* bits) {
    if (type)
        *type = m_Pcm.type;
    if (format)
        *format = m_Pcm.format;
    if (channels)
        *channels = m_Pcm.channels;
    if (bits)
        *bits = m_Pcm.bits;
    return kOk;
}

Result Sound::getDefaults(float* frequency, float* volume, float* pan, int32_t* priority) {
    if (frequency)
        *frequency = float(m_Pcm.frequency);
    if (volume)
        *volume = 1.0f;
    if (pan)
        *pan = 0.0f;
    if (priority)
        *priority = 128;
    return kOk;
}

Result Sound::getMode(Mode* mode) {
    if (!mode)
        return kErrInvalidParam;
    std::lock_guard lock(m_System.GetLock());
    *mode = m_Mode;
    return kOk;
}

Result Sound::setMode(Mode mode) {
    std::lock_guard lock(m_System.GetLock());
    // A set of bits missing from the argument keeps its old value, so passing just a loop bit
    // leaves 2D or 3D as it was.
    if (mode & kModeLoopBits)
        m_Mode = (m_Mode & ~kModeLoopBits) | (mode & kModeLoopBits);
    if (mode & kModeDimensionBits)
        m_Mode = (m_Mode & ~kModeDimensionBits) | (mode & kModeDimensionBits);
    return kOk;
}

Result Sound::getLength(uint32_t* length, TimeUnit unit) {
    if (!length)
        return kErrInvalidParam;
    // While the sound grows this counts the frames that have arrived, so the length can rise
    // between calls.
    const uint64_t frames = m_Pcm.GetFrameCount();
    switch (unit) {
    // The product needs 64 bits: 10,000,000 frames at 44100 Hz pass through 10,000,000,000 to give
    // 226757 ms.
    case kTimeUnitMs: *length = uint32_t(frames * 1000 / uint64_t(m_Pcm.frequency)); return kOk;
    case kTimeUnitPcm: *length = uint32_t(frames); return kOk;
    case kTimeUnitPcmBytes:
        *length = uint32_t(frames * uint64_t(m_Pcm.channels) * uint64_t(GetBytesPerSample(m_Pcm.format)));
        return kOk;
    default: return kErrInvalidParam;
    }
}

Result Sound::setUserData(void* data) {
    m_UserData = data;
    return kOk;
}

Result Sound::getUserData(void** data) {
    if (!data)
        return kErrInvalidParam;
    *data = m_UserData;
    return kOk;
}

Result Sound::release() {
    return m_System.ReleaseSound(this);
}

uint32_t Sound::GetBuffer(const LoopbackDevice* device) {
    for (const auto& [owner, buffer] : m_Buffers)
        if (owner == device)
            return buffer;
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    // AL copies the samples as they stand, so frames appended later do not reach a buffer already
    // made.
    alBufferData(buffer, FloatFormat(m_Pcm.channels), m_Pcm.samples.data(),
                 ALsizei(m_Pcm.samples.size() * sizeof(float)), m_Pcm.frequency);
    m_Buffers.emplace_back(device, buffer);
    return buffer;
}

std::vector<Sound::DeviceBuffer> Sound::TakeBuffers() {
    // The list is emptied as it is handed over, so the caller owns the AL names and none is
    // deleted twice.
    return std::exchange(m_Buffers, {});
}

} // namespace Orvex::SoundKit
