// Runtime/Animation/BlendshapePropertyBinding.h
#pragma once
#include "Runtime/Animation/IAnimationBinding.h"

namespace Orvex {

// Curves of "blendShape." + a channel name drive that channel's weight on a skinned mesh
// renderer; the attribute is the name's CRC-32, the bound value the channel index.
class BlendshapePropertyBinding : public IAnimationBinding {
public:
    static constexpr int32_t kBindingIndex = 20;

    float GetFloatValue(const BoundCurve& bind) const override;
    void SetFloatValue(const BoundCurve& bind, float value) const override;
    void SetPPtrValue(const BoundCurve&, int32_t) const override {}
    int32_t GetPPtrValue(const BoundCurve&) const override { return 0; }
    bool GenerateBinding(const std::string& attribute, bool pptrCurve, GenericBinding& outBinding) const override;
    int32_t BindValue(Object& target, const GenericBinding& binding, BoundCurve& outBound) const override;
    // "m_BlendShapeWeights.Array.data[i]" to "blendShape." + channel i's name.
    void SerializedPropertyPathToCurveAttribute(Object& target, const char* propertyPath,
                                                std::string& outAttribute) const override;
    // The bound channel back to "m_BlendShapeWeights.Array.data[i]".
    void BoundCurveToPropertyPath(const BoundCurve& bound, std::string& outPath) const override;

    // The CRC-32 of the name's bytes, as meshes store it per channel.
    static uint32_t HashChannelName(const char* name);
};

} // namespace Orvex
