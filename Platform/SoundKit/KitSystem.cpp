/*
 * Owns the channels, sounds, groups, units and reverbs and mixes them into blocks for the playback
 * device and the observer. Speaker mode, rate and buffer size are set before init, which opens the
 * main device and starts the mixer thread; on the non-real-time output, update mixes a block
 * instead. MixBlock goes through RenderFrames, which renders the main device and each submix in
 * use, runs the groups' chains and sums the results. Creating, playing and releasing share one
 * lock with the mixer. close joins the thread before it tears anything down.
 */
#include "Platform/SoundKit/KitSystem.h"

#include "Platform/SoundKit/KitDSP.h"

#include "Platform/SoundKit/KitChannel.h"
#include "Platform/SoundKit/KitChannelGroup.h"
#include "Platform/SoundKit/KitDecoder.h"
#include "Platform/SoundKit/KitLoopbackDevice.h"
#include "Platform/SoundKit/KitPlaybackDevice.h"
#include "Platform/SoundKit/KitReverb.h"
#include "Platform/SoundKit/KitSound.h"
#include "Platform/SoundKit/KitSoundStream.h"
#include "Platform/SoundKit/KitUserFile.h"

#include <AL/al.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>

namespace Orvex::SoundKit {

namespace {

constexpr int32_t kMaxKitChannels = 4093;
constexpr float kDefaultMinDistance = 1.0f;
constexpr float kDefaultMaxDistance = 10000.0f;

// The channel count that devices and blocks are sized by; 0 marks a mode that setSpeakerMode
// refuses.
int32_t OutputChannelsFor(SpeakerMode mode) {
    switch (mode) {
    case kSpeakerModeMono: return 1;
    case kSpeakerModeStereo:
    case kSpeakerMode7Point1: return 2;  // 7 is a matrix-encoded mix, carried on two channels
    case 3: return 4;
    case 5: return 6;
    case 6: return 8;
    default: return 0;
    }
}

// Names reach the kit as UTF-16 when the Unicode bit is set; files are opened by their UTF-8 name.
std::string NarrowName(const char* name, Mode mode) {
    if (!(mode & kModeUnicode))
        return name;
    std::string utf8;
    // Reads 16-bit units up to a zero unit, so with the bit set the name has to end in a 16-bit
    // zero.
    for (const char16_t* c = reinterpret_cast<const char16_t*>(name); *c; ++c) {
        const uint32_t code = *c;
        if (code < 0x80) {
            utf8 += char(code);
        } else if (code < 0x800) {
            // Two bytes hold 11 bits: U+00E9 becomes C3 A9.
            utf8 += char(0xC0 | code >> 6);
            utf8 += char(0x80 | (code & 0x3F));
        } else {
            // Three bytes hold 16 bits: U+20AC becomes E2 82 AC.
            utf8 += char(0xE0 | code >> 12);
            utf8 += char(0x80 | (code >> 6 & 0x3F));
            utf8 += char(0x80 | (code & 0x3F));
        }
    }
    return utf8;
}

} // namespace

System::System() = default;

System::~System() {
    close();
}

// Submix devices are visited even when no group uses them, so cleanup also reaches objects left on
// an idle device. The callers hold the lock, which keeps the list still.
template <typename Action> void System::ForEachDevice(Action action) {
    if (m_Device)
        action(*m_Device);
    for (Submix& submix : m_Submixes)
        action(*submix.device);
}

Result System::setOutput(OutputType output) {
    if (IsInitialized())
        return kErrInitialized;
    if (output != kOutputAutoDetect && output != kOutputNoSound && output != kOutputNoSoundNrt)
        return kErrUnsupported;
    m_Output = output;
    return kOk;
}

Result System::getOutput(OutputType* output) {
    if (!output)
        return kErrInvalidParam;
    *output = m_Output;
    return kOk;
}

Result System::getNumDrivers(int32_t* count) {
    if (!count)
        return kErrInvalidParam;
    // Without a sound device callers take the no-sound output, which reports one stereo
    // pseudo-driver.
    *count = PlaybackDevice::CountDevices();
    return kOk;
}

Result System::getDriver(int32_t* driver) {
    if (!driver)
        return kErrInvalidParam;
    *driver = 0;
    return kOk;
}

Result System::setDriver(int32_t driver) {
    return driver == 0 ? kOk : kErrInvalidParam;
}

Result System::getDriverCaps(int32_t driver, uint32_t* caps, int32_t* outputRate, SpeakerMode* mode) {
    if (driver != 0)
        return kErrInvalidParam;
    if (caps)
        *caps = 0;
    // This is the rate set for the mix, not one asked of the hardware.
    if (outputRate)
        *outputRate = m_Rate;
    if (mode)
        *mode = kSpeakerModeStereo;
    return kOk;
}

Result System::setSpeakerMode(SpeakerMode mode) {
    // init sizes the devices and the block by this mode, and submix devices opened later use it
    // too, so it must not change while they live.
    if (IsInitialized())
        return kErrInitialized;
    if (OutputChannelsFor(mode) == 0)
        return kErrInvalidParam;
    m_SpeakerMode = mode;
    return kOk;
}

Result System::getSpeakerMode(SpeakerMode* mode) {
    if (!mode)
        return kErrInvalidParam;
    *mode = m_SpeakerMode;
    return kOk;
}

Result System::setDSPBufferSize(uint32_t length, int32_t count) {
    if (IsInitialized())
        return kErrInitialized;
    if (length < 16 || length > 65536 || count < 2 || count > 16)
        return kErrInvalidParam;
    m_BufferLength = length;
    m_BufferCount = count;
    return kOk;
}

Result System::getDSPBufferSize(uint32_t* length, int32_t* count) {
    if (length)
        *length = m_BufferLength;
    if (count)
        *count = m_BufferCount;
    return kOk;
}

Result System::setSoftwareFormat(int32_t rate) {
    // Fixed from init on, because the open devices, the mixer's period and the chains all work at
    // this one rate.
    if (IsInitialized())
        return kErrInitialized;
    if (rate < 8000 || rate > 192000)
        return kErrInvalidParam;
    m_Rate = rate;
    return kOk;
}

Result System::getSoftwareFormat(int32_t* rate, SoundFormat* format, int32_t* outputChannels,
                                 int32_t* maxInputChannels) {
    if (rate)
        *rate = m_Rate;
    if (format)
        *format = kFormatPcmFloat;
    if (outputChannels)
        *outputChannels = OutputChannelsFor(m_SpeakerMode);
    if (maxInputChannels)
        *maxInputChannels = 2;
    return kOk;
}

Result System::setStreamBufferSize(uint32_t size, TimeUnit unit) {
    // Sounds are decoded whole, so the size is accepted and has nothing to bound.
    if (size == 0 || (unit != kTimeUnitRawBytes && unit != kTimeUnitMs && unit != kTimeUnitPcm &&
                      unit != kTimeUnitPcmBytes))
        return kErrInvalidParam;
    return kOk;
}

Result System::setCallback(SystemCallback callback) {
    m_Callback = callback;
    return kOk;
}

Result System::set3DRolloffCallback(RolloffCallback callback) {
    std::lock_guard lock(m_Lock);
    m_Rolloff = callback;
    return kOk;
}

Result System::init(int32_t maxChannels, uint32_t, void*) {
    if (IsInitialized())
        return kErrInitialized;
    if (maxChannels <= 0 || maxChannels > kMaxKitChannels)
        return kErrInvalidParam;
    // The device opens before any member is touched, so a failure here leaves the system as it was
    // and init can be tried again.
    auto device = std::make_unique<LoopbackDevice>();
    if (!device->Open(OutputChannelsFor(m_SpeakerMode), m_Rate))
        return kErrOutputInit;
    std::lock_guard lock(m_Lock);
    m_Device = std::move(device);
    m_Master = std::make_unique<ChannelGroup>(*this, "master");
    for (int32_t i = 0; i < maxChannels; ++i)
        m_Channels.push_back(std::make_unique<Channel>(*this));
    // Frames are interleaved: 1024 frames on two channels take 2048 floats.
    m_Block.assign(size_t(m_BufferLength) * size_t(OutputChannelsFor(m_SpeakerMode)), 0.0f);
    m_Clock = 0;
    m_StopMixer = false;
    if (m_Output == kOutputAutoDetect) {
        m_Playback = std::make_unique<PlaybackDevice>();
        // Where no sound device opens, the blocks are dropped as on the no-sound output.
        if (!m_Playback->Open(OutputChannelsFor(m_SpeakerMode), m_Rate, m_BufferCount))
            m_Playback.reset();
    }
    // The thread starts last and under the lock, so its first block waits until init has finished.
    // The non-real-time output gets no thread, as update does the mixing there.
    if (m_Output != kOutputNoSoundNrt)
        m_Mixer = std::thread([this] { RunMixer(); });
    return kOk;
}

Result System::close() {
    {
        // The flag is set under the lock the mixer waits with, so the wake-up cannot fall between
        // the mixer's check of the flag and its wait.
        std::lock_guard lock(m_Lock);
        if (!IsInitialized())
            return kOk;
        m_StopMixer = true;
    }
    m_Wake.notify_all();
    // The lock has to be free here: the mixer needs it to finish its block and see the flag, so a
    // join with it held would never end.
    if (m_Mixer.joinable())
        m_Mixer.join();
    std::lock_guard lock(m_Lock);
    m_Playback.reset();
    // Buffers are only queued at this point, because each has to be deleted with its own device
    // bound, which the next loop does.
    for (auto& sound : m_Sounds)
        for (const auto& buffer : sound->TakeBuffers())
            m_BuffersToDelete.push_back(buffer);
    // On each device the sources go before the buffers, since AL refuses to delete a buffer that a
    // source still holds.
    ForEachDevice([this](LoopbackDevice& device) {
        device.Bind();
        for (auto& channel : m_Channels)
            if (channel->GetDevice() == &device)
                channel->DeleteSource();
        DeleteBuffersOn(device);
        // Reverbs and units outlive the system's devices and groups until their owners release them.
        for (auto& reverb : m_Reverbs)
            reverb->DeleteObjects(&device);
    });
    // Holders go before what they point to: channels before sounds and groups, and the devices
    // last. The units outlive the groups, so each has its group pointer cleared before the groups
    // are destroyed.
    m_Channels.clear();
    m_Sounds.clear();
    for (auto& dsp : m_DSPs)
        dsp->SetGroupUnlocked(nullptr);
    m_Groups.clear();
    m_Master.reset();
    m_Submixes.clear();
    m_Device.reset();
    return kOk;
}

Result System::release() {
    close();
    // The system must have come from new, as System_Create makes it, and the caller's pointer is
    // dead afterwards. The destructor calls close again, which by then has nothing left to tear
    // down.
    delete this;
    return kOk;
}

Result System::update() {
    if (!IsInitialized())
        return kErrUninitialized;
    // The files are read unlocked: sounds are released on this thread only, so each one taken
    // here lives through its read.
    std::vector<Sound*> growing;
    {
        // Grow takes the lock itself for its append, so the sounds are gathered first and the lock
        // is let go before the first read.
        std::lock_guard lock(m_Lock);
        for (const auto& sound : m_Sounds)
            if (sound->IsGrowing())
                growing.push_back(sound.get());
    }
    for (Sound* sound : growing)
        sound->Grow();
    // With no mixer thread, time moves on by one block of m_BufferLength frames per call.
    if (m_Output == kOutputNoSoundNrt)
        MixBlock();
    return kOk;
}

Result System::getMasterChannelGroup(ChannelGroup** group) {
    if (!group)
        return kErrInvalidParam;
    if (!IsInitialized())
        return kErrUninitialized;
    *group = m_Master.get();
    return kOk;
}

Result System::createChannelGroup(const char* name, ChannelGroup** group) {
    if (!group)
        return kErrInvalidParam;
    std::lock_guard lock(m_Lock);
    if (!IsInitialized())
        return kErrUninitialized;
    // The system owns the group; the pointer handed out is good until ReleaseGroup or close.
    m_Groups.push_back(std::make_unique<ChannelGroup>(*this, name ? name : ""));
    m_Groups.back()->SetParent(m_Master.get());
    *group = m_Groups.back().get();
    return kOk;
}

Result System::ReleaseGroup(ChannelGroup* group) {
    std::lock_guard lock(m_Lock);
    // The master is the fallback parent of the other groups and the default for new voices, so it
    // lives until close.
    if (group == m_Master.get())
        return kErrBadCommand;
    auto found = std::find_if(m_Groups.begin(), m_Groups.end(), [&](auto& g) { return g.get() == group; });
    if (found == m_Groups.end())
        return kErrInvalidHandle;
    // Child groups and channels move to the master first, so none of them points to the group once
    // it is erased.
    for (auto& other : m_Groups)
        if (other->GetParent() == group)
            other->SetParent(m_Master.get());
    for (auto& channel : m_Channels)
        if (channel->GetGroup() == group)
            channel->SetGroupUnlocked(m_Master.get());
    // The units belong to m_DSPs, so they are taken off the group and live on after it.
    group->DetachDSPsUnlocked();
    // A null group marks the submix as free. Its device stays open for another group, and
    // AssignDevices chooses a device again for the voices that were on it.
    for (Submix& submix : m_Submixes)
        if (submix.group == group)
            submix.group = nullptr;
    m_Groups.erase(found);
    return kOk;
}

Result System::createDSPByType(DSPType type, DSP** dsp) {
    if (!dsp)
        return kErrInvalidParam;
    *dsp = nullptr;
    if (!IsKnownDSPType(type))
        return kErrUnsupported;
    std::lock_guard lock(m_Lock);
    if (!IsInitialized())
        return kErrUninitialized;
    m_DSPs.push_back(std::make_unique<DSP>(*this, type));
    *dsp = m_DSPs.back().get();
    return kOk;
}

Result System::createDSP(const DSPDescription* description, DSP** dsp) {
    if (!dsp)
        return kErrInvalidParam;
    *dsp = nullptr;
    // The caller's pointer is already null here, so a failure from this point on leaves no stale
    // unit in its hands.
    if (!description || !description->read)
        return kErrInvalidParam;
    std::lock_guard lock(m_Lock);
    if (!IsInitialized())
        return kErrUninitialized;
    m_DSPs.push_back(std::make_unique<DSP>(*this, *description));
    *dsp = m_DSPs.back().get();
    return kOk;
}

Result System::createReverb(Reverb** reverb) {
    if (!reverb)
        return kErrInvalidParam;
    std::lock_guard lock(m_Lock);
    *reverb = nullptr;
    if (!IsInitialized())
        return kErrUninitialized;
    // The mixer finds the reverb through m_Reverbs, and syncs it on each device it renders from
    // the next chunk on.
    m_Reverbs.push_back(std::make_unique<Reverb>(*this));
    *reverb = m_Reverbs.back().get();
    return kOk;
}

Result System::ReleaseReverb(Reverb* reverb) {
    std::lock_guard lock(m_Lock);
    auto found = std::find_if(m_Reverbs.begin(), m_Reverbs.end(), [&](auto& r) { return r.get() == reverb; });
    if (found == m_Reverbs.end())
        return kErrInvalidHandle;
    // Voices drop their sends before the slot goes, since AL refuses to delete a slot that a
    // source still feeds. The device is bound first because AL calls act on the current context,
    // and the slot differs from device to device.
    ForEachDevice([&](LoopbackDevice& device) {
        device.Bind();
        const uint32_t slot = reverb->GetSlot(&device);
        for (auto& channel : m_Channels)
            if (channel->GetDevice() == &device)
                channel->DropSendsTo(slot);
        reverb->DeleteObjects(&device);
    });
    m_Reverbs.erase(found);
    return kOk;
}

Result System::ReleaseDSP(DSP* dsp) {
    std::lock_guard lock(m_Lock);
    auto found = std::find_if(m_DSPs.begin(), m_DSPs.end(), [&](auto& d) { return d.get() == dsp; });
    if (found == m_DSPs.end())
        return kErrInvalidHandle;
    // The unit leaves its group's chain before it is destroyed, or the next block would run a dead
    // unit.
    if (ChannelGroup* group = dsp->GetGroup())
        group->RemoveDSPUnlocked(dsp);
    // A voice generated by the unit ends with it.
    for (auto& channel : m_Channels)
        if (channel->GetGenerator() == dsp) {
            channel->BindDevice();
            channel->End();
        }
    m_DSPs.erase(found);
    return kOk;
}

Result System::ReadSoundBytes(const char* nameOrData, Mode mode, const CreateSoundExInfo* info,
                              std::vector<uint8_t>& bytes) {
    if (mode & (kModeOpenMemory | kModeOpenMemoryPoint)) {
        // Memory carries no size of its own, so the length has to come from info.
        if (!info || info->length == 0)
            return kErrInvalidParam;
        const auto* data = reinterpret_cast<const uint8_t*>(nameOrData);
        // The bytes are copied for both memory modes, so createSound keeps no pointer into the
        // caller's data.
        bytes.assign(data, data + info->length);
        return kOk;
    }
    std::ifstream file(NarrowName(nameOrData, mode), std::ios::binary | std::ios::ate);
    if (!file)
        return kErrFileNotFound;
    // The file was opened at its end, so the position is its size.
    const uint64_t fileSize = uint64_t(file.tellg());
    const uint64_t offset = info ? info->fileoffset : 0;
    if (offset > fileSize)
        return kErrFileCouldNotSeek;
    // A length of 0 means the rest of the file: 1000 bytes from offset 200 gives 800. Asking for
    // 900 there fails below, and comparing with the remainder avoids a sum that could overflow.
    const uint64_t length = info && info->length ? info->length : fileSize - offset;
    if (length > fileSize - offset)
        return kErrFileEof;
    bytes.resize(size_t(length));
    file.seekg(std::streamoff(offset));
    file.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(length));
    return file ? kOk : kErrFileBad;
}

