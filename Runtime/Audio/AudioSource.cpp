/*
 * Turns a source's stored settings into kit channels: one main channel for the clip or a script
 * filter, plus a list of one-shots. Both kinds play into the dry group, which feeds the wet group
 * holding the filter units, or goes straight to the manager's group when effects are bypassed.
 * Play and PlayOneShot follow the same path: set up the groups, create the channel, tag it with
 * user data, push the parameters, and unpause last. The setters store a value and, where a channel
 * can take it, pass it on, so ApplyParameters can bring a new channel up to date by calling them
 * with the stored values. The per-frame updates then move the channels with the object and drop
 * those that have ended, while the kit asks for the gain at a distance through RolloffCallback.
 */
#include "Runtime/Audio/AudioSource.h"

#include "Platform/SoundKit/KitChannel.h"
#include "Platform/SoundKit/KitChannelGroup.h"
#include "Platform/SoundKit/KitSound.h"
#include "Platform/SoundKit/KitSystem.h"
#include "Platform/SoundKit/KitDSP.h"
#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Audio/AudioCustomFilter.h"
#include "Runtime/Audio/AudioFilter.h"
#include "Runtime/Audio/AudioListener.h"
#include "Runtime/Audio/AudioLowPassFilter.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Core/Utilities/Format.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferReader.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferWriter.h"
#include "Runtime/ObjectModel/Serialize/RemapPPtrTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/Managers/TimeManager.h"
#include "Runtime/ObjectModel/Transform.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>

