// Runtime/ScriptBindings/RendererBindings.cpp
#include "Runtime/ScriptBindings/RendererBindings.h"

#include "OrvexEngine/Interop/RendererCalls.h"
#include "Runtime/Managed/InternalCalls.h"
#include "Runtime/Managed/ScriptingManager.h"
#include "Runtime/Managed/ScriptingObjectBinding.h"
#include "Runtime/Managed/ScriptingWrappers.h"
#include "Runtime/Renderers/Renderer.h"
#include "Runtime/ScriptBindings/ScriptBindingConversions.h"
#include "Runtime/Shaders/Material.h"

namespace Orvex {
namespace {

using ScriptBindingConversions::WrapperOf;

// Every call in this group goes through here first. SelfCheck raises for a missing renderer, so
// the dereference relies on control not coming back from a failed check.
Renderer& RequireRenderer(EngineObjectLayout* self) {
    return *static_cast<Renderer*>(
        SelfCheck<Renderer::kClassID, SelfCheckFailure::kRaise>(AsScripting(self)));
}

// None for a null or destroyed material.
PPtr<Material> ReferenceTo(ScriptingObject* wrapper) {
    // The reference is built from the instance id, not from the pointer. Id 0 stands for no
    // material, so scripts can clear a slot by assigning null.
    Object* material = ScriptingObjectToObject(wrapper, Material::kClassID);
    return PPtr<Material>(material != nullptr ? material->GetInstanceID() : 0);
}

void Renderer_set_enabled(EngineObjectLayout* self, bool value) {
    RequireRenderer(self).SetEnabled(value);
}

// Asks the renderer for an instantiated material in slot 0, which the renderer also assigns to
// itself. A read from script can therefore change the renderer, unlike get_sharedMaterial, which
// only looks at the slot.
EngineObjectLayout* Renderer_get_material(EngineObjectLayout* self) {
    return WrapperOf(RequireRenderer(self).GetAndAssignInstantiatedMaterial(0));
}

void Renderer_set_material(EngineObjectLayout* self, EngineObjectLayout* material) {
    Renderer& renderer = RequireRenderer(self);
    // Slot 0 must exist before it is written, so an empty renderer grows to one slot. A renderer
    // with three materials keeps its count, and only the first is replaced.
    if (renderer.GetMaterialCount() == 0)
        renderer.SetMaterialCount(1);
    renderer.SetMaterial(ReferenceTo(AsScripting(material)), 0);
}

EngineObjectLayout* Renderer_get_sharedMaterial(EngineObjectLayout* self) {
    Renderer& renderer = RequireRenderer(self);
    // Without this test the read of slot 0 below would go past the end of an empty material list;
    // scripts get null instead.
    if (renderer.GetMaterialCount() == 0)
        return nullptr;
    // The slot holds a reference by instance id, which has to be resolved to an object before a
    // wrapper can be found for it. No instance is made.
    return WrapperOf(PPtr<Material>::Resolve(renderer.GetMaterial(0).GetInstanceID()));
}

void Renderer_set_sharedMaterials(EngineObjectLayout* self, ManagedArray* materials) {
    Renderer& renderer = RequireRenderer(self);
    auto* array = reinterpret_cast<ScriptingArray*>(materials);
    // A null array counts as length 0, so assigning null removes all materials from the renderer
    // instead of raising.
    const int32_t count = array != nullptr ? ScriptingArrayGetLength(array) : 0;
    // The count is set before the loop so that each index written below has a slot. Going from
    // four materials to an array of two leaves slots 0 and 1, and both are then overwritten.
    renderer.SetMaterialCount(count);
    for (int32_t index = 0; index < count; ++index) {
        auto* element =
            reinterpret_cast<ScriptingObject*>(ScriptingArrayGetInt(array, static_cast<size_t>(index)));
        // A null or destroyed element still takes up its slot, as an empty reference, so the later
        // materials keep their indices.
        renderer.SetMaterial(ReferenceTo(element), index);
    }
}

// Like get_material, but for every slot: the returned array has one instantiated material per
// slot, in slot order, and the renderer is left using those instances.
ManagedArray* Renderer_get_materials(EngineObjectLayout* self) {
    Renderer& renderer = RequireRenderer(self);
    const int32_t count = renderer.GetMaterialCount();
    ScriptingArray* copies =
        ScriptingArrayNew(GetScriptingManagerPtr()->ClassIDToScriptingClass(Material::kClassID), count);
    // The null test on the array comes first in the condition, so when the array could not be
    // created no material is instantiated and the call answers null.
    for (int32_t index = 0; copies != nullptr && index < count; ++index)
        ScriptingArraySetObject(copies, static_cast<size_t>(index),
                                GetOrCreateScriptingObject(renderer.GetAndAssignInstantiatedMaterial(index)));
    return reinterpret_cast<ManagedArray*>(copies);
}

bool Renderer_get_isVisible(EngineObjectLayout* self) {
    return RequireRenderer(self).GetIsVisible();
}

int32_t Renderer_get_sortingLayerID(EngineObjectLayout* self) {
    return static_cast<int32_t>(RequireRenderer(self).GetSortingLayerID());
}

int32_t Renderer_get_sortingOrder(EngineObjectLayout* self) {
    return RequireRenderer(self).GetSortingOrder();
}

} // namespace

void RegisterRendererInternalCalls() {
    using C = RendererCalls;
    RegisterInternalCall<C::set_enabled>("OrvexEngine.Renderer::set_enabled", &Renderer_set_enabled);
    RegisterInternalCall<C::get_material>("OrvexEngine.Renderer::get_material", &Renderer_get_material);
    RegisterInternalCall<C::set_material>("OrvexEngine.Renderer::set_material", &Renderer_set_material);
    // The template argument here is get_material although the call is get_sharedMaterial: calls of
    // the same shape share one entry, as get_int does for both sorting calls below. Only the name
    // string tells them apart, so it must be exact.
    RegisterInternalCall<C::get_material>("OrvexEngine.Renderer::get_sharedMaterial",
                                          &Renderer_get_sharedMaterial);
    RegisterInternalCall<C::set_materials>("OrvexEngine.Renderer::set_sharedMaterials",
                                           &Renderer_set_sharedMaterials);
    RegisterInternalCall<C::get_materials>("OrvexEngine.Renderer::get_materials", &Renderer_get_materials);
    RegisterInternalCall<C::get_bool>("OrvexEngine.Renderer::get_isVisible", &Renderer_get_isVisible);
    RegisterInternalCall<C::get_int>("OrvexEngine.Renderer::get_sortingLayerID",
                                     &Renderer_get_sortingLayerID);
    RegisterInternalCall<C::get_int>("OrvexEngine.Renderer::get_sortingOrder", &Renderer_get_sortingOrder);
}

void InstallRendererInternalCalls() {
    SetInternalCallClassRegistration("Renderer", &RegisterRendererInternalCalls);
}

} // namespace Orvex
