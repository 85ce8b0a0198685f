// Assets/garage/Benchmarks/GarageBenchmarkEngine.h
#pragma once

namespace Orvex {
class ScriptAssemblyManager;
}

namespace Game {

// The engine with the garage's scripts and the areas they reach, started once per benchmark program.
Orvex::ScriptAssemblyManager& StartGarageEngine();

} // namespace Game
