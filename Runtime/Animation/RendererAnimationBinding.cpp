/*
 * Animates the material slots of a renderer through object-reference curves. GenerateBinding
 * parses the slot index out of the attribute text, BindValue carries it into the bound curve, and
 * the getter and setter turn it back into a slot on each call. The index is checked against the
 * material count at that moment and not when bound, so a renderer may lose materials while a curve
 * stays bound.
 */
#include "Runtime/Animation/RendererAnimationBinding.h"

#include "Runtime/Core/Utilities/StringUtility.h"
#include "Runtime/Renderers/Renderer.h"

namespace Orvex {

namespace {

constexpr char kSlotPathPrefix[] = "m_Materials.Array.data[";

// The slot index when it names one of the renderer's materials; -1 otherwise.
int32_t SlotOf(const BoundCurve& bind) {
    const auto& renderer = *static_cast<const Renderer*>(bind.targetObject);
    const int32_t slot = static_cast<int32_t>(bind.boundValue);
    return slot >= 0 && slot < renderer.GetMaterialCount() ? slot : -1;
}

} // namespace

void RendererAnimationBinding::SetPPtrValue(const BoundCurve& bind, int32_t instanceID) const {
    const int32_t slot = SlotOf(bind);
    if (slot >= 0)
        static_cast<Renderer*>(bind.targetObject)->SetMaterial(PPtr<Material>(instanceID), slot);
}

int32_t RendererAnimationBinding::GetPPtrValue(const BoundCurve& bind) const {
    const int32_t slot = SlotOf(bind);
    return slot >= 0 ? static_cast<Renderer*>(bind.targetObject)->GetMaterial(slot).GetInstanceID() : 0;
}

bool RendererAnimationBinding::GenerateBinding(const std::string& attribute, bool pptrCurve,
                                               GenericBinding& outBinding) const {
    const size_t open = attribute.find('[');
    if (attribute.empty() || attribute.find(']') == std::string::npos || open == std::string::npos ||
        !BeginsWith(attribute.c_str(), kSlotPathPrefix))
        return false;
    // The prefix ends in the first bracket, so the number starts right after it:
    // "m_Materials.Array.data[3]" hands over "3]". Of the negative numbers only -1 is refused
    // here; another one, such as -2, survives the casts and is refused by SlotOf.
    const long index = StringToInt(attribute.c_str() + open + 1);
    if (index == -1 || !pptrCurve)
        return false;
    outBinding.attribute = static_cast<uint32_t>(index);
    return true;
}

int32_t RendererAnimationBinding::BindValue(Object&, const GenericBinding& binding, BoundCurve& outBound) const {
    outBound.boundValue = binding.attribute;
    return kMaterialClassID;
}

} // namespace Orvex
