// OrvexEngine/Interop/GradientMembers.h
#pragma once
// The bodies of OrvexEngine.Gradient's and its keys' methods: what the engine assembly registers for
// each, and what compiled game code calls directly.
#include "OrvexEngine/Interop/EngineValueLayouts.h"
#include "OrvexEngine/Interop/MathfCalls.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedInternalCallBinding.h"
#include "Platform/ManagedRuntime/ManagedMethod.h"

namespace Orvex {

struct GradientColorKeyLayout {
    ColorLayout color;
    float time;

    void Construct(ColorLayout col, float keyTime) {
        color = col;
        time = keyTime;
    }
};

struct GradientAlphaKeyLayout {
    float alpha;
    float time;

    void Construct(float keyAlpha, float keyTime) {
        alpha = keyAlpha;
        time = keyTime;
    }
};

struct GradientMembers : NativePointerLayout {
    void Init() {
        static ManagedInternalCallBinding binding("OrvexEngine.Gradient::Init()");
        binding.Get<GradientCalls::Init>()(this);
    }
    void Cleanup() {
        static ManagedInternalCallBinding binding("OrvexEngine.Gradient::Cleanup()");
        binding.Get<GradientCalls::Cleanup>()(this);
    }
    void Construct() { Init(); }
    // The root finaliser runs even when the release throws.
    void Finalize() {
        struct RootFinalizer {
            ManagedObject* self;
            ~RootFinalizer() { GetCoreObjectFinalize()->Invoke(self, nullptr, nullptr); }
        } root{this};
        Cleanup();
    }
};

} // namespace Orvex