Result System::createSound(const char* nameOrData, Mode mode, CreateSoundExInfo* info, Sound** sound) {
    if (!nameOrData || !sound || (info && info->cbsize != kCreateSoundExInfoSize))
        return kErrInvalidParam;
    if (!IsInitialized())
        return kErrUninitialized;
    if (mode & kModeOpenUser)
        return kErrUnsupported;
    std::vector<uint8_t> bytes;
    Pcm pcm;
    std::unique_ptr<SoundStream> stream;
    if (info && info->useropen && info->userread) {
        // A sound read through the caller's store is taken as far as the store has it; a stream
        // of a wave file still arriving goes on reading as the rest comes.
        auto file = std::make_unique<UserFile>(*info);
        if (const Result result = file->Open(nameOrData); result != kOk)
            return result;
        if (const Result result = file->ReadAvailable(bytes); result != kOk)
            return result;
        if (bytes.empty())
            return kErrFileEof;
        // Begin gives null for a file it cannot stream or that is already whole. The bytes read so
        // far are then decoded below like those of any other sound.
        if (mode & kModeCreateStream)
            stream = SoundStream::Begin(std::move(file), bytes, pcm);
    } else if (const Result result = ReadSoundBytes(nameOrData, mode, info, bytes); result != kOk) {
        return result;
    }
    // With a stream, Begin has already put the first frames in pcm, so decoding again is skipped.
    if (!stream)
        if (const Result result = DecodeSound(bytes.data(), bytes.size(), mode, info, pcm); result != kOk)
            return result;
    // AL takes float samples in one or two channels only.
    if (pcm.channels > 2 || (pcm.GetFrameCount() == 0 && !stream))
        return kErrFormat;
    // A mode that names neither dimension is taken as 2D.
    if (!(mode & (kMode2D | kMode3D)))
        mode |= kMode2D;
    // Reading and decoding ran without the lock, so a long file does not stall the mixer; only the
    // list needs it.
    std::lock_guard lock(m_Lock);
    m_Sounds.push_back(std::make_unique<Sound>(*this, std::move(pcm), mode, std::move(stream)));
    *sound = m_Sounds.back().get();
    return kOk;
}

