#include "Runtime/Particles/ParticleServices.h"

namespace Orvex {

// Out of line, so the class's virtual table is emitted here once.
ParticleServices::~ParticleServices() = default;

} // namespace Orvex
