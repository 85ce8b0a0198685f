/*
 * Backs one actor with a Bullet object: a rigid body when its description has a body, otherwise a
 * static collision object. Solid shapes become children of a compound, though a lone one may be
 * used directly, while trigger shapes get collision objects of their own. Bullet places a body by
 * its centre of mass, so poses are converted through the mass frame in both directions. Changes to
 * flags, mass or shapes are kept in fields and pushed into Bullet by shared helpers. Kinematic
 * moves are stored, turned into velocity by beforeStep and completed by afterStep.
 */
#include "Platform/PhysicsKit/KitActor.h"

#include "Platform/PhysicsKit/KitBullet.h"
#include "Platform/PhysicsKit/KitCallRecord.h"
#include "Platform/PhysicsKit/KitScene.h"
#include "Platform/PhysicsKit/KitShape.h"
#include "Platform/PhysicsKit/KitWheel.h"

#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <LinearMath/btTransformUtil.h>

#include <algorithm>
#include <cmath>

namespace Orvex::Kit {

namespace {

constexpr float kPi = 3.14159265358979f;

// The capsule's height is the cylinder between its two round caps, so the caps add one whole
// sphere. Boxes, the default case, hold half extents: 0.5, 0.5, 0.5 gives 8 * 0.125 = 1.
float VolumeOf(const Shape& shape) {
    const float r = shape.getRadius();
    switch (shape.getType()) {
    case kShapeSphere:
        return 4.0f / 3.0f * kPi * r * r * r;
    case kShapeCapsule:
        return kPi * r * r * shape.getHeight() + 4.0f / 3.0f * kPi * r * r * r;
    case kShapeWheel:
    case kShapeConvex:
    case kShapeMesh:
        return shape.getMeshVolume();
    default: {
        const Vec3 d = shape.getDimensions();
        return 8.0f * d.x * d.y * d.z;
    }
    }
}

btMatrix3x3 Diagonal(const btVector3& v) {
    return btMatrix3x3(v.x(), 0, 0, 0, v.y(), 0, 0, 0, v.z());
}

// The inertia of a point mass m at offset d about the origin, added to a tensor about the mass.
btMatrix3x3 ParallelAxis(float m, const btVector3& d) {
    // A mass of 2 at offset (3, 0, 0) adds 18 about y and z and nothing about x.
    const float d2 = d.length2();
    return btMatrix3x3(m * (d2 - d.x() * d.x()), -m * d.x() * d.y(), -m * d.x() * d.z(), -m * d.y() * d.x(),
                       m * (d2 - d.y() * d.y()), -m * d.y() * d.z(), -m * d.z() * d.x(), -m * d.z() * d.y(),
                       m * (d2 - d.z() * d.z()));
}

btMatrix3x3 Add(const btMatrix3x3& a, const btMatrix3x3& b) {
    btMatrix3x3 sum;
    for (int row = 0; row < 3; ++row)
        sum[row] = a[row] + b[row];
    return sum;
}

Quat OrientationOf(const Mat34& pose) {
    btQuaternion rotation;
    ToBullet(pose.m).getRotation(rotation);
    return FromBullet(rotation);
}

} // namespace

// Creates the Bullet object first, then the shapes, then the mass, as each stage needs the one
// before. The actor does not enter the world here; addToWorld does that.
Actor::Actor(Scene& scene, const ActorDesc& desc)
    : userData(desc.userData), m_Scene(scene), m_Group(desc.group),
      m_Compound(std::make_unique<btCompoundShape>()), m_Placeholder(std::make_unique<btEmptyShape>()) {
    // The placeholder keeps an actor without solid shapes a finite box; the filters skip it.
    m_Compound->addChildShape(btTransform::getIdentity(), m_Placeholder.get());
    if (desc.body != nullptr) {
        const BodyDesc& body = *desc.body;
        // Kept whole for saveBodyToDesc, and because afterStep reads the angular speed limit from
        // it.
        m_SavedSettings = body;
        m_BodyFlags = body.flags;
        m_Mass = body.mass;
        m_Inertia = body.massSpaceInertia;
        m_MassLocalPose = body.massLocalPose;
        m_LinearDamping = body.linearDamping;
        m_AngularDamping = body.angularDamping;
        btRigidBody::btRigidBodyConstructionInfo info(m_Mass, nullptr, m_Compound.get(), ToBullet(m_Inertia));
        m_Body = std::make_unique<btRigidBody>(info);
        // The body stands at the centre of mass, so the mass frame is applied to the actor's pose;
        // getGlobalPose undoes this.
        m_Body->setCenterOfMassTransform(ToBullet(desc.globalPose) * ToBullet(m_MassLocalPose));
        m_Body->setLinearVelocity(ToBullet(body.linearVelocity));
        m_Body->setAngularVelocity(ToBullet(body.angularVelocity));
        m_Body->setDamping(m_LinearDamping, m_AngularDamping);
        // A negative threshold means the SDK's default, which is held as a squared speed, hence
        // the root.
        const float sleepLinear =
            body.sleepLinearVelocity >= 0 ? body.sleepLinearVelocity : std::sqrt(scene.getSdkParameter(2));
        const float sleepAngular =
            body.sleepAngularVelocity >= 0 ? body.sleepAngularVelocity : std::sqrt(scene.getSdkParameter(3));
        m_Body->setSleepingThresholds(sleepLinear, sleepAngular);
    } else {
        m_Static = std::make_unique<btCollisionObject>();
        m_Static->setCollisionShape(m_Compound.get());
        m_Static->setWorldTransform(ToBullet(desc.globalPose));
        m_Static->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    }
    btCollisionObject& object = getBackEndObject();
    object.setUserPointer(this);
    object.setUserIndex(kRoleActor);
    object.setCollisionFlags(object.getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
    for (const ShapeDesc& shape : desc.shapes)
        createShape(shape);
    // A mass of zero or less asks for one worked out from the shapes, so this has to follow their
    // creation.
    if (m_Body != nullptr) {
        if (m_Mass <= 0)
            updateMassFromShapes(desc.density > 0 ? desc.density : 1.0f, 0);
        applyBodyFlags();
    }
}

// Leaves the world first, then drops the Bullet objects, and the shapes last, since the objects
// and the compound still point at shape data until then.
Actor::~Actor() {
    removeFromWorld();
    m_Body.reset();
    m_Static.reset();
    m_Shapes.clear();
}

// Exactly one of the two objects exists, decided in the constructor by whether there was a body
// description.
btCollisionObject& Actor::getBackEndObject() const {
    return m_Body != nullptr ? static_cast<btCollisionObject&>(*m_Body) : *m_Static;
}

// A static actor whose shapes are all triggers has nothing of its own to collide: its object stays
// out of the world, which then neither bounds nor pairs it every step.
bool Actor::needsObjectInWorld() const {
    // The placeholder is always a child, so a count above 1 means at least one solid shape.
    return m_InWorld && (m_Body != nullptr || m_Compound->getNumChildShapes() > 1);
}

// Brings the Bullet world in line with needsObjectInWorld and does nothing when it already is, so
// callers may run it after each change.
void Actor::syncObjectInWorld() {
    const bool needed = needsObjectInWorld();
    if (needed == m_ObjectInWorld)
        return;
    btDiscreteDynamicsWorld& world = m_Scene.getWorld();
    m_ObjectInWorld = needed;
    if (!needed) {
        if (m_Body != nullptr)
            world.removeRigidBody(m_Body.get());
        else
            world.removeCollisionObject(m_Static.get());
        return;
    }
    if (m_Body != nullptr) {
        // The mask of -1 matches all groups, so Bullet's own group test turns no pair away.
        world.addRigidBody(m_Body.get(), 1, -1);
        // The world hands every body its gravity; a body without gravity keeps none.
        if (readBodyFlag(kBodyDisableGravity))
            m_Body->setGravity(btVector3(0, 0, 0));
    } else {
        world.addCollisionObject(m_Static.get(), 1, -1);
    }
}

// One solid shape at the mass frame is the object's own shape: a compound would cost a child tree
// and an extra collision algorithm on every pair and step.
btCollisionShape& Actor::wantedCollisionShape(const Shape* leaving) const {
    // Returns the compound when there are no solid shapes, several of them, or one that is off the
    // mass frame. The shape being detached is still in the list at that point, so it is skipped by
    // its address.
    const Shape* solid = nullptr;
    for (const auto& shape : m_Shapes) {
        if (shape.get() == leaving || shape->isTrigger())
            continue;
        if (solid != nullptr)
            return *m_Compound;
        solid = shape.get();
    }
    // An object's own shape cannot carry an offset, so the match with identity has to be exact.
    if (solid == nullptr || !(childTransform(*solid) == btTransform::getIdentity()))
        return *m_Compound;
    return solid->getBackEndShape();
}

// Switches the object between the compound and a lone shape. Must run whenever a solid shape
// comes, goes or moves against the mass frame.
void Actor::chooseCollisionShape(const Shape* leaving) {
    btCollisionShape& wanted = wantedCollisionShape(leaving);
    btCollisionObject& object = getBackEndObject();
    if (object.getCollisionShape() == &wanted)
        return;
    object.setCollisionShape(&wanted);
    if (!m_ObjectInWorld)
        return;
    // The pairs' collision algorithms were chosen for the old shape.
    btDiscreteDynamicsWorld& world = m_Scene.getWorld();
    world.getBroadphase()->getOverlappingPairCache()->cleanProxyFromPairs(object.getBroadphaseHandle(),
                                                                          world.getDispatcher());
}

void Actor::addToWorld() {
    if (m_InWorld)
        return;
    // Set before the sync, which reads it to decide whether the object belongs in the world.
    m_InWorld = true;
    syncObjectInWorld();
    btDiscreteDynamicsWorld& world = m_Scene.getWorld();
    // Triggers are separate objects and have to enter the world one by one, even when the actor's
    // own object stays out.
    for (const auto& shape : m_Shapes)
        if (btCollisionObject* trigger = shape->getTriggerObject())
            world.addCollisionObject(trigger, 1, -1);
}

// Takes the triggers out as well as the actor's object. Does nothing when the actor is already
// out, so the destructor can call it at all times.
void Actor::removeFromWorld() {
    if (!m_InWorld)
        return;
    btDiscreteDynamicsWorld& world = m_Scene.getWorld();
    for (const auto& shape : m_Shapes)
        if (btCollisionObject* trigger = shape->getTriggerObject())
            world.removeCollisionObject(trigger);
    // Cleared before the sync, which then finds the object no longer needed and removes it.
    m_InWorld = false;
    syncObjectInWorld();
}

void Actor::setGroup(uint16_t group) {
    CallRecord::Add("setActorGroup", uint32_t(group));
    m_Group = group;
}

// Returns null for an invalid description and adds nothing. The actor owns the shape, so the
// returned pointer is good until releaseShape or the end of the actor.
Shape* Actor::createShape(const ShapeDesc& desc) {
    CallRecord::Add("createShape", int32_t(desc.type), desc.shapeFlags, uint32_t(desc.group),
                    uint32_t(desc.materialIndex));
    if (!desc.isValid())
        return nullptr;
    // Stored before attaching, because the choice of collision shape goes through this list.
    m_Shapes.push_back(std::make_unique<Shape>(*this, desc));
    attach(*m_Shapes.back());
    return m_Shapes.back().get();
}

void Actor::releaseShape(Shape& shape) {
    CallRecord::Add("releaseShape");
    // Detached while still alive: erasing first would leave the compound or the world pointing at
    // a destroyed shape. The caller's reference is dead once this method returns.
    detach(shape);
    const auto found =
        std::find_if(m_Shapes.begin(), m_Shapes.end(), [&](const auto& own) { return own.get() == &shape; });
    if (found != m_Shapes.end())
        m_Shapes.erase(found);
}

// Shape poses are relative to the actor, compound children to the centre of mass. With the mass
// frame at (0, 1, 0) and no rotation, a shape at (0, 3, 0) becomes a child at (0, 2, 0).
btTransform Actor::childTransform(const Shape& shape) const {
    return ToBullet(m_MassLocalPose).inverse() * ToBullet(shape.getBackEndLocalPose());
}

// Triggers get an object of their own and stay out of the compound; solid shapes join it, which
// may bring a static actor's object into the world for the first time.
void Actor::attach(Shape& shape) {
    if (shape.isTrigger()) {
        shape.makeTriggerObject();
        if (m_InWorld)
            m_Scene.getWorld().addCollisionObject(shape.getTriggerObject(), 1, -1);
        return;
    }
    m_Compound->addChildShape(childTransform(shape), &shape.getBackEndShape());
    syncObjectInWorld();
    chooseCollisionShape(nullptr);
    // The object's bounds have changed with its shapes, and the broadphase needs the new box to
    // find pairs.
    if (m_ObjectInWorld)
        m_Scene.getWorld().updateSingleAabb(&getBackEndObject());
}

void Actor::detach(Shape& shape) {
    // The scene lets go of the shape before its Bullet parts are taken away.
    m_Scene.forgetShape(shape);
    // Goes by the trigger object that exists, not by the shape's flag, because the flag may
    // already hold the new role when shapeRoleChanged calls.
    if (btCollisionObject* trigger = shape.getTriggerObject()) {
        if (m_InWorld)
            m_Scene.getWorld().removeCollisionObject(trigger);
        shape.dropTriggerObject();
        return;
    }
    m_Compound->removeChildShape(&shape.getBackEndShape());
    // Moves the object off the leaving shape before the sync, which may then take a static object
    // with no solid shapes left out of the world.
    chooseCollisionShape(&shape);
    syncObjectInWorld();
    if (m_ObjectInWorld)
        m_Scene.getWorld().updateSingleAabb(&getBackEndObject());
}

// Detach undoes the old role from what is actually there, and attach then follows the shape's new
// flag.
void Actor::shapeRoleChanged(Shape& shape) {
    detach(shape);
    attach(shape);
}

void Actor::shapeGeometryChanged(Shape& shape) {
    detach(shape);
    // Rebuilt between the two calls, while neither the compound nor a collision object uses the
    // old Bullet shape.
    shape.makeBackEndShape();
    attach(shape);
}

// A trigger is moved in world space directly, while a solid shape is moved as a child of the
// compound.
void Actor::shapePoseChanged(Shape& shape) {
    if (btCollisionObject* trigger = shape.getTriggerObject()) {
        trigger->setWorldTransform(ToBullet(shape.getBackEndGlobalPose()));
        if (m_InWorld)
            m_Scene.getWorld().updateSingleAabb(trigger);
        return;
    }
    for (int i = 0; i < m_Compound->getNumChildShapes(); ++i)
        if (m_Compound->getChildShape(i) == &shape.getBackEndShape())
            m_Compound->updateChildTransform(i, childTransform(shape), true);
    // The move may have brought a lone shape onto the mass frame or off it, which changes the
    // shape to use.
    chooseCollisionShape(nullptr);
    if (m_ObjectInWorld)
        m_Scene.getWorld().updateSingleAabb(&getBackEndObject());
}

// Child transforms are relative to the mass frame, so they are worked out again after it moves.
// Triggers do not depend on it and are left out.
void Actor::refreshCompound() {
    for (const auto& shape : m_Shapes)
        if (!shape->isTrigger())
            shapePoseChanged(*shape);
}

void Actor::raiseBodyFlag(uint32_t flag) {
    CallRecord::Add("raiseBodyFlag", flag);
    m_BodyFlags |= flag;
    applyBodyFlags();
}

void Actor::clearBodyFlag(uint32_t flag) {
    CallRecord::Add("clearBodyFlag", flag);
    m_BodyFlags &= ~flag;
    applyBodyFlags();
}

// Pushes the whole set of flags into Bullet each time, so raising and clearing need no separate
// handling. Static actors keep the flags without effect.
void Actor::applyBodyFlags() {
    if (m_Body == nullptr)
        return;
    const uint32_t f = m_BodyFlags;
    // A factor of 0 on an axis stops forces and impulses from moving the body along it.
    m_Body->setLinearFactor(btVector3((f & kBodyFrozenPosX) ? 0 : 1, (f & kBodyFrozenPosY) ? 0 : 1,
                                      (f & kBodyFrozenPosZ) ? 0 : 1));
    m_Body->setAngularFactor(btVector3((f & kBodyFrozenRotX) ? 0 : 1, (f & kBodyFrozenRotY) ? 0 : 1,
                                       (f & kBodyFrozenRotZ) ? 0 : 1));
    const bool noGravity = (f & kBodyDisableGravity) != 0;
    // The flag keeps the world from handing its gravity to the body again, and the next call
    // replaces what the body already has.
    m_Body->setFlags(noGravity ? (m_Body->getFlags() | BT_DISABLE_WORLD_GRAVITY)
                               : (m_Body->getFlags() & ~BT_DISABLE_WORLD_GRAVITY));
    m_Body->setGravity(noGravity ? btVector3(0, 0, 0) : ToBullet(m_Scene.getGravity()));
    const bool kinematic = (f & kBodyKinematic) != 0;
    if (kinematic != m_Body->isKinematicObject()) {
        // The broadphase decides pairs by motion kind, so the body re-enters the world as its new kind.
        const bool wasInWorld = m_InWorld;
        removeFromWorld();
        const int flags = m_Body->getCollisionFlags();
        m_Body->setCollisionFlags(kinematic ? (flags | btCollisionObject::CF_KINEMATIC_OBJECT)
                                            : (flags & ~btCollisionObject::CF_KINEMATIC_OBJECT));
        // The forced setter is needed on the way back: the ordinary one does not change a state of
        // DISABLE_DEACTIVATION, and the body could never sleep again.
        m_Body->forceActivationState(kinematic ? DISABLE_DEACTIVATION : ACTIVE_TAG);
        if (wasInWorld)
            addToWorld();
    }
    // Comes last because it depends on whether the body is now kinematic, and because Bullet
    // rescales the gravity force by the mass set there.
    applyMassProperties();
}

// Bullet treats zero mass as immovable, which a kinematic body needs. The real mass and inertia
// stay in the fields and return when the body becomes dynamic again.
void Actor::applyMassProperties() {
    if (m_Body == nullptr)
        return;
    if (m_Body->isKinematicObject())
        m_Body->setMassProps(0, btVector3(0, 0, 0));
    else
        m_Body->setMassProps(m_Mass, ToBullet(m_Inertia));
    m_Body->updateInertiaTensor();
}

void Actor::setMass(float mass) {
    CallRecord::Add("setMass", mass);
    // Written as a negated test so that NaN is refused along with zero and negative values. The
    // inertia is left as it is.
    if (m_Body == nullptr || !(mass > 0))
        return;
    m_Mass = mass;
    applyMassProperties();
}

// Sums the solid shapes into a mass, a centre and an inertia tensor. Two unit cubes at x = 0 and x
// = 2 with density 3 give mass 6 and centre x = 1, and each cube's part of 3 adds 3 * 1 about y
// and z.
bool Actor::updateMassFromShapes(float density, float totalMass) {
    CallRecord::Add("updateMassFromShapes", density, totalMass);
    if (m_Body == nullptr)
        return false;
    float volume = 0;
    for (const auto& shape : m_Shapes)
        if (!shape->isTrigger())
            volume += VolumeOf(*shape);
    // Without solid volume there is nothing to share the mass over; returns before any field is
    // changed.
    if (!(volume > 0))
        return false;
    // A positive total mass wins over the density; the volumes then only set each shape's share.
    const float mass = totalMass > 0 ? totalMass : density * volume;
    btVector3 centre(0, 0, 0);
    for (const auto& shape : m_Shapes)
        if (!shape->isTrigger())
            centre += ToBullet(shape->getLocalPose().t) * (mass * VolumeOf(*shape) / volume);
    centre /= mass;
    btMatrix3x3 tensor(0, 0, 0, 0, 0, 0, 0, 0, 0);
    for (const auto& shape : m_Shapes) {
        if (shape->isTrigger())
            continue;
        const float part = mass * VolumeOf(*shape) / volume;
        btVector3 principal;
        // Gives the inertia about the shape's own axes; it is then turned into the actor's axes
        // and shifted to the common centre.
        shape->getBackEndShape().calculateLocalInertia(part, principal);
        const btMatrix3x3 rotation = ToBullet(shape->getLocalPose().m);
        tensor = Add(tensor, rotation * Diagonal(principal) * rotation.transpose());
        tensor = Add(tensor, ParallelAxis(part, ToBullet(shape->getLocalPose().t) - centre));
    }
    btMatrix3x3 axes;
    // Leaves the principal moments on the tensor's diagonal and their directions in axes, as
    // Bullet takes inertia as three values along the body's own axes.
    tensor.diagonalize(axes, 1e-6f, 32);
    m_Mass = mass;
    m_Inertia = Vec3{tensor[0][0], tensor[1][1], tensor[2][2]};
    // The mass frame takes the principal axes too, so that the three moments apply along them.
    setMassFrame(btTransform(axes, centre));
    applyMassProperties();
    return true;
}

Vec3 Actor::getCMassLocalPosition() const {
    return m_MassLocalPose.t;
}

void Actor::setCMassOffsetLocalPosition(const Vec3& position) {
    CallRecord::Add("setCMassOffsetLocalPosition", position);
    // Only the origin is replaced; the frame's rotation stays, so the inertia keeps its axes.
    btTransform frame = ToBullet(m_MassLocalPose);
    frame.setOrigin(ToBullet(position));
    setMassFrame(frame);
}

void Actor::setMassSpaceInertiaTensor(const Vec3& inertia) {
    CallRecord::Add("setMassSpaceInertiaTensor", inertia);
    m_Inertia = inertia;
    applyMassProperties();
}

// Moves the centre of mass without moving the actor. With the actor at x = 5 and the centre
// shifted from 0 to 1, the body goes to x = 6 and getGlobalPose still gives 5.
void Actor::setMassFrame(const btTransform& massLocalPose) {
    if (m_Body == nullptr)
        return;
    // Must be read before the frame is replaced, since getGlobalPose uses the old frame to undo
    // the body's offset.
    const btTransform actorPose = ToBullet(getGlobalPose());
    m_MassLocalPose = FromBullet(massLocalPose);
    refreshCompound();
    m_Body->setCenterOfMassTransform(actorPose * massLocalPose);
}

void Actor::setLinearDamping(float damping) {
    CallRecord::Add("setLinearDamping", damping);
    m_LinearDamping = damping;
    // Bullet sets both dampings in one call, so the angular one is passed along from its field.
    if (m_Body != nullptr)
        m_Body->setDamping(m_LinearDamping, m_AngularDamping);
}

void Actor::setAngularDamping(float damping) {
    CallRecord::Add("setAngularDamping", damping);
    m_AngularDamping = damping;
    if (m_Body != nullptr)
        m_Body->setDamping(m_LinearDamping, m_AngularDamping);
}

Vec3 Actor::getLinearVelocity() const {
    return m_Body != nullptr ? FromBullet(m_Body->getLinearVelocity()) : Vec3{};
}

Vec3 Actor::getAngularVelocity() const {
    return m_Body != nullptr ? FromBullet(m_Body->getAngularVelocity()) : Vec3{};
}

void Actor::setLinearVelocity(const Vec3& velocity) {
    CallRecord::Add("setLinearVelocity", velocity);
    // Static and kinematic actors are refused with a reported error, whereas addForce ignores them
    // silently.
    if (m_Body == nullptr || readBodyFlag(kBodyKinematic)) {
        m_Scene.reportError(kErrorInvalidOperation,
                            "Actor::setLinearVelocity: Actor must be (non-kinematic) dynamic!");
        return;
    }
    m_Body->setLinearVelocity(ToBullet(velocity));
    // A sleeping body would not move even with its new velocity.
    wake();
}

void Actor::setAngularVelocity(const Vec3& velocity) {
    CallRecord::Add("setAngularVelocity", velocity);
    if (m_Body == nullptr || readBodyFlag(kBodyKinematic)) {
        m_Scene.reportError(kErrorInvalidOperation,
                            "Actor::setAngularVelocity: Actor must be (non-kinematic) dynamic!");
        return;
    }
    m_Body->setAngularVelocity(ToBullet(velocity));
    wake();
}

// Forces act over the next step, while impulses and velocity changes take effect at once. Modes
// not listed count as plain forces.
void Actor::addForce(const Vec3& force, int32_t mode, bool wake) {
    CallRecord::Add("addForce", force, mode, wake);
    if (m_Body == nullptr || readBodyFlag(kBodyKinematic))
        return;
    const btVector3 f = ToBullet(force);
    switch (mode) {
    case kImpulse:
        m_Body->applyCentralImpulse(f);
        break;
    case kVelocityChange:
        // Writing the velocity bypasses the linear factor, so it is applied here to keep frozen
        // axes still.
        m_Body->setLinearVelocity(m_Body->getLinearVelocity() + f * m_Body->getLinearFactor());
        break;
    case kAcceleration:
        // Mass cancels out again in the step: an acceleration of 3 on a mass of 2 becomes a force
        // of 6.
        m_Body->applyCentralForce(f * m_Mass);
        break;
    default:
        m_Body->applyCentralForce(f);
        break;
    }
    if (wake)
        this->wake();
}

void Actor::addLocalForce(const Vec3& force, int32_t mode, bool wake) {
    CallRecord::Add("addLocalForce", force, mode, wake);
    const btVector3 world = ToBullet(getGlobalPose()).getBasis() * ToBullet(force);
    // Recording is off during the inner call, so one call by the user leaves one entry, and the
    // previous setting is restored afterwards.
    const bool recording = CallRecord::IsEnabled();
    CallRecord::SetEnabled(false);
    addForce(FromBullet(world), mode, wake);
    CallRecord::SetEnabled(recording);
}

void Actor::addTorque(const Vec3& torque, int32_t mode, bool wake) {
    CallRecord::Add("addTorque", torque, mode, wake);
    if (m_Body == nullptr || readBodyFlag(kBodyKinematic))
        return;
    const btVector3 t = ToBullet(torque);
    switch (mode) {
    case kImpulse:
        m_Body->applyTorqueImpulse(t);
        break;
    case kVelocityChange:
        m_Body->setAngularVelocity(m_Body->getAngularVelocity() + t * m_Body->getAngularFactor());
        break;
    case kAcceleration: {
        const btMatrix3x3& basis = m_Body->getWorldTransform().getBasis();
        // Torque is inertia times angular acceleration. The principal moments lie along the body's
        // axes, so they are turned into world axes before multiplying.
        m_Body->applyTorque(basis * Diagonal(ToBullet(m_Inertia)) * basis.transpose() * t);
        break;
    }
    default:
        m_Body->applyTorque(t);
        break;
    }
    if (wake)
        this->wake();
}

void Actor::addLocalTorque(const Vec3& torque, int32_t mode, bool wake) {
    CallRecord::Add("addLocalTorque", torque, mode, wake);
    const btVector3 world = ToBullet(getGlobalPose()).getBasis() * ToBullet(torque);
    const bool recording = CallRecord::IsEnabled();
    CallRecord::SetEnabled(false);
    addTorque(FromBullet(world), mode, wake);
    CallRecord::SetEnabled(recording);
}

void Actor::wakeUp(float wakeCounter) {
    CallRecord::Add("wakeUp", wakeCounter);
    wake();
}

// Kinematic bodies are kept from sleeping by applyBodyFlags and need nothing here. Clearing the
// timer makes the body rest for the full period again before it may sleep.
void Actor::wake() {
    if (m_Body == nullptr || m_Body->isKinematicObject())
        return;
    m_Body->activate(true);
    m_Body->setDeactivationTime(0);
}

bool Actor::isSleeping() const {
    // A body that merely wants to sleep still counts as awake, and a static actor is never asleep.
    return m_Body != nullptr && m_Body->getActivationState() == ISLAND_SLEEPING;
}

Mat34 Actor::getGlobalPose() const {
    // Takes the mass frame back off the body's centre-of-mass pose, the reverse of what the
    // setters do.
    if (m_Body != nullptr)
        return FromBullet(m_Body->getCenterOfMassTransform() * ToBullet(m_MassLocalPose).inverse());
    return FromBullet(m_Static->getWorldTransform());
}

Vec3 Actor::getGlobalPosition() const {
    return getGlobalPose().t;
}

Quat Actor::getGlobalOrientationQuat() const {
    return OrientationOf(getGlobalPose());
}

void Actor::getGlobalPositionAndOrientationQuat(Vec3& position, Quat& rotation) const {
    const Mat34 pose = getGlobalPose();
    position = pose.t;
    rotation = OrientationOf(pose);
}

// A teleport wakes the body as the kit's does: one left asleep would hang where it was put.
void Actor::setActorPose(const btTransform& pose) {
    if (m_Body != nullptr) {
        m_Body->setCenterOfMassTransform(pose * ToBullet(m_MassLocalPose));
        wake();
    } else {
        m_Static->setWorldTransform(pose);
    }
    if (m_ObjectInWorld)
        m_Scene.getWorld().updateSingleAabb(&getBackEndObject());
    // Trigger objects do not follow the actor's object in Bullet, so they are moved along by hand.
    placeTriggers();
}

void Actor::setGlobalPose(const Mat34& pose) {
    CallRecord::Add("setGlobalPose", pose.t);
    setActorPose(ToBullet(pose));
}

void Actor::setGlobalPosition(const Vec3& position) {
    CallRecord::Add("setGlobalPosition", position);
    // Starts from the present pose so that the rotation is kept.
    btTransform pose = ToBullet(getGlobalPose());
    pose.setOrigin(ToBullet(position));
    setActorPose(pose);
}

void Actor::setGlobalOrientationQuat(const Quat& rotation) {
    CallRecord::Add("setGlobalOrientationQuat", rotation);
    btTransform pose = ToBullet(getGlobalPose());
    pose.setRotation(ToBullet(rotation).normalized());
    setActorPose(pose);
}

void Actor::setGlobalOrientation(const float rotation[3][3]) {
    CallRecord::Add("setGlobalOrientation");
    btTransform pose = ToBullet(getGlobalPose());
    pose.setBasis(ToBullet(rotation));
    setActorPose(pose);
}

// Stores the target and moves nothing yet; the next step carries it out. A later call before that
// step replaces it.
void Actor::moveGlobalPose(const Mat34& pose) {
    CallRecord::Add("moveGlobalPose", pose.t);
    m_KinematicTarget = pose;
    m_HasKinematicTarget = true;
}

void Actor::moveGlobalPosition(const Vec3& position) {
    CallRecord::Add("moveGlobalPosition", position);
    // Builds on a target already waiting, so a position move and a rotation move made before the
    // same step are combined instead of the second undoing the first.
    Mat34 target = m_HasKinematicTarget ? m_KinematicTarget : getGlobalPose();
    target.t = position;
    m_KinematicTarget = target;
    m_HasKinematicTarget = true;
}

void Actor::moveGlobalOrientationQuat(const Quat& rotation) {
    CallRecord::Add("moveGlobalOrientationQuat", rotation);
    btTransform target = ToBullet(m_HasKinematicTarget ? m_KinematicTarget : getGlobalPose());
    target.setRotation(ToBullet(rotation).normalized());
    m_KinematicTarget = FromBullet(target);
    m_HasKinematicTarget = true;
}

bool Actor::saveBodyToDesc(BodyDesc& desc) const {
    if (m_Body == nullptr)
        return false;
    // Starts from the settings at creation and then overwrites those that may have changed since.
    // A static actor returns false above and leaves the description untouched.
    desc = m_SavedSettings;
    desc.massLocalPose = m_MassLocalPose;
    desc.massSpaceInertia = m_Inertia;
    desc.mass = m_Mass;
    desc.linearVelocity = getLinearVelocity();
    desc.angularVelocity = getAngularVelocity();
    desc.linearDamping = m_LinearDamping;
    desc.angularDamping = m_AngularDamping;
    desc.flags = m_BodyFlags;
    desc.wakeUpCounter = isSleeping() ? 0 : kWakeCounter;
    return true;
}

// Has to run right before the world's step with the same time as that step. Wheels are updated
// first, whether or not a kinematic move is waiting.
void Actor::beforeStep(float dt) {
    for (const auto& shape : m_Shapes)
        if (WheelAction* wheel = shape->getWheelAction())
            wheel->updateAction(&m_Scene.getWorld(), dt);
    if (m_Body == nullptr || !m_HasKinematicTarget || !(dt > 0) || !m_Body->isKinematicObject())
        return;
    // A kinematic target is reached over the step, so the bodies it pushes see its speed.
    btVector3 linear, angular;
    // The speed is the distance to the target over the step: 0.5 units in 0.02 seconds gives 25
    // units per second. The target goes through the mass frame because the body's pose is that of
    // its centre of mass.
    btTransformUtil::calculateVelocity(m_Body->getCenterOfMassTransform(),
                                       ToBullet(m_KinematicTarget) * ToBullet(m_MassLocalPose), dt, linear,
                                       angular);
    m_Body->setLinearVelocity(linear);
    m_Body->setAngularVelocity(angular);
}

void Actor::afterStep(float dt) {
    if (m_Body == nullptr || !(dt > 0))
        return;
    if (m_HasKinematicTarget && m_Body->isKinematicObject()) {
        // Sets the body exactly on its target, so no rounding builds up from the velocity. The
        // speed is then cleared, or the body would seem to keep moving with no new target.
        m_Body->setCenterOfMassTransform(ToBullet(m_KinematicTarget) * ToBullet(m_MassLocalPose));
        m_Body->setLinearVelocity(btVector3(0, 0, 0));
        m_Body->setAngularVelocity(btVector3(0, 0, 0));
    }
    // Dropped even when the body is not kinematic, so an old target cannot take effect if it
    // becomes so later.
    m_HasKinematicTarget = false;
    // A negative limit means the SDK's default is used.
    const float limit = m_SavedSettings.maxAngularVelocity >= 0 ? m_SavedSettings.maxAngularVelocity
                                                                : m_Scene.getSdkParameter(7);
    const btVector3 angular = m_Body->getAngularVelocity();
    // Shortens the vector but keeps the axis of spin: with a limit of 7, (0, 14, 0) becomes (0, 7,
    // 0).
    if (angular.length() > limit)
        m_Body->setAngularVelocity(angular * (limit / angular.length()));
}

void Actor::placeTriggers() {
    for (const auto& shape : m_Shapes)
        if (btCollisionObject* trigger = shape->getTriggerObject()) {
            // The pose comes from the shape's global pose, so the actor must have its new pose
            // before this runs.
            trigger->setWorldTransform(ToBullet(shape->getBackEndGlobalPose()));
            if (m_InWorld)
                m_Scene.getWorld().updateSingleAabb(trigger);
        }
}

} // namespace Orvex::Kit
