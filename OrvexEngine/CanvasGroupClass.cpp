// OrvexEngine/CanvasGroupClass.cpp
#include "OrvexEngine/CanvasGroupClass.h"

#include "OrvexEngine/EngineClassDefinition.h"
#include "OrvexEngine/Interop/CanvasGroupCalls.h"
#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedImage.h"
#include "Platform/ManagedRuntime/ManagedInternalCallBinding.h"
#include "Platform/ManagedRuntime/ManagedInvoker.h"

namespace Orvex {

// Publishes CanvasGroup to scripts together with ICanvasRaycastFilter, the interface through which
// a component can accept or refuse a raycast hit. The three flags are read from the engine on each
// call and nothing is cached here, so the filter's answer follows the current blocksRaycasts
// value. DefineCanvasGroupClass creates the interface before the class, because the class
// implements it and overrides its method.
bool CanvasGroupLayout::GetInteractable() {
    static ManagedInternalCallBinding binding("OrvexEngine.CanvasGroup::get_interactable()");
    return binding.Get<CanvasGroupCalls::get_flag>()(this);
}

bool CanvasGroupLayout::GetBlocksRaycasts() {
    static ManagedInternalCallBinding binding("OrvexEngine.CanvasGroup::get_blocksRaycasts()");
    return binding.Get<CanvasGroupCalls::get_flag>()(this);
}

bool CanvasGroupLayout::GetIgnoreParentGroups() {
    static ManagedInternalCallBinding binding("OrvexEngine.CanvasGroup::get_ignoreParentGroups()");
    return binding.Get<CanvasGroupCalls::get_flag>()(this);
}

// The parameters are unnamed because the answer is the same for every point and camera; they
// remain in the signature to match the interface method.
bool CanvasGroupLayout::IsRaycastLocationValid(Vector2Layout, EngineObjectLayout*) {
    return GetBlocksRaycasts();
}

void DefineCanvasGroupClass(ManagedImage& image) {
    using namespace EngineAssemblyDefinition;
    using G = CanvasGroupLayout;
    const ManagedType* boolean = GetCoreType(kCoreBoolean);
    const ManagedType* point = image.FindClass(kNamespace, "Vector2")->GetType();
    const ManagedType* camera = image.FindClass(kNamespace, "Camera")->GetType();
    // The hit filter a graphic asks of every component on its object and above it; the UI
    // library's own filters implement it too.
    ManagedClass* filter = image.DefineInterface(kNamespace, "ICanvasRaycastFilter", kPublicClass);
    // Kept so that the group's own method can be linked to this interface slot below.
    const ManagedMethod* filterCheck =
        filter->AddMethod("IsRaycastLocationValid", kPublicMethod | kManagedMethodVirtual | kManagedMethodAbstract,
                          boolean, nullptr, {point, camera});
    ManagedClass& group =
        *DefineClass<EngineObjectLayout>(image, "CanvasGroup", image.FindClass(kNamespace, "Behaviour"));
    group.AddInterface(filter);
    DefineManagedMethod<&G::GetInteractable>(group, "get_interactable", kProperty, boolean, {});
    DefineManagedMethod<&G::GetBlocksRaycasts>(group, "get_blocksRaycasts", kProperty, boolean, {});
    DefineManagedMethod<&G::GetIgnoreParentGroups>(group, "get_ignoreParentGroups", kProperty, boolean, {});
    // Has the same parameter and return types as the interface method. SetOverridden connects the
    // two, so a call made through ICanvasRaycastFilter arrives at the group's implementation.
    DefineManagedMethod<&G::IsRaycastLocationValid>(group, "IsRaycastLocationValid",
                                                    kPublicMethod | kManagedMethodVirtual, boolean, {point, camera})
        ->SetOverridden(filterCheck);
}

} // namespace Orvex
