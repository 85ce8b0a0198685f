// Runtime/Animation/RendererAnimationBindings.h
#pragma once
// The animation bindings of renderer state: material slots and material properties of every
// renderer (class 25), the blend-shape weights of skinned mesh renderers (class 137) and the
// sprite of sprite renderers (class 212).
#include <cstdint>

namespace Orvex {

// The engine's type code of a float value, as BindValue answers it for float curves.
constexpr int32_t kFloatTypeCode = 100002;

// The animation module's start-up: the renderer bindings (indices 21, 22), the blend-shape binding
// (index 20), then the sprite binding (index 23). A second start-up keeps the objects it made first.
void RegisterRendererAnimationBindings();
// The cache forgets every binding before it is freed.
void UnregisterRendererAnimationBindings();

} // namespace Orvex
