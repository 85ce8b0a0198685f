/*
 * Bounces particles that have already made this frame's move and queues what scripts should hear
 * of it. UpdateParticleCollisions works through one emitter's array, changing and removing
 * particles in place, and adds a pair of messages for a reported bounce to g_Pending, which all
 * colliders share. SendPendingMessages empties that queue in a separate call, so no handler runs
 * while a particle array is being walked.
 */
#include "Runtime/Particles/Legacy/WorldParticleCollider.h"

#include "Runtime/Core/Utilities/IRaycast.h"
#include "Runtime/Core/Utilities/ModuleInterfaces.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/MessageRecords.h"
#include "Runtime/ObjectModel/PPtr.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferReader.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferWriter.h"
#include "Runtime/ObjectModel/Serialize/RemapPPtrTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"
#include "Runtime/ObjectModel/Transform.h"

#include <cmath>
#include <vector>

namespace Orvex {

ORVEX_IMPLEMENT_CLASS(WorldParticleCollider, WorldParticleCollider::kClassID, Component::kClassID)

namespace {

// Game objects by instance id: the sender, then the one it tells of the other.
struct PendingCollision {
    int32_t receiver;
    int32_t other;
};

// Holds ids, not pointers, because a game object may be gone by the time the queue is sent.
std::vector<PendingCollision> g_Pending;

} // namespace

void WorldParticleCollider::Reset() {
    Component::Reset();
    m_MinKillVelocity = 0.0f;
    m_BounceFactor = 0.5f;
    m_CollisionEnergyLoss = 0.0f;
    m_CollidesWith.m_Bits = 0xFFFFFFFFu;
    m_SendCollisionMessage = false;
}

void WorldParticleCollider::TransferWrite(BinaryTransferWriter& transfer) {
    Transfer(transfer);
}

void WorldParticleCollider::TransferRead(BinaryTransferReader& transfer) {
    Transfer(transfer);
}

// The fields of this class refer to no objects, so only the base has anything to remap.
void WorldParticleCollider::TransferRemap(RemapPPtrTransfer& transfer) {
    Component::Transfer(transfer);
}

void WorldParticleCollider::TransferTypeTree(TypeTreeTransfer& transfer) {
    Transfer(transfer);
}

void WorldParticleCollider::UpdateParticleCollisions(ParticleArray& particles, ParticleEmitterInfo& info, float dt) {
    IRaycast* raycast = GetIRaycast();
    GameObject* own = GetGameObject();
    if (raycast == nullptr || own == nullptr)
        return;
    const float minKill2 = m_MinKillVelocity * m_MinKillVelocity;
    const Transform* transform = own->GetTransformComponent();
    const bool local = !info.useWorldSpace && transform != nullptr;
    Matrix4x4f toWorld, toLocal;
    if (local) {
        // Rays need world space. With no scale in the matrices, particle sizes and lengths mean
        // the same on both sides.
        toWorld = transform->GetLocalToWorldMatrixNoScale();
        toLocal = transform->GetWorldToLocalMatrixNoScale();
    }
    for (size_t i = 0; i < particles.size();) {
        Particle& p = particles[i];
        Vector3f position = p.position, velocity = p.velocity;
        Vector3f d = velocity * dt;
        if (local) {
            position = toWorld.MultiplyPoint3(position);
            velocity = toWorld.MultiplyVector3(velocity);
            d = toWorld.MultiplyVector3(d);
        }
        const float length = Magnitude(d);
        IRaycast::Hit hit;
        // The ray starts where the particle was before the move and reaches half its size past
        // where it is now: a move of 0.5 at size 0.2 casts 0.6. The negated test also skips a NaN
        // length.
        if (!(length >= 0.00001f) ||
            !raycast->Raycast(Ray{position - d, d / length}, length + p.size * 0.5f, m_CollidesWith.m_Bits, hit)) {
            ++i;
            continue;
        }
        // Velocity (3, -4, 0) at factor 0.5 becomes (1.5, -2, 0), and mirroring it at normal (0,
        // 1, 0) gives (1.5, 2, 0).
        const Vector3f damped = velocity * m_BounceFactor;
        velocity = damped - hit.normal * (2.0f * Dot(damped, hit.normal));
        // Slightly more than half the size leaves the particle just clear of the surface.
        position = hit.point + hit.normal * (p.size * 0.51f);
        if (local) {
            position = toLocal.MultiplyPoint3(position);
            velocity = toLocal.MultiplyVector3(velocity);
        }
        p.position = position;
        p.velocity = velocity;
        // Queued before the kill test, so a bounce that ends the particle is still reported to
        // both sides.
        if (m_SendCollisionMessage) {
            const Component* collider = PPtr<Component>::Resolve(hit.colliderInstanceID);
            const GameObject* other = collider != nullptr ? collider->GetGameObject() : nullptr;
            if (other != nullptr) {
                g_Pending.push_back({own->GetInstanceID(), other->GetInstanceID()});
                g_Pending.push_back({other->GetInstanceID(), own->GetInstanceID()});
            }
        }
        p.energy -= m_CollisionEnergyLoss;
        if (!(p.energy > 0.0f) || SqrMagnitude(p.velocity) < minKill2) {
            // The last particle fills the gap and i stays, so that one is tested next; the array's
            // order isn't kept.
            p = particles.back();
            particles.resize_uninitialized(particles.size() - 1);
            continue;
        }
        info.GrowBounds(p.position);
        ++i;
    }
}

void WorldParticleCollider::SendPendingMessages() {
    // Taken out first: a handler may emit particles whose bounces queue the next frame's messages.
    std::vector<PendingCollision> pending;
    pending.swap(g_Pending);
    for (const PendingCollision& message : pending) {
        GameObject* receiver = PPtr<GameObject>::Resolve(message.receiver);
        GameObject* other = PPtr<GameObject>::Resolve(message.other);
        if (receiver != nullptr && other != nullptr)
            receiver->SendMessage(kOnParticleCollision, MessagePayload::Address(GameObject::kClassID, other));
    }
}

} // namespace Orvex
