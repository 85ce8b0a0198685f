// Runtime/Animation/RendererAnimationBinding.h
#pragma once
#include "Runtime/Animation/IAnimationBinding.h"

namespace Orvex {

// Object-reference curves of "m_Materials.Array.data[i]" swap the material of slot i.
class RendererAnimationBinding : public IAnimationBinding {
public:
    static constexpr int32_t kBindingIndex = 21;
    // The referenced objects' type: the material class.
    static constexpr int32_t kMaterialClassID = 21;

    float GetFloatValue(const BoundCurve&) const override { return 0.0f; }
    void SetFloatValue(const BoundCurve&, float) const override {}
    // Slots outside the renderer's materials are ignored and read as 0.
    void SetPPtrValue(const BoundCurve& bind, int32_t instanceID) const override;
    int32_t GetPPtrValue(const BoundCurve& bind) const override;
    bool GenerateBinding(const std::string& attribute, bool pptrCurve, GenericBinding& outBinding) const override;
    int32_t BindValue(Object& target, const GenericBinding& binding, BoundCurve& outBound) const override;
};

} // namespace Orvex
