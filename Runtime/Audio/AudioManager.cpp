/*
 * Runs the sound kit for the whole game: it opens the kit's system, picks its output, and at each
 * update gives listeners, sources and reverb zones their turn before the kit's own. OnLoaded
 * starts the system on the first load and rebuilds it when the speaker mode setting has changed.
 * The lists link nodes that the sources, listeners and zones supply, so leaving a list is an
 * unlink with no search. Pausing adds each silent stretch to a tick total, which scheduled starts
 * need to turn audio time into DSP clock time. Stopping closes the system but keeps its handle for
 * the next start.
 */
#include "Runtime/Audio/AudioManager.h"

#include "Platform/SoundKit/KitChannelGroup.h"
#include "Platform/SoundKit/KitSound.h"
#include "Platform/SoundKit/KitErrors.h"
#include "Platform/SoundKit/KitSystem.h"
#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Audio/AudioCustomFilter.h"
#include "Runtime/Audio/AudioFilter.h"
#include "Runtime/Audio/AudioListener.h"
#include "Runtime/Audio/AudioReverbZone.h"
#include "Runtime/Audio/AudioSource.h"
#include "Runtime/Audio/AudioWebFile.h"
#include "Platform/SoundKit/KitChannel.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Transform.h"
#include "Runtime/ObjectModel/TransformAncestors.h"
#include "Runtime/Core/Utilities/CommandLine.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferReader.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferWriter.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace Orvex {

ORVEX_IMPLEMENT_CLASS(AudioManager, AudioManager::kClassID, GlobalGameManager::kClassID)

namespace {

using namespace SoundKit;

constexpr int32_t kKitErrorLine = 0;
constexpr int32_t kKitChannels = 100;
constexpr int32_t kDSPBufferCount = 4;
// Counted in raw bytes, the unit StartSoundSystem passes along with it.
constexpr uint32_t kStreamBufferBytes = 64000;
constexpr int32_t kDeviceListChanged = 0;

// The kit calls this for system events; only a changed device list matters, and sound then moves
// to driver 0. With no driver left the count still succeeds, so kOk goes back and nothing is
// logged. A failed count returns its own error, also without a log entry.
Result OnAudioDeviceListChanged(System* system, int32_t type, void*, void*) {
    if (type != kDeviceListChanged)
        return kOk;
    int32_t drivers = 0;
    if (const Result result = system->getNumDrivers(&drivers); result != kOk || drivers == 0)
        return result;
    const Result result = system->setDriver(0);
    if (result != kOk)
        ReportErrorFormat(kKitErrorLine,
                          "Default audio device was changed, but the audio system failed to initialize it (%s). "
                          "This may be because the audio device that Orvex was started on and the device switched "
                          "to have different sampling rates or speaker configurations. To get sound back you can "
                          "either adjust the sampling rate on the new device (on Windows using the control panel, "
                          "on Mac via the Audio MIDI Setup application), switch back to the old device or restart "
                          "Orvex.",
                          ErrorString(result));
    return result;
}

} // namespace

AudioManager* GetAudioManagerPtr() {
    return static_cast<AudioManager*>(GetManagerFromContext(kAudioManagerSlot));
}

// Closing comes first, so that sources, clips and filters let go of their kit objects while the
// system still exists. The release then frees the handle that StopSoundSystem leaves in place.
AudioManager::~AudioManager() {
    StopSoundSystem();
    if (m_System)
        m_System->release();
}

// The bool lets set-up steps be chained with && and ||, so a chain stops at its first failure with
// that step's message logged.
bool AudioManager::CheckKitResult(int32_t result, const char* message) {
    if (result == kOk)
        return true;
    ReportError(kKitErrorLine, (std::string(message) + ErrorString(result)).c_str());
    return false;
}

void AudioManager::TransferWrite(BinaryTransferWriter& transfer) {
    Transfer(transfer);
}

void AudioManager::TransferRead(BinaryTransferReader& transfer) {
    Transfer(transfer);
}

void AudioManager::TransferRemap(RemapPPtrTransfer&) {}

