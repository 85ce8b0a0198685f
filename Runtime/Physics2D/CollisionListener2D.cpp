/*
 * Gathers Box2D's contact callbacks into one record per collider pair and turns the records into
 * enter, stay and exit messages after the step. BeginPair and EndPair count touching fixtures and
 * move a record's state, while PreSolve fills in points, normal and velocity. ReportContacts first
 * copies what is to be told into m_Queue and advances or erases the table's records, and then has
 * Deliver send the messages, so a handler that changes colliders cannot disturb the walk over
 * m_Contacts. Invalidating or removing a collider reaches both the table and the queue.
 */
#include "Runtime/Physics2D/CollisionListener2D.h"

#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/MessageRecord.h"
#include "Runtime/ObjectModel/MessageRecords.h"
#include "Runtime/Physics2D/Collider2D.h"
#include "Runtime/Physics2D/Physics2DModule.h"
#include "Runtime/Physics2D/Physics2DSettings.h"
#include "Runtime/Physics2D/Rigidbody2D.h"

#include <box2d/b2_body.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>

namespace Orvex {

namespace {

Collider2D* ColliderOf(b2Fixture* fixture) {
    return reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
}

bool IsLiveAndEnabled(const Collider2D* collider) {
    const GameObject* gameObject = collider->GetGameObject();
    return gameObject != nullptr && gameObject->IsActive() && collider->GetEnabled();
}

// The body standing behind a collider: its rigid body's, else the ground body.
const b2Body* BodyOf(const Rigidbody2D* rigidbody) {
    // Where this gives null, VelocityAt takes the side to be at rest.
    return rigidbody != nullptr && rigidbody->GetBody() != nullptr ? rigidbody->GetBody() : GetPhysics2DGroundBody();
}

b2Vec2 VelocityAt(const b2Body* body, const b2Vec2& point) {
    if (body == nullptr)
        return b2Vec2(0.0f, 0.0f);
    // Linear velocity plus the spin's share at the point. A body centred at (0, 0) that moves at
    // (1, 0) and turns at 2 rad/s has, at (0, 1), the velocity (1, 0) + (-2, 0) = (-1, 0).
    return body->GetLinearVelocity() + b2Cross(body->GetAngularVelocity(), point - body->GetWorldCenter());
}

const MessageRecord& MessageFor(const ContactRecord2D& record, int32_t state) {
    if (record.isTrigger)
        return state == ContactRecord2D::kEntered  ? kOnTriggerEnter2D
               : state == ContactRecord2D::kExited ? kOnTriggerExit2D
                                                   : kOnTriggerStay2D;
    return state == ContactRecord2D::kEntered  ? kOnCollisionEnter2D
           : state == ContactRecord2D::kExited ? kOnCollisionExit2D
                                               : kOnCollisionStay2D;
}

bool BothSleeping(const ContactRecord2D& record) {
    // Needs a rigid body on both sides: if either is null the answer is false and stay messages go
    // on.
    return record.rigidbodyA != nullptr && record.rigidbodyB != nullptr && record.rigidbodyA->IsSleeping() &&
           record.rigidbodyB->IsSleeping();
}

} // namespace

CollisionListener2D::CollisionListener2D() : m_Contacts(kColliderPairTableBuckets) {
    // A dense_hash_map needs its empty key before the first insert and its deleted key before the
    // first erase, and neither may be used as a real pair.
    m_Contacts.set_empty_key(kEmptyColliderPair);
    m_Contacts.set_deleted_key(ErasedColliderPair());
    m_Contacts.min_load_factor(0.2f);
    m_Contacts.max_load_factor(0.5f);
}

void CollisionListener2D::BeginContact(b2Contact* contact) {
    b2Fixture* fixtureA = contact->GetFixtureA();
    b2Fixture* fixtureB = contact->GetFixtureB();
    BeginPair(ColliderOf(fixtureA), ColliderOf(fixtureB), fixtureA->IsSensor() || fixtureB->IsSensor());
}

void CollisionListener2D::EndContact(b2Contact* contact) {
    EndPair(ColliderOf(contact->GetFixtureA()), ColliderOf(contact->GetFixtureB()));
}

void CollisionListener2D::BeginPair(Collider2D* colliderA, Collider2D* colliderB, bool sensor) {
    ContactRecord2D& record = m_Contacts[ColliderPair2D::Ordered(colliderA, colliderB)];
    if (record.state == ContactRecord2D::kEntered || record.state == ContactRecord2D::kStaying) {
        // Colliders with several fixtures begin a contact for each touching fixture pair. With two
        // begun, the first EndPair takes the count from 2 to 1 and changes nothing else; the
        // second ends the pair.
        ++record.touchCount;
        return;
    }
    if (record.state == ContactRecord2D::kChangeExit) {
        // The pair was touching before its fixtures were rebuilt, so it goes on as staying, with
        // no second enter message and with its reported flag kept.
        record.state = ContactRecord2D::kStaying;
    } else {
        record.state = ContactRecord2D::kEntered;
        record.reported = false;
    }
    record.rigidbodyA = colliderA->GetAttachedRigidbody();
    record.rigidbodyB = colliderB->GetAttachedRigidbody();
    // A and B follow the contact's order, not the id order of the key, because the normal taken in
    // PreSolve points from the contact's A to its B.
    record.colliderA = colliderA;
    record.colliderB = colliderB;
    record.flipped = false;
    record.isTrigger = sensor;
    record.pointCount = 0;
    record.touchCount = 1;
    record.relativeVelocity = Vector2f{};
}

void CollisionListener2D::EndPair(Collider2D* colliderA, Collider2D* colliderB) {
    const auto found = m_Contacts.find(ColliderPair2D::Ordered(colliderA, colliderB));
    if (found == m_Contacts.end())
        return;
    ContactRecord2D& record = found->second;
    if (--record.touchCount > 0)
        return;
    // Tested ahead of the state, so a pair waiting to resume after a rebuild is dropped too if
    // either collider is now disabled or its object inactive.
    if (!IsLiveAndEnabled(colliderA) || !IsLiveAndEnabled(colliderB)) {
        record.state = ContactRecord2D::kDropped;
        return;
    }
    // InvalidateCollider has already settled the outcome. Moving a kChangeExit record to kExited
    // here would make BeginPair treat a renewed touch as a new enter.
    if (record.state == ContactRecord2D::kDropped || record.state == ContactRecord2D::kChangeExit)
        return;
    // A pair that touched and parted within one step has nothing to tell.
    if (!record.reported) {
        m_Contacts.erase(found);
        return;
    }
    record.state = ContactRecord2D::kExited;
}

// Box2D skips this call for sensors, so trigger records keep no points and a zero velocity. Where
// several fixture pairs of the same colliders touch, the last call wins.
void CollisionListener2D::PreSolve(b2Contact* contact, const b2Manifold*) {
    const auto found =
        m_Contacts.find(ColliderPair2D::Ordered(ColliderOf(contact->GetFixtureA()), ColliderOf(contact->GetFixtureB())));
    if (found == m_Contacts.end())
        return;
    ContactRecord2D& record = found->second;
    if (record.state != ContactRecord2D::kEntered && record.state != ContactRecord2D::kStaying &&
        record.state != ContactRecord2D::kChangeExit)
        return;
    b2WorldManifold manifold;
    contact->GetWorldManifold(&manifold);
    // Both array slots are copied below, but only the first pointCount of them hold a contact.
    record.pointCount = contact->GetManifold()->pointCount;
    record.normal = Vector2f{manifold.normal.x, manifold.normal.y};
    for (int i = 0; i < 2; ++i) {
        record.points[i] = Vector2f{manifold.points[i].x, manifold.points[i].y};
        record.separations[i] = manifold.separations[i];
    }
    const b2Vec2 velocity = VelocityAt(BodyOf(record.rigidbodyB), manifold.points[0]) -
                            VelocityAt(BodyOf(record.rigidbodyA), manifold.points[0]);
    record.relativeVelocity = Vector2f{velocity.x, velocity.y};
}

void CollisionListener2D::ReportContacts() {
    for (auto it = m_Contacts.begin(); it != m_Contacts.end(); ++it) {
        ContactRecord2D& record = it->second;
        switch (record.state) {
        case ContactRecord2D::kDropped:
            // Erasing only marks the bucket and does not resize the table, so the loop may go on
            // from this iterator.
            m_Contacts.erase(it);
            break;
        case ContactRecord2D::kChangeExit:
            // No touch came back after the rebuild, so the pair has parted.
            record.state = ContactRecord2D::kExited;
            [[fallthrough]];
        case ContactRecord2D::kExited:
            // The copy has to be made before the erase, which clears the record.
            m_Queue.push_back(record);
            m_Contacts.erase(it);
            break;
        default:
            // Tells EndPair that an enter has been queued and an exit will be owed.
            record.reported = true;
            // The queued copy keeps kEntered while the table's record moves on to kStaying, so a
            // later step reports a stay. Stays are left out while both bodies sleep.
            if (record.state == ContactRecord2D::kEntered || !BothSleeping(record))
                m_Queue.push_back(record);
            record.state = ContactRecord2D::kStaying;
            break;
        }
    }
    // Messages may add to the queue's records' states but never to the queue itself.
    for (size_t i = 0; i < m_Queue.size(); ++i)
        Deliver(m_Queue[i], i);
    m_Queue.clear();
    m_Queue.shrink_to_fit();
}

void CollisionListener2D::Deliver(ContactRecord2D& record, size_t index) {
    // Chosen once, before a handler can change the state, so both sides get the same message.
    const MessageRecord& message = MessageFor(record, record.state);
    const Physics2DSettings* settings = GetPhysics2DSettings();
    const bool changeStops = settings != nullptr && settings->GetChangeStopsCallbacks();
    struct Target {
        Component* component;
        bool sideA;
    };
    Target targets[4] = {{record.rigidbodyA, true}, {record.colliderA, true}, {record.rigidbodyB, false},
                         {record.colliderB, false}};
    // A collider on the same object as its rigid body is left out, or that object would be sent
    // the message twice.
    if (record.rigidbodyA != nullptr && record.rigidbodyA->GetGameObject() == record.colliderA->GetGameObject())
        targets[1].component = nullptr;
    if (record.rigidbodyB != nullptr && record.rigidbodyB->GetGameObject() == record.colliderB->GetGameObject())
        targets[3].component = nullptr;
    for (const Target& target : targets) {
        if (target.component == nullptr)
            continue;
        // The state is looked at again for each target, since the handler of an earlier one may
        // have changed a collider.
        ContactRecord2D& queued = m_Queue[index];
        // A change since the step cancelled the record: nobody hears of it, not even the first
        // target, whose collider may be the disabled one.
        if (changeStops && (queued.state == ContactRecord2D::kDropped || queued.state == ContactRecord2D::kChangeExit))
            return;
        if (queued.isTrigger) {
            Collider2D* other = target.sideA ? queued.colliderB : queued.colliderA;
            target.component->SendMessage(message, MessagePayload::Address(Collider2D::kClassID, other));
        } else {
            // Both sides share one record, so the side is set just before each send for ViewOf to
            // read. The payload points into m_Queue, which is why the queue must not grow during
            // delivery.
            queued.flipped = target.sideA;
            target.component->SendMessage(message, MessagePayload::Address(kMessageParameterCollision2D, &queued));
        }
    }
}

void CollisionListener2D::InvalidateCollider(const Collider2D* collider, ContactRecord2D::State state) {
    // A dropped record stays dropped even if kChangeExit is asked for later. Records are kept, not
    // erased, because BeginPair needs them to resume a pair. Queued copies are dropped whichever
    // state is passed.
    for (auto& [pair, record] : m_Contacts)
        if (record.Names(collider) && record.state != ContactRecord2D::kDropped)
            record.state = state;
    for (ContactRecord2D& queued : m_Queue)
        if (queued.Names(collider))
            queued.state = ContactRecord2D::kDropped;
}

void CollisionListener2D::RemoveCollider(const Collider2D* collider) {
    for (auto it = m_Contacts.begin(); it != m_Contacts.end(); ++it)
        if (it->first.Names(collider))
            m_Contacts.erase(it);
    for (ContactRecord2D& queued : m_Queue)
        if (queued.Names(collider))
            queued.state = ContactRecord2D::kDropped;
}

void CollisionListener2D::RemoveRigidbody(const Rigidbody2D* body) {
    // The key names only colliders, so the body is looked for in the record.
    for (auto it = m_Contacts.begin(); it != m_Contacts.end(); ++it)
        if (it->second.Names(body))
            m_Contacts.erase(it);
    for (ContactRecord2D& queued : m_Queue)
        if (queued.Names(body))
            queued.state = ContactRecord2D::kDropped;
}

} // namespace Orvex
