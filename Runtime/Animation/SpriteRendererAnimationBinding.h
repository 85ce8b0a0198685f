// Runtime/Animation/SpriteRendererAnimationBinding.h
#pragma once
#include "Runtime/Animation/IAnimationBinding.h"

namespace Orvex {

// Object-reference curves of "m_Sprite" swap a sprite renderer's sprite, and its texture with it.
class SpriteRendererAnimationBinding : public IAnimationBinding {
public:
    static constexpr int32_t kBindingIndex = 23;
    // The referenced objects' type: the sprite class.
    static constexpr int32_t kSpriteClassID = 213;

    float GetFloatValue(const BoundCurve&) const override { return 0.0f; }
    void SetFloatValue(const BoundCurve&, float) const override {}
    void SetPPtrValue(const BoundCurve& bind, int32_t instanceID) const override;
    int32_t GetPPtrValue(const BoundCurve& bind) const override;
    bool GenerateBinding(const std::string& attribute, bool pptrCurve, GenericBinding& outBinding) const override;
    int32_t BindValue(Object&, const GenericBinding&, BoundCurve&) const override { return kSpriteClassID; }
};

} // namespace Orvex
