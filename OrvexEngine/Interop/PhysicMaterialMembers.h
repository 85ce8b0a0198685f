// OrvexEngine/Interop/PhysicMaterialMembers.h
#pragma once
// The bodies of OrvexEngine.PhysicMaterial's methods: what the engine assembly registers for each,
// and what compiled game code calls directly.
#include "OrvexEngine/Interop/PhysicMaterialCalls.h"
#include "Platform/ManagedRuntime/ManagedInternalCallBinding.h"

#include <cstdint>

namespace Orvex {

// Forwards reads and writes of a physics material's friction, bounciness and combine modes to
// engine internal calls. The struct adds no instance field to EngineObjectLayout, so no setting is
// cached here: a getter asks the engine again on each call. Each method keeps its binding in a
// function-local static, built from the call's full signature text on first use and shared by all
// materials after that, and passes this as the call's first argument.
struct PhysicMaterialMembers : EngineObjectLayout {
    // OrvexEngine.PhysicMaterialCombine.
    static constexpr int32_t kAverage = 0;
    static constexpr int32_t kMultiply = 1;
    static constexpr int32_t kMinimum = 2;
    static constexpr int32_t kMaximum = 3;

    // The type given to Get sets the C++ signature of the call, while the text names the managed
    // method. The compiler doesn't check one against the other, so change both together.
    float GetDynamicFriction() {
        static ManagedInternalCallBinding binding("OrvexEngine.PhysicMaterial::get_dynamicFriction()");
        return binding.Get<PhysicMaterialCalls::get_dynamicFriction>()(this);
    }
    // The value goes on unchanged; no range is enforced at this level, here or in the other
    // setters.
    void SetDynamicFriction(float value) {
        static ManagedInternalCallBinding binding(
            "OrvexEngine.PhysicMaterial::set_dynamicFriction(System.Single)");
        binding.Get<PhysicMaterialCalls::set_dynamicFriction>()(this, value);
    }
    void SetStaticFriction(float value) {
        static ManagedInternalCallBinding binding(
            "OrvexEngine.PhysicMaterial::set_staticFriction(System.Single)");
        binding.Get<PhysicMaterialCalls::set_staticFriction>()(this, value);
    }
    void SetBounciness(float value) {
        static ManagedInternalCallBinding binding(
            "OrvexEngine.PhysicMaterial::set_bounciness(System.Single)");
        binding.Get<PhysicMaterialCalls::set_bounciness>()(this, value);
    }
    float GetDynamicFriction2() {
        static ManagedInternalCallBinding binding("OrvexEngine.PhysicMaterial::get_dynamicFriction2()");
        return binding.Get<PhysicMaterialCalls::get_dynamicFriction2>()(this);
    }
    void SetDynamicFriction2(float value) {
        static ManagedInternalCallBinding binding(
            "OrvexEngine.PhysicMaterial::set_dynamicFriction2(System.Single)");
        binding.Get<PhysicMaterialCalls::set_dynamicFriction2>()(this, value);
    }
    void SetStaticFriction2(float value) {
        static ManagedInternalCallBinding binding(
            "OrvexEngine.PhysicMaterial::set_staticFriction2(System.Single)");
        binding.Get<PhysicMaterialCalls::set_staticFriction2>()(this, value);
    }
    // Takes the mode as a plain int32_t, one of the four constants above. Their order is not by
    // strength: 1 is multiply, 2 is minimum and 3 is maximum.
    void SetFrictionCombine(int32_t mode) {
        static ManagedInternalCallBinding binding(
            "OrvexEngine.PhysicMaterial::set_frictionCombine(OrvexEngine.PhysicMaterialCombine)");
        binding.Get<PhysicMaterialCalls::set_frictionCombine>()(this, mode);
    }
    void SetBounceCombine(int32_t mode) {
        static ManagedInternalCallBinding binding(
            "OrvexEngine.PhysicMaterial::set_bounceCombine(OrvexEngine.PhysicMaterialCombine)");
        binding.Get<PhysicMaterialCalls::set_bounceCombine>()(this, mode);
    }
};

} // namespace Orvex
