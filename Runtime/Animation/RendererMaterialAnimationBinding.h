// Runtime/Animation/RendererMaterialAnimationBinding.h
#pragma once
#include "Runtime/Animation/IAnimationBinding.h"

namespace Orvex {

// Float curves of "material." + a property name, with an optional ".x" to ".w" or ".r" to ".a",
// animate that property through the renderer's own property block; the shared materials stay as
// they are. The attribute holds the name hash (bits 0-27), the component (28-29) and the kind
// (30-31: 0 vector, 1 colour, 2 float); the bound value the name ID in place of the hash.
class RendererMaterialAnimationBinding : public IAnimationBinding {
public:
    static constexpr int32_t kBindingIndex = 22;

    // The renderer's block first, then its materials in slot order; 0 when none has it.
    float GetFloatValue(const BoundCurve& bind) const override;
    void SetFloatValue(const BoundCurve& bind, float value) const override;
    void SetPPtrValue(const BoundCurve&, int32_t) const override {}
    int32_t GetPPtrValue(const BoundCurve&) const override { return 0; }
    bool GenerateBinding(const std::string& attribute, bool pptrCurve, GenericBinding& outBinding) const override;
    int32_t BindValue(Object& target, const GenericBinding& binding, BoundCurve& outBound) const override;
};

} // namespace Orvex
