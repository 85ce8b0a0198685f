/*
 * Turns a shape descriptor into a Bullet collision shape and keeps the two in step as the shape is
 * moved, resized or given new flags. The shape stores its own settings and pose relative to its
 * actor; changes that affect the actor's body are stored first and then passed to the actor. World
 * poses are worked out from the actor's current pose on each request. Height fields have their
 * origin at a grid corner while Bullet centres them, so poses given to Bullet go through an extra
 * offset. The remaining queries answer ray tests, bounds, volume and the place of a contact on a
 * triangle or field.
 */
#include "Platform/PhysicsKit/KitShape.h"

#include "Platform/PhysicsKit/KitActor.h"
#include "Platform/PhysicsKit/KitBullet.h"
#include "Platform/PhysicsKit/KitCallRecord.h"
#include "Platform/PhysicsKit/KitConvexMesh.h"
#include "Platform/PhysicsKit/KitHeightField.h"
#include "Platform/PhysicsKit/KitTriangleMesh.h"
#include "Platform/PhysicsKit/KitWheel.h"

#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <BulletCollision/Gimpact/btGImpactShape.h>

#include <cmath>

namespace Orvex::Kit {

// Taking shared ownership of the meshes keeps them alive after the Sdk releases them, which
// matters because the Bullet shapes read mesh data in place. The actor must already know whether
// it is dynamic, since that decides both the kind of mesh shape and whether a wheel gets its
// action.
Shape::Shape(Actor& actor, const ShapeDesc& desc)
    : userData(desc.userData), m_Actor(actor), m_Type(desc.type), m_Flags(desc.shapeFlags),
      m_Group(desc.group), m_MaterialIndex(desc.materialIndex), m_LocalPose(desc.localPose),
      m_Dimensions(desc.dimensions), m_Radius(desc.radius), m_Height(desc.height),
      m_CCDSkeleton(desc.ccdSkeleton),
      m_ConvexMesh(desc.convexMesh != nullptr ? desc.convexMesh->shared_from_this() : nullptr),
      m_TriangleMesh(desc.triangleMesh != nullptr ? desc.triangleMesh->shared_from_this() : nullptr),
      m_HeightField(desc.heightField != nullptr ? desc.heightField->shared_from_this() : nullptr),
      m_HeightScale(desc.heightScale), m_RowScale(desc.rowScale), m_ColumnScale(desc.columnScale),
      m_MaterialIndexHighBits(desc.materialIndexHighBits), m_MeshFlags(desc.meshFlags), m_Wheel(desc.wheel) {
    // Runs after the initialiser list because it reads the type, sizes and meshes from the
    // members.
    makeBackEndShape();
    if (m_Type == kShapeWheel)
        CallRecord::Add("wheelShape", m_Radius, m_Wheel.suspensionTravel, m_Wheel.inverseWheelMass,
                        m_Wheel.wheelFlags);
    if (m_Type == kShapeWheel && m_Actor.isDynamic())
        m_WheelAction = std::make_unique<WheelAction>(*this);
}

Shape::~Shape() = default;

void Shape::makeBackEndShape() {
    switch (m_Type) {
    case kShapeSphere:
        m_BackEndShape = std::make_unique<btSphereShape>(m_Radius);
        break;
    case kShapeCapsule:
        // Bullet's height is the distance between the centres of the two end spheres, so radius 1
        // and height 2 stand 4 tall in all.
        m_BackEndShape = std::make_unique<btCapsuleShape>(m_Radius, m_Height);
        break;
    case kShapeConvex: {
        // The hull needs at least one point, as the address of the first is taken. Bullet copies
        // the points, stepping by the size of Vec3.
        const auto& points = m_ConvexMesh->getPoints();
        m_BackEndShape =
            std::make_unique<btConvexHullShape>(&points[0].x, int(points.size()), int(sizeof(Vec3)));
        break;
    }
    case kShapeMesh:
        m_BackEndShape = makeTriangleMeshShape();
        break;
    case kShapeHeightField:
        m_BackEndShape = makeHeightFieldShape();
        break;
    case kShapeWheel:
        // The wheel touches the ground through its suspension ray alone.
        m_BackEndShape = std::make_unique<btEmptyShape>();
        break;
    default:
        // Any type not named above becomes a box, with the dimensions read as half extents: (1, 2,
        // 3) gives a box of 2 by 4 by 6.
        m_BackEndShape = std::make_unique<btBoxShape>(ToBullet(m_Dimensions));
        break;
    }
    // Leads from a Bullet shape back to this object; each newly built shape needs it set again.
    m_BackEndShape->setUserPointer(this);
}

// The tree mesh only collides while it does not move; on a body the mesh is tested triangle by
// triangle against its own tree of boxes.
std::unique_ptr<btCollisionShape> Shape::makeTriangleMeshShape() const {
    btTriangleIndexVertexArray& mesh = m_TriangleMesh->getBackEndMesh();
    if (!m_Actor.isDynamic())
        return std::make_unique<btBvhTriangleMeshShape>(&mesh, true);
    auto moving = std::make_unique<btGImpactMeshShape>(&mesh);
    // A GImpact shape has no valid bounds until this is called, and it must be called again if the
    // mesh or its scaling changes.
    moving->updateBound();
    return moving;
}

// The back end reads the field's heights in place and splits each cell on the diagonal from
// (row, column) to (row + 1, column + 1), as the terrain's own height queries do.
std::unique_ptr<btCollisionShape> Shape::makeHeightFieldShape() {
    // Held in a member because the Bullet shape keeps only the bare data pointer.
    m_HeightFieldSamples = m_HeightField->getBackEndHeights();
    const float low = float(m_HeightField->getMinHeight()) * m_HeightScale;
    const float high = float(m_HeightField->getMaxHeight()) * m_HeightScale;
    const auto rows = int(m_HeightField->getNbRows()), columns = int(m_HeightField->getNbColumns());
    auto shape = std::make_unique<btHeightfieldTerrainShape>(rows, columns, m_HeightFieldSamples->data(),
                                                             m_HeightScale, low, high, 1, true);
    shape->setLocalScaling(btVector3(m_RowScale, 1, m_ColumnScale));
    // Bullet puts the origin at the middle of the grid and of the height range. With 5 rows at
    // scale 2 the x offset is 4 * 0.5 * 2 = 4, and heights from 0 to 10 give a y offset of 5.
    m_BackEndOffset = Vec3{float(rows - 1) * 0.5f * m_RowScale, (low + high) * 0.5f,
                           float(columns - 1) * 0.5f * m_ColumnScale};
    return shape;
}

uint16_t Shape::getHeightFieldMaterial(uint32_t row, uint32_t column) const {
    if (m_HeightField == nullptr)
        return 0;
    // The high bits are combined with the index stored for the cell, so 0x100 and 0x05 give 0x105.
    // A shape without a field answers 0 above, the index of the scene's default material.
    return uint16_t(m_MaterialIndexHighBits | m_HeightField->getMaterialIndex0(row, column));
}

// A height field's triangles carry no identity the kit keeps: the point names the field when it
// lies over its grid, and u, v are its fractions across the grid.
bool Shape::locateOnHeightField(const Vec3& worldPoint, float& u, float& v) const {
    // Uses the shape's own pose, without the Bullet offset, so local x and z start at 0 on the
    // first row and column. With 5 rows at scale 2 the width is 8, and a local x of 6 gives u =
    // 0.75. The height of the point is not tested.
    const btVector3 local = ToBullet(getGlobalPose()).invXform(ToBullet(worldPoint));
    const float width = float(m_HeightField->getNbRows() - 1) * m_RowScale;
    const float length = float(m_HeightField->getNbColumns() - 1) * m_ColumnScale;
    constexpr float kSlack = 1e-3f;
    u = float(local.x()) / width;
    v = float(local.z()) / length;
    return u >= -kSlack && u <= 1 + kSlack && v >= -kSlack && v <= 1 + kSlack;
}

// The offset is multiplied on the right, so it lies in the shape's own axes and turns with the
// pose. Poses meant for Bullet must come through here; the plain poses are for callers.
Mat34 Shape::backEndPoseAt(const Mat34& pose) const {
    btTransform offset = btTransform::getIdentity();
    offset.setOrigin(ToBullet(m_BackEndOffset));
    return FromBullet(ToBullet(pose) * offset);
}

Mat34 Shape::getBackEndLocalPose() const {
    return backEndPoseAt(m_LocalPose);
}

Mat34 Shape::getBackEndGlobalPose() const {
    return backEndPoseAt(getGlobalPose());
}

// A convex mesh gives its own volume, but a triangle mesh gives that of its bounding box: extents
// 2, 3 and 4 yield 24 whatever the mesh encloses. Shapes without either mesh return 0.
float Shape::getMeshVolume() const {
    if (m_ConvexMesh != nullptr)
        return m_ConvexMesh->getVolume();
    if (m_TriangleMesh == nullptr)
        return 0;
    const Bounds3& box = m_TriangleMesh->getBounds();
    return (box.max.x - box.min.x) * (box.max.y - box.min.y) * (box.max.z - box.min.z);
}

// Finds u and v such that the point's projection on the triangle is a + u * ab + v * ac, with all
// corners taken to world space first. On a false return u and v may already have been written.
bool Shape::locateOnTriangle(uint32_t triangle, const Vec3& worldPoint, float& u, float& v) const {
    if (m_HeightField != nullptr)
        return locateOnHeightField(worldPoint, u, v);
    if (m_TriangleMesh == nullptr || triangle >= m_TriangleMesh->getNbTriangles())
        return false;
    Vec3 corners[3];
    m_TriangleMesh->getTriangle(triangle, corners);
    const btTransform pose = ToBullet(getGlobalPose());
    const btVector3 a = pose * ToBullet(corners[0]);
    const btVector3 ab = pose * ToBullet(corners[1]) - a;
    const btVector3 ac = pose * ToBullet(corners[2]) - a;
    const btVector3 ap = ToBullet(worldPoint) - a;
    const btScalar d00 = ab.dot(ab), d01 = ab.dot(ac), d11 = ac.dot(ac);
    const btScalar d20 = ap.dot(ab), d21 = ap.dot(ac);
    const btScalar denominator = d00 * d11 - d01 * d01;
    // Corners in a line or on one spot span no area and give a zero denominator. Written this way
    // round, the test also turns away NaN.
    if (!(std::fabs(denominator) > 0))
        return false;
    // For corners (0,0,0), (2,0,0), (0,2,0) and the point (1,0.5,0), d00 and d11 are 4, d01 is 0,
    // d20 is 2, d21 is 1 and the denominator is 16, so u = 8 / 16 = 0.5 and v = 4 / 16 = 0.25.
    u = float((d11 * d20 - d01 * d21) / denominator);
    v = float((d00 * d21 - d01 * d20) / denominator);
    // Outside the triangle beyond rounding, or off its plane beyond the margins and the depth that
    // contacts reach.
    constexpr float kSlack = 1e-3f;
    constexpr float kOffPlane = 0.05f;
    // The allowance grows with the length of the first edge: an edge of 2 permits 0.05 + 0.001 * 2
    // = 0.052.
    const btScalar offPlane = std::fabs(ap.dot(ab.cross(ac).normalized()));
    return u >= -kSlack && v >= -kSlack && u + v <= 1 + kSlack &&
           offPlane <= kOffPlane + kSlack * std::sqrt(d00);
}

// The object borrows the Bullet shape without owning it, so the shape must be built before this
// call and must outlive the object.
void Shape::makeTriggerObject() {
    m_TriggerObject = std::make_unique<btCollisionObject>();
    m_TriggerObject->setCollisionShape(m_BackEndShape.get());
    m_TriggerObject->setUserPointer(this);
    m_TriggerObject->setUserIndex(kRoleTrigger);
    // A trigger on a body is tested even while the body sleeps; a static one like the static world.
    const int motion =
        m_Actor.isDynamic() ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    // No contact response means overlaps are detected but push nothing away.
    m_TriggerObject->setCollisionFlags(motion | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    if (m_Actor.isDynamic())
        m_TriggerObject->setActivationState(DISABLE_DEACTIVATION);
    m_TriggerObject->setWorldTransform(ToBullet(getBackEndGlobalPose()));
}

void Shape::dropTriggerObject() {
    m_TriggerObject.reset();
}

void Shape::setFlag(uint32_t flag, bool value) {
    CallRecord::Add("setFlag", flag, value);
    // Read before the flags change, so that the actor is told only when the shape really becomes
    // or stops being a trigger, not when the same value is set again.
    const bool wasTrigger = isTrigger();
    m_Flags = value ? (m_Flags | flag) : (m_Flags & ~flag);
    if (wasTrigger != isTrigger())
        m_Actor.shapeRoleChanged(*this);
}

void Shape::setGroup(uint16_t group) {
    CallRecord::Add("setGroup", uint32_t(group));
    // Groups index 32-entry tables and 32-bit masks, so a larger number is ignored and the old
    // group stays.
    if (group < 32)
        m_Group = group;
}

void Shape::setMaterial(uint16_t index) {
    CallRecord::Add("setMaterial", uint32_t(index));
    m_MaterialIndex = index;
}

void Shape::setLocalPose(const Mat34& pose) {
    CallRecord::Add("setLocalPose", pose.t);
    m_LocalPose = pose;
    m_Actor.shapePoseChanged(*this);
}

Mat34 Shape::getGlobalPose() const {
    return FromBullet(ToBullet(m_Actor.getGlobalPose()) * ToBullet(m_LocalPose));
}

void Shape::setGlobalPose(const Mat34& pose) {
    CallRecord::Add("setGlobalPose", pose.t);
    // Solves actor * local = pose for the local pose. With an unrotated actor at (10,0,0), a pose
    // at (12,0,0) is stored as (2,0,0), and the shape follows the actor from there.
    m_LocalPose = FromBullet(ToBullet(m_Actor.getGlobalPose()).inverse() * ToBullet(pose));
    m_Actor.shapePoseChanged(*this);
}

void Shape::getWorldBounds(Bounds3& bounds) const {
    btVector3 min, max;
    m_BackEndShape->getAabb(ToBullet(getBackEndGlobalPose()), min, max);
    bounds.min = FromBullet(min);
    bounds.max = FromBullet(max);
}

// The setters store the new size before calling this, because makeBackEndShape builds from the
// members.
void Shape::changeGeometry() {
    m_Actor.shapeGeometryChanged(*this);
}

void Shape::setDimensions(const Vec3& halfExtents) {
    CallRecord::Add("setDimensions", halfExtents);
    m_Dimensions = halfExtents;
    changeGeometry();
}

void Shape::setRadius(float radius) {
    CallRecord::Add("setRadius", radius);
    m_Radius = radius;
    changeGeometry();
}

void Shape::setHeight(float height) {
    CallRecord::Add("setHeight", height);
    m_Height = height;
    changeGeometry();
}

// This and the wheel setters below only store values: a wheel's Bullet shape is empty, so there is
// no geometry to change.
void Shape::setSuspensionTravel(float travel) {
    CallRecord::Add("setSuspensionTravel", travel);
    m_Wheel.suspensionTravel = travel;
}

void Shape::setSuspension(const SuspensionDesc& suspension) {
    CallRecord::Add("setSuspension", suspension.spring, suspension.damper, suspension.targetValue);
    m_Wheel.suspension = suspension;
}

void Shape::setLongitudalTireForceFunction(const TireFunctionDesc& f) {
    CallRecord::Add("setLongitudalTireForceFunction", f.extremumSlip, f.extremumValue, f.asymptoteSlip,
                    f.asymptoteValue, f.stiffnessFactor);
    m_Wheel.longitudalTireForceFunction = f;
}

void Shape::setLateralTireForceFunction(const TireFunctionDesc& f) {
    CallRecord::Add("setLateralTireForceFunction", f.extremumSlip, f.extremumValue, f.asymptoteSlip,
                    f.asymptoteValue, f.stiffnessFactor);
    m_Wheel.lateralTireForceFunction = f;
}

void Shape::setInverseWheelMass(float inverseMass) {
    CallRecord::Add("setInverseWheelMass", inverseMass);
    m_Wheel.inverseWheelMass = inverseMass;
}

// Tests this shape alone, at its own pose, even when the actor has others. The direction should
// have unit length, since the distance is the hit fraction times maxDistance: a hit at 0.25 of 20
// is 5. The hit record is left untouched on a miss.
bool Shape::raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const {
    const btVector3 from = ToBullet(ray.origin);
    const btVector3 to = from + ToBullet(ray.direction) * maxDistance;
    btTransform fromTransform = btTransform::getIdentity(), toTransform = btTransform::getIdentity();
    fromTransform.setOrigin(from);
    toTransform.setOrigin(to);
    const btCollisionObject& owner = m_Actor.getBackEndObject();
    btCollisionWorld::ClosestRayResultCallback result(from, to);
    // The second set of flags is tried only if the first pass finds nothing; the same result
    // object serves both, as a miss leaves its closest fraction at 1.
    for (const unsigned flags : {0u, kSecondRayTestFlags}) {
        result.m_flags = flags;
        // The owner is passed because Bullet reports hits against a collision object; the shape
        // and pose given beside it decide what is tested.
        btCollisionWorld::rayTestSingle(fromTransform, toTransform, const_cast<btCollisionObject*>(&owner),
                                        m_BackEndShape.get(), ToBullet(getBackEndGlobalPose()), result);
        if (result.hasHit())
            break;
    }
    if (!result.hasHit())
        return false;
    hit.shape = const_cast<Shape*>(this);
    hit.worldImpact = FromBullet(result.m_hitPointWorld);
    hit.worldNormal = FromBullet(result.m_hitNormalWorld.normalized());
    hit.distance = result.m_closestHitFraction * maxDistance;
    return true;
}

} // namespace Orvex::Kit