Result System::ReleaseSound(Sound* sound) {
    std::lock_guard lock(m_Lock);
    auto found = std::find_if(m_Sounds.begin(), m_Sounds.end(), [&](auto& s) { return s.get() == sound; });
    if (found == m_Sounds.end())
        return kErrInvalidHandle;
    // The channels have to stop before the erase below frees the samples they play from.
    for (auto& channel : m_Channels)
        if (channel->GetSound() == sound)
            channel->stop();
    // The buffers go once the mixer has taken them off every source.
    for (const auto& buffer : sound->TakeBuffers())
        m_BuffersToDelete.push_back(buffer);
    m_Sounds.erase(found);
    return kOk;
}

Result System::playSound(int32_t channelIndex, Sound* sound, bool paused, Channel** channel) {
    if (!sound)
        return kErrInvalidParam;
    std::lock_guard lock(m_Lock);
    Channel* chosen = nullptr;
    if (const Result result = ChooseChannel(channelIndex, &chosen); result != kOk)
        return result;
    // The lock spans choosing and starting, so no other caller can take the same channel in
    // between and the mixer never sees it half set up.
    chosen->Start(sound, m_Master.get(), paused);
    if (channel)
        *channel = chosen;
    return kOk;
}

Result System::playDSP(int32_t channelIndex, DSP* dsp, bool paused, Channel** channel) {
    if (!dsp)
        return kErrInvalidParam;
    std::lock_guard lock(m_Lock);
    Channel* chosen = nullptr;
    if (const Result result = ChooseChannel(channelIndex, &chosen); result != kOk)
        return result;
    // A unit has no stored format, so the voice gets the rate and channel count of the mix.
    chosen->StartGenerator(dsp, m_Master.get(), paused, m_Rate, OutputChannelsFor(m_SpeakerMode));
    if (channel)
        *channel = chosen;
    return kOk;
}

