/*
 * Runs what all joints share: creation by descriptor type, reloading, breaking, and the frames and
 * bodies handed to Bullet. Derived joints store the descriptor and build or drop their constraint
 * through virtual calls, and the shared code reads that descriptor back through getDesc. A step
 * goes through beforeStep, the solver and then checkBreak, which reads the forces that step left.
 * Once broken, a joint has dropped its constraint and refuses to be reloaded.
 */
#include "Platform/PhysicsKit/KitJoint.h"

#include "Platform/PhysicsKit/KitActor.h"
#include "Platform/PhysicsKit/KitBullet.h"
#include "Platform/PhysicsKit/KitCallRecord.h"
#include "Platform/PhysicsKit/KitD6Joint.h"
#include "Platform/PhysicsKit/KitDistanceJoint.h"
#include "Platform/PhysicsKit/KitRevoluteJoint.h"
#include "Platform/PhysicsKit/KitScene.h"

#include <algorithm>

namespace Orvex::Kit {

Joint::Joint(Scene& scene) : m_Feedback(std::make_unique<btJointFeedback>()), m_Scene(scene) {}

// A derived joint has to take its constraint out in its own destructor: by now its overrides,
// getDesc among them, are gone, and the feedback the constraint points to is about to be freed.
Joint::~Joint() = default;

std::unique_ptr<Joint> Joint::create(Scene& scene, const JointDesc& desc) {
    std::unique_ptr<Joint> joint;
    // The casts rely on type naming the descriptor's real class.
    switch (desc.type) {
    case kJointRevolute:
        joint.reset(new RevoluteJoint(scene, static_cast<const RevoluteJointDesc&>(desc)));
        break;
    case kJointDistance:
        joint.reset(new DistanceJoint(scene, static_cast<const DistanceJointDesc&>(desc)));
        break;
    case kJointD6:
        joint.reset(new D6Joint(scene, static_cast<const D6JointDesc&>(desc)));
        break;
    default:
        return nullptr;
    }
    joint->userData = desc.userData;
    // Called only once the joint is complete, since a virtual call from the base constructor would
    // not reach the derived class.
    joint->makeConstraint();
    return joint;
}

bool Joint::saveToDesc(JointDesc& desc) const {
    // Guards the downcasts below, which write the whole derived descriptor into the caller's
    // object.
    if (desc.type != getType())
        return false;
    switch (desc.type) {
    case kJointRevolute:
        static_cast<RevoluteJointDesc&>(desc) = static_cast<const RevoluteJointDesc&>(getDesc());
        return true;
    case kJointDistance:
        static_cast<DistanceJointDesc&>(desc) = static_cast<const DistanceJointDesc&>(getDesc());
        return true;
    default:
        static_cast<D6JointDesc&>(desc) = static_cast<const D6JointDesc&>(getDesc());
        return true;
    }
}

bool Joint::loadFromDesc(const JointDesc& desc) {
    CallRecord::Add("loadFromDesc", int32_t(desc.type));
    if (m_State == kJointBroken) {
        m_Scene.reportError(kErrorInvalidOperation, "Joint::loadFromDesc: the joint is broken!");
        return false;
    }
    // Checked before anything is dropped, so a refused descriptor leaves the joint running as it
    // was.
    if (desc.type != getType() || !IsJointDescValid(desc)) {
        m_Scene.reportError(kErrorInvalidParameter, "Joint::loadFromDesc: desc.isValid() fails!");
        return false;
    }
    // Must come before storeDesc: removing the constraint wakes the actors of the stored
    // descriptor, which have to be the old ones. makeConstraint then reads the new one.
    dropConstraint();
    storeDesc(desc);
    userData = desc.userData;
    makeConstraint();
    return true;
}

bool Joint::involves(const Actor& actor) const {
    return getDesc().actor[0] == &actor || getDesc().actor[1] == &actor;
}

void Joint::detachActor(const Actor& actor) {
    if (m_State == kJointBroken || !involves(actor))
        return;
    // Wakes both actors through their back-end bodies, so this has to be called while the actor
    // still has its body.
    dropConstraint();
    m_State = kJointBroken;
}

void Joint::beforeStep(float dt) {
    if (m_State != kJointSimulating)
        return;
    // Frames first, because a joint's forces may be measured from them, as the D6 joint's are.
    refreshFrames();
    applyForces(dt);
}

void Joint::measure(float, float& force, float& torque) const {
    const btJointFeedback& fb = *m_Feedback;
    // Bullet reports what it applied to each body; the larger side counts. DistanceJoint overrides
    // this, having no constraint to fill the feedback.
    force = std::max(fb.m_appliedForceBodyA.length(), fb.m_appliedForceBodyB.length());
    torque = std::max(fb.m_appliedTorqueBodyA.length(), fb.m_appliedTorqueBodyB.length());
}

bool Joint::checkBreak(float dt, float& breakValue) {
    if (m_State != kJointSimulating || !(dt > 0))
        return false;
    float force = 0, torque = 0;
    measure(dt, force, torque);
    const JointDesc& desc = getDesc();
    // A load exactly at its limit holds. With limits of 100 and 10, a force of 80 and a torque of
    // 12 break the joint and report 12; when both are exceeded, the force is reported.
    if (!(force > desc.maxForce) && !(torque > desc.maxTorque))
        return false;
    breakValue = force > desc.maxForce ? force : torque;
    dropConstraint();
    m_State = kJointBroken;
    return true;
}

btRigidBody& Joint::bodyOf(int side) const {
    const Actor* actor = getDesc().actor[side];
    // Bullet's shared fixed body stands in for the world.
    return actor != nullptr ? *actor->getBackEndBody() : btTypedConstraint::getFixedBody();
}

btTransform Joint::frameOf(int side, bool axisLast) const {
    const JointDesc& desc = getDesc();
    const btVector3 axis = ToBullet(desc.localAxis[side]).normalized();
    btVector3 normal = ToBullet(desc.localNormal[side]);
    // Takes out the part of the normal that lies along the axis: axis (1, 0, 0) and normal (1, 1,
    // 0) give (0, 1, 0). A normal parallel to the axis would leave nothing to normalise.
    normal = (normal - axis * axis.dot(normal)).normalized();
    const btVector3 cross = axis.cross(normal);
    // Both orders are right-handed. The axis comes first for joints that turn about x, as the D6
    // twist does, and last for those that turn about z.
    const btVector3 columns[3] = {axisLast ? normal : axis, axisLast ? axis.cross(normal) : normal,
                                  axisLast ? axis : cross};
    // The matrix takes its elements row by row, so the columns are spread across the arguments.
    const btMatrix3x3 basis(columns[0].x(), columns[1].x(), columns[2].x(), columns[0].y(), columns[1].y(),
                            columns[2].y(), columns[0].z(), columns[1].z(), columns[2].z());
    const btTransform frame(basis, ToBullet(desc.localAnchor[side]));
    const Actor* actor = desc.actor[side];
    if (actor == nullptr)
        return frame;
    // The descriptor speaks of the actor's frame; the back end's body sits at the centre of mass.
    const btTransform actorPose = ToBullet(actor->getGlobalPose());
    // From the actor's frame to the world, then into the body's: with the centre of mass 1 along x
    // and no rotation, an anchor at 1.5 becomes 0.5.
    return actor->getBackEndBody()->getCenterOfMassTransform().inverse() * actorPose * frame;
}

void Joint::addConstraint(btTypedConstraint& constraint) {
    constraint.setJointFeedback(m_Feedback.get());
    // The back end's vectors start unset; the solver zeroes them at each step it solves.
    m_Feedback->m_appliedForceBodyA.setZero();
    m_Feedback->m_appliedForceBodyB.setZero();
    m_Feedback->m_appliedTorqueBodyA.setZero();
    m_Feedback->m_appliedTorqueBodyB.setZero();
    const bool collide = (getDesc().jointFlags & kJointCollisionEnabled) != 0;
    // Bullet's flag disables collision between the linked bodies, hence the negation.
    m_Scene.getWorld().addConstraint(&constraint, !collide);
    for (const Actor* actor : getDesc().actor)
        if (actor != nullptr)
            actor->getBackEndBody()->activate(true);
}

// The bodies are woken so that sleeping ones respond to losing the joint.
void Joint::removeConstraint(btTypedConstraint& constraint) {
    m_Scene.getWorld().removeConstraint(&constraint);
    for (const Actor* actor : getDesc().actor)
        if (actor != nullptr)
            actor->getBackEndBody()->activate(true);
}

} // namespace Orvex::Kit
