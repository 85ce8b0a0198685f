// Assets/race/car/ParticleEmission.h
#pragma once
// What the cars ask of the effects on their holders' game objects: a legacy emitter emits a number
// of particles where it stands, a particle system plays.
#include "OrvexEngine/Api/Component.h"

#include <cstdint>

namespace Game {

// The emitter's own amount: a count drawn between its emission rates.
constexpr int32_t kConfiguredAmount = -1;

// Nothing when the holder's game object has no legacy emitter.
void EmitParticles(OrvexEngine::Component holder, int32_t count);
// Nothing when the holder's game object has no particle system.
void PlayParticles(OrvexEngine::Component holder);

} // namespace Game
