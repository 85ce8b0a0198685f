/*
 * Registers the classes the particle tests use and records the particle collision messages sent to
 * game objects. The first call to RegisterParticleTestClasses sets everything up and installs a
 * handler on transforms; from then on each message is appended to a log and passed to an optional
 * callback. Log and callback are globals that outlive a single test, so a test that uses them has
 * to empty the log and replace the callback itself.
 */
#include "Runtime/Particles/Tests/ParticleTestClasses.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/ObjectModel/Managers/CoreClassList.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/MessageHandlerTable.h"
#include "Runtime/ObjectModel/MessageRecords.h"
#include "Runtime/ObjectModel/Transform.h"
#include "Runtime/Particles/Legacy/EllipsoidParticleEmitter.h"
#include "Runtime/Particles/Legacy/MeshParticleEmitter.h"
#include "Runtime/Particles/Legacy/ParticleAnimator.h"
#include "Runtime/Particles/Legacy/ParticleRenderer.h"
#include "Runtime/Particles/Legacy/WorldParticleCollider.h"
#include "Runtime/Particles/ParticleSystem.h"
#include "Runtime/Renderers/MeshFilter.h"
#include "Runtime/Particles/ParticleSystemRenderer.h"
#include "Runtime/Renderers/WindZone.h"

#include <mutex>
#include <utility>

namespace Orvex {

namespace {

std::vector<ParticleCollisionMessage> g_Collisions;
std::function<void(const ParticleCollisionMessage&)> g_OnCollision;

void RecordParticleCollision(Object* receiver, int32_t, const MessagePayload& payload) {
    // The cast relies on the handler being registered for the Transform class only.
    const GameObject* gameObject = static_cast<Transform*>(receiver)->GetGameObject();
    const GameObject* other = payload.GetAddress<GameObject>();
    // An ID of 0 stands for a missing game object. Storing IDs and not pointers keeps the entries
    // readable after the objects are destroyed.
    const ParticleCollisionMessage message{gameObject != nullptr ? gameObject->GetInstanceID() : 0,
                                           other != nullptr ? other->GetInstanceID() : 0};
    g_Collisions.push_back(message);
    // Runs after the push, so the callback finds its own message in the log; it gets the local
    // copy and may even empty the log.
    if (g_OnCollision)
        g_OnCollision(message);
}

} // namespace

std::vector<ParticleCollisionMessage>& GetParticleCollisionLog() {
    return g_Collisions;
}

void SetParticleCollisionHandler(std::function<void(const ParticleCollisionMessage&)> handler) {
    g_OnCollision = std::move(handler);
}

void RegisterParticleClasses() {
    RegisterMeshClassCallbacks();
    RegisterMeshFilterClassCallbacks();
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
}

void RegisterParticleTestClasses(void (*registerClasses)()) {
    static std::once_flag once;
    // Only the first call's registration counts: a later call does nothing, even with a different
    // function.
    std::call_once(once, [registerClasses] {
        registerClasses();
        Object::InitializeAllClasses();
        // The table has to exist before the handler below is added, and it is finalized only after
        // that.
        EnsureMessageHandlerTable();
        Object::CallInitializeClassCallbacks();
        // Every game object has one transform: it hears each collision message once.
        RegisterMessageHandler(Transform::kClassID, kOnParticleCollision, &RecordParticleCollision,
                               GameObject::kClassID);
        FinalizeMessageHandlers();
    });
}

} // namespace Orvex
