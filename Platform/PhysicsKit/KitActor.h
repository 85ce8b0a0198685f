// Platform/PhysicsKit/KitActor.h
#pragma once
#include "Platform/PhysicsKit/KitDescriptors.h"

#include <memory>
#include <vector>

class btCollisionObject;
class btCollisionShape;
class btCompoundShape;
class btEmptyShape;
class btRigidBody;
class btTransform;

namespace Orvex::Kit {

class Scene;
class Shape;

// A body with its shapes, or a static set of shapes. The actor's frame, in which the shapes sit and
// which the engine reads and writes, is kept apart from the back end's centre-of-mass frame.
class Actor {
public:
    Actor(Scene& scene, const ActorDesc& desc);
    ~Actor();
    Actor(const Actor&) = delete;
    Actor& operator=(const Actor&) = delete;

    Scene& getScene() const { return m_Scene; }
    bool isDynamic() const { return m_Body != nullptr; }
    void* userData = nullptr;

    uint16_t getGroup() const { return m_Group; }
    void setGroup(uint16_t group);

    // Shapes, in creation order.
    Shape* createShape(const ShapeDesc& desc);
    void releaseShape(Shape& shape);
    size_t getNbShapes() const { return m_Shapes.size(); }
    Shape* getShape(size_t index) const { return m_Shapes[index].get(); }

    bool readBodyFlag(uint32_t flag) const { return (m_BodyFlags & flag) == flag; }
    void raiseBodyFlag(uint32_t flag);
    void clearBodyFlag(uint32_t flag);

    float getMass() const { return m_Mass; }
    void setMass(float mass);
    // Spreads the mass (or, with mass 0, the density) over the solid shapes and places the centre of
    // mass and the inertia where they say.
    bool updateMassFromShapes(float density, float totalMass);
    Vec3 getCMassLocalPosition() const;
    void setCMassOffsetLocalPosition(const Vec3& position);
    Vec3 getMassSpaceInertiaTensor() const { return m_Inertia; }
    void setMassSpaceInertiaTensor(const Vec3& inertia);

    float getLinearDamping() const { return m_LinearDamping; }
    void setLinearDamping(float damping);
    float getAngularDamping() const { return m_AngularDamping; }
    void setAngularDamping(float damping);

    Vec3 getLinearVelocity() const;
    Vec3 getAngularVelocity() const;
    void setLinearVelocity(const Vec3& velocity);
    void setAngularVelocity(const Vec3& velocity);

    void addForce(const Vec3& force, int32_t mode, bool wakeUp);
    void addLocalForce(const Vec3& force, int32_t mode, bool wakeUp);
    void addTorque(const Vec3& torque, int32_t mode, bool wakeUp);
    void addLocalTorque(const Vec3& torque, int32_t mode, bool wakeUp);
    void wakeUp(float wakeCounter);
    bool isSleeping() const;

    Mat34 getGlobalPose() const;
    Vec3 getGlobalPosition() const;
    Quat getGlobalOrientationQuat() const;
    // Both from one pose: what is written back to a transform after each step.
    void getGlobalPositionAndOrientationQuat(Vec3& position, Quat& rotation) const;
    void setGlobalPose(const Mat34& pose);
    void setGlobalPosition(const Vec3& position);
    void setGlobalOrientationQuat(const Quat& rotation);
    void setGlobalOrientation(const float rotation[3][3]);
    // Kinematic targets, reached during the next step.
    void moveGlobalPose(const Mat34& pose);
    void moveGlobalPosition(const Vec3& position);
    void moveGlobalOrientationQuat(const Quat& rotation);

    bool saveBodyToDesc(BodyDesc& desc) const;

    // For the kit: the back-end object and the step's bookkeeping.
    btCollisionObject& getBackEndObject() const;
    btRigidBody* getBackEndBody() const { return m_Body.get(); }
    void shapeRoleChanged(Shape& shape);
    void shapePoseChanged(Shape& shape);
    void shapeGeometryChanged(Shape& shape);
    void addToWorld();
    void removeFromWorld();
    void beforeStep(float dt);
    void afterStep(float dt);
    void placeTriggers();

private:
    void attach(Shape& shape);
    void detach(Shape& shape);
    btTransform childTransform(const Shape& shape) const;
    void setActorPose(const btTransform& pose);
    void setMassFrame(const btTransform& massLocalPose);
    void applyMassProperties();
    void applyBodyFlags();
    void wake();
    void refreshCompound();
    bool needsObjectInWorld() const;
    btCollisionShape& wantedCollisionShape(const Shape* leaving) const;
    void chooseCollisionShape(const Shape* leaving);
    void syncObjectInWorld();

    Scene& m_Scene;
    uint16_t m_Group;
    uint32_t m_BodyFlags = 0;
    float m_Mass = 0;
    Vec3 m_Inertia;
    Mat34 m_MassLocalPose;
    float m_LinearDamping = 0;
    float m_AngularDamping = 0;
    BodyDesc m_SavedSettings;
    bool m_InWorld = false;
    bool m_ObjectInWorld = false;
    bool m_HasKinematicTarget = false;
    Mat34 m_KinematicTarget;
    std::unique_ptr<btCompoundShape> m_Compound;
    std::unique_ptr<btEmptyShape> m_Placeholder;
    std::unique_ptr<btRigidBody> m_Body;
    std::unique_ptr<btCollisionObject> m_Static;
    std::vector<std::unique_ptr<Shape>> m_Shapes;
};

} // namespace Orvex::Kit
