// OrvexEngine/ParticleSystemClass.cpp
#include "OrvexEngine/ParticleSystemClass.h"

#include "OrvexEngine/EngineClassDefinition.h"
#include "OrvexEngine/Interop/ComponentCalls.h"
#include "OrvexEngine/Interop/ParticleSystemCalls.h"
#include "OrvexEngine/Interop/TransformMembers.h"
#include "OrvexEngine/ObjectClass.h"
#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedException.h"
#include "Platform/ManagedRuntime/ManagedImage.h"
#include "Platform/ManagedRuntime/ManagedInternalCallBinding.h"
#include "Platform/ManagedRuntime/ManagedInvoker.h"

namespace Orvex {

namespace {

// Plays, stops and clears particle systems, either one alone or together with those below it in
// the transform hierarchy, and registers the managed ParticleSystem class. The public methods pass
// a per-system internal call to ForEachSystem, which either runs it on this system or first
// gathers a list through GetParticleSystems and CollectChildren. Null objects met on the way raise
// a managed NullReferenceException through this helper, while a child without a particle system is
// just skipped.
[[noreturn]] void RaiseNullDereference() {
    RaiseManagedException(ManagedException::NewCore(kCoreNullReferenceException,
                                                    "Object reference not set to an instance of an object"));
}

} // namespace

void ParticleSystemLayout::SetStartColor(ColorLayout value) {
    static ManagedInternalCallBinding binding(
        "OrvexEngine.ParticleSystem::INTERNAL_set_startColor(OrvexEngine.Color&)");
    // The engine call takes the colour by reference, so it gets the address of this method's own
    // copy, which lives only until the method returns.
    binding.Get<ParticleSystemCalls::INTERNAL_set_startColor>()(this, &value);
}

void ParticleSystemLayout::InternalPlay() {
    static ManagedInternalCallBinding binding("OrvexEngine.ParticleSystem::Internal_Play()");
    binding.Get<ParticleSystemCalls::Internal_Play>()(this);
}

void ParticleSystemLayout::InternalStop() {
    static ManagedInternalCallBinding binding("OrvexEngine.ParticleSystem::Internal_Stop()");
    binding.Get<ParticleSystemCalls::Internal_Stop>()(this);
}

void ParticleSystemLayout::InternalClear() {
    static ManagedInternalCallBinding binding("OrvexEngine.ParticleSystem::Internal_Clear()");
    binding.Get<ParticleSystemCalls::Internal_Clear>()(this);
}

// The operation is a template argument, so Play, Stop and Clear share one walk and cannot drift
// apart in which systems they reach.
template <void (ParticleSystemLayout::*Call)()>
void ParticleSystemLayout::ForEachSystem(bool withChildren) {
    if (!withChildren) {
        (this->*Call)();
        return;
    }
    // GetParticleSystems answers a null root with an empty list, which would turn the call into a
    // silent no-op, so the null case is raised here first.
    if (ObjectComparison::EqualsNull(this))
        RaiseNullDereference();
    // The list is complete before the first call runs, so nothing a call does to the hierarchy
    // changes which systems are visited.
    const std::vector<ParticleSystemLayout*> systems = GetParticleSystems(this);
    for (size_t i = 0; i < systems.size(); ++i) {
        if (systems[i] == nullptr)
            RaiseNullDereference();
        (systems[i]->*Call)();
    }
}

void ParticleSystemLayout::Play(bool withChildren) {
    ForEachSystem<&ParticleSystemLayout::InternalPlay>(withChildren);
}

void ParticleSystemLayout::Stop(bool withChildren) {
    ForEachSystem<&ParticleSystemLayout::InternalStop>(withChildren);
}

void ParticleSystemLayout::Clear(bool withChildren) {
    ForEachSystem<&ParticleSystemLayout::InternalClear>(withChildren);
}

// The root comes first, followed by its descendants depth first, each parent ahead of its own
// children.
std::vector<ParticleSystemLayout*> ParticleSystemLayout::GetParticleSystems(ParticleSystemLayout* root) {
    std::vector<ParticleSystemLayout*> systems;
    if (ObjectComparison::EqualsNull(root))
        return systems;
    systems.push_back(root);
    CollectChildren(root->GetTransform(), systems);
    return systems;
}

// Descends only through children that have a particle system themselves. If A has children B, with
// a system, and C, without one, and C has a child D with a system, starting at A adds B but never
// reaches D.
void ParticleSystemLayout::CollectChildren(EngineObjectLayout* transform,
                                           std::vector<ParticleSystemLayout*>& systems) {
    if (transform == nullptr)
        RaiseNullDereference();
    auto* members = static_cast<TransformMembers*>(transform);
    // The child count is read again on each pass rather than kept from the start.
    for (int32_t i = 0; i < members->GetChildCount(); ++i) {
        auto* child = static_cast<ComponentLayout*>(members->GetChild(i));
        if (child == nullptr)
            RaiseNullDereference();
        GameObjectLayout* gameObject = child->GetGameObject();
        if (gameObject == nullptr)
            RaiseNullDereference();
        auto* system = gameObject->GetComponent<ParticleSystemLayout>();
        // Skipping here also skips the recursion below, which is what cuts off the whole branch.
        if (ObjectComparison::EqualsNull(system))
            continue;
        systems.push_back(system);
        // The child came from GetChild and is itself a transform, which the cast at the top of the
        // next level relies on.
        CollectChildren(child, systems);
    }
}

// Component and Color must be in the image beforehand: one is the base class, the other the
// parameter type of set_startColor.
void DefineParticleSystemClass(ManagedImage& image) {
    using namespace EngineAssemblyDefinition;
    using P = ParticleSystemLayout;
    ManagedClass& system =
        *DefineClass<ParticleSystemLayout>(image, "ParticleSystem", image.FindClass(kNamespace, "Component"));
    ManagedTypeArgument<ParticleSystemLayout>::s_Class = &system;
    const ManagedType* none = GetCoreType(kCoreVoid);
    const ManagedType* boolean = GetCoreType(kCoreBoolean);
    const ManagedType* color = image.FindClass(kNamespace, "Color")->GetType();
        DefineManagedMethod<&P::SetStartColor>(system, "set_startColor", kProperty, none, {color});
    // Play, Stop and Clear are each registered twice under one managed name, without parameters
    // and with a boolean, so the parameter lists must stay different.
    DefineManagedMethod<&P::PlayWithChildren>(system, "Play", kPublicMethod, none, {});
    DefineManagedMethod<&P::Play>(system, "Play", kPublicMethod, none, {boolean});
    DefineManagedMethod<&P::StopWithChildren>(system, "Stop", kPublicMethod, none, {});
    DefineManagedMethod<&P::Stop>(system, "Stop", kPublicMethod, none, {boolean});
    DefineManagedMethod<&P::ClearWithChildren>(system, "Clear", kPublicMethod, none, {});
    DefineManagedMethod<&P::Clear>(system, "Clear", kPublicMethod, none, {boolean});
    // These private entries bind straight to the single-system calls, so invoking them never walks
    // the children.
    DefineManagedMethod<&P::InternalPlay>(system, "Internal_Play", kPrivateMethod, none, {});
    DefineManagedMethod<&P::InternalStop>(system, "Internal_Stop", kPrivateMethod, none, {});
    DefineManagedMethod<&P::InternalClear>(system, "Internal_Clear", kPrivateMethod, none, {});
}

} // namespace Orvex
