// Runtime/Animation/HumanBodyNames.h
#pragma once
// The human body model's bone names (24 body bones, then 15 finger bones of each hand) and muscle
// names (52 body muscles, then 20 finger muscles of each hand), in the model's index order. The
// animator class builds them at start-up and releases them at clean-up; the system heap holds
// them, so that they outlive the engine allocator when a process ends without the clean-up.
#include <string>

#include <vector>

namespace Orvex {

void CreateHumanBodyNames();
void DestroyHumanBodyNames();
// Empty outside the animator class's lifetime.
const std::vector<std::string>& GetHumanBoneNames();
const std::vector<std::string>& GetHumanMuscleNames();

} // namespace Orvex
