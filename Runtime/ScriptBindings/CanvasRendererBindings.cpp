// Runtime/ScriptBindings/CanvasRendererBindings.cpp
#include "Runtime/ScriptBindings/CanvasRendererBindings.h"

#include "OrvexEngine/Interop/CanvasRendererCalls.h"
#include "Platform/ManagedRuntime/ManagedArray.h"
#include "Platform/ManagedRuntime/ManagedList.h"
#include "Runtime/Managed/InternalCalls.h"
#include "Runtime/ScriptBindings/ScriptBindingConversions.h"
#include "Runtime/UI/CanvasRenderer.h"

#include <algorithm>

namespace Orvex {
namespace {

using UI::CanvasRenderer;

// The check against CanvasRenderer's class ID is what makes the cast valid, and raising on failure
// is what makes the dereference valid.
CanvasRenderer& RequireRenderer(EngineObjectLayout* self) {
    return *static_cast<CanvasRenderer*>(
        SelfCheck<CanvasRenderer::kClassID, SelfCheckFailure::kRaise>(AsScripting(self)));
}

// 0 for null or an object that is gone.
int32_t InstanceIDOf(EngineObjectLayout* wrapper) {
    // The null test comes first, so a script's null never reaches the conversion; an object that
    // is gone shows up as a null result from it.
    const Object* object = wrapper != nullptr ? ScriptingObjectToObject(AsScripting(wrapper), 0) : nullptr;
    return object != nullptr ? object->GetInstanceID() : 0;
}

// The colour arrives through a pointer and is rebuilt component by component as the native type,
// while GetColor below returns its layout by value. The two directions therefore have different
// signatures.
void CanvasRenderer_INTERNAL_CALL_SetColor(EngineObjectLayout* self, const ColorLayout* color) {
    RequireRenderer(self).SetColor(ColorRGBAf(color->r, color->g, color->b, color->a));
}

// The reference points into the renderer; the braces copy r, g, b and a out in the layout's field
// order, so the script gets a snapshot and not a live view.
ColorLayout CanvasRenderer_GetColor(EngineObjectLayout* self) {
    const ColorRGBAf& color = RequireRenderer(self).GetColor();
    return {color.r, color.g, color.b, color.a};
}

void CanvasRenderer_set_isMask(EngineObjectLayout* self, bool value) {
    RequireRenderer(self).SetIsMask(value);
}

// Only self is checked with a raise. Material and texture travel as instance IDs, so passing null
// for either is allowed and reaches the renderer as 0.
void CanvasRenderer_SetMaterial(EngineObjectLayout* self, EngineObjectLayout* material, EngineObjectLayout* texture) {
    RequireRenderer(self).SetMaterial(InstanceIDOf(material), InstanceIDOf(texture));
}

// Gives the address of the first element inside the managed array, not a copy. Later records are
// reached by stepping sizeof(UIVertex), so UIVertex must match the managed vertex struct byte for
// byte. The pointer says nothing about length; callers pass a bounded count with it.
const UIVertex* RecordsOf(ManagedArray* items) {
    return items != nullptr ? static_cast<const UIVertex*>(ManagedArrayElementAddress(items, 0, sizeof(UIVertex)))
                            : nullptr;
}

// A null list clears the vertices; the list's size is bounded by its item array.
void CanvasRenderer_SetVerticesInternal(EngineObjectLayout* self, ManagedObject* vertices) {
    // Resolved before the list is looked at, so a destroyed renderer raises even when the call
    // would only clear the vertices.
    CanvasRenderer& renderer = RequireRenderer(self);
    const auto* list = static_cast<const ManagedList*>(vertices);
    // A list can exist without an item array; it is treated like a null list, which keeps the
    // length read below from touching a null array.
    if (list == nullptr || list->m_Items == nullptr) {
        renderer.SetVertices(nullptr, 0);
        return;
    }
    // A list's item array is usually longer than the list, so the length alone would hand over
    // unused slots. With m_Size 4 over 16 items the count is 4; if m_Size said 20 over the same
    // array, the count would stop at 16.
    const int32_t count = std::min(list->m_Size, static_cast<int32_t>(ManagedArrayGetLength(list->m_Items)));
    renderer.SetVertices(RecordsOf(list->m_Items), count);
}

// The array form takes the count from the script, so a large reused buffer can be passed with only
// its first size records in use.
void CanvasRenderer_SetVerticesInternalArray(EngineObjectLayout* self, ManagedArray* vertices, int32_t size) {
    CanvasRenderer& renderer = RequireRenderer(self);
    // A null array counts as length 0, which matches the null pointer RecordsOf gives for it.
    const int32_t length = vertices != nullptr ? static_cast<int32_t>(ManagedArrayGetLength(vertices)) : 0;
    // Size 6 with a 4-element array sends 4 records; size 6 with a null array sends a null pointer
    // and 0.
    renderer.SetVertices(RecordsOf(vertices), std::min(size, length));
}

void CanvasRenderer_Clear(EngineObjectLayout* self) {
    RequireRenderer(self).Clear();
}

int32_t CanvasRenderer_get_absoluteDepth(EngineObjectLayout* self) {
    return RequireRenderer(self).GetAbsoluteDepth();
}

} // namespace

// Most entries here have a signature type of their own in CanvasRendererCalls, named after the
// call; a changed parameter list has to be changed there and in the body together.
void RegisterCanvasRendererInternalCalls() {
    using C = CanvasRendererCalls;
    RegisterInternalCall<C::INTERNAL_CALL_SetColor>("OrvexEngine.CanvasRenderer::INTERNAL_CALL_SetColor",
                                                    &CanvasRenderer_INTERNAL_CALL_SetColor);
    RegisterInternalCall<C::GetColor>("OrvexEngine.CanvasRenderer::GetColor", &CanvasRenderer_GetColor);
    RegisterInternalCall<C::set_isMask>("OrvexEngine.CanvasRenderer::set_isMask", &CanvasRenderer_set_isMask);
    RegisterInternalCall<C::SetMaterial>("OrvexEngine.CanvasRenderer::SetMaterial", &CanvasRenderer_SetMaterial);
    RegisterInternalCall<C::SetVerticesInternal>("OrvexEngine.CanvasRenderer::SetVerticesInternal",
                                                 &CanvasRenderer_SetVerticesInternal);
    RegisterInternalCall<C::SetVerticesInternalArray>("OrvexEngine.CanvasRenderer::SetVerticesInternalArray",
                                                      &CanvasRenderer_SetVerticesInternalArray);
    RegisterInternalCall<C::Clear>("OrvexEngine.CanvasRenderer::Clear", &CanvasRenderer_Clear);
    RegisterInternalCall<C::get_absoluteDepth>("OrvexEngine.CanvasRenderer::get_absoluteDepth",
                                               &CanvasRenderer_get_absoluteDepth);
}

// Only the function pointer is stored under the class name; the entries are made when it is
// called.
void InstallCanvasRendererInternalCalls() {
    SetInternalCallClassRegistration("CanvasRenderer", &RegisterCanvasRendererInternalCalls);
}

} // namespace Orvex
