// Assets/ui/Benchmarks/UIBenchmarkEngine.h
#pragma once
// The engine the kit's benchmarks run on, with the kit's assembly beside the engine's, and game
// objects carrying the kit's components made on it.
#include "Platform/ManagedRuntime/ManagedObject.h"

#include <initializer_list>

namespace Game::UIBenchmarks {

void StartUIBenchmarkEngine();
// An active game object with a transform, the engine components and the kit's components; answers
// the first kit component's layout, or null without one.
Orvex::ManagedObject* AddUIObject(const char* name, std::initializer_list<const char*> engineComponents,
                                  std::initializer_list<const char*> kitClasses);

} // namespace Game::UIBenchmarks
