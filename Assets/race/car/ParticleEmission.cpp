// Assets/race/car/ParticleEmission.cpp
#include "Assets/race/car/ParticleEmission.h"

#include "OrvexEngine/Api/ParticleEmitter.h"
#include "OrvexEngine/Api/ParticleSystem.h"

namespace Game {

// An empty holder is accepted and ignored, so callers need not check for the effect first.
void EmitParticles(OrvexEngine::Component holder, int32_t count) {
    if (!holder)
        return;
    const auto emitter = holder.GetComponent<OrvexEngine::ParticleEmitter>();
    if (!emitter)
        return;
    // The value -1 is a marker and must not reach Emit(count) as a number of particles.
    if (count == kConfiguredAmount)
        emitter.Emit();
    else
        emitter.Emit(count);
}

void PlayParticles(OrvexEngine::Component holder) {
    if (!holder)
        return;
    if (const auto system = holder.GetComponent<OrvexEngine::ParticleSystem>())
        system.Play();
}

} // namespace Game