Result System::ChooseChannel(int32_t channelIndex, Channel** chosen) {
    if (!IsInitialized())
        return kErrUninitialized;
    // An index from 0 up is taken whether or not that channel is in use; any negative one asks for
    // a free channel.
    if (channelIndex >= 0) {
        if (size_t(channelIndex) >= m_Channels.size())
            return kErrInvalidParam;
        *chosen = m_Channels[size_t(channelIndex)].get();
        return kOk;
    }
    // Round robin keeps a just-ended channel's handle from being reused at once.
    for (size_t tried = 0; tried < m_Channels.size(); ++tried) {
        // Each channel is tried once at most, going on from the last one tried: with four channels
        // and number 3 tried last, the search begins at 0.
        Channel* candidate = m_Channels[m_NextChannel].get();
        m_NextChannel = (m_NextChannel + 1) % m_Channels.size();
        if (!candidate->IsInUse()) {
            *chosen = candidate;
            return kOk;
        }
    }
    // No voice is cut off to make room, so with every channel in use the call fails.
    return kErrChannelAlloc;
}

Result System::getChannelsPlaying(int32_t* count) {
    if (!count)
        return kErrInvalidParam;
    std::lock_guard lock(m_Lock);
    *count = int32_t(std::count_if(m_Channels.begin(), m_Channels.end(), [](auto& c) { return c->IsInUse(); }));
    return kOk;
}

