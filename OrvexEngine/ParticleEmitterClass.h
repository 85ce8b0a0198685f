// OrvexEngine/ParticleEmitterClass.h
// OrvexEngine.ParticleEmitter in the engine assembly: switch a legacy emitter's emission, read its
// emission range, and emit a burst of a given or random size where it stands.
#pragma once
#include "OrvexEngine/ComponentClass.h"

#include <cstdint>

namespace Orvex {

class ManagedImage;

struct ParticleEmitterLayout : ComponentLayout {
    void SetEmit(bool value);
    float GetMinEmission();
    float GetMaxEmission();
    // A count drawn with the scripts' random range between the two emission rates.
    void Emit();
    void EmitCount(int32_t count) { Emit2(count); }
    void Emit2(int32_t count);
};

// After the component members.
void DefineParticleEmitterClass(ManagedImage& image);

} // namespace Orvex