// Writing, reading and describing all go through the one Transfer template, so the field order is
// the same in all three and a new setting is added in one place.
void AudioManager::TransferTypeTree(TypeTreeTransfer& transfer) {
    transfer.BeginField("Base", "AudioManager", this, kMetaNone);
    Transfer(transfer);
    transfer.EndField();
}

// The kit hands the clock over as two 32-bit halves: high 1 and low 5 give 4294967301. The cast to
// 64 bits must come before the shift, or the high half would be lost.
uint64_t AudioManager::GetDSPClock() const {
    uint32_t high = 0, low = 0;
    if (m_System)
        m_System->getDSPClock(&high, &low);
    return uint64_t(high) << 32 | low;
}

// Can run again after a stop: an existing handle is reused and only initialized anew. A false
// return may still leave m_System set, with some or all channel groups null, so callers that need
// the groups test them separately.
bool AudioManager::StartSoundSystem() {
    // Without the option, or with text that does not begin with a number, the level is 0.
    const std::string level = GetFirstOptionValue("soundkitdebuglevel");
    Debug_SetLevel(level.empty() ? 0 : uint32_t(std::atoi(level.c_str())));
    if (!m_System && !CheckKitResult(System_Create(&m_System), "Sound kit failed to initialize ... "))
        return false;
    if (!InitOutput())
        return false;
    if (!CheckKitResult(m_System->setStreamBufferSize(kStreamBufferBytes, kTimeUnitRawBytes),
                        "Sound kit failed to initialize ... ") ||
        !CheckKitResult(m_System->setCallback(OnAudioDeviceListChanged), "Sound kit failed to setup system callbacks ... ") ||
        !CheckKitResult(m_System->set3DRolloffCallback(AudioSource::RolloffCallback),
                        "Sound kit failed to setup channel callbacks ... ") ||
        !CreateChannelGroups())
        return false;
    // Records the requested mode, not the one InitOutput settled on. OnLoaded compares this value
    // with the setting; with the driver's lower mode here, every load would restart the system.
    m_ActiveSpeakerMode = m_DefaultSpeakerMode;
    return true;
}

// Everything is chosen before the init call at the end: output type, speaker mode, then buffer
// size. The driver is asked for its capabilities after the output is set, so the answer belongs to
// the output in use.
bool AudioManager::InitOutput() {
    int32_t drivers = 0;
    if (!CheckKitResult(m_System->getNumDrivers(&drivers), "Sound kit failed to get number of drivers ... "))
        return false;
    const OutputType silent = m_OfflineMixing ? kOutputNoSoundNrt : kOutputNoSound;
    // Printed only when silence was not asked for, that is, when neither disabled audio nor
    // offline mixing explains it.
    if (drivers == 0 && !m_DisableAudio && !m_OfflineMixing)
        PrintfConsole("No sound device: sound plays on the null device\n");
    // Disabled audio still gets an initialized system, only on a silent output, so m_System is set
    // and the clock can be read as usual.
    if ((drivers == 0 || m_DisableAudio || m_OfflineMixing) &&
        !CheckKitResult(m_System->setOutput(silent), "Sound kit failed to initialize nosound device ... "))
        return false;
    int32_t driver = 0;
    m_System->getDriver(&driver);
    SpeakerMode driverMode = kSpeakerModeStereo;
    if (!CheckKitResult(m_System->getDriverCaps(driver, &m_DriverCaps, nullptr, &driverMode),
                        "Sound kit failed to get driver capabilities ... "))
        return false;
    m_DriverSpeakerMode = driverMode;
    // The driver's mode acts as an upper limit: a request of 2 on a driver reporting 4 stays 2,
    // and a request of 4 on a driver reporting 2 drops to 2. The 7.1 mode is exempt and is
    // requested whatever the driver reports.
    const bool keepRequested =
        m_DefaultSpeakerMode == int32_t(kSpeakerMode7Point1) || m_DriverSpeakerMode >= m_DefaultSpeakerMode;
    m_ActiveSpeakerMode = keepRequested ? m_DefaultSpeakerMode : m_DriverSpeakerMode;
    if (m_System->setSpeakerMode(m_ActiveSpeakerMode) != kOk) {
        ReportError(kKitErrorLine, "Sound kit could not set speaker mode to the one specified in the project settings. "
                                   "Falling back to stereo.");
        if (!CheckKitResult(m_System->setSpeakerMode(kSpeakerModeStereo), "Sound kit failed to set speaker mode ... "))
            return false;
    }
    const uint32_t flags = HasOption("soundkitprofiler") ? uint32_t(kInitProfileEnable) : 0u;
    // A setting of 1024 asks for four buffers of length 1024.
    if (m_DSPBufferSize != 0 &&
        !CheckKitResult(m_System->setDSPBufferSize(uint32_t(m_DSPBufferSize), kDSPBufferCount),
                        "Sound kit failed to set DSP Buffer size ... "))
        return false;
    return CheckKitResult(m_System->init(kKitChannels, flags, nullptr), "Sound kit failed to initialize ... ");
}

