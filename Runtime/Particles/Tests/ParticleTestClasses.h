// Runtime/Particles/Tests/ParticleTestClasses.h
#pragma once

namespace Orvex {

// The core classes with meshes, cameras, particle systems, the legacy particle classes and the
// renderers, registered once per program with their messages; for the particle tests and benchmarks.
void RegisterParticleTestClasses();

} // namespace Orvex