Result System::set3DSettings(float dopplerScale, float distanceFactor, float rolloffScale) {
    // The comparisons are negated so that a NaN is refused too; a plain test for less than zero
    // would let it through.
    if (!(dopplerScale >= 0) || !(distanceFactor > 0) || !(rolloffScale >= 0))
        return kErrInvalidParam;
    std::lock_guard lock(m_Lock);
    m_DopplerScale = dopplerScale;
    m_DistanceFactor = distanceFactor;
    m_RolloffScale = rolloffScale;
    return kOk;
}

Result System::get3DSettings(float* dopplerScale, float* distanceFactor, float* rolloffScale) {
    std::lock_guard lock(m_Lock);
    if (dopplerScale)
        *dopplerScale = m_DopplerScale;
    if (distanceFactor)
        *distanceFactor = m_DistanceFactor;
    if (rolloffScale)
        *rolloffScale = m_RolloffScale;
    return kOk;
}

Result System::set3DListenerAttributes(int32_t listener, const Vector* position, const Vector* velocity,
                                       const Vector* forward, const Vector* up) {
    if (listener != 0)
        return kErrInvalidParam;
    std::lock_guard lock(m_Lock);
    // A null vector leaves the stored one alone, so a caller can move the listener without
    // repeating its orientation.
    const auto store = [](float (&to)[3], const Vector* from) {
        if (from) {
            to[0] = from->x;
            to[1] = from->y;
            to[2] = from->z;
        }
    };
    store(m_ListenerPosition, position);
    store(m_ListenerVelocity, velocity);
    store(m_ListenerForward, forward);
    store(m_ListenerUp, up);
    return kOk;
}

