/*
 * Decides whether each descriptor holds values the kit can build from, and makes shape descriptors
 * of a given kind. The checks nest: an actor's asks its body's and every shape's, and a shape's
 * first asks what its own kind needs. They only read the descriptor and answer yes or no, so a
 * caller learns that something is wrong but not which field.
 */
#include "Platform/PhysicsKit/KitDescriptors.h"

#include <cmath>

namespace Orvex::Kit {

namespace {

bool IsFinite(const Vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

bool IsFinite(const Mat34& pose) {
    for (const auto& row : pose.m)
        for (float value : row)
            if (!std::isfinite(value))
                return false;
    return IsFinite(pose.t);
}

// Infinity passes here and NaN does not, so callers that need bounded values pair this with
// IsFinite.
bool IsNonNegative(const Vec3& v) {
    return v.x >= 0 && v.y >= 0 && v.z >= 0;
}

bool IsCombineMode(int32_t mode) {
    return mode >= kCombineAverage && mode <= kCombineMax;
}

// Row and column scales may be negative, which mirrors the grid, but the height scale must be
// positive. The low seven of the high bits must be clear because the sample's own material fills
// them: 0x0080 passes, 0x0081 fails.
bool IsHeightFieldShapeValid(const ShapeDesc& shape) {
    constexpr float kEpsilon = 1.1920929e-07f;
    return shape.heightField != nullptr && shape.heightScale > kEpsilon && std::fabs(shape.rowScale) > kEpsilon &&
           std::fabs(shape.columnScale) > kEpsilon && (shape.materialIndexHighBits & 0x7F) == 0 &&
           shape.holeMaterial < 128 && shape.meshFlags < 2;
}

// Looks only at the fields the kind uses, so a sphere with a null convexMesh still passes. A box
// may be flat, with a dimension of 0, while a sphere or capsule of radius 0 is refused.
bool IsKindValid(const ShapeDesc& shape) {
    switch (shape.type) {
    case kShapeBox:
        return IsFinite(shape.dimensions) && IsNonNegative(shape.dimensions);
    case kShapeSphere:
        return std::isfinite(shape.radius) && shape.radius > 0;
    case kShapeCapsule:
        return std::isfinite(shape.radius) && shape.radius > 0 && std::isfinite(shape.height) &&
               shape.height > 0;
    case kShapeConvex:
        return shape.convexMesh != nullptr;
    case kShapeMesh:
        return shape.triangleMesh != nullptr;
    case kShapeWheel:
        return shape.wheel.isValid(shape.radius);
    case kShapeHeightField:
        return IsHeightFieldShapeValid(shape);
    default:
        return false;
    }
}

} // namespace

bool HeightFieldDesc::isValid() const {
    // Two rows and two columns make the smallest grid with a cell in it. The stride may exceed 4
    // but not fall below it, since HeightField::loadFromDesc reads four bytes at each sample.
    return nbRows >= 2 && nbColumns >= 2 && format == 1 && sampleStride >= 4 && samples != nullptr &&
           std::isfinite(verticalExtent) && std::isfinite(thickness) && std::isfinite(convexEdgeThreshold);
}

bool SdkDesc::isValid() const {
    return pageSize > 0 && pageMax > 0;
}

bool SceneDesc::isValid() const {
    return IsFinite(gravity) && std::isfinite(maxTimestep) && maxTimestep > 0 && maxIter > 0 &&
           (timeStepMethod == kTimeStepFixed || timeStepMethod == kTimeStepVariable) && solverBatchSize > 0;
}

bool MaterialDesc::isValid() const {
    // Written as a negated conjunction so that a NaN, which fails every comparison, is refused
    // too.
    if (!(dynamicFriction >= 0 && staticFriction >= 0 && restitution >= 0 && restitution <= 1))
        return false;
    if ((flags & kMaterialAnisotropic) != 0) {
        const float length =
            std::sqrt(dirOfAnisotropy.x * dirOfAnisotropy.x + dirOfAnisotropy.y * dirOfAnisotropy.y +
                      dirOfAnisotropy.z * dirOfAnisotropy.z);
        // The second friction pair and the direction count only with the anisotropic flag. The
        // direction must be of unit length to within 0.001: (0.6, 0.8, 0) has length 1 and passes,
        // (1, 1, 0) has about 1.414 and fails.
        if (!(dynamicFrictionV >= 0 && staticFrictionV >= 0 && std::fabs(length - 1) < 1e-3f))
            return false;
    }
    return IsCombineMode(frictionCombineMode) && IsCombineMode(restitutionCombineMode);
}

bool BodyDesc::isValid() const {
    // A mass of 0 passes here; ActorDesc::isValid refuses it when the actor has no shapes.
    return IsFinite(massLocalPose) && IsFinite(massSpaceInertia) && IsNonNegative(massSpaceInertia) &&
           std::isfinite(mass) && mass >= 0 && IsFinite(linearVelocity) && IsFinite(angularVelocity) &&
           wakeUpCounter >= 0 && linearDamping >= 0 && angularDamping >= 0 && CCDMotionThreshold >= 0 &&
           solverIterationCount >= 1 && sleepDamping >= 0;
}

ShapeDesc ShapeDesc::box() {
    ShapeDesc desc;
    desc.type = kShapeBox;
    return desc;
}

ShapeDesc ShapeDesc::sphere() {
    ShapeDesc desc;
    desc.type = kShapeSphere;
    return desc;
}

ShapeDesc ShapeDesc::capsule() {
    ShapeDesc desc;
    desc.type = kShapeCapsule;
    return desc;
}

// Not valid as returned: convexMesh stays null until the caller sets it, as triangleMesh does
// after mesh() and heightField after heightFieldShape().
ShapeDesc ShapeDesc::convex() {
    ShapeDesc desc;
    desc.type = kShapeConvex;
    return desc;
}

ShapeDesc ShapeDesc::mesh() {
    ShapeDesc desc;
    desc.type = kShapeMesh;
    return desc;
}

ShapeDesc ShapeDesc::heightFieldShape() {
    ShapeDesc desc;
    desc.type = kShapeHeightField;
    return desc;
}

ShapeDesc ShapeDesc::wheelShape() {
    ShapeDesc desc;
    desc.type = kShapeWheel;
    return desc;
}

bool ShapeDesc::isValid() const {
    // The skin width's default of -1 is the one negative value let through; -0.5 is refused.
    // Groups run from 0 to 31.
    return IsKindValid(*this) && IsFinite(localPose) && group < 32 && type <= 9 && materialIndex != 0xFFFF &&
           (skinWidth >= 0 || skinWidth == -1);
}

bool ActorDesc::isValid() const {
    if (!IsFinite(globalPose) || density < 0)
        return false;
    if (body != nullptr && !body->isValid())
        return false;
    // A static actor is nothing but its shapes; a body without shapes needs a mass of its own.
    if (shapes.empty() && (body == nullptr || body->mass <= 0))
        return false;
    // One bad shape refuses the whole actor.
    for (const ShapeDesc& shape : shapes)
        if (!shape.isValid())
            return false;
    return true;
}

} // namespace Orvex::Kit