// Builds two branches under the master group, each with its UseVol group inside its IgnoreVol
// group. Volume set on the inner group therefore leaves channels placed directly in the outer one
// untouched. The chain stops at the first failure, and groups not reached keep their null
// pointers.
bool AudioManager::CreateChannelGroups() {
    const char* const message = "Sound kit failed to setup channel groups ... ";
    return CheckKitResult(m_System->getMasterChannelGroup(&m_Master), message) &&
           CheckKitResult(m_System->createChannelGroup("FX_IgnoreVol", &m_FXIgnoreVolume), message) &&
           CheckKitResult(m_System->createChannelGroup("FX_UseVol", &m_FXUseVolume), message) &&
           CheckKitResult(m_System->createChannelGroup("NoFX_IgnoreVol", &m_NoFXIgnoreVolume), message) &&
           CheckKitResult(m_System->createChannelGroup("NoFX_UseVol", &m_NoFXUseVolume), message) &&
           CheckKitResult(m_Master->addGroup(m_FXIgnoreVolume), message) &&
           CheckKitResult(m_FXIgnoreVolume->addGroup(m_FXUseVolume), message) &&
           CheckKitResult(m_Master->addGroup(m_NoFXIgnoreVolume), message) &&
           CheckKitResult(m_NoFXIgnoreVolume->addGroup(m_NoFXUseVolume), message);
}

// Accepts a half-built tree, since null groups are skipped. The master group was fetched rather
// than created, so its pointer is only dropped. Clearing the pointers is what makes
// SetListenerVolume do nothing between a stop and the next start.
void AudioManager::ReleaseChannelGroups() {
    for (ChannelGroup* group : {m_FXIgnoreVolume, m_NoFXIgnoreVolume, m_FXUseVolume, m_NoFXUseVolume})
        if (group)
            group->release();
    m_FXIgnoreVolume = m_NoFXIgnoreVolume = m_FXUseVolume = m_NoFXUseVolume = m_Master = nullptr;
}

namespace {

// Every live object of the class, found through the object registry, so that none keeps a kit
// object the kit has freed.
template <class Class, class Action>
void ForEachLive(Action action) {
    // The objects are gathered before the first action runs. The cast below is unchecked and
    // relies on the query returning only objects of Class or types derived from it.
    DynamicArray<Object*> objects(kMemTempAlloc);
    Object::FindAllObjectsOfType(Class::kClassID, &objects, false);
    for (Object* object : objects)
        action(static_cast<Class&>(*object));
}

} // namespace

// Users go before what they use: sources are cleaned up before the channel groups and the clips'
// sounds are released, and the system closes last. m_System stays non-null afterwards, so a
// non-null handle does not prove that the system is running.
void AudioManager::StopSoundSystem() {
    if (!m_System)
        return;
    ForEachLive<AudioSource>([](AudioSource& source) { source.Cleanup(); });
    ForEachLive<AudioListener>([](AudioListener& listener) { listener.ReleaseFilterDSPs(); });
    // A filter beside neither keeps no unit past the kit either.
    ForEachLive<AudioFilter>([](AudioFilter& filter) { filter.ReleaseDSP(); });
    ForEachLive<AudioReverbZone>([](AudioReverbZone& zone) { zone.ReleaseReverb(); });
    AudioCustomFilter::ReleaseAllUnits();
    ReleaseChannelGroups();
    ForEachLive<AudioClip>([](AudioClip& clip) { clip.ReleaseSounds(); });
    m_System->close();
}

