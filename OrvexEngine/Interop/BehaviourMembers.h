// OrvexEngine/Interop/BehaviourMembers.h
#pragma once
// The bodies of OrvexEngine.Behaviour's methods: what the engine assembly registers for each, and
// what compiled game code calls directly.
#include "OrvexEngine/Interop/ComponentCalls.h"
#include "OrvexEngine/Interop/EngineValueLayouts.h"
#include "Platform/ManagedRuntime/ManagedInternalCallBinding.h"

namespace Orvex {

struct BehaviourMembers : EngineObjectLayout {
    bool GetEnabled() {
        static ManagedInternalCallBinding binding("OrvexEngine.Behaviour::get_enabled()");
        return binding.Get<BehaviourCalls::get_enabled>()(this);
    }
    void SetEnabled(bool value) {
        static ManagedInternalCallBinding binding("OrvexEngine.Behaviour::set_enabled(System.Boolean)");
        binding.Get<BehaviourCalls::set_enabled>()(this, value);
    }
    bool GetIsActiveAndEnabled() {
        static ManagedInternalCallBinding binding("OrvexEngine.Behaviour::get_isActiveAndEnabled()");
        return binding.Get<BehaviourCalls::get_isActiveAndEnabled>()(this);
    }
};

} // namespace Orvex
