// Runtime/ObjectModel/ComponentRequirement.h
#pragma once
#include <cstdint>
#include <set>

namespace Orvex {

// The rules on which components one game object may hold together.

// The classes a component of this class cannot share a game object with. The rule tables are not
// entered yet, so every set is empty.
const std::set<int32_t>& GetConflictingClasses(int32_t classID);

} // namespace Orvex