// Clips reload first, so their sounds exist again before filters and zones are set up. Stopping
// reaches every live object, but only listeners and zones linked in the manager's lists are
// restored here. Sources are not started again.
void AudioManager::RestartSoundSystem() {
    StopSoundSystem();
    StartSoundSystem();
    ForEachLive<AudioClip>([](AudioClip& clip) { clip.Reload(); });
    AudioCustomFilter::RestoreAllUnits();
    m_Listeners.ForEach([](AudioListener& listener) { listener.ApplyFilters(); });
    m_ReverbZones.ForEach([](AudioReverbZone& zone) { zone.Init(); });
}

void AudioManager::OnLoaded(int32_t) {
    if (!m_System) {
        StartSoundSystem();
        m_IsPaused = false;
        if (!m_System)
            return;
    }
    // After a start that ran to its end the two modes are equal, so this restarts only when a
    // later load brings another speaker mode. A changed DSP buffer size alone does not restart
    // anything; InitOutput reads it at the next start.
    if (m_DefaultSpeakerMode != m_ActiveSpeakerMode) {
        RestartSoundSystem();
        if (!m_System)
            return;
    }
    m_ListenerVolume = m_Volume;
    // The groups are null when the start failed before creating them.
    if (m_FXUseVolume && m_NoFXUseVolume) {
        m_FXUseVolume->setVolume(m_ListenerVolume);
        m_NoFXUseVolume->setVolume(m_ListenerVolume);
    }
    m_System->set3DSettings(m_DopplerFactor, 1.0f, m_RolloffScale);
}

// Changes the running volume only; m_Volume keeps the project's setting, and the next OnLoaded
// returns to it. When the groups are missing the value is dropped, not remembered.
void AudioManager::SetListenerVolume(float volume) {
    if (!m_System || !m_FXUseVolume || !m_NoFXUseVolume)
        return;
    m_FXUseVolume->setVolume(volume);
    m_NoFXUseVolume->setVolume(volume);
    m_ListenerVolume = volume;
}

void AudioManager::SetPause(bool paused) {
    // A repeated pause must not get past this point: it would overwrite m_PauseStartTicks and
    // shorten the measured stretch.
    if (paused == m_IsPaused)
        return;
    // Set before any source is touched, because PlaySound combines this flag with its own
    // argument: a channel requested through it during the resume below must not begin paused.
    m_IsPaused = paused;
    if (paused) {
        m_PauseStartTicks = GetDSPClock();
        // Only playing sources move to the paused list, so a resume does not start those that were
        // already silent. One-shots are paused for every source, playing or not.
        m_Sources.ForEach([this](AudioSource& source) {
            if (source.IsPlaying()) {
                source.PauseForManager();
                m_PausedSources.PushBack(source.GetNode());
            }
            source.PauseOneShots();
        });
        return;
    }
    // The DSP clock runs on during a pause. Paused at tick 1000 and resumed at 49000, the stretch
    // is 48000, and the total grows by that much.
    const uint64_t pausedTicks = GetDSPClock() - m_PauseStartTicks;
    m_AccumulatedPauseTicks += pausedTicks;
    // A start already fixed on the DSP clock would come too early after the pause, so it moves
    // later by the same stretch.
    m_PausedSources.ForEach([pausedTicks](AudioSource& source) {
        source.Play(0.0);
        source.ShiftScheduledStart(pausedTicks);
    });
    m_Sources.ForEach([](AudioSource& source) { source.ResumeOneShots(); });
}

