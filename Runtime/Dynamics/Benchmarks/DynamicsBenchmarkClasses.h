// Runtime/Dynamics/Benchmarks/DynamicsBenchmarkClasses.h
#pragma once

namespace Orvex {

// The core classes, the physics components, the cloth and its renderers, and meshes with their message handlers, registered once
// for the whole benchmark program.
void RegisterDynamicsBenchmarkClasses();

} // namespace Orvex
