// OrvexEngine/Interop/RandomMembers.h
#pragma once
// The bodies of OrvexEngine.Random's methods: what the engine assembly registers for each, and what
// compiled game code calls directly.
#include "OrvexEngine/Interop/MathfCalls.h"
#include "Platform/ManagedRuntime/ManagedInternalCallBinding.h"

#include <cstdint>

namespace Orvex {

struct RandomMembers {
    static float GetValue() {
        static ManagedInternalCallBinding binding("OrvexEngine.Random::get_value()");
        return binding.Get<RandomCalls::get_value>()();
    }

    static float RangeFloat(float min, float max) {
        static ManagedInternalCallBinding binding("OrvexEngine.Random::Range(System.Single,System.Single)");
        return binding.Get<RandomCalls::Range>()(min, max);
    }

    static int32_t RandomRangeInt(int32_t min, int32_t max) {
        static ManagedInternalCallBinding binding(
            "OrvexEngine.Random::RandomRangeInt(System.Int32,System.Int32)");
        return binding.Get<RandomCalls::RandomRangeInt>()(min, max);
    }

    static int32_t RangeInt(int32_t min, int32_t max) { return RandomRangeInt(min, max); }
};

} // namespace Orvex
