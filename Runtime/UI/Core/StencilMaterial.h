// Runtime/UI/Core/StencilMaterial.h
#pragma once
// The shared stencil variants of materials, one per base material and stencil value, counted by
// their users: the first user makes the variant, the last one destroys it.
#include "OrvexEngine/Api/Material.h"

#include <cstdint>

namespace OrvexEngine::UI {

class StencilMaterial {
public:
    // A reference to the variant, made when needed; null for a value of 0 or less, an absent
    // material, or one without stencil properties (warned).
    static Material Add(Material baseMat, int32_t stencilID);
    // Gives one reference back; nothing for what is not a cached variant.
    static void Remove(Material customMat);
    // Destroys every variant and forgets its entry, so tests start without any.
    static void Reset();
};

} // namespace OrvexEngine::UI
