// OrvexEngine/ParticleSystemClass.h
// OrvexEngine.ParticleSystem in the engine assembly: play, stop and clear a system, by default
// together with the systems below it reached through unbroken chains of particle systems, and set
// its start colour.
#pragma once
#include "OrvexEngine/ComponentClass.h"

#include <vector>

namespace Orvex {

class ManagedImage;

struct ParticleSystemLayout : ComponentLayout {
    void SetStartColor(ColorLayout value);
    void PlayWithChildren() { Play(true); }
    void Play(bool withChildren);
    void StopWithChildren() { Stop(true); }
    void Stop(bool withChildren);
    void ClearWithChildren() { Clear(true); }
    void Clear(bool withChildren);
    void InternalPlay();
    void InternalStop();
    void InternalClear();

    // The root, then depth first in child order each child's system and its own systems; a child
    // without one ends that branch. Empty for a null or destroyed root.
    static std::vector<ParticleSystemLayout*> GetParticleSystems(ParticleSystemLayout* root);

private:
    static void CollectChildren(EngineObjectLayout* transform, std::vector<ParticleSystemLayout*>& systems);
    template <void (ParticleSystemLayout::*Call)()>
    void ForEachSystem(bool withChildren);
};

// After the component members and the colour value type.
void DefineParticleSystemClass(ManagedImage& image);

} // namespace Orvex
