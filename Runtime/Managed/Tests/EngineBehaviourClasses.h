// Runtime/Managed/Tests/EngineBehaviourClasses.h
#pragma once
// The engine classes a script component derives from (Object, Component, Behaviour, ScriptBehaviour)
// and ScriptableObject, as test and benchmark engine images define them over one C++ layout.
#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedImage.h"
#include "Platform/ManagedRuntime/ManagedMetadataFlags.h"

namespace Orvex {

struct EngineBehaviourClasses {
    ManagedClass* object;
    ManagedClass* scriptBehaviour;
    ManagedClass* scriptableObject;
};

// All public and laid out as Layout, in the engine's namespace, parents first.
template <class Layout>
EngineBehaviourClasses DefineEngineBehaviourClasses(ManagedImage& image) {
    constexpr const char* kNamespace = "OrvexEngine";
    ManagedClass* object =
        image.DefineClass<Layout>(kNamespace, "Object", GetCoreClass(kCoreObject), kManagedTypePublic);
    ManagedClass* component = image.DefineClass<Layout>(kNamespace, "Component", object, kManagedTypePublic);
    ManagedClass* behaviour =
        image.DefineClass<Layout>(kNamespace, "Behaviour", component, kManagedTypePublic);
    ManagedClass* scriptBehaviour =
        image.DefineClass<Layout>(kNamespace, "ScriptBehaviour", behaviour, kManagedTypePublic);
    ManagedClass* scriptableObject =
        image.DefineClass<Layout>(kNamespace, "ScriptableObject", object, kManagedTypePublic);
    return {object, scriptBehaviour, scriptableObject};
}

// The private fields through which the engine reaches an engine object's native counterpart, for
// images whose code reads them; Layout has m_InstanceID and m_CachedPtr.
template <class Layout>
void AddEngineObjectFields(ManagedClass& object) {
    object.AddField("m_InstanceID", &Layout::m_InstanceID, GetCoreType(kCoreInt32), kManagedFieldPrivate);
    object.AddField("m_CachedPtr", &Layout::m_CachedPtr, GetCoreType(kCoreIntPtr), kManagedFieldPrivate);
}

} // namespace Orvex
