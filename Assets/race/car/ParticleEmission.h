// Assets/race/car/ParticleEmission.h
#pragma once
// What the cars ask of their legacy particle emitters, which the scripts' API does not reach yet:
// an emitter emits a number of particles where its transform stands. The engine's particle area
// installs the player that runs them; until then the default keeps every emission in order.
#include "OrvexEngine/Api/Component.h"

#include <cstdint>
#include <vector>

namespace Game {

class IParticleEmission {
public:
    struct Emission {
        // The emitter's instance id.
        int32_t emitter;
        int32_t count;
    };

    // The emitter's own amount, as it is set up.
    static constexpr int32_t kConfiguredAmount = -1;

    virtual ~IParticleEmission() = default;
    virtual void Emit(OrvexEngine::Component emitter, int32_t count);
    // A particle system that plays on its own.
    virtual void Play(OrvexEngine::Component system);

    std::vector<Emission> emitted;
    // The instance ids of the systems played.
    std::vector<int32_t> played;
};

// The installed player, or the recording default.
IParticleEmission& ParticleEmission();

} // namespace Game