namespace Orvex {

ORVEX_IMPLEMENT_CLASS(AudioSource, AudioSource::kClassID, AudioBehaviour::kClassID)

namespace {

using namespace SoundKit;

// A value outside the 32-bit word, or NaN, would convert undefined: it is clamped, NaN to 0.
uint32_t ClampToWord(double value) {
    return std::isnan(value) ? 0u : uint32_t(std::clamp(value, 0.0, 4294967295.0));
}

constexpr int32_t kSourceErrorLine = 0;

// A one-shot's channel carries its record's address with bit 0 set; the main channel the source.
constexpr uintptr_t kOneShotTag = 1;

// Either group may be null when its creation failed; the link is then skipped.
void AddGroupOrLog(ChannelGroup* parent, ChannelGroup* child) {
    if (parent && child)
        AudioManager::CheckKitResult(parent->addGroup(child), "");
}

// An empty curve gets its default keys; a single key's value is kept to 0 .. 1.
void MendCurve(AnimationCurve& curve, std::initializer_list<AnimationCurve::Keyframe> defaults) {
    if (curve.GetKeyCount() == 0)
        for (const AnimationCurve::Keyframe& key : defaults)
            curve.AddKey(key);
    // Runs after the defaults are added, so a single default key passes through here too. Curves
    // with two or more keys are left untouched. A lone key of value 1.5 ends up as 1.
    if (curve.GetKeyCount() == 1) {
        AnimationCurve::Keyframe key = curve.GetKey(0);
        key.value = std::clamp(key.value, 0.0f, 1.0f);
        // The curve is rebuilt around the corrected key, so its behaviour before the first and
        // after the last key has to be carried over by hand.
        AnimationCurve mended;
        mended.SetPreInfinity(curve.GetPreInfinity());
        mended.SetPostInfinity(curve.GetPostInfinity());
        mended.AddKey(key);
        curve = mended;
    }
}

} // namespace

AudioSource::AudioSource(MemLabelId label, ObjectCreationMode mode) : AudioBehaviour(label, mode) {
    // The curves start out empty, and this gives a new source their default keys.
    CheckConsistency();
}

void AudioSource::CheckConsistency() {
    // A stored NaN would pass every clamp below unchanged.
    const auto clampOrDefault = [](float& value, float low, float high, float fallback) {
        value = std::isnan(value) ? fallback : std::clamp(value, low, high);
    };
    clampOrDefault(m_Volume, 0.0f, 1.0f, 1.0f);
    clampOrDefault(m_Pitch, -3.0f, 3.0f, 1.0f);
    clampOrDefault(m_DopplerLevel, 0.0f, 5.0f, 1.0f);
    clampOrDefault(m_MinDistance, 0.0f, std::numeric_limits<float>::max(), 1.0f);
    // The comparison is negated so that a NaN maximum, which fails every comparison, is replaced
    // as well. With a minimum of 1 and a maximum of 0.5 the maximum becomes about 1.000001. From a
    // minimum of 32 upward the small step is lost in float rounding and the two come out equal,
    // which RolloffGain allows for.
    if (!(m_MaxDistance >= m_MinDistance + 0.000001f))
        m_MaxDistance = m_MinDistance + 0.000001f;
    m_Priority = std::clamp(m_Priority, 0, 255);
    MendCurve(m_RolloffCustomCurve, {AnimationCurve::Keyframe(0.0f, 1.0f), AnimationCurve::Keyframe(1.0f, 0.0f)});
    MendCurve(m_PanLevelCustomCurve, {AnimationCurve::Keyframe(0.0f, 1.0f)});
    MendCurve(m_SpreadCustomCurve, {AnimationCurve::Keyframe(0.0f, 0.0f)});
}

void AudioSource::TransferWrite(BinaryTransferWriter& transfer) {
    Transfer(transfer);
}

void AudioSource::TransferRead(BinaryTransferReader& transfer) {
    Transfer(transfer);
}

void AudioSource::TransferRemap(RemapPPtrTransfer& transfer) {
    Transfer(transfer);
}

void AudioSource::TransferTypeTree(TypeTreeTransfer& transfer) {
    transfer.BeginField("Base", "AudioSource", this, kMetaNone);
    Transfer(transfer);
    transfer.EndField();
}

AudioSource::~AudioSource() {
    // The object's other components may be gone already: the units are left to their filters.
    StopChannels(true);
    // StopChannels, unlike Stop, does not tell the manager, so the source takes itself off the
    // manager here, before its groups go.
    if (AudioManager* manager = GetAudioManagerPtr())
        manager->RemoveSource(*this);
    ReleaseGroups();
}

AudioClip* AudioSource::GetAudioClip() const {
    // The clip is looked up by its ID on each call, so callers have to be ready for null.
    return PPtr<AudioClip>::Resolve(m_AudioClip.GetInstanceID());
}

void AudioSource::SetAudioClip(AudioClip* clip) {
    const int32_t id = clip ? clip->GetInstanceID() : 0;
    // Setting the same clip again does not interrupt it. A real change stops the main channel and
    // the one-shots, but keeps the start position in m_SamplePosition.
    if (id == m_AudioClip.GetInstanceID())
        return;
    Stop();
    m_AudioClip = PPtr<AudioClip>(id);
}

bool AudioSource::IsPlayable() const {
    return GetEnabled() && GetGameObject() && GetGameObject()->IsActive();
}

bool AudioSource::IsPlayableOrWarn() const {
    if (IsPlayable())
        return true;
    WriteLogMessage("Can not play a disabled audio source", nullptr, nullptr, 0, "", 0, kLogWarning, GetInstanceID(),
                    0);
    return false;
}

// May be called at any time: the groups are created once, but their links are made anew on each
// call, so a changed bypass flag takes effect on channels already playing into the dry group.
// Without the manager's groups it does nothing, and both pointers may stay null.
void AudioSource::SetupGroups() {
    AudioManager* manager = GetAudioManagerPtr();
    if (!manager || !manager->GetSystem() || !manager->GetChannelGroupFXUseVolume())
        return;
    const char* const message = "";
    if (!m_DryGroup)
        AudioManager::CheckKitResult(manager->GetSystem()->createChannelGroup("Dry Group", &m_DryGroup), message);
    if (!m_WetGroup)
        AudioManager::CheckKitResult(manager->GetSystem()->createChannelGroup("Wet Group", &m_WetGroup), message);
    ChannelGroup* target = m_BypassListenerEffects ? manager->GetChannelGroupNoFXUseVolume()
                                                   : manager->GetChannelGroupFXUseVolume();
    // Bypassing its effects, the source skips its wet group and the filters in it.
    if (m_BypassEffects) {
        AddGroupOrLog(target, m_DryGroup);
    } else {
        AddGroupOrLog(m_WetGroup, m_DryGroup);
        AddGroupOrLog(target, m_WetGroup);
    }
    // Only the active flag of the units changes here; where they sit in the group is left to
    // ApplyFilters.
    if (GameObject* object = GetGameObject())
        for (DSP* dsp : GetFilterDSPs(*object, false))
            dsp->setActive(!m_BypassEffects);
}

void AudioSource::ApplyFilters() {
    // Play calls this after PlayCustomFilter, so that m_CustomFilterDSP already names the unit
    // that serves as the sound itself.
    if (m_WetGroup && GetGameObject())
        PlaceFilterDSPs(*GetGameObject(), *m_WetGroup, m_CustomFilterDSP);
}

// The game object must exist, which Play has checked through IsPlayableOrWarn. Only the first unit
// is considered: if it belongs to a built-in filter, a warning is logged and nothing plays.
SoundKit::Channel* AudioSource::PlayCustomFilter() {
    const std::vector<DSP*> dsps = GetFilterDSPs(*GetGameObject(), true);
    if (dsps.empty())
        return nullptr;
    // A script filter's unit carries its filter as user data; a built-in one carries none.
    void* filter = nullptr;
    dsps[0]->getUserData(&filter);
    if (!filter) {
        WriteLogMessage(Format("Only custom filters can be played. Please add a custom filter or an audioclip to "
                               "the audiosource (%s).",
                               GetGameObject()->GetName())
                            .c_str(),
                        nullptr, nullptr, 0, "", 0, kLogWarning, GetInstanceID(), 0);
        return nullptr;
    }
    static_cast<AudioCustomFilter*>(filter)->SetPlayingSource(this);
    m_CustomFilterDSP = dsps[0];
    Channel* channel = nullptr;
    // The unit may still sit in the wet group from an earlier ApplyFilters, so it is taken out
    // before it is played as a source of sound.
    AudioManager::CheckKitResult(m_CustomFilterDSP->remove(), "");
    if (AudioManager::CheckKitResult(GetAudioManagerPtr()->GetSystem()->playDSP(kChannelFree, m_CustomFilterDSP, true,
                                                                                &channel),
                                     ""))
        AudioManager::CheckKitResult(channel->setMode(kMode3D), "");
    return channel;
}

// Undoes PlayCustomFilter: takes the unit out of the graph and clears the filter's link back to
// this source, so that the filter does not go on naming a source that no longer plays it.
void AudioSource::DropCustomFilter() {
    if (!m_CustomFilterDSP)
        return;
    m_CustomFilterDSP->remove();
    void* filter = nullptr;
    m_CustomFilterDSP->getUserData(&filter);
    if (filter)
        static_cast<AudioCustomFilter*>(filter)->SetPlayingSource(nullptr);
    m_CustomFilterDSP = nullptr;
}

void AudioSource::Cleanup() {
    // Channels stop first, then the filter units are released, and last the groups that both were
    // connected to.
    Stop(true);
    if (GameObject* object = GetGameObject())
        ReleaseFilterDSPs(*object);
    ReleaseGroups();
}

void AudioSource::ReleaseGroups() {
    for (ChannelGroup* group : {m_DryGroup, m_WetGroup})
        if (group)
            group->release();
    // Null pointers make a repeated release harmless and let SetupGroups create new groups if the
    // source plays again.
    m_DryGroup = m_WetGroup = nullptr;
}

// Sends the stored settings to the channels by passing each setter its own field. Volume, mute and
// the reverb bypass also reach the one-shots; pitch, pan and loop go to the main channel alone.
// The minimum distance must be set before the maximum, because SetMaxDistance uses it as a floor.
void AudioSource::ApplyParameters() {
    SetupGroups();
    SetPitch(m_Pitch);
    SetMinDistance(m_MinDistance);
    SetMaxDistance(m_MaxDistance);
    SetPan(m_Pan);
    SetVolume(m_Volume);
    SetLoop(m_Loop);
    SetMute(m_Mute);
    SetBypassReverbZones(m_BypassReverbZones);
    if (AudioClip* clip = GetAudioClip(); clip && m_Channel)
        m_Channel->setMode(clip->Is3D() ? kMode3D : kMode2D);
}

void AudioSource::Play(double time) {
    AudioManager* manager = GetAudioManagerPtr();
    if (!manager || manager->IsAudioDisabled())
        return;
    if (!IsPlayableOrWarn())
        return;
    AudioClip* clip = GetAudioClip();
    // A web clip whose download cannot make a sound yet plays nothing, without a message.
    if (clip && !clip->ReloadIfNeeded())
        return;
    SetupGroups();
    const bool pausedByManager = manager->GetPause();
    // A paused channel is resumed where it stands, with fresh parameters and without looking at
    // the requested time. One that is not paused is stopped, one-shots included, and started anew
    // below.
    if (m_Channel) {
        m_Channel->setChannelGroup(m_DryGroup);
        bool paused = false;
        if (m_Channel->getPaused(&paused) == kOk && paused) {
            ApplyParameters();
            m_Channel->setPaused(pausedByManager);
            manager->AddSource(*this, pausedByManager);
            return;
        }
        Stop();
    }
    m_Channel = clip ? clip->CreateChannel(this) : PlayCustomFilter();
    if (!m_Channel)
        return;
    m_Channel->setChannelGroup(m_DryGroup);
    ApplyFilters();
    // From here on the kit's rolloff callback can find this source. The plain pointer has bit 0
    // clear, which tells it from a one-shot's record.
    m_Channel->setUserData(this);
    ApplyParameters();
    Update3DAttributes(m_Channel);
    m_Channel->setPosition(m_SamplePosition, kTimeUnitPcm);
    // The schedule has to be in place before the channel is unpaused, or a delayed sound could be
    // heard at once.
    manager->SchedulePlay(*this, time);
    m_PausedByUser = false;
    // While the manager is paused the new channel stays paused too, and AddSource is told which of
    // the two cases applies.
    m_Channel->setPaused(pausedByManager);
    manager->AddSource(*this, pausedByManager);
}

bool AudioSource::StopChannels(bool alsoOneShots) {
    m_HasScheduledStart = false;
    if (m_Channel)
        m_Channel->stop();
    m_Channel = nullptr;
    DropCustomFilter();
    if (alsoOneShots) {
        // Each record in the list has a channel, because PlayOneShot adds it only after one was
        // created.
        for (const std::unique_ptr<OneShot>& shot : m_OneShots)
            shot->channel->stop();
        m_OneShots.clear();
    }
    return m_OneShots.empty();
}

void AudioSource::Stop(bool alsoOneShots) {
    // One-shots that were spared still play through the wet group, so the filter units and the
    // manager's registration must stay until none is left.
    if (!StopChannels(alsoOneShots))
        return;
    if (GameObject* object = GetGameObject())
        for (DSP* dsp : GetFilterDSPs(*object, false))
            AudioManager::CheckKitResult(dsp->remove(), "");
    if (AudioManager* manager = GetAudioManagerPtr())
        manager->RemoveSource(*this);
}

void AudioSource::PlayOneShot(AudioClip* clip, float volumeScale) {
    AudioManager* manager = GetAudioManagerPtr();
    if (!manager || manager->IsAudioDisabled() || !clip)
        return;
    if (!IsPlayableOrWarn())
        return;
    SetupGroups();
    // The record lives on the heap because the channel keeps its address as user data. That
    // address stays the same when the vector grows or moves its elements.
    auto shot = std::make_unique<OneShot>(OneShot{nullptr, PPtr<AudioClip>(clip->GetInstanceID()), volumeScale, this});
    shot->channel = clip->CreateChannel(this);
    ApplyFilters();
    if (!shot->channel)
        return;
    // The record's address is at least 4-byte aligned, so bit 0 is free to mark a one-shot.
    shot->channel->setUserData(reinterpret_cast<void*>(reinterpret_cast<uintptr_t>(shot.get()) | kOneShotTag));
    shot->channel->setChannelGroup(m_DryGroup);
    if (Transform* transform = GetGameObject()->GetTransformComponent()) {
        const Vector3f position = transform->GetPosition();
        const SoundKit::Vector kitPosition{position.x, position.y, position.z};
        shot->channel->set3DAttributes(&kitPosition, nullptr);
    }
    // The move below empties shot, so the channel is kept in a local for the last step.
    Channel* channel = shot->channel;
    m_OneShots.push_back(std::move(shot));
    // Must come after the record joins the list: SetVolume, SetMute and SetBypassReverbZones reach
    // one-shots by walking it.
    ApplyParameters();
    channel->setPaused(manager->GetPause());
    manager->AddSource(*this, manager->GetPause());
}

void AudioSource::PauseOneShots() {
    for (const std::unique_ptr<OneShot>& shot : m_OneShots)
        shot->channel->setPaused(true);
}

// Does not override a pause of the manager: while that lasts, the one-shots stay paused.
void AudioSource::ResumeOneShots() {
    const AudioManager* manager = GetAudioManagerPtr();
    for (const std::unique_ptr<OneShot>& shot : m_OneShots)
        shot->channel->setPaused(manager && manager->GetPause());
}

void AudioSource::Pause() {
    // The flag is set even without a channel, and IsPlaying depends on it. One-shots carry on;
    // PauseOneShots handles those.
    m_PausedByUser = true;
    if (m_Channel)
        m_Channel->setPaused(true);
}

void AudioSource::PauseForManager() {
    Pause();
}

bool AudioSource::IsPlaying() const {
    if (!m_Channel)
        return false;
    bool playing = false, paused = false;
    m_Channel->isPlaying(&playing);
    if (m_Channel->getPaused(&paused) != kOk)
        return false;
    // Without a pause by the user, a channel whose handle still answers counts as playing, even if
    // the manager has paused it. Once Pause has set the flag, the kit's own state decides. A
    // handle that no longer answers was already turned away above.
    if (!m_PausedByUser)
        return true;
    return playing && !paused;
}

void AudioSource::SetVolume(float volume) {
    m_Volume = std::clamp(volume, 0.0f, 1.0f);
    if (m_Channel)
        m_Channel->setVolume(m_Volume);
    // The scale applies on top of the source's volume: a volume of 0.5 and a scale of 0.4 give
    // 0.2.
    for (const std::unique_ptr<OneShot>& shot : m_OneShots)
        shot->channel->setVolume(m_Volume * shot->volumeScale);
}

// NaN and infinity are reported and leave the old pitch in place. Finite values are stored as
// given; the range of -3 to 3 is applied in CheckConsistency alone.
void AudioSource::SetPitch(float pitch) {
    if (std::isinf(pitch) || std::isnan(pitch)) {
        ReportError(kSourceErrorLine, std::isnan(pitch)
                                          ? "Attempt to set pitch to NaN value in AudioSource::SetPitch ignored!"
                                          : "Attempt to set pitch to infinite value in AudioSource::SetPitch ignored!");
        return;
    }
    m_Pitch = pitch;
    Sound* sound = nullptr;
    float frequency = 0;
    // The new frequency starts from the sound's default, not from the channel's current one, so
    // repeated calls do not add up: 44100 at a pitch of 0.5 gives 22050 each time. The clip check
    // leaves out a channel generated by a script filter.
    if (m_Channel && GetAudioClip() && m_Channel->getCurrentSound(&sound) == kOk &&
        sound->getDefaults(&frequency, nullptr, nullptr, nullptr) == kOk)
        m_Channel->setFrequency(frequency * m_Pitch);
}

void AudioSource::SetPan(float pan) {
    m_Pan = std::clamp(pan, -1.0f, 1.0f);
    if (m_Channel)
        m_Channel->setPan(m_Pan);
}

void AudioSource::SetLoop(bool loop) {
    m_Loop = loop;
    if (m_Channel)
        m_Channel->setMode(loop ? kModeLoopNormal : kModeLoopOff);
}

void AudioSource::SetMute(bool mute) {
    m_Mute = mute;
    if (m_Channel)
        m_Channel->setMute(mute);
    for (const std::unique_ptr<OneShot>& shot : m_OneShots)
        shot->channel->setMute(mute);
}

// Only stores the value, which RolloffGain reads when the kit next asks. Raising the minimum above
// the maximum does not move the maximum: with 10 and 5 it stays 5 until SetMaxDistance runs again,
// as it does in ApplyParameters.
void AudioSource::SetMinDistance(float distance) {
    m_MinDistance = std::max(distance, 0.0f);
}

void AudioSource::SetMaxDistance(float distance) {
    m_MaxDistance = std::max(distance, m_MinDistance);
}

void AudioSource::SetBypassListenerEffects(bool bypass) {
    m_BypassListenerEffects = bypass;
    SetupGroups();
}

void AudioSource::SetBypassReverbZones(bool bypass) {
    m_BypassReverbZones = bypass;
    // A room level of -10000 sends nothing to the zones.
    const SoundKit::ReverbChannelProperties reverb{0, bypass ? -10000 : 0};
    if (m_Channel)
        m_Channel->setReverbProperties(&reverb);
    for (const std::unique_ptr<OneShot>& shot : m_OneShots)
        shot->channel->setReverbProperties(&reverb);
}

void AudioSource::SetBypassEffects(bool bypass) {
    m_BypassEffects = bypass;
    SetupGroups();
}

// Moves a live channel and also stores the sample from which the next Play starts. For 1.5 seconds
// of a 44100 Hz clip these are 1500 ms and sample 66150. Without a clip there is no rate to
// convert with, and the stored position becomes 0.
void AudioSource::SetTime(float seconds) {
    if (m_Channel)
        m_Channel->setPosition(ClampToWord(double(seconds) * 1000.0), kTimeUnitMs);
    const AudioClip* clip = GetAudioClip();
    m_SamplePosition = ClampToWord(clip ? double(seconds) * double(clip->GetFrequency()) : 0.0);
}

float AudioSource::GetTime() const {
    const AudioClip* clip = GetAudioClip();
    // Guards the division below against a clip that reports no sample rate.
    if (!clip || clip->GetFrequency() <= 0)
        return 0.0f;
    uint32_t samples = m_SamplePosition;
    if (m_Channel)
        m_Channel->getPosition(&samples, kTimeUnitPcm);
    return float(double(samples) / double(clip->GetFrequency()));
}

float AudioSource::RolloffGain(float distance) const {
    float gain = 1.0f;
    switch (m_RolloffMode) {
    case kRolloffLogarithmic: {
        const AudioManager* manager = GetAudioManagerPtr();
        const float scale = manager ? manager->GetRolloffScale() : 1.0f;
        // The scale stretches only the part of the distance beyond the minimum. With a minimum of
        // 1, a scale of 2 and a distance of 3, the distance counts as 5 and the gain is 0.2 rather
        // than a third. Inside the minimum the quotient exceeds 1 and is cut to 1 at the end.
        if (distance > m_MinDistance && scale != 1.0f)
            distance = m_MinDistance + scale * (distance - m_MinDistance);
        gain = m_MinDistance / std::max(distance, 0.000001f);
        break;
    }
    case kRolloffLinear:
        // Falls in a straight line: with 10 and 50 as limits, a distance of 20 gives 30 / 40 =
        // 0.75. Equal limits would divide by zero, so they give full gain.
        gain = m_MaxDistance > m_MinDistance ? (m_MaxDistance - distance) / (m_MaxDistance - m_MinDistance) : 1.0f;
        break;
    case kRolloffCustom:
        // The curve runs over the distance as a fraction of the maximum, so a key at 1 sits at
        // m_MaxDistance.
        gain = m_MaxDistance > 0 ? m_RolloffCustomCurve.EvaluateWithoutCache(distance / m_MaxDistance) : 1.0f;
        break;
    default: break;
    }
    return std::clamp(gain, 0.0f, 1.0f);
}

AudioSource* AudioSource::GetSourceFromChannel(Channel* channel) {
    void* data = nullptr;
    if (!channel || channel->getUserData(&data) != kOk || !data)
        return nullptr;
    // Relies on the user data having been written by Play or PlayOneShot. The tag bit must be
    // cleared before the word is used as a record's address.
    const uintptr_t word = reinterpret_cast<uintptr_t>(data);
    if (word & kOneShotTag)
        return reinterpret_cast<const OneShot*>(word & ~kOneShotTag)->source;
    return static_cast<AudioSource*>(data);
}

float AudioSource::RolloffCallback(Channel* channel, float distance) {
    const AudioSource* source = GetSourceFromChannel(channel);
    return source ? source->RolloffGain(distance) : 0.0f;
}

// Returns false only for a null channel or a handle the kit no longer knows, which makes
// UpdateOneShots3D drop the one-shot. A missing transform still returns true: the channel lives
// on, it is just not moved.
bool AudioSource::Update3DAttributes(Channel* channel) {
    bool playing = false;
    if (!channel || channel->isPlaying(&playing) == kErrInvalidHandle)
        return false;
    Transform* transform = GetGameObject() ? GetGameObject()->GetTransformComponent() : nullptr;
    if (!transform)
        return true;
    const Vector3f position = transform->GetPosition();
    const float inverseDelta = GetTimeManager() ? GetTimeManager()->GetInvDeltaTime() : 0.0f;
    // Distance moved times the inverse frame time: 0.5 units with an inverse of 50 is 25 units per
    // second. Without a time manager the velocity is zero.
    const Vector3f velocity = (position - m_LastPosition) * inverseDelta;
    const SoundKit::Vector kitPosition{position.x, position.y, position.z};
    const SoundKit::Vector kitVelocity{velocity.x, velocity.y, velocity.z};
    channel->set3DAttributes(&kitPosition, &kitVelocity);
    if (const AudioListener* listener = GetAudioManagerPtr()->GetActiveListener())
        DriveLowPass(Magnitude(position - listener->GetLastPosition()));
    m_LastPosition = position;
    return true;
}

void AudioSource::DriveLowPass(float distance) {
    auto* filter = static_cast<AudioLowPassFilter*>(GetGameObject()->QueryComponentExactType(AudioLowPassFilter::kClassID));
    if (!filter || filter->GetLowpassLevelCurve().GetKeyCount() < 2)
        return;
    AnimationCurve& curve = filter->GetLowpassLevelCurve();
    const auto [first, last] = curve.GetRange();
    // The distance becomes a fraction of the maximum and is then held within the curve's first and
    // last key, so the curve is not read outside its keys.
    const float t = std::clamp(m_MaxDistance > 0.0f ? distance / m_MaxDistance : 0.0f, first, last);
    // A higher curve value muffles more: 0 gives a cutoff of 22000, 0.5 gives 11005 and 1 gives
    // 10.
    filter->m_CutoffFrequency = 22000.0f - 21990.0f * curve.Evaluate(t);
    filter->Update();
}

void AudioSource::UpdateMainChannel3D() {
    if (!IsPlayable() || !m_Channel)
        return;
    bool paused = false;
    // The kit has given up the handle, so the pointer is forgotten and the next Play creates a new
    // channel. A paused channel keeps its last place until it runs again.
    if (m_Channel->getPaused(&paused) == kErrInvalidHandle) {
        m_HasScheduledStart = false;
        m_Channel = nullptr;
    } else if (!paused) {
        Update3DAttributes(m_Channel);
    }
}

void AudioSource::UpdateOneShots3D() {
    if (!IsPlayable())
        return;
    // Finished one-shots go; the rest keep their order.
    std::erase_if(m_OneShots, [this](const std::unique_ptr<OneShot>& shot) {
        bool playing = false;
        if (shot->channel->isPlaying(&playing) == kOk && playing && Update3DAttributes(shot->channel))
            return false;
        // The channel is stopped before its record is destroyed, because its user data still
        // points at that record.
        shot->channel->stop();
        return true;
    });
}

// The manager's answer replaces the auto setting, so once it names a definite mode it is not asked
// again, even if the object changes later.
void AudioSource::ResolveVelocityMode() {
    if (m_VelocityUpdateMode == kVelocityUpdateAuto)
        m_VelocityUpdateMode = GetAudioManagerPtr()->GetVelocityUpdateMode(*GetGameObject());
}

void AudioSource::Update() {
    ResolveVelocityMode();
    // The same check in FixedUpdate tests for the other mode, so a source is moved in one of the
    // two updates and not in both.
    if (m_VelocityUpdateMode == kVelocityUpdateDynamic) {
        UpdateOneShots3D();
        UpdateMainChannel3D();
    }
}

void AudioSource::FixedUpdate() {
    ResolveVelocityMode();
    if (m_VelocityUpdateMode == kVelocityUpdateFixed) {
        UpdateOneShots3D();
        UpdateMainChannel3D();
    }
}

void AudioSource::AddToManager() {
    // Takes the present position as the last one before anything plays; otherwise the first
    // velocity would measure a jump from the origin.
    if (Transform* transform = GetGameObject()->GetTransformComponent())
        m_LastPosition = transform->GetPosition();
    if (m_PlayOnAwake && !IsPlaying() && IsPlayable())
        Play();
}

void AudioSource::RemoveFromManager() {
    // Ends the one-shots as well, but keeps the dry and wet groups for the next activation.
    Stop();
}

void AudioSource::ShiftScheduledStart(uint64_t ticks) {
    if (!m_Channel || !m_HasScheduledStart)
        return;
    uint32_t high = 0, low = 0;
    if (m_Channel->getDelay(kDelayTypeDspClockStart, &high, &low) != kOk)
        return;
    // The kit holds the 64-bit start time as two 32-bit halves. They are joined before adding so
    // that a carry reaches the upper half: high 0 and low 4294967295 plus 1 tick becomes high 1
    // and low 0.
    const uint64_t start = (uint64_t(high) << 32 | low) + ticks;
    m_Channel->setDelay(kDelayTypeDspClockStart, uint32_t(start >> 32), uint32_t(start));
}

} // namespace Orvex
