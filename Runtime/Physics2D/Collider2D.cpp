/*
 * Builds, rebuilds and removes the Box2D fixtures of a 2D collider as its object loads, moves,
 * changes parent or is deactivated. RecreateFixtures destroys the old set and calls the virtual
 * CreateFixtures, for which FindBodyAndRelativeMatrix chooses the body and the matrix, and
 * AttachFixtures fills in the material and makes the fixtures. A fixture's user data points to its
 * collider and a body's to its Rigidbody2D, which is how contacts and mass updates find their
 * objects. The contact listener has to hear of a removal before the fixtures go, because
 * destroying them ends their contacts.
 */
#include "Runtime/Physics2D/Collider2D.h"

#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/LocalBoundsServices.h"
#include "Runtime/ObjectModel/MessageHandlerTable.h"
#include "Runtime/ObjectModel/MessageRecords.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferReader.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferWriter.h"
#include "Runtime/ObjectModel/Serialize/RemapPPtrTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"
#include "Runtime/ObjectModel/Transform.h"
#include "Runtime/Physics2D/CollisionListener2D.h"
#include "Runtime/Physics2D/Physics2DManager.h"
#include "Runtime/Physics2D/Physics2DModule.h"
#include "Runtime/Physics2D/Physics2DSettings.h"
#include "Runtime/Physics2D/Physics2DSolverSettings.h"
#include "Runtime/Physics2D/PhysicsMaterial2D.h"
#include "Runtime/Physics2D/Rigidbody2D.h"
#include "Runtime/Physics2D/Rotation2D.h"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

