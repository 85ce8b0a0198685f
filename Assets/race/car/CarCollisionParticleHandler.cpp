// Assets/race/car/CarCollisionParticleHandler.cpp
#include "Assets/race/car/CarCollisionParticleHandler.h"

#include "Assets/race/car/ParticleEmission.h"

namespace Game {

// The sizes do not add up: a hard hit fires its own burst, debris and sparks, without the medium
// or soft debris. A soft hit has debris but no burst.
void CarCollisionParticleHandler::FireImpactEffect(int32_t size) {
    switch (size) {
    case 2:
        EmitParticles(burst_Hard, 1);
        EmitParticles(debris_Hard, 4);
        EmitParticles(sparks, 12);
        break;
    case 1:
        EmitParticles(burst_Medium, 1);
        EmitParticles(debris_Medium, 3);
        break;
    case 0:
        EmitParticles(debris_Soft, 2);
        break;
    default:
        break;
    }
}

} // namespace Game
