// Platform/SoundKit/KitReverb.cpp
#include "Platform/SoundKit/KitReverb.h"

#include "Platform/SoundKit/KitSystem.h"
#include "Platform/SoundKit/KitVector.h"

#include <AL/al.h>
#include <AL/efx.h>

#include <algorithm>
#include <cmath>
#include <mutex>

namespace Orvex::SoundKit {

namespace {

// Millibels as a gain, kept in the range the library's reverb takes.
float Gain(int32_t millibels, float maximum) {
    // A millibel is a hundredth of a decibel, so 2000 of them make a factor of ten in amplitude: 0
    // gives 1, -2000 gives 0.1, and +2000 gives 10, which a maximum of 3.16 cuts down.
    return std::clamp(std::pow(10.0f, float(millibels) / 2000.0f), 0.0f, maximum);
}

// OpenAL refuses a value outside a parameter's range and keeps the old one, so clamping gives the
// nearest setting instead of a stale one.
void SetEffect(uint32_t effect, ALenum parameter, float value, float minimum, float maximum) {
    alEffectf(effect, parameter, std::clamp(value, minimum, maximum));
}

// The kit's properties in the library's reverb terms; limits are the library's ranges.
void ApplyProperties(uint32_t effect, const ReverbProperties& p) {
    // Density comes as a percentage: 50 becomes 0.5.
    SetEffect(effect, AL_EAXREVERB_DENSITY, p.density / 100.0f, 0.0f, 1.0f);
    SetEffect(effect, AL_EAXREVERB_DIFFUSION, p.environmentDiffusion, 0.0f, 1.0f);
    SetEffect(effect, AL_EAXREVERB_GAIN, Gain(p.room, 1.0f), 0.0f, 1.0f);
    SetEffect(effect, AL_EAXREVERB_GAINHF, Gain(p.roomHF, 1.0f), 0.0f, 1.0f);
    SetEffect(effect, AL_EAXREVERB_GAINLF, Gain(p.roomLF, 1.0f), 0.0f, 1.0f);
    SetEffect(effect, AL_EAXREVERB_DECAY_TIME, p.decayTime, 0.1f, 20.0f);
    SetEffect(effect, AL_EAXREVERB_DECAY_HFRATIO, p.decayHFRatio, 0.1f, 2.0f);
    SetEffect(effect, AL_EAXREVERB_DECAY_LFRATIO, p.decayLFRatio, 0.1f, 2.0f);
    SetEffect(effect, AL_EAXREVERB_REFLECTIONS_GAIN, Gain(p.reflections, 3.16f), 0.0f, 3.16f);
    SetEffect(effect, AL_EAXREVERB_REFLECTIONS_DELAY, p.reflectionsDelay, 0.0f, 0.3f);
    SetEffect(effect, AL_EAXREVERB_LATE_REVERB_GAIN, Gain(p.reverb, 10.0f), 0.0f, 10.0f);
    SetEffect(effect, AL_EAXREVERB_LATE_REVERB_DELAY, p.reverbDelay, 0.0f, 0.1f);
    SetEffect(effect, AL_EAXREVERB_MODULATION_TIME, p.modulationTime, 0.04f, 4.0f);
    SetEffect(effect, AL_EAXREVERB_MODULATION_DEPTH, p.modulationDepth, 0.0f, 1.0f);
    SetEffect(effect, AL_EAXREVERB_HFREFERENCE, p.HFReference, 1000.0f, 20000.0f);
    SetEffect(effect, AL_EAXREVERB_LFREFERENCE, p.LFReference, 20.0f, 1000.0f);
}

} // namespace

Reverb::Reverb(System& system) : m_System(system) {}

// Copies the values and marks the objects of every device as out of date. It makes no AL calls, as
// those need a context current on the calling thread; Sync passes the values on later.
Result Reverb::setProperties(const ReverbProperties* properties) {
    if (!properties)
        return kErrInvalidParam;
    std::lock_guard lock(m_System.GetLock());
    m_Properties = *properties;
    for (Objects& objects : m_Objects)
        objects.changed = true;
    return kOk;
}

Result Reverb::getProperties(ReverbProperties* properties) {
    if (!properties)
        return kErrInvalidParam;
    std::lock_guard lock(m_System.GetLock());
    *properties = m_Properties;
    return kOk;
}

// A null position keeps the old one while the distances still change.
Result Reverb::set3DAttributes(const Vector* position, float minDistance, float maxDistance) {
    // The comparisons are negated so that NaN fails them too. Equal distances are allowed, and
    // Weight copes with them.
    if (!(minDistance >= 0.0f) || !(maxDistance >= minDistance))
        return kErrInvalidParam;
    std::lock_guard lock(m_System.GetLock());
    if (position) {
        m_Position[0] = position->x;
        m_Position[1] = position->y;
        m_Position[2] = position->z;
    }
    m_MinDistance = minDistance;
    m_MaxDistance = maxDistance;
    return kOk;
}

// Each output is optional, so a caller may ask for just one of them.
Result Reverb::get3DAttributes(Vector* position, float* minDistance, float* maxDistance) {
    std::lock_guard lock(m_System.GetLock());
    if (position)
        *position = Vector{m_Position[0], m_Position[1], m_Position[2]};
    if (minDistance)
        *minDistance = m_MinDistance;
    if (maxDistance)
        *maxDistance = m_MaxDistance;
    return kOk;
}

// Switching off keeps the AL objects; the next Sync sets the slot's gain to 0, and switching on
// again needs no rebuilding.
Result Reverb::setActive(bool active) {
    std::lock_guard lock(m_System.GetLock());
    m_Active = active;
    return kOk;
}

Result Reverb::getActive(bool* active) {
    if (!active)
        return kErrInvalidParam;
    std::lock_guard lock(m_System.GetLock());
    *active = m_Active;
    return kOk;
}

Result Reverb::release() {
    return m_System.ReleaseReverb(this);
}

// Fades linearly between the two distances: with a minimum of 10 and a maximum of 30, a listener
// 15 away gets (30 - 15) / 20 = 0.75. When both distances are equal, one of the two early returns
// is taken, so the division never meets a zero divisor.
float Reverb::Weight(const float* listener) const {
    const float dx = listener[0] - m_Position[0], dy = listener[1] - m_Position[1], dz = listener[2] - m_Position[2];
    const float distance = std::sqrt(dx * dx + dy * dy + dz * dz);
    if (distance <= m_MinDistance)
        return 1.0f;
    if (distance >= m_MaxDistance)
        return 0.0f;
    return (m_MaxDistance - distance) / (m_MaxDistance - m_MinDistance);
}

// The given device's context must be current on the calling thread. It takes no lock itself,
// though it reads fields that the setters write under the system's lock.
uint32_t Reverb::Sync(const LoopbackDevice* device, const float* listener) {
    auto found = std::find_if(m_Objects.begin(), m_Objects.end(), [&](auto& o) { return o.device == device; });
    if (found == m_Objects.end()) {
        // Effect and slot names belong to one device, so each device gets its own pair the first
        // time it is seen.
        Objects made{device};
        alGenEffects(1, &made.effect);
        alEffecti(made.effect, AL_EFFECT_TYPE, AL_EFFECT_EAXREVERB);
        alGenAuxiliaryEffectSlots(1, &made.slot);
        found = m_Objects.insert(m_Objects.end(), made);
    }
    if (found->changed) {
        ApplyProperties(found->effect, m_Properties);
        // A slot takes a copy of the effect's parameters when the effect is attached, so a changed
        // effect has to be attached again to be heard.
        alAuxiliaryEffectSloti(found->slot, AL_EFFECTSLOT_EFFECT, ALint(found->effect));
        found->changed = false;
    }
    // Set on every call, outside the check above, because the listener can move or the reverb be
    // switched while the properties stay the same.
    alAuxiliaryEffectSlotf(found->slot, AL_EFFECTSLOT_GAIN, m_Active ? Weight(listener) : 0.0f);
    return found->slot;
}

// Only looks up: before the first Sync for a device there is no slot, and the result is 0, the
// null slot in AL terms.
uint32_t Reverb::GetSlot(const LoopbackDevice* device) const {
    for (const Objects& objects : m_Objects)
        if (objects.device == device)
            return objects.slot;
    return 0;
}

// Needs the device's context current, as Sync does. A device without objects is left alone.
void Reverb::DeleteObjects(const LoopbackDevice* device) {
    for (auto objects = m_Objects.begin(); objects != m_Objects.end(); ++objects)
        if (objects->device == device) {
            // AL refuses to delete a slot that a source still sends to, so such sends have to be
            // cleared beforehand.
            alDeleteAuxiliaryEffectSlots(1, &objects->slot);
            alDeleteEffects(1, &objects->effect);
            m_Objects.erase(objects);
            // The erase invalidates the iterator, so the loop must not go on; Sync adds at most
            // one entry per device, so no second match is left behind.
            return;
        }
}

} // namespace Orvex::SoundKit
