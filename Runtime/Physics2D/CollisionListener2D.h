// Runtime/Physics2D/CollisionListener2D.h
#pragma once
#include "Runtime/Physics2D/ColliderPair2D.h"
#include "Runtime/Physics2D/ContactRecord2D.h"

#include <box2d/b2_world_callbacks.h>
#include <sparsehash/dense_hash_map>

#include <vector>

namespace Orvex {

// Turns the world's contact events into 2D trigger and collision messages: one record per touching
// collider pair during the step, advanced and delivered after it. Colliders and bodies that change
// or go away cancel their records, so no stale record reaches a freed object.
class CollisionListener2D : public b2ContactListener {
public:
    CollisionListener2D();

    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override;
    void PostSolve(b2Contact*, const b2ContactImpulse*) override {}

    // The same events by collider, also for pairs the world never pairs itself (sensors among
    // bodies none of which is dynamic).
    void BeginPair(Collider2D* colliderA, Collider2D* colliderB, bool sensor);
    void EndPair(Collider2D* colliderA, Collider2D* colliderB);

    // Sends the step's messages; destruction must be deferred around it.
    void ReportContacts();

    void InvalidateCollider(const Collider2D* collider, ContactRecord2D::State state);
    void RemoveCollider(const Collider2D* collider);
    void RemoveRigidbody(const Rigidbody2D* body);

private:
    void Deliver(ContactRecord2D& record, size_t index);

    google::dense_hash_map<ColliderPair2D, ContactRecord2D, ColliderPair2DHash> m_Contacts;
    std::vector<ContactRecord2D> m_Queue;
};

} // namespace Orvex
