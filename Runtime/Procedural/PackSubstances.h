// Runtime/Procedural/PackSubstances.h
#pragma once
// Linking: the packages of a list of procedural materials pushed into one linker, one shuffled
// output per texture, one linked binary and one kit handle shared by every material that linked;
// a material that fails is marked broken and the others go on.
#include <vector>

namespace Orvex {

class ProceduralMaterial;

// Runs on the queue's worker under its link lock, or under the global input lock: one at a time.
void PackSubstances(const std::vector<ProceduralMaterial*>& materials);

} // namespace Orvex
