// Runtime/ObjectModel/Tests/PhysicsClassIDs.h
#pragma once
#include <cstdint>

namespace Orvex {

// The physics classes' ids, for tests that make such objects without the physics area.
inline constexpr int32_t kRigidbody = 54;
inline constexpr int32_t kCollider = 56;
inline constexpr int32_t kBoxCollider = 65;

} // namespace Orvex
