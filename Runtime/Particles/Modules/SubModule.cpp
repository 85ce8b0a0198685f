/*
 * Turns the stored references of each kind into live system pointers. References that do not
 * resolve are skipped, so results are packed to the front in slot order.
 */
#include "Runtime/Particles/Modules/SubModule.h"

#include "Runtime/Particles/ParticleSystem.h"

namespace Orvex {

const PPtr<ParticleSystem>* SubModule::Slots(int kind) const {
    switch (kind) {
    case kBirth:
        return m_SubEmitterBirth;
    case kCollision:
        return m_SubEmitterCollision;
    case kDeath:
        return m_SubEmitterDeath;
    default:
        return nullptr;
    }
}

int SubModule::GetSubEmitters(int kind, ParticleSystem* out[2]) const {
    const PPtr<ParticleSystem>* slots = Slots(kind);
    int count = 0;
    // An unknown kind has null slots, which ends the loop before its first pass and leaves the
    // count at 0.
    for (int i = 0; slots != nullptr && i < 2; ++i) {
        if (ParticleSystem* system = PPtr<ParticleSystem>::Resolve(slots[i].GetInstanceID()))
            out[count++] = system;
    }
    return count;
}

int SubModule::GetSubEmitterCount(int kind) const {
    ParticleSystem* systems[2];
    return GetSubEmitters(kind, systems);
}

int SubModule::GetAllSubEmitters(ParticleSystem* out[kMaxSubEmitters]) const {
    int count = 0;
    // Each kind writes right after the previous one; three kinds of at most two fill six slots at
    // most.
    for (int kind = kBirth; kind <= kDeath; ++kind)
        count += GetSubEmitters(kind, out + count);
    for (int i = count; i < kMaxSubEmitters; ++i)
        out[i] = nullptr;
    return count;
}

} // namespace Orvex
