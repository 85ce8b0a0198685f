// Assets/race/car/CarCollisionParticleHandler.cpp
#include "Assets/race/car/CarCollisionParticleHandler.h"

#include "Assets/race/car/ParticleEmission.h"

namespace Game {

void CarCollisionParticleHandler::FireImpactEffect(int32_t size) {
    IParticleEmission& particles = ParticleEmission();
    switch (size) {
    case 2:
        particles.Emit(burst_Hard, 1);
        particles.Emit(debris_Hard, 4);
        particles.Emit(sparks, 12);
        break;
    case 1:
        particles.Emit(burst_Medium, 1);
        particles.Emit(debris_Medium, 3);
        break;
    case 0:
        particles.Emit(debris_Soft, 2);
        break;
    default:
        break;
    }
}

} // namespace Game
