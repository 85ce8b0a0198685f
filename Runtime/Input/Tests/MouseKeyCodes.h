// Runtime/Input/Tests/MouseKeyCodes.h
#pragma once
#include <cstdint>

namespace Orvex {

// The mouse buttons' key codes as scripts number them, written out rather than taken from
// kMouseButtonKeyBase so the tests hold the engine to the numbers scripts use.
constexpr int32_t kMouse0 = 323;
constexpr int32_t kMouse1 = 324;
constexpr int32_t kMouse2 = 325;

} // namespace Orvex
