// Assets/net/Components/Benchmarks/BenchmarkEngine.h
#pragma once

namespace Orvex {

// The engine's scene environment and the net assembly's images, once per benchmark program.
void StartEngineOnce();

} // namespace Orvex
