// OrvexEngine/RendererClass.cpp
#include "OrvexEngine/RendererClass.h"

#include "OrvexEngine/EngineClassDefinition.h"
#include "OrvexEngine/Interop/RendererCalls.h"
#include "Platform/ManagedRuntime/ManagedArray.h"
#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedImage.h"
#include "Platform/ManagedRuntime/ManagedInternalCallBinding.h"
#include "Platform/ManagedRuntime/ManagedInvoker.h"

namespace Orvex {

// Forwards every renderer member to one internal call and registers those members on the managed
// class. Each method keeps its own static binding, created on its first call and reused for all
// renderers, and passes the object itself as the first argument. Nothing is cached or checked on
// this side, so results and arguments cross unchanged.
void RendererLayout::SetEnabled(bool value) {
    static ManagedInternalCallBinding binding("OrvexEngine.Renderer::set_enabled(System.Boolean)");
    binding.Get<RendererCalls::set_enabled>()(this, value);
}

EngineObjectLayout* RendererLayout::GetMaterial() {
    static ManagedInternalCallBinding binding("OrvexEngine.Renderer::get_material()");
    return binding.Get<RendererCalls::get_material>()(this);
}

void RendererLayout::SetMaterial(EngineObjectLayout* material) {
    static ManagedInternalCallBinding binding("OrvexEngine.Renderer::set_material(OrvexEngine.Material)");
    binding.Get<RendererCalls::set_material>()(this, material);
}

EngineObjectLayout* RendererLayout::GetSharedMaterial() {
    // The function type below is the one used for the other material getter, as both take a
    // renderer and return one object. This text alone decides which engine call runs, so copying a
    // method without changing it would read the wrong property.
    static ManagedInternalCallBinding binding("OrvexEngine.Renderer::get_sharedMaterial()");
    return binding.Get<RendererCalls::get_material>()(this);
}

void RendererLayout::SetSharedMaterials(ManagedArray* materials) {
    static ManagedInternalCallBinding binding(
        "OrvexEngine.Renderer::set_sharedMaterials(OrvexEngine.Material[])");
    // The array reference goes through as it is, null included; the elements are not inspected
    // here.
    binding.Get<RendererCalls::set_materials>()(this, materials);
}

ManagedArray* RendererLayout::GetMaterials() {
    static ManagedInternalCallBinding binding("OrvexEngine.Renderer::get_materials()");
    return binding.Get<RendererCalls::get_materials>()(this);
}

bool RendererLayout::GetIsVisible() {
    static ManagedInternalCallBinding binding("OrvexEngine.Renderer::get_isVisible()");
    // A type shared by shape: any getter that returns a flag can use it, with the binding text
    // naming the property.
    return binding.Get<RendererCalls::get_bool>()(this);
}

int32_t RendererLayout::GetSortingLayerID() {
    static ManagedInternalCallBinding binding("OrvexEngine.Renderer::get_sortingLayerID()");
    // The same integer getter type serves the sorting order below; only the binding texts differ.
    return binding.Get<RendererCalls::get_int>()(this);
}

int32_t RendererLayout::GetSortingOrder() {
    static ManagedInternalCallBinding binding("OrvexEngine.Renderer::get_sortingOrder()");
    return binding.Get<RendererCalls::get_int>()(this);
}

void DefineRendererClasses(ManagedImage& image) {
    using namespace EngineAssemblyDefinition;
    using R = RendererLayout;
    // Component has to be in the image already, since it becomes the base class. The reference is
    // kept because the members and the derived class below attach to it.
    ManagedClass& renderer =
        *DefineClass<EngineObjectLayout>(image, "Renderer", image.FindClass(kNamespace, "Component"));
    // Gets no members of its own here; it takes those of its base.
    DefineClass<EngineObjectLayout>(image, "MeshRenderer", &renderer);
    const ManagedType* none = GetCoreType(kCoreVoid);
    const ManagedType* int32 = GetCoreType(kCoreInt32);
    ManagedClass* materialClass = image.FindClass(kNamespace, "Material");
    const ManagedType* material = materialClass->GetType();
    // The one-dimensional array type, used by the plural material members, while the
    // single-material ones use the element type.
    const ManagedType* materials = materialClass->GetArrayClass(1)->GetType();
    // Setters are registered with no return type and one parameter, getters with an empty
    // parameter list. The accessor names carry the set_ and get_ prefixes that managed properties
    // use.
    DefineManagedMethod<&R::SetEnabled>(renderer, "set_enabled", kProperty, none,
                                        {GetCoreType(kCoreBoolean)});
    DefineManagedMethod<&R::GetMaterial>(renderer, "get_material", kProperty, material, {});
    DefineManagedMethod<&R::SetMaterial>(renderer, "set_material", kProperty, none, {material});
    DefineManagedMethod<&R::GetSharedMaterial>(renderer, "get_sharedMaterial", kProperty, material, {});
    DefineManagedMethod<&R::SetSharedMaterials>(renderer, "set_sharedMaterials", kProperty, none,
                                                {materials});
    DefineManagedMethod<&R::GetMaterials>(renderer, "get_materials", kProperty, materials, {});
    // Visibility and the two sorting values below are registered with getters only, so managed
    // code cannot assign them through this class definition.
    DefineManagedMethod<&R::GetIsVisible>(renderer, "get_isVisible", kProperty, GetCoreType(kCoreBoolean),
                                          {});
    DefineManagedMethod<&R::GetSortingLayerID>(renderer, "get_sortingLayerID", kProperty, int32, {});
    DefineManagedMethod<&R::GetSortingOrder>(renderer, "get_sortingOrder", kProperty, int32, {});
}

} // namespace Orvex
