/*
 * Keeps the state of one voice and carries it over to an OpenAL source. The public setters store
 * values under the system's lock, and Sync later sends the source what has changed, then starts or
 * pauses it. Either AL plays the sound's own buffer, or RenderFiltered produces each block here,
 * runs it through the group's units and queues it. ReadBack then fetches the position and ends a
 * finished voice. The internal methods take no lock of their own and need the context that
 * BindDevice makes current.
 */
#include "Platform/SoundKit/KitChannel.h"

#include "Platform/SoundKit/KitChannelGroup.h"
#include "Platform/SoundKit/KitDSP.h"
#include "Platform/SoundKit/KitLoopbackDevice.h"
#include "Platform/SoundKit/KitSound.h"
#include "Platform/SoundKit/KitSystem.h"
#include "Platform/SoundKit/KitVector.h"

#include <AL/al.h>
#include <AL/alext.h>
#include <AL/efx.h>

#include <algorithm>
#include <cmath>
#include <mutex>

namespace Orvex::SoundKit {

namespace {

// AL refuses a pitch of zero; this is far below anything audible.
constexpr float kMinimumPitch = 1.0f / 4096.0f;
constexpr float kMaximumPitch = 255.0f;

} // namespace

// The lock is declared in the calling method's scope and so is held until it returns, which keeps
// the channel from ending between the check and the use. It expands to several statements and
// cannot stand under an if without braces.
#define ORVEX_KIT_LOCKED_CHANNEL                      \
    std::lock_guard lock(m_System.GetLock());         \
    if (!Valid())                                     \
        return kErrInvalidHandle

Result Channel::stop() {
    ORVEX_KIT_LOCKED_CHANNEL;
    // Nothing is said to AL here: the source is still attached, and the idle branch of Sync
    // detaches it later.
    m_Sound = nullptr;
    m_Generator = nullptr;
    return kOk;
}

Result Channel::isPlaying(bool* playing) {
    if (!playing)
        return kErrInvalidParam;
    // Written out instead of using the macro, because an ended channel must still report false
    // along with its error.
    std::lock_guard lock(m_System.GetLock());
    *playing = Valid();
    return Valid() ? kOk : kErrInvalidHandle;
}

Result Channel::setPaused(bool paused) {
    ORVEX_KIT_LOCKED_CHANNEL;
    m_Paused = paused;
    return kOk;
}

Result Channel::getPaused(bool* paused) {
    if (!paused)
        return kErrInvalidParam;
    ORVEX_KIT_LOCKED_CHANNEL;
    *paused = m_Paused;
    return kOk;
}

Result Channel::setVolume(float volume) {
    ORVEX_KIT_LOCKED_CHANNEL;
    // Negative volumes become silence. There is no upper limit here; Apply raises the source's
    // maximum gain to match.
    m_Volume = std::max(volume, 0.0f);
    return kOk;
}

Result Channel::getVolume(float* volume) {
    if (!volume)
        return kErrInvalidParam;
    ORVEX_KIT_LOCKED_CHANNEL;
    *volume = m_Volume;
    return kOk;
}

Result Channel::setMute(bool mute) {
    ORVEX_KIT_LOCKED_CHANNEL;
    m_Mute = mute;
    return kOk;
}

Result Channel::setPan(float pan) {
    // The form of the test also refuses a value that is not a number. The range keeps 1 - pan *
    // pan from going negative under the square root in Sync.
    if (!(pan >= -1.0f && pan <= 1.0f))
        return kErrInvalidParam;
    ORVEX_KIT_LOCKED_CHANNEL;
    m_Pan = pan;
    return kOk;
}

Result Channel::setFrequency(float frequency) {
    if (!std::isfinite(frequency))
        return kErrInvalidParam;
    ORVEX_KIT_LOCKED_CHANNEL;
    // Zero is stored as given; for a voice that AL plays, Sync raises the resulting pitch to the
    // minimum.
    m_Frequency = frequency;
    return kOk;
}

Result Channel::getFrequency(float* frequency) {
    if (!frequency)
        return kErrInvalidParam;
    ORVEX_KIT_LOCKED_CHANNEL;
    *frequency = m_Frequency;
    return kOk;
}

Result Channel::setMode(Mode mode) {
    ORVEX_KIT_LOCKED_CHANNEL;
    // Each of the two bit groups is replaced as a whole, and just when the argument names a bit of
    // it. Passing a loop bit alone leaves 2D or 3D as it was; bits outside both groups are
    // ignored.
    if (mode & kModeLoopBits)
        m_Mode = (m_Mode & ~kModeLoopBits) | (mode & kModeLoopBits);
    if (mode & kModeDimensionBits)
        m_Mode = (m_Mode & ~kModeDimensionBits) | (mode & kModeDimensionBits);
    return kOk;
}

Result Channel::getMode(Mode* mode) {
    if (!mode)
        return kErrInvalidParam;
    ORVEX_KIT_LOCKED_CHANNEL;
    *mode = m_Mode;
    return kOk;
}

Result Channel::set3DAttributes(const Vector* position, const Vector* velocity) {
    ORVEX_KIT_LOCKED_CHANNEL;
    if (position) {
        m_Position[0] = position->x;
        m_Position[1] = position->y;
        m_Position[2] = position->z;
    }
    if (velocity) {
        m_Velocity[0] = velocity->x;
        m_Velocity[1] = velocity->y;
        m_Velocity[2] = velocity->z;
    }
    return kOk;
}

Result Channel::get3DAttributes(Vector* position, Vector* velocity) {
    ORVEX_KIT_LOCKED_CHANNEL;
    if (position)
        *position = {m_Position[0], m_Position[1], m_Position[2]};
    if (velocity)
        *velocity = {m_Velocity[0], m_Velocity[1], m_Velocity[2]};
    return kOk;
}

Result Channel::setChannelGroup(ChannelGroup* group) {
    ORVEX_KIT_LOCKED_CHANNEL;
    // A null group means the master group, so a voice started with a group keeps one for Sync to
    // follow.
    m_Group = group ? group : m_System.GetMasterGroupUnlocked();
    return kOk;
}

Result Channel::getChannelGroup(ChannelGroup** group) {
    if (!group)
        return kErrInvalidParam;
    ORVEX_KIT_LOCKED_CHANNEL;
    *group = m_Group;
    return kOk;
}

Result Channel::setDelay(int32_t type, uint32_t high, uint32_t low) {
    if (type != kDelayTypeDspClockStart)
        return kErrUnsupported;
    ORVEX_KIT_LOCKED_CHANNEL;
    // The two halves form one 64-bit clock value: high 1 and low 5 give 4294967301.
    m_StartClock = uint64_t(high) << 32 | low;
    return kOk;
}

Result Channel::getDelay(int32_t type, uint32_t* high, uint32_t* low) {
    // An unknown type is reported as unsupported even when the pointers are null as well.
    if (type != kDelayTypeDspClockStart || !high || !low)
        return type == kDelayTypeDspClockStart ? kErrInvalidParam : kErrUnsupported;
    ORVEX_KIT_LOCKED_CHANNEL;
    *high = uint32_t(m_StartClock >> 32);
    *low = uint32_t(m_StartClock);
    return kOk;
}

Result Channel::setPosition(uint32_t position, TimeUnit unit) {
    ORVEX_KIT_LOCKED_CHANNEL;
    // A generated sound has no frames to move to.
    if (!m_Sound)
        return kErrInvalidParam;
    // Milliseconds are counted at the sound's own rate, not the playback frequency: 500 ms at
    // 44100 is frame 22050.
    const uint64_t frequency = uint64_t(m_Sound->GetPcm().frequency);
    if (unit == kTimeUnitMs)
        m_PendingSeek = int64_t(uint64_t(position) * frequency / 1000);
    else if (unit == kTimeUnitPcm)
        m_PendingSeek = position;
    else
        return kErrInvalidParam;
    // The seek is only noted here, and ApplyRunState carries it out. A position at or past the end
    // is refused, and the refusal also cancels an earlier seek still waiting.
    if (uint64_t(m_PendingSeek) >= m_Sound->GetPcm().GetFrameCount()) {
        m_PendingSeek = -1;
        return kErrInvalidParam;
    }
    return kOk;
}

Result Channel::getPosition(uint32_t* position, TimeUnit unit) {
    if (!position)
        return kErrInvalidParam;
    ORVEX_KIT_LOCKED_CHANNEL;
    // A waiting seek is reported as if already done, so a caller reads back the position it has
    // just set.
    const uint64_t frames = m_PendingSeek >= 0 ? uint64_t(m_PendingSeek) : m_PlayedFrames;
    if (unit == kTimeUnitMs)
        *position = uint32_t(frames * 1000 / uint64_t(Frequency()));
    else if (unit == kTimeUnitPcm)
        *position = uint32_t(frames);
    else
        return kErrInvalidParam;
    return kOk;
}

Result Channel::getCurrentSound(Sound** sound) {
    if (!sound)
        return kErrInvalidParam;
    ORVEX_KIT_LOCKED_CHANNEL;
    *sound = m_Sound;
    return kOk;
}

Result Channel::setUserData(void* data) {
    ORVEX_KIT_LOCKED_CHANNEL;
    m_UserData = data;
    return kOk;
}

Result Channel::getUserData(void** data) {
    if (!data)
        return kErrInvalidParam;
    ORVEX_KIT_LOCKED_CHANNEL;
    *data = m_UserData;
    return kOk;
}

Result Channel::setReverbProperties(const ReverbChannelProperties* properties) {
    if (!properties)
        return kErrInvalidParam;
    ORVEX_KIT_LOCKED_CHANNEL;
    m_Reverb = *properties;
    return kOk;
}

Result Channel::getReverbProperties(ReverbChannelProperties* properties) {
    if (!properties)
        return kErrInvalidParam;
    ORVEX_KIT_LOCKED_CHANNEL;
    *properties = m_Reverb;
    return kOk;
}

#undef ORVEX_KIT_LOCKED_CHANNEL

int32_t Channel::Frequency() const {
    return m_Sound ? m_Sound->GetPcm().frequency : m_GeneratorRate;
}

// Begin leaves the rate and channel count alone, so they are stored here. Frequency and
// RenderFiltered use them in place of a sound's.
void Channel::StartGenerator(DSP* generator, ChannelGroup* group, bool paused, int32_t rate, int32_t channels) {
    m_GeneratorRate = rate;
    m_GeneratorChannels = channels;
    Begin(nullptr, generator, group, paused, kMode2D | kModeSoftware, float(rate));
}

void Channel::Start(Sound* sound, ChannelGroup* group, bool paused) {
    Begin(sound, nullptr, group, paused, sound->GetModeUnlocked(), float(sound->GetPcm().frequency));
}

// Resets the playback state of a channel that may have been used before. The AL source is kept for
// reuse, and the rewind flag makes the next Sync empty it and set it up afresh.
void Channel::Begin(Sound* sound, DSP* generator, ChannelGroup* group, bool paused, Mode mode, float frequency) {
    m_Sound = sound;
    m_Generator = generator;
    m_Group = group;
    m_UserData = nullptr;
    m_Mode = mode;
    m_Volume = 1.0f;
    m_Pan = 0.0f;
    m_Frequency = frequency;
    m_StartClock = 0;
    m_PendingSeek = -1;
    m_PlayedFrames = 0;
    m_Paused = paused;
    m_Mute = false;
    m_Started = false;
    m_Rewind = true;
    m_FilteredEnded = false;
    m_ReadPosition = 0.0;
    m_Reverb = ReverbChannelProperties();
}

// Tells how many frames into the coming block the voice is due. With clock 1024, count 1024 and a
// start at 1500 it is 476. Zero means no start strictly inside the block; one exactly at the clock
// needs no offset, as IsRunning already lets it through.
uint64_t Channel::GetPendingStart(uint64_t clock, uint64_t count) const {
    if (!Valid() || m_Started || m_Paused || m_StartClock <= clock || m_StartClock >= clock + count)
        return 0;
    return m_StartClock - clock;
}

bool Channel::HasCustomRolloff() const {
    return m_Mode & kMode3DCustomRolloff;
}

void Channel::Sync(uint64_t clock, float distanceGain, const std::vector<uint32_t>& reverbSlots) {
    // An idle channel costs nothing once its source has let go of the last sound.
    if (!Valid()) {
        // Detaching clears this flag, so an idle channel makes its AL calls once.
        if (m_Attached)
            DetachSource();
        return;
    }
    // The source is made on first need, and again after MoveTo has deleted the old one.
    if (m_Source == 0)
        alGenSources(1, &m_Source);
    // Units placed before the voice first runs still decide how it is rendered.
    if (!m_Started && m_Attached && !m_Generator && m_Filtered != RendersItself())
        m_Rewind = true;
    // AL refuses a new buffer on a source that is playing or paused, so the queue goes and the
    // source is rewound first. Rewinding also brings it to AL_INITIAL, the state in which
    // ApplyRunState accepts a seek for a voice not yet started.
    if (m_Rewind) {
        DropQueue();
        alSourceRewind(m_Source);
        // Whether the kit renders the voice is settled when it starts; later chains change only
        // which units it passes.
        m_Filtered = RendersItself();
        // Zero leaves the source free for queued blocks, which AL does not mix with a fixed
        // buffer. A generator has no sound, but it always counts as rendered here, so the sound is
        // not touched for it.
        alSourcei(m_Source, AL_BUFFER, m_Filtered ? 0 : ALint(m_Sound->GetBuffer(m_Device)));
        m_Attached = true;
        m_Rewind = false;
        // Makes Apply send all values, since what the source last received no longer counts.
        m_HasApplied = false;
    }
    // The gain is a plain product: volume 0.5, path 0.8 and distance 0.5 give 0.2. The pitch is
    // the wanted frequency over the sound's own, so 22050 on a 44100 sound gives 0.5.
    Applied wanted;
    wanted.gain = m_Mute ? 0.0f : m_Volume * m_Group->GetPathGain() * distanceGain;
    // A rendered voice carries its own pitch and looping.
    wanted.pitch = m_Filtered ? 1.0f
                              : std::clamp(m_Frequency / float(m_Sound->GetPcm().frequency), kMinimumPitch,
                                           kMaximumPitch);
    // Looping on a queued source would replay the queue and keep its blocks from being marked as
    // processed, so ReclaimPlayed could never free them.
    wanted.loop = !m_Filtered && (m_Mode & kModeLoopNormal) != 0;
    wanted.threeD = Is3D();
    if (wanted.threeD) {
        // The engine's space is left-handed and AL's right-handed: z flips.
        wanted.position = {m_Position[0], m_Position[1], -m_Position[2]};
        wanted.velocity = {m_Velocity[0], m_Velocity[1], -m_Velocity[2]};
    } else {
        // A 2D channel sits on a unit circle in front of the listener.
        wanted.position = {m_Pan, 0.0f, -std::sqrt(1.0f - m_Pan * m_Pan)};
    }
    // Each change makes the library work out the voice's mixing again, so only changes are sent.
    if (!m_HasApplied || !(wanted == m_Applied))
        Apply(wanted);
    // Kept outside the comparison above because the sends have their own record in m_Sends.
    ApplySends(reverbSlots);
    // Last, so that a voice starts with its gain, position and sends already in place.
    ApplyRunState(clock);
}

// Has to run before the slot is deleted, since AL refuses to delete one that a source still feeds.
// Clearing the record also keeps ApplySends from taking a later slot of the same name for one
// already connected.
void Channel::DropSendsTo(uint32_t slot) {
    for (size_t send = 0; send < m_Sends.size(); ++send)
        if (slot != 0 && m_Sends[send] == slot) {
            alSource3i(m_Source, AL_AUXILIARY_SEND_FILTER, 0, ALint(send), AL_FILTER_NULL);
            m_Sends[send] = 0;
        }
}

void Channel::ApplySends(const std::vector<uint32_t>& reverbSlots) {
    for (size_t send = 0; send < m_Sends.size(); ++send) {
        // A room level of -10000 or less closes all sends, and sends without a matching slot get
        // zero, which is AL's empty slot. With slots 7 and 9, the sends after the first two stay
        // at zero.
        const uint32_t slot = m_Reverb.room > -10000 && send < reverbSlots.size() ? reverbSlots[send] : 0;
        if (slot == m_Sends[send])
            continue;
        alSource3i(m_Source, AL_AUXILIARY_SEND_FILTER, ALint(slot), ALint(send), AL_FILTER_NULL);
        m_Sends[send] = slot;
    }
}

void Channel::Apply(const Applied& wanted) {
    const bool all = !m_HasApplied;
    if (all || wanted.gain != m_Applied.gain) {
        // AL cuts the gain to the source's maximum, which starts at 1, so a gain of 2 needs the
        // maximum raised too.
        alSourcef(m_Source, AL_MAX_GAIN, std::max(wanted.gain, 1.0f));
        alSourcef(m_Source, AL_GAIN, wanted.gain);
    }
    if (all || wanted.pitch != m_Applied.pitch)
        alSourcef(m_Source, AL_PITCH, wanted.pitch);
    if (all || wanted.loop != m_Applied.loop)
        alSourcei(m_Source, AL_LOOPING, wanted.loop ? AL_TRUE : AL_FALSE);
    // A relative source is placed from the listener, so a 2D voice keeps its pan when the listener
    // moves or turns.
    if (all || wanted.threeD != m_Applied.threeD) {
        // A multi-channel sound in 2D plays its channels straight to the matching speakers.
        alSourcei(m_Source, AL_SOURCE_RELATIVE, wanted.threeD ? AL_FALSE : AL_TRUE);
        alSourcei(m_Source, AL_DIRECT_CHANNELS_SOFT, wanted.threeD ? AL_FALSE : AL_TRUE);
    }
    if (all || wanted.position != m_Applied.position)
        alSource3f(m_Source, AL_POSITION, wanted.position[0], wanted.position[1], wanted.position[2]);
    if (all || wanted.velocity != m_Applied.velocity)
        alSource3f(m_Source, AL_VELOCITY, wanted.velocity[0], wanted.velocity[1], wanted.velocity[2]);
    m_Applied = wanted;
    m_HasApplied = true;
}

bool Channel::IsRunning(uint64_t clock) const {
    return !m_Paused && !m_Group->IsPathPaused() && clock >= m_StartClock;
}

void Channel::ApplyRunState(uint64_t clock) {
    ALint state = 0;
    alGetSourcei(m_Source, AL_SOURCE_STATE, &state);
    // A seek waits until the source can take it: either the voice has run, or the source is
    // freshly rewound and will begin at the offset. For a rendered voice just the read position
    // moves, and blocks already queued still play.
    if (m_PendingSeek >= 0 && (m_Started || state == AL_INITIAL)) {
        if (m_Filtered)
            m_ReadPosition = double(m_PendingSeek);
        else
            alSourcei(m_Source, AL_SAMPLE_OFFSET, ALint(m_PendingSeek));
        m_PendingSeek = -1;
    }
    const bool run = IsRunning(clock);
    // A sound played to its end also reads as not playing, so ReadBack has to end it before the
    // next Sync, or it would start over. A rendered voice with nothing queued stops again at once,
    // and RenderFiltered restarts it.
    if (run && state != AL_PLAYING) {
        alSourcePlay(m_Source);
        m_Started = true;
    } else if (!run && state == AL_PLAYING) {
        alSourcePause(m_Source);
    }
}

// Relies on Sync having settled m_Filtered and the source. A paused or not yet due voice returns
// early, so its read position stands still.
void Channel::RenderFiltered(uint64_t clock, uint64_t count, int32_t rate) {
    if (!Valid() || !m_Filtered || m_Source == 0 || !IsRunning(clock))
        return;
    const int32_t channels = m_Sound ? m_Sound->GetPcm().channels : m_GeneratorChannels;
    // Filled with silence first, because a sound that ends within the block leaves the rest
    // unwritten.
    m_Scratch.assign(size_t(count) * size_t(channels), 0.0f);
    if (m_Generator) {
        m_Generator->Process(this, m_Scratch.data(), int64_t(count), channels, rate);
        m_ReadPosition += double(count);
    } else {
        // The block in which the sound ends is still filtered and queued; the flag is left for
        // ReadBack to act on.
        m_FilteredEnded = !ReadFrames(m_Scratch.data(), count, rate);
    }
    m_Group->ProcessPath(this, m_Scratch.data(), int64_t(count), channels, rate);
    uint32_t buffer = 0;
    // Each block gets a new buffer, since one still in the queue cannot be refilled. ReclaimPlayed
    // or DropQueue deletes it.
    alGenBuffers(1, &buffer);
    alBufferData(buffer, channels == 1 ? AL_FORMAT_MONO_FLOAT32 : AL_FORMAT_STEREO_FLOAT32, m_Scratch.data(),
                 ALsizei(m_Scratch.size() * sizeof(float)), rate);
    alSourceQueueBuffers(m_Source, 1, &buffer);
    m_Queued.push_back(buffer);
    // A queue the library ran dry stops the voice; it plays on with the new block.
    ALint state = 0;
    alGetSourcei(m_Source, AL_SOURCE_STATE, &state);
    if (state != AL_PLAYING) {
        alSourcePlay(m_Source);
        m_Started = true;
    }
}

bool Channel::RendersItself() const {
    // The generator is tested first because such a voice has no sound to ask. A sound still
    // arriving is rendered here so that frames added later can be picked up.
    return m_Generator || m_Group->IsPathFiltered() || m_Sound->IsGrowing();
}

// Resamples by blending neighbouring frames and returns false once a sound that does not loop is
// used up.
bool Channel::ReadFrames(float* out, uint64_t count, int32_t rate) {
    const Pcm& pcm = m_Sound->GetPcm();
    const size_t frames = pcm.GetFrameCount();
    const size_t channels = size_t(pcm.channels);
    // A sound still arriving waits at its end, silent, for the rest rather than looping.
    const bool growing = m_Sound->IsGrowing();
    const bool loop = !growing && (m_Mode & kModeLoopNormal) != 0;
    // Frames of the sound per output frame: 22050 played at 44100 gives 0.5, so a position of 2.5
    // is half of frame 2 and half of frame 3.
    const double step = double(m_Frequency) / double(rate);
    for (uint64_t i = 0; i < count; ++i) {
        if (m_ReadPosition >= double(frames)) {
            if (growing)
                return true;
            if (!loop || frames == 0)
                return false;
            // The remainder keeps the overshoot, so the loop stays in step: position 100.5 in a
            // sound of 100 frames becomes 0.5.
            m_ReadPosition = std::fmod(m_ReadPosition, double(frames));
        }
        const size_t index = size_t(m_ReadPosition);
        // The last frame blends into the first when looping, which avoids a step at the seam;
        // otherwise it blends with itself and nothing past the end is read.
        const size_t next = index + 1 < frames ? index + 1 : (loop ? 0 : index);
        const float fraction = float(m_ReadPosition - double(index));
        for (size_t c = 0; c < channels; ++c)
            out[i * channels + c] = pcm.samples[index * channels + c] * (1.0f - fraction) +
                                    pcm.samples[next * channels + c] * fraction;
        m_ReadPosition += step;
    }
    return true;
}

void Channel::ReclaimPlayed() {
    if (m_Source == 0 || m_Queued.empty())
        return;
    ALint played = 0;
    alGetSourcei(m_Source, AL_BUFFERS_PROCESSED, &played);
    for (ALint i = 0; i < played; ++i) {
        uint32_t buffer = 0;
        alSourceUnqueueBuffers(m_Source, 1, &buffer);
        alDeleteBuffers(1, &buffer);
        // The name must leave the list as well, or DropQueue would delete it a second time.
        std::erase(m_Queued, buffer);
    }
}

void Channel::DropQueue() {
    if (m_Source == 0 || m_Queued.empty())
        return;
    // The order matters: stopping makes AL accept the buffer change, setting zero releases the
    // whole queue, and only then can the buffers be deleted.
    alSourceStop(m_Source);
    alSourcei(m_Source, AL_BUFFER, 0);
    alDeleteBuffers(ALsizei(m_Queued.size()), m_Queued.data());
    m_Queued.clear();
}

void Channel::ReadBack() {
    if (!Valid() || m_Source == 0)
        return;
    ReclaimPlayed();
    if (m_Filtered) {
        // Capped at the largest 32-bit value, as a generator's position grows without end.
        m_PlayedFrames = uint32_t(std::min(m_ReadPosition, 4294967295.0));
        // End drops whatever is still queued, so this has to come after the last block has been
        // mixed.
        if (m_FilteredEnded)
            End();
        return;
    }
    ALint state = 0, offset = 0;
    alGetSourcei(m_Source, AL_SOURCE_STATE, &state);
    // A voice still waiting for its start clock or paused from the beginning has not started, so
    // it is not taken for finished.
    if (m_Started && state == AL_STOPPED) {
        End();
        return;
    }
    alGetSourcei(m_Source, AL_SAMPLE_OFFSET, &offset);
    m_PlayedFrames = uint32_t(offset);
}

void Channel::BindDevice() const {
    if (m_Device)
        m_Device->Bind();
}

void Channel::MoveTo(LoopbackDevice* device) {
    if (device == m_Device)
        return;
    // The position is read before the source is deleted and becomes a seek for the new one. A seek
    // already waiting is newer and wins.
    if (m_Source != 0 && m_Started && m_PendingSeek < 0) {
        ALint offset = 0;
        if (!m_Filtered)
            alGetSourcei(m_Source, AL_SAMPLE_OFFSET, &offset);
        m_PendingSeek = m_Filtered ? int64_t(m_ReadPosition) : int64_t(offset);
    }
    // Source names belong to the old device's context, which must still be current here. Sync then
    // creates a source and fetches the sound's buffer for the new device.
    DeleteSource();
    m_Attached = false;
    m_Rewind = true;
    m_Device = device;
}

void Channel::End() {
    m_Sound = nullptr;
    m_Generator = nullptr;
    m_Started = false;
    if (m_Attached)
        DetachSource();
}

void Channel::DetachSource() {
    // This releases queued blocks. The two calls after it serve a voice playing the sound's own
    // buffer, which AL would not delete while a source holds it.
    DropQueue();
    alSourceStop(m_Source);
    alSourcei(m_Source, AL_BUFFER, 0);
    m_Attached = false;
}

void Channel::DeleteSource() {
    DropQueue();
    if (m_Source != 0)
        alDeleteSources(1, &m_Source);
    // The connections went with the source, so the record is cleared and ApplySends makes them
    // again on the next one.
    m_Sends.fill(0);
    m_Source = 0;
}

} // namespace Orvex::SoundKit
