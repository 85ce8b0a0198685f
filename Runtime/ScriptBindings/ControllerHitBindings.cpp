// Runtime/ScriptBindings/ControllerHitBindings.cpp
#include "Runtime/ScriptBindings/ControllerHitBindings.h"

#include "OrvexEngine/Interop/ControllerColliderHitLayout.h"
#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Platform/ManagedRuntime/ManagedDomain.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Platform/ManagedRuntime/ManagedImage.h"
#include "Platform/ManagedRuntime/ManagedRuntime.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/Dynamics/CharacterController.h"
#include "Runtime/ScriptBindings/ScriptBindingConversions.h"

namespace Orvex {
namespace {

using ScriptBindingConversions::ToLayout;
using ScriptBindingConversions::WrapperOf;

// Holds no state between hits; one object of static storage serves them all, and the registry
// keeps its address.
ScriptControllerHitBuilder g_ControllerHitBuilder;

} // namespace

// The class is looked up for each hit and before any allocation, so a missing assembly or class
// costs nothing but the null answer.
ScriptingObject* ScriptControllerHitBuilder::Build(const HitView& view) {
    ManagedImage* image = ManagedRuntime::GetDomain()->OpenAssembly("OrvexEngine.dll");
    ManagedClass* hitClass =
        image != nullptr ? image->FindClass("OrvexEngine", "ControllerColliderHit") : nullptr;
    if (hitClass == nullptr)
        return nullptr;
    auto* hit = static_cast<ControllerColliderHitLayout*>(ManagedHeap::NewObject(hitClass));
    // A failed allocation gives the same null as a missing class, so the caller cannot tell the
    // two apart.
    if (hit == nullptr)
        return nullptr;
    hit->m_Controller = WrapperOf(view.controller);
    hit->m_Collider = WrapperOf(view.collider);
    // The vectors are copied into the object's own fields, so the script may keep the hit after
    // the view is gone.
    hit->m_Point = ToLayout(view.point);
    hit->m_Normal = ToLayout(view.normal);
    hit->m_MoveDirection = ToLayout(view.moveDirection);
    hit->m_MoveLength = view.moveLength;
    // Not taken from the view: each hit starts with m_Push at 0.
    hit->m_Push = 0;
    return AsScripting(hit);
}

void InstallControllerHitScriptBuilder() {
    InstallModuleInterface<ControllerHitScriptBuilder>(&g_ControllerHitBuilder);
}

} // namespace Orvex
