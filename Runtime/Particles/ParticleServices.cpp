#include "Runtime/Particles/ParticleServices.h"

namespace Orvex {

namespace {

ParticleServices g_NoParticles;
ParticleServices* g_Services = &g_NoParticles;

} // namespace

ParticleServices& GetParticleServices() {
    return *g_Services;
}

void SetParticleServices(ParticleServices* services) {
    g_Services = services != nullptr ? services : &g_NoParticles;
}

} // namespace Orvex
