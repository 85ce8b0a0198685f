// OrvexEngine/SpriteRendererClass.cpp
#include "OrvexEngine/SpriteRendererClass.h"

#include "OrvexEngine/EngineClassDefinition.h"
#include "OrvexEngine/Interop/SpriteRendererCalls.h"
#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedImage.h"
#include "Platform/ManagedRuntime/ManagedInternalCallBinding.h"
#include "Platform/ManagedRuntime/ManagedInvoker.h"

namespace Orvex {

void SpriteRendererLayout::SetSprite(EngineObjectLayout* sprite) {
    static ManagedInternalCallBinding binding("OrvexEngine.SpriteRenderer::SetSprite_INTERNAL(OrvexEngine.Sprite)");
    binding.Get<SpriteRendererCalls::SetSprite_INTERNAL>()(this, sprite);
}

void DefineSpriteRendererClass(ManagedImage& image) {
    using namespace EngineAssemblyDefinition;
    ManagedClass& spriteRenderer =
        *DefineClass<EngineObjectLayout>(image, "SpriteRenderer", image.FindClass(kNamespace, "Renderer"));
    DefineManagedMethod<&SpriteRendererLayout::SetSprite>(spriteRenderer, "set_sprite", kProperty,
                                                          GetCoreType(kCoreVoid),
                                                          {image.FindClass(kNamespace, "Sprite")->GetType()});
}

} // namespace Orvex
