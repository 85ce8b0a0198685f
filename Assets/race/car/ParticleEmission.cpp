// Assets/race/car/ParticleEmission.cpp
#include "Assets/race/car/ParticleEmission.h"

#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"

namespace Game {

void IParticleEmission::Emit(OrvexEngine::Component emitter, int32_t count) {
    if (emitter)
        emitted.push_back({emitter.GetInstanceID(), count});
}

IParticleEmission& ParticleEmission() {
    return Orvex::GetModuleInterface<IParticleEmission>();
}

} // namespace Game
