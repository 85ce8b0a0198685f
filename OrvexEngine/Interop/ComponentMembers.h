// OrvexEngine/Interop/ComponentMembers.h
#pragma once
// The bodies of OrvexEngine.Component's methods beside ComponentLayout's searches: what the engine
// assembly registers for each, and what compiled game code calls directly.
#include "OrvexEngine/ComponentClass.h"
#include "OrvexEngine/Interop/ComponentCalls.h"
#include "OrvexEngine/Interop/GameObjectCalls.h"
#include "Platform/ManagedRuntime/ManagedInternalCallBinding.h"

#include <cstddef>
#include <cstdint>

namespace Orvex {

// Carries a component's tag, message and shortcut methods over to the engine's internal calls.
// Each method that makes a call keeps its binding in a function-local static, constructed on first
// use and shared by all components, and passes this as self. The shorter message forms fill in the
// missing arguments and go through the WithOptions forms, so each message call has a single
// binding.
struct ComponentMembers : ComponentLayout {
    // Each Row used is a separate instantiation with its own static binding, so shortcuts never
    // share one. Row must be a valid index into kComponentShortcuts, whose entry supplies the
    // signature; the function type is the same for every row.
    template <size_t Row>
    EngineObjectLayout* GetShortcut() {
        static ManagedInternalCallBinding call(kComponentShortcuts[Row].componentSignature);
        return call.Get<GameObjectCalls::GetShortcut>()(this);
    }

    ManagedString* GetTag() {
        static ManagedInternalCallBinding binding("OrvexEngine.Component::get_tag()");
        return binding.Get<ComponentCalls::get_tag>()(this);
    }
    void SetTag(ManagedString* tag) {
        static ManagedInternalCallBinding binding("OrvexEngine.Component::set_tag(System.String)");
        binding.Get<ComponentCalls::set_tag>()(this, tag);
    }
    bool CompareTag(ManagedString* tag) {
        static ManagedInternalCallBinding binding("OrvexEngine.Component::CompareTag(System.String)");
        return binding.Get<ComponentCalls::CompareTag>()(this, tag);
    }

    void SendMessageWithOptions(ManagedString* methodName, ManagedObject* value, int32_t options) {
        static ManagedInternalCallBinding binding(
            "OrvexEngine.Component::SendMessage(System.String,System.Object,OrvexEngine.SendMessageOptions)");
        binding.Get<ComponentCalls::SendMessage>()(this, methodName, value, options);
    }
    void SendMessage(ManagedString* methodName) {
        // Without options from the caller, this form sends no value and passes kRequireReceiver.
        SendMessageWithOptions(methodName, nullptr, kRequireReceiver);
    }
    void BroadcastMessageWithOptions(ManagedString* methodName, ManagedObject* parameter, int32_t options) {
        static ManagedInternalCallBinding binding("OrvexEngine.Component::BroadcastMessage(System.String,"
                                                  "System.Object,OrvexEngine.SendMessageOptions)");
        binding.Get<ComponentCalls::BroadcastMessage>()(this, methodName, parameter, options);
    }
    void BroadcastMessage(ManagedString* methodName, int32_t options) {
        // Unlike the short SendMessage, this form leaves the options to the caller and fixes only
        // the parameter, as null.
        BroadcastMessageWithOptions(methodName, nullptr, options);
    }
};

} // namespace Orvex
