// Runtime/Animation/RendererAnimationBindings.h
#pragma once
// The animation bindings of renderer state: material slots and material properties of every
// renderer (class 25), and the blend-shape weights of skinned mesh renderers (class 137).
#include <cstdint>

namespace Orvex {

// The engine's type code of a float value, as BindValue answers it for float curves.
constexpr int32_t kFloatTypeCode = 100002;

// The animation module's start-up: the renderer bindings (indices 21, 22), then the blend-shape
// binding (index 20). A second start-up keeps the objects it made first.
void RegisterRendererAnimationBindings();
// The cache forgets every binding before it is freed.
void UnregisterRendererAnimationBindings();

} // namespace Orvex
