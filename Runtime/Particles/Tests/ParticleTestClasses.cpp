#include "Runtime/Particles/Tests/ParticleTestClasses.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/ObjectModel/Managers/CoreClassList.h"
#include "Runtime/ObjectModel/MessageHandlerTable.h"
#include "Runtime/Particles/Legacy/EllipsoidParticleEmitter.h"
#include "Runtime/Particles/Legacy/MeshParticleEmitter.h"
#include "Runtime/Particles/Legacy/ParticleAnimator.h"
#include "Runtime/Particles/Legacy/ParticleRenderer.h"
#include "Runtime/Particles/Legacy/WorldParticleCollider.h"
#include "Runtime/Particles/ParticleSystem.h"
#include "Runtime/Particles/ParticleSystemRenderer.h"
#include "Runtime/Renderers/WindZone.h"

#include <mutex>

namespace Orvex {

void RegisterParticleTestClasses() {
    static std::once_flag once;
    std::call_once(once, [] {
        RegisterMeshClassCallbacks();
        RegisterParticleSystemClassCallbacks();
        RegisterRendererClassCallbacks();
        RegisterCameraClassCallbacks();
        RegisterParticleSystemRendererClassCallbacks();
        RegisterWindZoneClassCallbacks();
        RegisterEllipsoidParticleEmitterClassCallbacks();
        RegisterMeshParticleEmitterClassCallbacks();
        RegisterParticleAnimatorClassCallbacks();
        RegisterParticleRendererClassCallbacks();
        RegisterWorldParticleColliderClassCallbacks();
        RegisterAllClasses();
        Object::InitializeAllClasses();
        CreateMessageHandlerTable();
        Object::CallInitializeClassCallbacks();
        FinalizeMessageHandlers();
    });
}

} // namespace Orvex
