// Platform/PhysicsKit/KitShape.h
#pragma once
#include "Platform/PhysicsKit/KitCallbacks.h"
#include "Platform/PhysicsKit/KitDescriptors.h"

#include <memory>
#include <vector>

class btCollisionObject;
class btCollisionShape;

namespace Orvex::Kit {

class Actor;
class ConvexMesh;
class HeightField;
class TriangleMesh;
class WheelAction;

// One primitive of an actor, placed in the actor's frame. A solid shape is a child of the actor's
// compound; a trigger is an object of its own without contact response that follows the actor.
class Shape {
public:
    Shape(Actor& actor, const ShapeDesc& desc);
    ~Shape();
    Shape(const Shape&) = delete;
    Shape& operator=(const Shape&) = delete;

    Actor& getActor() const { return m_Actor; }
    ShapeType getType() const { return m_Type; }
    void* userData = nullptr;

    bool getFlag(uint32_t flag) const { return (m_Flags & flag) == flag; }
    uint32_t getFlags() const { return m_Flags; }
    void setFlag(uint32_t flag, bool value);
    bool isTrigger() const { return getFlag(kShapeTriggerFlags); }

    uint16_t getGroup() const { return m_Group; }
    void setGroup(uint16_t group);
    uint16_t getMaterial() const { return m_MaterialIndex; }
    void setMaterial(uint16_t index);

    const Mat34& getLocalPose() const { return m_LocalPose; }
    void setLocalPose(const Mat34& pose);
    Mat34 getGlobalPose() const;
    // Places the shape in the world by moving it within its actor.
    void setGlobalPose(const Mat34& pose);
    void getWorldBounds(Bounds3& bounds) const;

    Vec3 getDimensions() const { return m_Dimensions; }
    void setDimensions(const Vec3& halfExtents);
    float getRadius() const { return m_Radius; }
    void setRadius(float radius);
    float getHeight() const { return m_Height; }
    void setHeight(float height);
    void setCCDSkeleton(void* skeleton) { m_CCDSkeleton = skeleton; }
    void* getCCDSkeleton() const { return m_CCDSkeleton; }

    ConvexMesh* getConvexMesh() const { return m_ConvexMesh.get(); }
    TriangleMesh* getTriangleMesh() const { return m_TriangleMesh.get(); }
    HeightField* getHeightField() const { return m_HeightField.get(); }
    float getHeightScale() const { return m_HeightScale; }
    float getRowScale() const { return m_RowScale; }
    float getColumnScale() const { return m_ColumnScale; }
    // The sample's full material index: the field's low bits with the shape's high bits.
    uint16_t getHeightFieldMaterial(uint32_t row, uint32_t column) const;
    // Where the back end's shape sits: a height field's grid is centred on its origin, the kit's
    // starts at the shape's origin, so the two differ by an offset.
    Mat34 getBackEndLocalPose() const;
    Mat34 getBackEndGlobalPose() const;
    uint32_t getMeshFlags() const { return m_MeshFlags; }
    // The volume a mesh shape gives its body's mass: the hull's, or a triangle mesh's box.
    float getMeshVolume() const;
    // For a ray hit or contact on a triangle mesh shape: whether the world point lies on the
    // triangle, with its barycentric coordinates u, v (the point is (1 - u - v) a + u b + v c).
    bool locateOnTriangle(uint32_t triangle, const Vec3& worldPoint, float& u, float& v) const;

    // A wheel's suspension and tires, driven by its actor before each step while it is a body.
    const WheelDesc& getWheel() const { return m_Wheel; }
    void setSuspensionTravel(float travel);
    void setSuspension(const SuspensionDesc& suspension);
    void setLongitudalTireForceFunction(const TireFunctionDesc& function);
    void setLateralTireForceFunction(const TireFunctionDesc& function);
    void setInverseWheelMass(float inverseMass);
    WheelAction* getWheelAction() const { return m_WheelAction.get(); }

    // This shape alone against a ray; fills the hit's impact, normal and distance.
    bool raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const;

    // For the actor: the back end's shape, and the trigger object while the shape is a trigger.
    btCollisionShape& getBackEndShape() const { return *m_BackEndShape; }
    btCollisionObject* getTriggerObject() const { return m_TriggerObject.get(); }
    void makeBackEndShape();
    void makeTriggerObject();
    void dropTriggerObject();

private:
    void changeGeometry();
    std::unique_ptr<btCollisionShape> makeTriangleMeshShape() const;
    std::unique_ptr<btCollisionShape> makeHeightFieldShape();
    Mat34 backEndPoseAt(const Mat34& pose) const;
    bool locateOnHeightField(const Vec3& worldPoint, float& u, float& v) const;

    Actor& m_Actor;
    ShapeType m_Type;
    uint32_t m_Flags;
    uint16_t m_Group;
    uint16_t m_MaterialIndex;
    Mat34 m_LocalPose;
    Vec3 m_Dimensions;
    float m_Radius;
    float m_Height;
    void* m_CCDSkeleton;
    std::shared_ptr<ConvexMesh> m_ConvexMesh;
    std::shared_ptr<TriangleMesh> m_TriangleMesh;
    std::shared_ptr<HeightField> m_HeightField;
    // The heights the back end's shape reads in place, kept while it lives.
    std::shared_ptr<const std::vector<int16_t>> m_HeightFieldSamples;
    float m_HeightScale;
    float m_RowScale;
    float m_ColumnScale;
    uint16_t m_MaterialIndexHighBits;
    Vec3 m_BackEndOffset;
    uint32_t m_MeshFlags;
    WheelDesc m_Wheel;
    std::unique_ptr<WheelAction> m_WheelAction;
    std::unique_ptr<btCollisionShape> m_BackEndShape;
    std::unique_ptr<btCollisionObject> m_TriggerObject;
};

} // namespace Orvex::Kit