Result System::getDSPClock(uint32_t* high, uint32_t* low) {
    if (!high || !low)
        return kErrInvalidParam;
    // Both halves come from one atomic load, so a carry cannot show in just one of them. The clock
    // counts frames: 0x100000005 gives high 1 and low 5.
    const uint64_t clock = m_Clock.load();
    *high = uint32_t(clock >> 32);
    *low = uint32_t(clock);
    return kOk;
}

void System::SetOutputObserver(OutputObserver observer) {
    // The mixer copies the observer under this lock and calls it after letting go, so a block
    // under way may still reach the old observer after this returns.
    std::lock_guard lock(m_Lock);
    m_Observer = std::move(observer);
}

void System::RunMixer() {
    // The time one block lasts: 1024 frames at 48000 Hz are about 21.3 ms.
    const auto period = std::chrono::duration<double>(double(m_BufferLength) / double(m_Rate));
    auto deadline = std::chrono::steady_clock::now();
    std::unique_lock lock(m_Lock);
    while (!m_StopMixer) {
        // MixBlock takes the lock itself and calls the observer without it, so the loop holds it
        // only to test the flag and to wait.
        lock.unlock();
        MixBlock();
        lock.lock();
        // The next deadline counts from the last one and not from now, so mixing time does not add
        // up to drift. After a late block the waits end at once until the mixer has caught up.
        deadline += std::chrono::duration_cast<std::chrono::steady_clock::duration>(period);
        // Waiting gives up the lock, which lets other calls in, and close cuts the wait short
        // through the flag.
        m_Wake.wait_until(lock, deadline, [this] { return m_StopMixer; });
    }
    // Lets go of the device the last render bound, before close binds the devices on its own
    // thread.
    LoopbackDevice::Unbind();
}

