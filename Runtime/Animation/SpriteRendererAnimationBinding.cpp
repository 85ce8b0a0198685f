/*
 * Lets object-reference curves read and replace the sprite of a SpriteRenderer, passing it as an
 * instance ID.
 */
#include "Runtime/Animation/SpriteRendererAnimationBinding.h"

#include "Runtime/Graphics/Sprite.h"
#include "Runtime/Renderers/SpriteRenderer.h"

namespace Orvex {

void SpriteRendererAnimationBinding::SetPPtrValue(const BoundCurve& bind, int32_t instanceID) const {
    // The cast is unchecked: bind.targetObject must be a SpriteRenderer.
    static_cast<SpriteRenderer*>(bind.targetObject)->SetSprite(PPtr<Sprite>(instanceID));
}

int32_t SpriteRendererAnimationBinding::GetPPtrValue(const BoundCurve& bind) const {
    return static_cast<const SpriteRenderer*>(bind.targetObject)->GetSpriteReference().GetInstanceID();
}

bool SpriteRendererAnimationBinding::GenerateBinding(const std::string& attribute, bool pptrCurve,
                                                     GenericBinding& outBinding) const {
    if (!pptrCurve || attribute != "m_Sprite")
        return false;
    // One property is supported, so 0 is enough to name it; the caller's other fields stay
    // untouched.
    outBinding.attribute = 0;
    return true;
}

} // namespace Orvex
