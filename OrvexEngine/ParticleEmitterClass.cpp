// OrvexEngine/ParticleEmitterClass.cpp
#include "OrvexEngine/ParticleEmitterClass.h"

#include "OrvexEngine/EngineClassDefinition.h"
#include "OrvexEngine/Interop/ParticleEmitterCalls.h"
#include "OrvexEngine/Interop/RandomMembers.h"
#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedImage.h"
#include "Platform/ManagedRuntime/ManagedInternalCallBinding.h"
#include "Platform/ManagedRuntime/ManagedInvoker.h"

namespace Orvex {

// Forwards a legacy emitter's members to engine internal calls and registers them on the managed
// ParticleEmitter class. Each forwarding method looks up its call by a signature string and passes
// the emitter as the first argument. Both public ways to emit end in Emit2: one passes a given
// count, the other first draws a count from the emission range.
void ParticleEmitterLayout::SetEmit(bool value) {
    // A function-local static is built on the first call and then shared by every emitter, so it
    // must hold nothing that belongs to one instance.
    static ManagedInternalCallBinding binding("OrvexEngine.ParticleEmitter::set_emit(System.Boolean)");
    binding.Get<ParticleEmitterCalls::set_emit>()(this, value);
}

float ParticleEmitterLayout::GetMinEmission() {
    static ManagedInternalCallBinding binding("OrvexEngine.ParticleEmitter::get_minEmission()");
    return binding.Get<ParticleEmitterCalls::get_minEmission>()(this);
}

float ParticleEmitterLayout::GetMaxEmission() {
    static ManagedInternalCallBinding binding("OrvexEngine.ParticleEmitter::get_maxEmission()");
    return binding.Get<ParticleEmitterCalls::get_maxEmission>()(this);
}

void ParticleEmitterLayout::Emit() {
    const float minEmission = GetMinEmission();
    const float maxEmission = GetMaxEmission();
    // The cast drops the fraction: with a range of 2 to 5, a draw of 4.7 emits 4 particles.
    Emit2(static_cast<int32_t>(RandomMembers::RangeFloat(minEmission, maxEmission)));
}

// The count goes to the engine as it is, so zero or a negative number is not filtered here.
void ParticleEmitterLayout::Emit2(int32_t count) {
    static ManagedInternalCallBinding binding("OrvexEngine.ParticleEmitter::Emit2(System.Int32)");
    binding.Get<ParticleEmitterCalls::Emit2>()(this, count);
}

// Component must already be in the image, since it is looked up here as the base class.
void DefineParticleEmitterClass(ManagedImage& image) {
    using namespace EngineAssemblyDefinition;
    using P = ParticleEmitterLayout;
    ManagedClass& emitter =
        *DefineClass<ParticleEmitterLayout>(image, "ParticleEmitter", image.FindClass(kNamespace, "Component"));
    ManagedTypeArgument<ParticleEmitterLayout>::s_Class = &emitter;
    const ManagedType* none = GetCoreType(kCoreVoid);
    const ManagedType* boolean = GetCoreType(kCoreBoolean);
    const ManagedType* single = GetCoreType(kCoreSingle);
    const ManagedType* integer = GetCoreType(kCoreInt32);
        DefineManagedMethod<&P::SetEmit>(emitter, "set_emit", kProperty, none, {boolean});
    DefineManagedMethod<&P::GetMinEmission>(emitter, "get_minEmission", kProperty, single, {});
    DefineManagedMethod<&P::GetMaxEmission>(emitter, "get_maxEmission", kProperty, single, {});
    DefineManagedMethod<&P::Emit>(emitter, "Emit", kPublicMethod, none, {});
    // Shares the managed name Emit with the entry above, and the parameter list alone tells them
    // apart.
    DefineManagedMethod<&P::EmitCount>(emitter, "Emit", kPublicMethod, none, {integer});
    DefineManagedMethod<&P::Emit2>(emitter, "Emit2", kPrivateMethod, none, {integer});
}

} // namespace Orvex