void System::MixBlock() {
    OutputObserver observer;
    {
        std::lock_guard lock(m_Lock);
        RenderFrames(m_Block.data(), m_BufferLength);
        if (m_Playback)
            m_Playback->Queue(m_Block.data(), int32_t(m_BufferLength));
        // The copy keeps the callable alive through the call below, even if SetOutputObserver
        // replaces it meanwhile.
        observer = m_Observer;
    }
    // The block stays the mixer's until the next one, so the observer reads it unlocked.
    if (observer)
        observer(m_Block.data(), int32_t(m_BufferLength), OutputChannelsFor(m_SpeakerMode));
}

void System::RenderFrames(float* out, uint64_t frames) {
    const int32_t channels = OutputChannelsFor(m_SpeakerMode);
    // A delayed start falling inside the block splits it there, so starts are exact to the frame.
    while (frames > 0) {
        uint64_t chunk = frames;
        // Each start found shortens the chunk the later channels are asked about, so the chunk
        // ends at the earliest one. With 1024 frames and starts 300 and 700 frames ahead, the
        // chunks are 300, 400 and 324.
        for (auto& channel : m_Channels)
            if (const uint64_t start = channel->GetPendingStart(m_Clock, chunk); start != 0)
                chunk = start;
        // Devices are settled before anything in the chunk is rendered, so no voice is heard on
        // two of them.
        AssignDevices();
        const size_t samples = size_t(chunk) * size_t(channels);
        // The main mix is written to the output first, as the submixes are then added on top of
        // it.
        RenderMix(*m_Device, out, chunk);
        for (Submix& submix : m_Submixes) {
            if (!submix.group)
                continue;
            // The submix block is as long as the whole output block, so any chunk fits, and each
            // chunk is written from its start.
            RenderMix(*submix.device, submix.block.data(), chunk);
            submix.group->ProcessChain(submix.device.get(), submix.block.data(), int64_t(chunk), channels, m_Rate);
            for (size_t i = 0; i < samples; ++i)
                out[i] += submix.block[i];
        }
        // The master's chain runs last, on the sum, so its units work on sound the groups' units
        // have already shaped.
        m_Master->ProcessChain(m_Master.get(), out, int64_t(chunk), channels, m_Rate);
        out += samples;
        frames -= chunk;
        // The clock moves with each chunk and not once per block, so the next pending start is
        // measured from the frame that comes next.
        m_Clock += chunk;
    }
}

void System::AssignDevices() {
    // Groups without units give up their submix first, so a group that has just gained units can
    // take that device in the same pass.
    for (Submix& submix : m_Submixes)
        if (submix.group && !submix.group->HasUnits())
            submix.group = nullptr;
    for (auto& channel : m_Channels) {
        // An idle channel stays where it is; its device is chosen when it is next in use.
        if (!channel->IsInUse())
            continue;
        LoopbackDevice* wanted = DeviceFor(*channel);
        if (channel->GetDevice() == wanted)
            continue;
        channel->BindDevice();
        channel->MoveTo(wanted);
    }
}

LoopbackDevice* System::DeviceFor(const Channel& channel) {
    // A group with units needs a mix of its own, so that its chain works on its voices alone. The
    // other voices share the main device.
    ChannelGroup* top = channel.GetGroup() ? channel.GetGroup()->GetTop() : nullptr;
    if (!top || !top->HasUnits())
        return m_Device.get();
    // The first free submix is remembered while looking for the group's own, so an idle device is
    // reused before another is opened.
    Submix* free = nullptr;
    for (Submix& submix : m_Submixes) {
        if (submix.group == top)
            return submix.device.get();
        if (!submix.group && !free)
            free = &submix;
    }
    if (!free) {
        auto device = std::make_unique<LoopbackDevice>();
        // Without a device of its own the tree mixes on the main one, its units left out.
        if (!device->Open(OutputChannelsFor(m_SpeakerMode), m_Rate))
            return m_Device.get();
        // The list may move its elements as it grows, but each device stays put behind its
        // unique_ptr, so the device pointers the channels hold remain good.
        free = &m_Submixes.emplace_back(Submix{nullptr, std::move(device), {}});
    }
    free->group = top;
    // Sized for a whole block, since a later chunk can be as long as that.
    free->block.assign(m_Block.size(), 0.0f);
    return free->device.get();
}

