// Platform/PhysicsKit/KitJoint.h
#pragma once
#include "Platform/PhysicsKit/KitJointDescriptors.h"

#include <memory>

class btMatrix3x3;
class btRigidBody;
class btTransform;
class btTypedConstraint;
struct btJointFeedback;

namespace Orvex::Kit {

class Actor;
class Scene;

// A constraint between two actors, or an actor and the world, made from a descriptor that it
// keeps. After each step the scene weighs what the constraint had to hold against the descriptor's
// break force and torque; a joint past either is broken and stops acting.
class Joint {
public:
    virtual ~Joint();
    Joint(const Joint&) = delete;
    Joint& operator=(const Joint&) = delete;

    // Null for a type the kit does not make; the descriptor must have passed IsJointDescValid.
    static std::unique_ptr<Joint> create(Scene& scene, const JointDesc& desc);

    Scene& getScene() const { return m_Scene; }
    JointType getType() const { return getDesc().type; }
    int32_t getState() const { return m_State; }
    void* userData = nullptr;

    // Fills a descriptor of the joint's own type with what the joint runs on; false otherwise.
    bool saveToDesc(JointDesc& desc) const;
    // Refused with the kit's message for a broken joint, another type or an invalid descriptor.
    bool loadFromDesc(const JointDesc& desc);

    // For the scene.
    bool involves(const Actor& actor) const;
    // The actor is going away: the joint stops acting and keeps its descriptor.
    void detachActor(const Actor& actor);
    // The frames follow the bodies' centres of mass, and the kit's own forces are applied.
    void beforeStep(float dt);
    // True when the step asked more than the break force or torque; the joint is then broken and
    // breakValue is the force (or, when only the torque broke it, the torque) it had to hold.
    bool checkBreak(float dt, float& breakValue);

protected:
    explicit Joint(Scene& scene);

    virtual const JointDesc& getDesc() const = 0;
    // Copies the descriptor of the kind's own type.
    virtual void storeDesc(const JointDesc& desc) = 0;
    // The back-end constraint built from the descriptor, or dropped.
    virtual void makeConstraint() = 0;
    virtual void dropConstraint() = 0;
    // The back-end constraint's frames made again from the descriptor.
    virtual void refreshFrames() = 0;
    virtual void applyForces(float) {}
    // The force and torque the last step asked; by default the back-end constraint's feedback.
    virtual void measure(float dt, float& force, float& torque) const;

    // The side's body, or the back end's fixed body for the world.
    btRigidBody& bodyOf(int side) const;
    // The side's frame in its body's centre-of-mass frame (the world for no actor). The axis is the
    // first column, or the last where the back end turns about z.
    btTransform frameOf(int side, bool axisLast) const;
    void addConstraint(btTypedConstraint& constraint);
    void removeConstraint(btTypedConstraint& constraint);

    std::unique_ptr<btJointFeedback> m_Feedback;

private:
    Scene& m_Scene;
    int32_t m_State = kJointSimulating;
};

} // namespace Orvex::Kit
