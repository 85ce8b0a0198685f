// Runtime/Renderers/MeshParticleEmitterServices.h
#pragma once
// The mesh filter hands its mesh to the legacy mesh particle emitter of its game object, which lives
// above the renderers; the particles area installs how the emitter's mesh reference is read and
// written. The default reads a null reference and writes nothing.
#include "Runtime/ObjectModel/PPtr.h"

namespace Orvex {

class Component;
class Mesh;

class MeshParticleEmitterServices {
public:
    // The emitters' class; only a game object's component derived from it is handed the mesh.
    static constexpr int32_t kEmitterClassID = 87;

    MeshParticleEmitterServices() = default;
    MeshParticleEmitterServices(const MeshParticleEmitterServices&) = delete;
    MeshParticleEmitterServices& operator=(const MeshParticleEmitterServices&) = delete;
    virtual ~MeshParticleEmitterServices() = default;

    virtual PPtr<Mesh> GetEmitterMesh(const Component& /*emitter*/) const { return PPtr<Mesh>(); }
    virtual void SetEmitterMesh(Component& /*emitter*/, PPtr<Mesh> /*mesh*/) {}
};

} // namespace Orvex
