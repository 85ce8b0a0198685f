// Runtime/ScriptBindings/SpriteRendererBindings.cpp
#include "Runtime/ScriptBindings/SpriteRendererBindings.h"

#include "OrvexEngine/Interop/SpriteRendererCalls.h"
#include "Runtime/Graphics/Sprite.h"
#include "Runtime/Managed/InternalCalls.h"
#include "Runtime/Managed/ScriptingObjectBinding.h"
#include "Runtime/Managed/ScriptingWrappers.h"
#include "Runtime/Renderers/SpriteRenderer.h"
#include "Runtime/ScriptBindings/ScriptBindingHandles.h"

namespace Orvex {
namespace {

// A null sprite is the reference 0, without a null error.
void SpriteRenderer_SetSprite_INTERNAL(EngineObjectLayout* self, EngineObjectLayout* sprite) {
    // The renderer itself is mandatory: a self that fails the check raises before the sprite
    // argument is looked at.
    auto& renderer = *static_cast<SpriteRenderer*>(
        SelfCheck<SpriteRenderer::kClassID, SelfCheckFailure::kRaise>(AsScripting(self)));
    // The class is asked for here, so an object that does not convert to a Sprite comes back null
    // and clears the reference.
    const Object* target = ScriptingObjectToObject(AsScripting(sprite), Sprite::kClassID);
    // The renderer is given an instance ID wrapped in a PPtr, not the native pointer found above.
    renderer.SetSprite(PPtr<Sprite>(target != nullptr ? target->GetInstanceID() : 0));
}

} // namespace

void RegisterSpriteRendererInternalCalls() {
    RegisterInternalCall<SpriteRendererCalls::SetSprite_INTERNAL>("OrvexEngine.SpriteRenderer::SetSprite_INTERNAL",
                                                                  &SpriteRenderer_SetSprite_INTERNAL);
}

// The key is the class name without its OrvexEngine namespace.
void InstallSpriteRendererInternalCalls() {
    SetInternalCallClassRegistration("SpriteRenderer", &RegisterSpriteRendererInternalCalls);
}

} // namespace Orvex
