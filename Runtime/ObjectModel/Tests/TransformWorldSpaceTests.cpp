/*
 * Checks the conversions between local and world space: points, directions, rotations, matrices,
 * scale types and the caching of world matrices. Each test builds a small hierarchy in its own
 * scene and compares the results with values worked out by hand or with plain matrix products. The
 * rule behind the numbers is that every level scales a point first, then rotates it, then adds its
 * position, going from the transform up to its root. Values that pass through the quarter turn's
 * square roots are compared within a tolerance.
 */
#include "Runtime/Core/Math/Matrix3x3.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/ObjectModel/Tests/TransformTestScene.h"
#include "Runtime/ObjectModel/Transform.h"
#include "Runtime/Testing/MathExpectations.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Orvex {
namespace {

constexpr float kTolerance = kMathTestTolerance;

// Sine and cosine of the half angle, 45 degrees, are both sqrt(0.5). The turn takes x to y and y
// to -x.
const Quaternionf kQuarterTurnZ(0, 0, std::sqrt(0.5f), std::sqrt(0.5f));

TEST(TransformWorldSpace, PositionAppliesParentScaleRotationAndOffset) {
    TransformTestScene scene;
    Transform& parent = scene.Make("parent");
    parent.SetLocalTRS({1, 2, 3}, kQuarterTurnZ, {2, 2, 2});
    Transform& child = scene.Make("child", &parent);
    child.SetLocalPosition({1, 0, 0});
    // (1, 0, 0) scaled to (2, 0, 0), turned about z to (0, 2, 0), moved by (1, 2, 3).
    ExpectNear(child.GetPosition(), {1, 4, 3});
    // In the parent's space the point is (1, 1, 0); scaled (2, 2, 0), turned (-2, 2, 0), moved
    // (-1, 4, 3).
    ExpectNear(child.TransformPoint({0, 1, 0}), {-1, 4, 3});
    ExpectNear(child.InverseTransformPoint({1, 4, 3}), {0, 0, 0});
    ExpectNear(child.TransformDirection({1, 0, 0}), {0, 1, 0});
    ExpectNear(child.InverseTransformDirection({0, 1, 0}), {1, 0, 0});
    const Matrix4x4f world = child.GetLocalToWorldMatrix();
    ExpectNear(world.MultiplyPoint3({0, 0, 0}), {1, 4, 3});
    // A matrix keeps the scale of 2 for vectors, whereas TransformDirection above only rotates and
    // keeps the length.
    ExpectNear(world.MultiplyVector3({1, 0, 0}), {0, 2, 0});
}

TEST(TransformWorldSpace, WorldSettersInvertTheParentChain) {
    TransformTestScene scene;
    Transform& parent = scene.Make("parent");
    parent.SetLocalTRS({5, 0, 0}, kQuarterTurnZ, {2, 1, 1});
    Transform& child = scene.Make("child", &parent);
    child.SetPosition({5, 3, 0});
    // Parent-local: turned back to (3, 0, 0), then the x scale 2 undone.
    ExpectNear(child.GetLocalPosition(), {1.5f, 0, 0});
    // The wanted world rotation equals the parent's, so the local rotation left over is the
    // identity.
    child.SetRotation(kQuarterTurnZ);
    EXPECT_NEAR(child.GetLocalRotation().w, 1.0f, kTolerance);
    // Before the call the child's origin is at (5, 3, 0) and its local point (1, 0, 0) at (5, 5,
    // 0), so the origin has to move to (0, -2, 0).
    child.PlaceLocalPointAt({0, 0, 0}, {1, 0, 0});
    ExpectNear(child.TransformPoint({1, 0, 0}), {0, 0, 0});
}

TEST(TransformWorldSpace, WorldToLocalMatrixInvertsLocalToWorld) {
    TransformTestScene scene;
    Transform& parent = scene.Make("parent");
    // Neither quaternion in this test has unit length; SetLocalTRS normalizes them, and the
    // inverse matrices depend on that.
    parent.SetLocalTRS({1, -2, 3}, Quaternionf(0.1f, 0.2f, 0.3f, 0.9f), {2, 3, 0.5f});
    Transform& child = scene.Make("child", &parent);
    child.SetLocalTRS({-1, 0.5f, 4}, Quaternionf(-0.4f, 0.1f, 0.2f, 0.8f), {1, 2, 1});
    Matrix4x4f identity;
    identity.SetIdentity();
    Matrix4x4f product = child.GetWorldToLocalMatrix();
    product.MultiplyBy(child.GetLocalToWorldMatrix());
    ExpectNear(product, identity, 1e-4f);
    // A zero scale maps every point to 0 along that axis instead of to infinity.
    child.SetLocalScale({0, 1, 1});
    EXPECT_EQ(child.InverseTransformPoint({7, 8, 9}).x, 0.0f);
    EXPECT_TRUE(std::isfinite(child.GetWorldToLocalMatrix().m_Data[0]));
}

// A scale 0.00005 away from 1 lies within the tolerance of 0.0001 and counts as none, so the local
// matrix is built without it. GetPosition multiplies by the stored scale whatever its type.
TEST(TransformWorldSpace, NearUnitScaleIsDroppedFromMatricesOnly) {
    TransformTestScene scene;
    Transform& root = scene.Make("root");
    root.SetLocalScale({1, 1, 1.00005f});
    Transform& child = scene.Make("child", &root);
    child.SetLocalPosition({0, 0, 1});
    // Starts at a value other than the expected one, so a result that was not written would show.
    uint8_t type = 0xFF;
    EXPECT_EQ(root.CalculateWorldMatrix(&type).m_Data[10], 1.0f);
    EXPECT_EQ(type, kScaleNone);
    EXPECT_EQ(child.GetPosition().z, 1.00005f);
}

// Each scale mirrors once on its own and two mirrors cancel, so the child has no mirror bit while
// its parent does. The cached matrix, the split and the direct walk must agree on this.
TEST(TransformWorldSpace, CombinedScaleTypeCountsMirrorsByParity) {
    TransformTestScene scene;
    Transform& parent = scene.Make("parent");
    parent.SetLocalScale({-1, 1, 1});
    Transform& child = scene.Make("child", &parent);
    child.SetLocalScale({1, -1, 1});
    uint8_t parentType = 0;
    uint8_t childType = 0;
    parent.CalculateWorldMatrix(&parentType);
    child.CalculateWorldMatrix(&childType);
    EXPECT_EQ(parentType, kScaleNonUniform | kScaleMirrored);
    EXPECT_EQ(childType, kScaleNonUniform);
    EXPECT_EQ(child.CalculateWorldMatrixSplitScale().scaleType, kScaleNonUniform);
    Vector3f position;
    Quaternionf rotation;
    EXPECT_EQ(child.GetPositionRotationAndScaleType(position, rotation), kScaleNonUniform);
}

TEST(TransformWorldSpace, SplitScaleGivesUniformFactorOrResidualMatrix) {
    TransformTestScene scene;
    Transform& parent = scene.Make("parent");
    parent.SetLocalScale({2, 2, 2});
    Transform& child = scene.Make("child", &parent);
    child.SetLocalPosition({1, 0, 0});
    Matrix4x4f identity;
    identity.SetIdentity();
    // With uniform scales only, the factor is the product 2 * 1 = 2, the world matrix keeps the
    // scale, and the separate scale matrix is the identity.
    Transform::SplitWorldMatrix split = child.CalculateWorldMatrixSplitScale();
    EXPECT_EQ(split.scaleType, kScaleUniform);
    EXPECT_EQ(split.uniformScale, 2.0f);
    ExpectNear(split.scale, identity);
    EXPECT_EQ(split.world.m_Data[0], 2.0f);
    EXPECT_EQ(split.world.m_Data[12], 2.0f);

    parent.SetLocalTRS({0, 0, 0}, kQuarterTurnZ, {3, 1, 1});
    split = child.CalculateWorldMatrixSplitScale();
    EXPECT_EQ(split.scaleType, kScaleNonUniform);
    EXPECT_EQ(split.uniformScale, 1.0f);
    // The world frame is turned a quarter about z and moved to (0, 3, 0); what remains is the
    // parent's x scale of 3, seen in the child's (turned) frame as diag(3, 1, 1).
    ExpectNear(split.world.MultiplyPoint3({1, 0, 0}), {0, 4, 0});
    ExpectNear(split.scale.MultiplyVector3({1, 1, 1}), {3, 1, 1});
    uint8_t type = 0;
    // This takes the cached world matrix instead of a walk of its own and must arrive at the same
    // residual.
    ExpectNear(child.GetWorldScaleMatrix(&type).MultiplyVector3({1, 1, 1}), {3, 1, 1});
    EXPECT_EQ(type, kScaleNonUniform);
}

TEST(TransformWorldSpace, LossyScaleOfRotatedChildUnderScaledParent) {
    TransformTestScene scene;
    Transform& parent = scene.Make("parent");
    parent.SetLocalScale({1, 3, 1});
    Transform& child = scene.Make("child", &parent);
    // The turned child's x axis points along the parent's y axis, so its scale of 2 meets the
    // parent's 3 and gives 6. Its y axis points along the parent's x, where both factors are 1.
    child.SetLocalTRS({0, 0, 0}, kQuarterTurnZ, {2, 1, 1});
    ExpectNear(child.GetWorldScaleLossy(), {6, 1, 1}, 1e-4f);
}

TEST(TransformWorldSpace, OneQueryCachesAtMostThirtyOneStaleTransformsAndTheirAnchor) {
    TransformTestScene scene;
    const std::vector<Transform*> chain = scene.MakeChain(40, {0, 1, 0}, Quaternionf::identity, {1, 1, 1});
    chain.back()->CalculateWorldMatrix();
    // From the leaf up: 31 walked transforms, then the 32nd as anchor; the top 8 stay stale.
    for (int i = 0; i < 40; ++i)
        EXPECT_EQ(chain[i]->HasCachedWorldMatrix(), i >= 8) << i;
    // Element 13 is the y translation: forty steps of 1.
    EXPECT_EQ(chain.back()->CalculateWorldMatrix().m_Data[13], 40.0f);
    // A change at the root must clear the matrices all the way down, even past the stale links at
    // the top. The root's step grows from 1 to 2, so the leaf moves from 40 to 41.
    chain.front()->SetLocalPosition({0, 2, 0});
    EXPECT_FALSE(chain.back()->HasCachedWorldMatrix());
    EXPECT_EQ(chain.back()->CalculateWorldMatrix().m_Data[13], 41.0f);
}

TEST(TransformWorldSpace, CachedMatrixMatchesProductOfLocalMatrices) {
    TransformTestScene scene;
    Transform& a = scene.Make("a");
    a.SetLocalTRS({1, 2, 3}, Quaternionf(0.2f, 0.1f, 0.0f, 0.97467943f), {1, 2, 3});
    Transform& b = scene.Make("b", &a);
    b.SetLocalTRS({-3, 0, 1}, Quaternionf(0.0f, 0.6f, 0.0f, 0.8f), {2, 2, 2});
    Matrix4x4f la, lb;
    // The rotations are read back from the transforms, so the expected product uses exactly the
    // values they hold after normalization.
    la.SetTRS({1, 2, 3}, a.GetLocalRotation(), {1, 2, 3});
    lb.SetTRS({-3, 0, 1}, b.GetLocalRotation(), {2, 2, 2});
    Matrix4x4f expected = la;
    expected.MultiplyBy(lb);
    ExpectNear(b.CalculateWorldMatrix(), expected);
    ExpectNear(b.GetLocalToWorldMatrix().MultiplyPoint3({0.5f, 0.5f, 0.5f}),
               b.TransformPoint({0.5f, 0.5f, 0.5f}), 1e-4f);
}

TEST(TransformWorldSpace, KeepingWorldTransformUnderRotatedNonUniformParent) {
    TransformTestScene scene;
    Transform& parent = scene.Make("parent");
    // The parent is turned by 45 degrees about z. With its uneven scale, a plain x, y, z scale on
    // the child cannot in general restore the old world frame, so only position and rotation are
    // checked.
    parent.SetLocalTRS({4, 5, 6}, Quaternionf(0.0f, 0.0f, 0.38268343f, 0.92387953f), {2, 1, 1});
    Transform& child = scene.Make("child");
    child.SetLocalTRS({1, 2, 3}, kQuarterTurnZ, {1, 1, 1});
    ASSERT_TRUE(child.SetParent(&parent));
    ExpectNear(child.GetPosition(), {1, 2, 3}, 1e-4f);
    const Quaternionf rotation = child.GetRotation();
    // A quaternion and its negative are the same rotation, hence the absolute value of the dot
    // product.
    EXPECT_NEAR(std::fabs(Dot(rotation, kQuarterTurnZ)), 1.0f, 1e-5f);
}

TEST(TransformWorldSpace, RotateAroundTurnsAboutWorldAxisThroughOrigin) {
    TransformTestScene scene;
    Transform& parent = scene.Make("parent");
    parent.SetLocalRotation(kQuarterTurnZ);
    Transform& child = scene.Make("child", &parent);
    // The axis is carried into the child's own space first; z stays z under a turn about z. Only
    // the rotation changes, not the position.
    child.RotateAround({0, 0, 1}, static_cast<float>(M_PI / 2));
    // Two quarter turns about z: a half turn, (0, 0, 1, 0) up to sign.
    EXPECT_NEAR(std::fabs(child.GetRotation().z), 1.0f, kTolerance);
    const Quaternionf before = child.GetLocalRotation();
    // An axis of zero length gives no direction to turn about, so the call leaves the rotation as
    // it is.
    child.RotateAround({0, 0, 0}, 1.0f);
    EXPECT_EQ(child.GetLocalRotation().z, before.z);
}

} // namespace
} // namespace Orvex
