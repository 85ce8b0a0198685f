#include "Runtime/Particles/Tests/ParticleTestClasses.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/ObjectModel/Managers/CoreClassList.h"
#include "Runtime/ObjectModel/MessageHandlerTable.h"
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
        RegisterAllClasses();
        Object::InitializeAllClasses();
        CreateMessageHandlerTable();
        Object::CallInitializeClassCallbacks();
        FinalizeMessageHandlers();
    });
}

} // namespace Orvex