void System::RenderMix(LoopbackDevice& device, float* out, uint64_t frames) {
    // The AL calls from here on act on the current context, so binding comes before the sync, the
    // render and the reading back.
    device.Bind();
    SyncVoices(device);
    for (auto& channel : m_Channels)
        if (channel->GetDevice() == &device)
            channel->RenderFiltered(m_Clock, frames, m_Rate);
    // A loopback device moves on only when it is rendered, so the voices are synced before this
    // and read back after it.
    device.Render(out, int32_t(frames));
    for (auto& channel : m_Channels)
        if (channel->GetDevice() == &device)
            channel->ReadBack();
}

void System::SyncVoices(LoopbackDevice& device) {
    // The listener belongs to a context, so it is set again for each device.
    ApplyListener();
    // Slots belong to a device, so the list is rebuilt for each one, in the order of m_Reverbs,
    // with 0 for a reverb that has none there.
    m_ReverbSlots.clear();
    for (auto& reverb : m_Reverbs)
        m_ReverbSlots.push_back(reverb->Sync(&device, m_ListenerPosition));
    // Idle channels still on the device are synced too, with a gain of 0 in place of a distance
    // gain.
    for (auto& channel : m_Channels)
        if (channel->GetDevice() == &device)
            channel->Sync(m_Clock, channel->IsInUse() ? GetDistanceGain(*channel) : 0.0f, m_ReverbSlots);
    // Comes after the voices are synced, because AL refuses to delete a buffer that is still
    // attached to a source.
    DeleteBuffersOn(device);
}

void System::DeleteBuffersOn(const LoopbackDevice& device) {
    // The device has to be bound already. Buffers of other devices stay queued until theirs is
    // rendered or closed.
    std::erase_if(m_BuffersToDelete, [&](const auto& buffer) {
        if (buffer.first != &device)
            return false;
        alDeleteBuffers(1, &buffer.second);
        return true;
    });
}

float System::GetDistanceGain(Channel& channel) const {
    if (!channel.Is3D())
        return 1.0f;
    const float* p = channel.GetPosition3D();
    const float dx = p[0] - m_ListenerPosition[0], dy = p[1] - m_ListenerPosition[1],
                dz = p[2] - m_ListenerPosition[2];
    const float distance = std::sqrt(dx * dx + dy * dy + dz * dz);
    // The callback replaces the curve altogether and gets the distance unclamped; with none set,
    // the gain stays 1. It runs while the mixer holds the lock, so a slow one delays the block and
    // the calls waiting for that lock.
    if (channel.HasCustomRolloff())
        return m_Rolloff ? m_Rolloff(&channel, distance) : 1.0f;
    const float clamped = std::clamp(distance, kDefaultMinDistance, kDefaultMaxDistance);
    // With a rolloff scale of 1, a distance of 4 gives 1 / (1 + 3) = 0.25, and anything nearer
    // than 1 gives full gain. A scale of 0 turns the fading off, and past 10000 the gain falls no
    // further.
    return kDefaultMinDistance / (kDefaultMinDistance + m_RolloffScale * (clamped - kDefaultMinDistance));
}

void System::ApplyListener() {
    // The kit's z axis runs opposite to AL's, so z is negated in each vector: (1, 2, 3) goes to AL
    // as (1, 2, -3). Flipping some but not all of them would turn the listener against the scene.
    alListener3f(AL_POSITION, m_ListenerPosition[0], m_ListenerPosition[1], -m_ListenerPosition[2]);
    alListener3f(AL_VELOCITY, m_ListenerVelocity[0], m_ListenerVelocity[1], -m_ListenerVelocity[2]);
    // AL takes both directions in one array, forward first and then up.
    const float orientation[6] = {m_ListenerForward[0], m_ListenerForward[1], -m_ListenerForward[2],
                                  m_ListenerUp[0],      m_ListenerUp[1],      -m_ListenerUp[2]};
    alListenerfv(AL_ORIENTATION, orientation);
    alDopplerFactor(m_DopplerScale);
}

Result System_Create(System** system) {
    if (!system)
        return kErrInvalidParam;
    *system = new System();
    return kOk;
}

Result Memory_Initialize(void*, int32_t, MemoryAllocCallback, MemoryReallocCallback, MemoryFreeCallback,
                         uint32_t) {
    // The stand-in's objects live on the process heap; the engine's labels see nothing of them.
    return kOk;
}

Result Debug_SetLevel(uint32_t) {
    return kOk;
}

} // namespace Orvex::SoundKit
