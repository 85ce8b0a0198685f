/*
 * Places a few boxes in an otherwise empty world, casts rays at them and checks which colliders
 * come back, in what order and with what numbers. Tests build their boxes with Box, which loads
 * each one so that it is in the world before the first cast, and then query the physics manager
 * along the x axis or through depth. The simulation is never stepped here, so the boxes stay where
 * they were put and the expected values follow from their positions and their width of 1.
 */
#include "Runtime/Core/Math/Ray.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Transform.h"
#include "Runtime/Physics2D/BoxCollider2D.h"
#include "Runtime/Physics2D/Physics2DManager.h"
#include "Runtime/Physics2D/Physics2DModule.h"
#include "Runtime/Physics2D/Tests/Physics2DTestScene.h"

#include <limits>
#include <vector>

namespace Orvex {
namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();
// -1 has all 32 bits set, so no layer is masked out.
constexpr int32_t kAllLayers = -1;

class Physics2DQueries : public Physics2DTestScene {
protected:
    // The depth, layer and trigger flag are set before Load, so the collider already has them when
    // it enters the world. With y at 0 the box sits on the line that CastRight follows.
    BoxCollider2D& Box(const char* name, float x, float z = 0.0f, int32_t layer = 0, bool trigger = false) {
        GameObject& object = Make(name, x, 0.0f);
        object.GetTransformComponent()->SetPosition(Vector3f(x, 0.0f, z));
        object.SetLayer(layer);
        auto& box = Add<BoxCollider2D>(object);
        box.SetIsTrigger(trigger);
        Load(object);
        return box;
    }
    std::vector<RaycastHit2DRecord> CastRight(float distance, int32_t mask = kAllLayers, float minDepth = -kInfinity,
                                              float maxDepth = kInfinity) {
        std::vector<RaycastHit2DRecord> hits;
        // The direction has length 2, so the distances come out right only if it is normalised:
        // the face at x = 2.5 must be reported at 2.5, not 1.25.
        GetPhysics2DManager()->RaycastAll(Vector2f{0.0f, 0.0f}, Vector2f{2.0f, 0.0f}, distance, mask, minDepth,
                                          maxDepth, hits);
        return hits;
    }
};

TEST_F(Physics2DQueries, RaysFindEachColliderOnceInOrderAndInfiniteOnesGiveWorldUnits) {
    // The farther box is made first, so the expected order cannot come from the order of creation.
    Box("far", 6.0f);
    Box("near", 3.0f);
    const auto hits = CastRight(10.0f);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].collider->GetGameObject()->GetName(), std::string("near"));
    EXPECT_NEAR(hits[0].point.x, 2.5f, 0.02f);
    EXPECT_NEAR(hits[0].distance, 2.5f, 0.02f);
    // The near face is at 3 - 0.5 = 2.5, which is 0.25 of a cast of 10.
    EXPECT_NEAR(hits[0].fraction, 0.25f, 0.002f);
    EXPECT_NEAR(hits[0].normal.x, -1.0f, 1e-5f);
    const auto endless = CastRight(kInfinity);
    ASSERT_EQ(endless.size(), 2u);
    // An infinite cast has no length to take a share of, so the fraction holds the distance
    // itself: 6 - 0.5 = 5.5 for the far box.
    EXPECT_NEAR(endless[1].fraction, 5.5f, 0.02f);

    RaycastHit2DRecord one;
    EXPECT_EQ(GetPhysics2DManager()->Raycast(Vector2f{}, Vector2f{1, 0}, 10.0f, kAllLayers, -kInfinity, kInfinity,
                                             &one, 1),
              1);
    EXPECT_EQ(one.collider->GetGameObject()->GetName(), std::string("near"));
    // With room for no results the count is 0, although a box is in the way.
    EXPECT_EQ(GetPhysics2DManager()->Raycast(Vector2f{}, Vector2f{1, 0}, 10.0f, kAllLayers, -kInfinity, kInfinity,
                                             &one, 0),
              0);
}

TEST_F(Physics2DQueries, ARayStartingInsideAColliderFindsItFirstFacingBack) {
    Box("around", 0.0f);
    Box("ahead", 3.0f);
    const auto hits = CastRight(10.0f);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].collider->GetGameObject()->GetName(), std::string("around"));
    // The origin lies inside the box's span of -0.5 to 0.5, so the hit is at the very start and
    // its normal is the reverse of the cast direction.
    EXPECT_EQ(hits[0].fraction, 0.0f);
    EXPECT_EQ(hits[0].normal.x, -1.0f);
}

TEST_F(Physics2DQueries, LayersDepthsAndTriggersFilterTheHits) {
    Box("masked", 2.0f, 0.0f, 4);
    Box("deep", 4.0f, 5.0f);
    Box("sensor", 6.0f, 0.0f, 0, true);
    // Clearing bit 4 drops the box on layer 4 and leaves the other two.
    EXPECT_EQ(CastRight(10.0f, ~(1 << 4)).size(), 2u);
    // Bounds in the wrong order are swapped; a collider at a bound is inside.
    EXPECT_EQ(CastRight(10.0f, kAllLayers, 5.0f, 1.0f).size(), 1u);
    m_Settings->SetRaycastsHitTriggers(false);
    EXPECT_EQ(CastRight(10.0f).size(), 2u);
}

TEST_F(Physics2DQueries, ARayThroughDepthHitsCollidersWhereItCrossesTheirPlane) {
    Box("front", 1.0f, 0.0f);
    Box("back", 1.0f, 4.0f);
    // The ray starts at z = -10, so it crosses the plane z = 0 after 10 units and z = 4 after 14.
    // On a cast of 20 the first crossing is a fraction of 0.5.
    const Ray ray{Vector3f(1.0f, 0.0f, -10.0f), Vector3f(0.0f, 0.0f, 1.0f)};
    std::vector<RaycastHit2DRecord> hits;
    GetPhysics2DManager()->GetRayIntersectionAll(ray, 20.0f, kAllLayers, hits);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].collider->GetGameObject()->GetName(), std::string("front"));
    // The distance is the distance along the ray, the fraction its share of the cast.
    EXPECT_FLOAT_EQ(hits[0].distance, 10.0f);
    EXPECT_FLOAT_EQ(hits[0].fraction, 0.5f);
    EXPECT_FLOAT_EQ(hits[1].distance, 14.0f);

    const Ray flat{Vector3f(-5.0f, 0.0f, 0.0f), Vector3f(1.0f, 0.0f, 0.0f)};
    // This ray runs through the front box within its own plane, but it has no z travel and so
    // crosses no plane.
    EXPECT_EQ(GetPhysics2DManager()->GetRayIntersectionAll(flat, 20.0f, kAllLayers, hits), 0);
    RaycastHit2DRecord none;
    EXPECT_EQ(GetPhysics2DManager()->GetRayIntersection(ray, 20.0f, kAllLayers, &none, 0), 0);
}

} // namespace
} // namespace Orvex
