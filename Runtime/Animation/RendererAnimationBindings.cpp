/*
 * Creates the four renderer bindings and enters them in the generic binding cache, each under a
 * class ID and its own binding index. The pointers below own the objects from registration until
 * unregistration, and the cache is handed the same raw pointers. Both entry points must therefore
 * list the same pairs of binding and class.
 */
#include "Runtime/Animation/RendererAnimationBindings.h"

#include "Runtime/Animation/BlendshapePropertyBinding.h"
#include "Runtime/Animation/GenericAnimationBindingCache.h"
#include "Runtime/Animation/RendererAnimationBinding.h"
#include "Runtime/Animation/RendererMaterialAnimationBinding.h"
#include "Runtime/Animation/SpriteRendererAnimationBinding.h"
#include "Runtime/Renderers/Renderer.h"
#include "Runtime/Renderers/SkinnedMeshRenderer.h"
#include "Runtime/Renderers/SpriteRenderer.h"

namespace Orvex {

namespace {

RendererAnimationBinding* g_MaterialSlotBinding = nullptr;
RendererMaterialAnimationBinding* g_MaterialPropertyBinding = nullptr;
BlendshapePropertyBinding* g_BlendshapeBinding = nullptr;
SpriteRendererAnimationBinding* g_SpriteBinding = nullptr;

template <class Binding>
void Register(Binding*& binding, int32_t classID) {
    // The pointer is taken by reference so that the new object is kept in the global; a repeated
    // call finds it there and enters the same object again.
    if (binding == nullptr)
        binding = new Binding();
    GetGenericAnimationBindingCache().RegisterIAnimationBinding(classID, Binding::kBindingIndex, binding);
}

template <class Binding>
void Unregister(Binding*& binding, int32_t classID) {
    GetGenericAnimationBindingCache().RegisterIAnimationBinding(classID, Binding::kBindingIndex, nullptr);
    delete binding;
    // Lets a later registration create a fresh object instead of entering the freed one.
    binding = nullptr;
}

} // namespace

void RegisterRendererAnimationBindings() {
    // This binding and the next share a class ID and are told apart by their binding indices
    // alone.
    Register(g_MaterialSlotBinding, Renderer::kClassID);
    Register(g_MaterialPropertyBinding, Renderer::kClassID);
    Register(g_BlendshapeBinding, SkinnedMeshRenderer::kClassID);
    Register(g_SpriteBinding, SpriteRenderer::kClassID);
}

void UnregisterRendererAnimationBindings() {
    Unregister(g_MaterialSlotBinding, Renderer::kClassID);
    Unregister(g_MaterialPropertyBinding, Renderer::kClassID);
    Unregister(g_BlendshapeBinding, SkinnedMeshRenderer::kClassID);
    Unregister(g_SpriteBinding, SpriteRenderer::kClassID);
}

} // namespace Orvex