// Turns stored times into start ticks on the DSP clock. At a rate of 48000, a time of 2.5 gives
// 120000 plus the accumulated pause ticks, and a time of -0.5 gives 24000 plus the current clock.
// The clock is read once, so equal delays handled in the same pass start on the same tick.
void AudioManager::ProcessScheduledPlays() {
    const uint64_t now = GetDSPClock();
    int32_t rate = 0;
    m_System->getSoftwareFormat(&rate, nullptr, nullptr, nullptr);
    m_ScheduledSources.ForEach([&](AudioSource& source) {
        // Unlinked before the checks, so each request is handled once, even when it has no time or
        // no channel.
        source.GetScheduledNode().Unlink();
        const double time = source.GetScheduledTime();
        Channel* channel = source.GetMainChannel();
        if (time == 0.0 || !channel)
            return;
        // A positive time is audio time without the paused stretches; a negative one a delay from now.
        const uint64_t start = time > 0 ? uint64_t(std::floor(time * rate)) + m_AccumulatedPauseTicks
                                        : uint64_t(std::floor(-time * rate)) + now;
        // The kit takes the 64-bit tick as two halves, the reverse of what GetDSPClock joins.
        channel->setDelay(kDelayTypeDspClockStart, uint32_t(start >> 32), uint32_t(start));
        source.SetHasScheduledStart();
    });
}

// Scheduled starts are set first and the kit's own update runs last, after every listener, source
// and zone has made its changes for this pass.
void AudioManager::Update() {
    if (!m_System)
        return;
    ProcessScheduledPlays();
    m_Listeners.ForEach([](AudioListener& listener) { listener.Update(); });
    m_Sources.ForEach([](AudioSource& source) { source.Update(); });
    m_ReverbZones.ForEach([](AudioReverbZone& zone) { zone.Update(); });
    m_System->update();
}

void AudioManager::FixedUpdate() {
    if (!m_System)
        return;
    m_Listeners.ForEach([](AudioListener& listener) { listener.FixedUpdate(); });
    m_Sources.ForEach([](AudioSource& source) { source.FixedUpdate(); });
}

// One node serves both the playing and the paused list, while the schedule uses a second node, so
// a source can wait for its start and be in one of these lists at the same time.
void AudioManager::AddSource(AudioSource& source, bool paused) {
    (paused ? m_PausedSources : m_Sources).PushBack(source.GetNode());
}

// Both nodes must go; a leftover scheduled node would let the next update reach a source that has
// been removed.
void AudioManager::RemoveSource(AudioSource& source) {
    source.GetNode().Unlink();
    source.GetScheduledNode().Unlink();
}

// Only stores the request; the channel gets its start tick at the next Update. Positive times are
// audio time, negative ones a delay, and 0 sets no start.
void AudioManager::SchedulePlay(AudioSource& source, double time) {
    source.SetScheduledTime(time);
    m_ScheduledSources.PushBack(source.GetScheduledNode());
}

void AudioManager::AddListener(AudioListener& listener) {
    m_Listeners.PushBack(listener.GetNode());
}

void AudioManager::AddReverbZone(AudioReverbZone& zone) {
    m_ReverbZones.PushBack(zone.GetNode());
}

void AudioManager::RemoveReverbZone(AudioReverbZone& zone) {
    zone.GetNode().Unlink();
}

void AudioManager::RemoveListener(AudioListener& listener) {
    listener.GetNode().Unlink();
}

// PushBack adds at the tail, which is the node before the list head. When the newest listener
// unlinks, the one added before it becomes active again.
AudioListener* AudioManager::GetActiveListener() const {
    return m_Listeners.IsInList() ? m_Listeners.GetPrevious()->GetOwner() : nullptr;
}

void AudioManager::SetListenerAttributes(const Vector3f& position, const Vector3f& velocity, const Vector3f& up,
                                         const Vector3f& forward) {
    if (!m_System)
        return;
    const SoundKit::Vector kitPosition{position.x, position.y, position.z},
        kitVelocity{velocity.x, velocity.y, velocity.z}, kitUp{up.x, up.y, up.z},
        kitForward{forward.x, forward.y, forward.z};
    // The kit wants forward before up, the reverse of this method's parameters. Both have the same
    // type, so a mix-up would compile.
    m_System->set3DListenerAttributes(0, &kitPosition, &kitVelocity, &kitForward, &kitUp);
}