namespace Orvex {

namespace {

constexpr float kDefaultFriction = 0.4f;

void HandleColliderTransformChanged(Object* receiver, int32_t, const MessagePayload& payload) {
    static_cast<Collider2D*>(receiver)->TransformChanged(static_cast<uint32_t>(payload.GetInt()));
}

void HandleLayersChanged(Object* receiver, int32_t, const MessagePayload&) {
    static_cast<Collider2D*>(receiver)->LayersChanged();
}

// The rigid body on the game object that has a body in the world, unless excluded.
Rigidbody2D* QualifyingBody(const GameObject& gameObject, const Rigidbody2D* exclude) {
    // A null from here sends FindBodyAndRelativeMatrix on to the next ancestor, and in the end to
    // the ground body.
    auto* body = static_cast<Rigidbody2D*>(gameObject.QueryComponentExactType(Rigidbody2D::kClassID));
    if (body == nullptr || body == exclude || !gameObject.IsActive() || body->GetBody() == nullptr)
        return nullptr;
    return body;
}

const PhysicsMaterial2D* ResolvedMaterial(PPtr<PhysicsMaterial2D> own) {
    // The collider's own material wins over the default from the settings. Null is a valid answer
    // when neither resolves: AttachFixtures then uses a friction of 0.4 and no bounce.
    if (const PhysicsMaterial2D* material = PPtr<PhysicsMaterial2D>::Resolve(own.GetInstanceID()))
        return material;
    const Physics2DSettings* settings = GetPhysics2DSettings();
    return settings != nullptr ? PPtr<PhysicsMaterial2D>::Resolve(settings->GetDefaultMaterial().GetInstanceID())
                               : nullptr;
}

void UpdateBodyMass(b2Body* body) {
    // Only a dynamic body has a mass to work out again, so static and kinematic bodies are passed
    // over.
    if (body != nullptr && body->GetType() == b2_dynamicBody)
        if (auto* rigidbody = reinterpret_cast<Rigidbody2D*>(body->GetUserData().pointer))
            rigidbody->UpdateMassData();
}

} // namespace

Collider2D::~Collider2D() {
    // A collider destroyed without deactivation must not leave fixtures naming it.
    if (GetPhysics2DWorld() != nullptr)
        DestroyFixtures(false);
}

void Collider2D::Reset() {
    Behaviour::Reset();
    m_Material = PPtr<PhysicsMaterial2D>();
    m_IsTrigger = false;
}

bool Collider2D::IsActiveInHierarchy() const {
    const GameObject* gameObject = GetGameObject();
    return gameObject != nullptr && gameObject->IsActive();
}

bool Collider2D::GetLocalBounds(AABB& bounds) const {
    const GameObject* gameObject = GetGameObject();
    return gameObject != nullptr &&
           GetModuleInterface<LocalBoundsServices>().GetLocalBoundsFromRendererOrMesh(*gameObject, bounds);
}

void Collider2D::OnLoaded(int32_t awakeMode) {
    Behaviour::OnLoaded(awakeMode);
    // Mode 16 sets the change bit, so an enabled collider's contacts can carry on after the
    // rebuild; modes 0 and 4 drop the old records. Other modes cause no rebuild here.
    if (IsActiveInHierarchy() && (awakeMode == 0 || awakeMode == 4 || awakeMode == 16))
        RecreateFixtures(awakeMode == 16 ? 1 : 0, nullptr);
}

void Collider2D::AddToManager() {
    // A collider that already has fixtures is left alone, since AttachFixtures adds to m_Fixtures
    // and a second set would double them.
    if (m_Fixtures.empty())
        CreateFixtures(nullptr);
}

void Collider2D::RemoveFromManager() {
    DestroyFixtures(false);
}

void Collider2D::Deactivate(int32_t deactivateMode) {
    Behaviour::Deactivate(deactivateMode);
    // This leaves the contact records in the listener's table, marked as dropped. RemoveCollider
    // then erases them, so the table keeps no pointer to this collider.
    DestroyFixtures(false);
    GetCollisionListener2D().RemoveCollider(this);
    if (Physics2DManager* manager = GetPhysics2DManager()) {
        manager->ForgetIgnoredCollisions(this);
        manager->ForgetSensorOverlaps(this);
    }
}

void Collider2D::DestroyFixtures(bool change) {
    if (m_Fixtures.empty())
        return;
    // Must come before the loop: Box2D calls EndContact from DestroyFixture for touching pairs,
    // and EndPair would otherwise mark a reported pair as exited. With kChangeExit the pair
    // resumes if it touches again before the next report and exits if not; kDropped ends it
    // without a message.
    GetCollisionListener2D().InvalidateCollider(this, change ? ContactRecord2D::kChangeExit : ContactRecord2D::kDropped);
    // Read now, because the fixture that leads to the body is freed in the loop.
    b2Body* body = m_Fixtures.front()->GetBody();
    for (b2Fixture* fixture : m_Fixtures)
        fixture->GetBody()->DestroyFixture(fixture);
    m_Fixtures.clear();
    m_Fixtures.shrink_to_fit();
    UpdateBodyMass(body);
}

void Collider2D::RecreateFixtures(uint32_t changeFlags, const Rigidbody2D* exclude) {
    if (!IsActiveInHierarchy()) {
        DestroyFixtures(false);
        return;
    }
    // The change bit counts only while the collider is enabled. A disabled one gets no new
    // fixtures, so its contacts are dropped, not held open for a touch that cannot come.
    DestroyFixtures(GetEnabled() && (changeFlags & 1) != 0);
    if (GetEnabled())
        CreateFixtures(exclude);
}

void Collider2D::FindBodyAndRelativeMatrix(b2Body*& body, Matrix4x4f& matrix, const Rigidbody2D* exclude) const {
    Transform& transform = *GetGameObject()->GetTransformComponent();
    const Matrix4x4f world = transform.GetLocalToWorldMatrix();
    if (const Rigidbody2D* own = QualifyingBody(*GetGameObject(), exclude)) {
        body = own->GetBody();
        Matrix4x4f linear = world;
        linear.Get(0, 3) = linear.Get(1, 3) = linear.Get(2, 3) = 0.0f;
        // The body already carries the object's position and its turn about Z, so both are taken
        // out and the scale stays. With a turn of 30 degrees and a scale of 2, the linear part is
        // R(30) * S(2), and R(-30) in front of it leaves S(2).
        matrix.SetTR(Vector3f(), RotationAboutZ(-AngleAboutZ(transform.GetRotation())));
        matrix.MultiplyBy(linear);
        return;
    }
    for (const Transform* at = transform.GetParent(); at != nullptr; at = at->GetParent()) {
        if (const Rigidbody2D* ancestor = QualifyingBody(*at->GetGameObject(), exclude)) {
            body = ancestor->GetBody();
            // The inverse covers the ancestor's position and Z turn but not its scale, which
            // therefore stays in the fixture geometry. An unturned ancestor at (5, 0) with a scale
            // of 2 and a collider at world (7, 0) give an offset of (2, 0), not (1, 0).
            matrix.SetTRInverse(at->GetPosition(), RotationAboutZ(AngleAboutZ(at->GetRotation())));
            matrix.MultiplyBy(world);
            return;
        }
    }
    body = GetPhysics2DGroundBody();
    // With no rigid body to follow, the shape is given in world coordinates.
    matrix = world;
}

void Collider2D::AttachFixtures(b2FixtureDef& definition, b2Body& body, const std::vector<b2Shape*>* shapes) {
    if (!IsActiveInHierarchy() || !GetEnabled())
        return;
    const PhysicsMaterial2D* material = ResolvedMaterial(m_Material);
    definition.friction = material != nullptr ? material->GetFriction() : kDefaultFriction;
    definition.restitution = material != nullptr ? material->GetBounciness() : 0.0f;
    definition.restitutionThreshold = GetPhysics2DSolverSettings().restitutionVelocityThreshold;
    definition.density = 1.0f;
    // The listener's ColliderOf casts this value straight back to Collider2D, so it has to be
    // stored as a pointer of that type.
    definition.userData.pointer = reinterpret_cast<uintptr_t>(this);
    definition.isSensor = m_IsTrigger;
    if (shapes == nullptr) {
        m_Fixtures.push_back(body.CreateFixture(&definition));
    } else {
        m_Fixtures.reserve(m_Fixtures.size() + shapes->size());
        for (const b2Shape* shape : *shapes) {
            // CreateFixture clones the shape, so the caller still owns the ones it passed. Copying
            // the definition leaves the caller's own shape field untouched.
            b2FixtureDef copy = definition;
            copy.shape = shape;
            m_Fixtures.push_back(body.CreateFixture(&copy));
        }
    }
    // The rigid body works out its mass once, with all the new fixtures in place.
    UpdateBodyMass(&body);
}

Rigidbody2D* Collider2D::GetAttachedRigidbody() const {
    if (m_Fixtures.empty())
        return nullptr;
    b2Body* body = m_Fixtures.front()->GetBody();
    // A static body counts as no attached rigid body, even if a Rigidbody2D made it.
    if (body->GetType() == b2_staticBody)
        return nullptr;
    return reinterpret_cast<Rigidbody2D*>(body->GetUserData().pointer);
}

bool Collider2D::ContainsPoint(const Vector2f& point) const {
    if (!IsActiveInHierarchy())
        return false;
    // TestPoint takes world coordinates. Edge and chain shapes have no inside, so they never
    // report a hit.
    for (const b2Fixture* fixture : m_Fixtures)
        if (fixture->TestPoint(b2Vec2(point.x, point.y)))
            return true;
    return false;
}

void Collider2D::TransformChanged(uint32_t mask) {
    const Physics2DManager* manager = GetPhysics2DManager();
    if (!IsActiveAndEnabled() || manager == nullptr || !manager->GetColliderTransformMessages())
        return;
    if ((mask & kChangedParent) != 0) {
        // A new parent matters only if it puts the collider under another rigid body. If the owner
        // is the same, control falls through, and a change of scale, position or rotation in the
        // same mask can still force the rebuild.
        if (GetAttachedRigidbody() != FindRigidbody2DForGameObject(GetGameObject(), nullptr)) {
            RecreateFixtures(1, nullptr);
            return;
        }
    }
    if ((mask & (kChangedScale | kChangedPosition | kChangedRotation)) != 0)
        RecreateFixtures(1, nullptr);
}

void Collider2D::LayersChanged() {
    if (!m_Fixtures.empty())
        m_Fixtures.front()->Refilter();
}

template <class TransferFunction>
void Collider2D::Transfer(TransferFunction& transfer) {
    // Reading, writing and the type tree share this function, so the order of the calls is the
    // stored layout and the three cannot drift apart.
    Behaviour::Transfer(transfer);
    transfer.Transfer(m_Material, "m_Material");
    transfer.Transfer(m_IsTrigger, "m_IsTrigger");
    // Pads after the one-byte flag, so that the fields of a derived class start aligned.
    transfer.Align();
}

// The kinds' passes reach the base fields through these instantiations.
template void Collider2D::Transfer(BinaryTransferWriter&);
template void Collider2D::Transfer(BinaryTransferReader&);
template void Collider2D::Transfer(TypeTreeTransfer&);

void Collider2D::TransferWrite(BinaryTransferWriter& transfer) {
    Transfer(transfer);
}

void Collider2D::TransferRead(BinaryTransferReader& transfer) {
    Transfer(transfer);
}

void Collider2D::TransferRemap(RemapPPtrTransfer& transfer) {
    Behaviour::TransferRemap(transfer);
    // The trigger flag holds no object reference, so the material is the only field to visit.
    transfer.Transfer(m_Material, "m_Material");
}

void Collider2D::TransferTypeTree(TypeTreeTransfer& transfer) {
    transfer.BeginField("Base", "Collider2D", this, kMetaNone);
    Transfer(transfer);
    transfer.EndField();
}

void Collider2D::InitializeClass() {
    // The parameter type has to match what the handler reads: the transform message carries its
    // change mask as an int, while the layers handler ignores its payload.
    RegisterMessageHandler(kClassID, kOnTransformChanged, &HandleColliderTransformChanged, kMessageParameterInt);
    RegisterMessageHandler(kClassID, kOnLayersChanged, &HandleLayersChanged);
}

ORVEX_IMPLEMENT_ABSTRACT_CLASS(Collider2D, Collider2D::kClassID, Behaviour::kClassID, &Collider2D::InitializeClass)

} // namespace Orvex
