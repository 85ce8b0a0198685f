// Assets/race/car/ParticleEmission.cpp
#include "Assets/race/car/ParticleEmission.h"

#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"

namespace Game {

void IParticleEmission::Emit(OrvexEngine::Component emitter, int32_t count) {
    if (emitter)
        emitted.push_back({emitter.GetInstanceID(), count});
}

void IParticleEmission::Play(OrvexEngine::Component system) {
    if (system)
        played.push_back(system.GetInstanceID());
}

IParticleEmission& ParticleEmission() {
    return Orvex::GetModuleInterface<IParticleEmission>();
}

} // namespace Game