// Looks at the object itself first, then walks up its ancestors, because a rigid body above also
// moves everything below it. Ancestors without a game object are passed over.
int32_t AudioManager::GetVelocityUpdateMode(const GameObject& gameObject) const {
    constexpr int32_t kRigidbodyClassID = 54;
    if (gameObject.QueryComponentDerivedFrom(kRigidbodyClassID))
        return kVelocityUpdateFixed;
    if (const Transform* transform = gameObject.GetTransformComponent())
        for (const Transform* ancestor : TransformAncestors(*transform))
            if (ancestor->GetGameObject() && ancestor->GetGameObject()->QueryComponentDerivedFrom(kRigidbodyClassID))
                return kVelocityUpdateFixed;
    return kVelocityUpdateDynamic;
}

// The caller's info may come back changed: both the stream adjustment and the retry write to its
// suggested type.
Sound* AudioManager::CreateSound(const char* nameOrData, uint32_t mode, CreateSoundExInfo& info, bool useHardware) {
    if (!m_System)
        return nullptr;
    if (mode & kModeCreateStream) {
        if (info.suggestedsoundtype == kTypeMpeg)
            info.suggestedsoundtype = kTypeAudioQueue;
        info.audioqueuepolicy = useHardware ? 0 : 1;
    }
    Sound* sound = nullptr;
    Result result = m_System->createSound(nameOrData, mode, &info, &sound);
    // A format error gets one more try as MPEG; any other error, or a second failure, returns
    // null.
    if (result == kErrFormat) {
        info.suggestedsoundtype = kTypeMpeg;
        result = m_System->createSound(nameOrData, mode, &info, &sound);
    }
    if (result != kOk)
        return nullptr;
    sound->setMode(kModeLoopOff);
    return sound;
}

// The request pointer travels both as the name and as the user data. It is no text: the four
// AudioWebFile callbacks do the opening, reading, seeking and closing.
Sound* AudioManager::CreateSoundFromWebStream(WWW* request, bool threeD, int32_t type, int32_t format,
                                              int32_t frequency, int32_t channels, bool stream, bool compressed) {
    if (!m_System)
        return nullptr;
    CreateSoundExInfo info;
    info.cbsize = kCreateSoundExInfoSize;
    info.decodebuffersize = 16384;
    info.suggestedsoundtype = type;
    info.format = format;
    info.defaultfrequency = frequency;
    info.numchannels = channels;
    info.useropen = &AudioWebFile::Open;
    info.userclose = &AudioWebFile::Close;
    info.userread = &AudioWebFile::Read;
    info.userseek = &AudioWebFile::Seek;
    info.userdata = request;
    Mode mode = (type == kTypeMpeg ? kModeMpegSearch : kModeIgnoreTags) | kModeSoftware |
                (threeD ? kMode3D : kMode2D) | kMode3DCustomRolloff | kModeLoopNormal;
    if (type == kTypeRaw)
        mode |= kModeOpenRaw;
    // Streaming wins over compressed when both are set. A compressed MPEG clip that is not
    // streamed gets the MPEG search, compressed sample and accurate time bits.
    mode |= stream ? kModeCreateStream : compressed ? kModeCreateCompressedSample : kModeCreateSample;
    if (type == kTypeMpeg && !stream)
        mode |= kModeAccurateTime;
    Sound* sound = nullptr;
    if (m_System->createSound(reinterpret_cast<const char*>(request), mode, &info, &sound) != kOk)
        return nullptr;
    sound->setMode(kModeLoopOff);
    return sound;
}

// A global pause overrides a false argument, so a sound begun while audio is paused stays silent
// until its channel is resumed.
Channel* AudioManager::PlaySound(Sound* sound, bool paused) {
    Channel* channel = nullptr;
    if (!m_System || m_System->playSound(kChannelFree, sound, paused || m_IsPaused, &channel) != kOk)
        return nullptr;
    return channel;
}

} // namespace Orvex
